// The stand-in's data manager: the objects it lends, one of each per process.
#include "services/DataMgr.h"

ClDataMgr* ClDataMgr::Inst() {
    static ClDataMgr s_inst;
    return &s_inst;
}

ClSysUser* ClDataMgr::GetSysUserObject() {
    return &m_sysUser;
}

ClSetData* ClDataMgr::GetSetObject(long lKind, long lNo) {
    return lKind == SET_KIND_DATA && lNo == SET_NO_DATA ? &m_setData : nullptr;
}

ClSetMgr* ClDataMgr::GetSetMgr() {
    return &m_setMgr;
}

// The stand-in's company data: the walk in position order and the selected data.
#include "services/DataMgr.h"
#include "services/sqlite/AccColumn.h"
#include "services/sqlite/AccDb.h"

#include <cstring>

namespace {

// Decodes the company_data row at the statement into *pInfo.
BOOL _ReadCompany(ClAccStmt& stmt, StDATAINFO* pInfo) {
    // The decoded image is copied into *pInfo whatever the fault. Only the return value says
    // whether decoding gave FAULT_NONE.
    StCOMPANYIMAGE image;
    const StACCCOLUMN::_Fault eFault =
        AccDecodeRow(stmt.Get(), G_ACCCOMPANY, reinterpret_cast<BYTE*>(&image));
    std::memcpy(pInfo, &image.info, sizeof(StDATAINFO));
    return eFault == StACCCOLUMN::FAULT_NONE;
}

} // namespace

// The statement walks company_data in position order. Its ownership moves to the database, which
// returns the number that ReadyDat, WalkDat and ReleaseDatCursor take.
long ClSetData::GetDatCursor(long* plCursor) {
    ClAccDb* pDb = ClAccDb::Current();
    auto pStmt = std::make_unique<ClAccStmt>();
    if (!pDb || !pStmt->Prepare(pDb->Handle(), pDb->Select(G_ACCCOMPANY, "ORDER BY position")))
        return -1;
    *plCursor = pDb->OpenCursor(std::move(pStmt));
    return 0;
}

long ClSetData::ReadyDat(long lCursor, long /*lMode*/) {
    ClAccDb* pDb = ClAccDb::Current();
    ClAccStmt* pStmt = pDb ? pDb->GetCursor(lCursor) : nullptr;
    if (!pStmt)
        return -1;
    // Reset rewinds the cursor, so the next WalkDat returns the first row again. lMode plays no
    // part.
    pStmt->Reset();
    return 0;
}

long ClSetData::WalkDat(StDATAINFO* pInfo, long lCursor) {
    ClAccDb* pDb = ClAccDb::Current();
    ClAccStmt* pStmt = pDb ? pDb->GetCursor(lCursor) : nullptr;
    // Returns 1 both at the end of the rows and on every failure. It returns 0 only with *pInfo
    // filled from a row.
    if (!pStmt || !pInfo || pStmt->Step() != SQLITE_ROW)
        return 1;
    _ReadCompany(*pStmt, pInfo);
    return 0;
}

long ClSetData::ReleaseDatCursor(long lCursor) {
    if (ClAccDb* pDb = ClAccDb::Current())
        pDb->CloseCursor(lCursor);
    // Reports 0 even when no database is open.
    return 0;
}

StDATAINFO* ClSetData::GetSelectedInfo() {
    // Zeroed first, so every failure path returns an all-zero record. The pointer refers into this
    // object, and the next call overwrites it.
    std::memset(&m_infoSelected, 0, sizeof(m_infoSelected));
    const ClAccDb* pDb = ClAccDb::Current();
    ClAccStmt stmt;
    if (!pDb)
        return &m_infoSelected;
    // An ID chosen through SelectDataID takes precedence. Only without one is the current user's
    // lDataNo looked up. Either way the first match in position order is taken.
    if (m_szDataID[0] != '\0') {
        if (!stmt.Prepare(pDb->Handle(), pDb->Select(G_ACCCOMPANY, "WHERE szDataID IN (?1, ?2) "
                                                                   "ORDER BY position LIMIT 1")))
            return &m_infoSelected;
        BindAccKey(stmt, 1, AccKey(m_szDataID));
    } else {
        ClSysUser* pUser = ClDataMgr::Inst()->GetSysUserObject();
        char szUserID[65];
        LONG lSelNo1 = 0;
        LONG lDataNo = 0;
        if (pUser->GetCurUserID(szUserID) != 0 ||
            pUser->GetSelectedNo(szUserID, &lSelNo1, &lDataNo) != 0 ||
            !stmt.Prepare(
                pDb->Handle(),
                pDb->Select(G_ACCCOMPANY, "WHERE lDataNo = ?1 ORDER BY position LIMIT 1")))
            return &m_infoSelected;
        stmt.BindInt(1, lDataNo);
    }
    if (stmt.Step() == SQLITE_ROW)
        _ReadCompany(stmt, &m_infoSelected);
    return &m_infoSelected;
}

void ClSetData::SelectDataID(const char* szDataID) {
    // At most size minus one bytes are copied onto the zeroed buffer, so the ID stays terminated.
    // A null ID clears the choice and sends GetSelectedInfo to the user's selection.
    std::memset(m_szDataID, 0, sizeof m_szDataID);
    if (szDataID)
        std::memcpy(m_szDataID, szDataID, strnlen(szDataID, sizeof m_szDataID - 1));
}

// The set manager's way to the stand-in's database.
#include "services/DataMgr.h"
#include "services/sqlite/AccDb.h"

ClAccDb* ClAccDb::Of(const ClSetMgr* pSetMgr) {
    return pSetMgr ? Current() : nullptr;
}

// The stand-in's settings objects: stored column orders per company data.
#include "services/SaveTextIO.h"

#include "services/DataMgr.h"
#include "services/sqlite/AccColumn.h"
#include "services/sqlite/AccDb.h"

#include <cstring>
#include <string_view>

namespace {

// Each key takes a pair of parameters, and the key helpers are called at ?1 and ?3. A key stored
// either as TEXT or as BLOB, as SetData writes it, is therefore matched by its IN list.
const char S_ORDERWHERE[] = "WHERE szDataID IN (?1, ?2) AND szName IN (?3, ?4)";

// The table name of a record: its bytes up to the NUL, within the 10 bytes.
std::string_view _Name(const StTEXTIOSAVEINFO& info) {
    // strnlen bounds the scan by the field's size. A name that fills every byte without a NUL
    // yields the full length instead of running past the record.
    return std::string_view(info.szName, strnlen(info.szName, sizeof(info.szName)));
}

// Binds the data ID to the first pair and the table name to the second pair of S_ORDERWHERE. The
// statement must have been prepared with that clause.
void _BindKeys(ClAccStmt& stmt, const char* szDataID, const StTEXTIOSAVEINFO& info) {
    BindAccKey(stmt, 1, AccKey(szDataID));
    BindAccKey(stmt, 3, AccKey(_Name(info)));
}

// Runs SQL that has no result rows and no error text. Only whether SQLite answered SQLITE_OK is
// reported.
BOOL _Exec(sqlite3* pDb, const char* szSql) {
    return sqlite3_exec(pDb, szSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

ClSaveBase::~ClSaveBase() = default;

long ClSaveBase::AttachSetMgr(ClSetMgr* pSetMgr) {
    // The pointer is stored even when null. The -1 then signals that GetData and SetData will
    // fail, because ClAccDb::Of gives null for a null manager.
    m_pSetMgr = pSetMgr;
    return pSetMgr ? 0 : -1;
}

long ClSaveBase::SetCurDataID(const unsigned char* pbDataID) {
    // Cleared first, so a refused ID leaves an empty ID rather than the previous one.
    std::memset(m_szDataID, 0, sizeof(m_szDataID));
    const char* szDataID = reinterpret_cast<const char*>(pbDataID);
    // The ID and its NUL must both fit, so an ID whose length equals the buffer size is refused.
    if (!szDataID || std::strlen(szDataID) >= sizeof(m_szDataID))
        return -1;
    std::strcpy(m_szDataID, szDataID);
    return 0;
}

long ClSaveTextIO::GetData(StTEXTIOSAVEINFO* pInfo) {
    const ClAccDb* pDb = ClAccDb::Of(m_pSetMgr);
    ClAccStmt stmt;
    if (!pInfo || !pDb || !stmt.Prepare(pDb->Handle(), pDb->Select(G_ACCORDERS, S_ORDERWHERE)))
        return -1;
    _BindKeys(stmt, m_szDataID, *pInfo);
    StORDERIMAGE image;
    if (stmt.Step() != SQLITE_ROW ||
        AccDecodeRow(stmt.Get(), G_ACCORDERS, reinterpret_cast<BYTE*>(&image)) !=
            StACCCOLUMN::FAULT_NONE)
        return -1;
    // The name as asked for stays; count and entries come from the store.
    pInfo->sCount = image.order.sCount;
    // Entries beyond sCount are zeroed, so the caller's record keeps nothing of an earlier order.
    std::memset(pInfo->cOrder, 0, sizeof(pInfo->cOrder));
    std::memcpy(pInfo->cOrder, image.order.cOrder, static_cast<std::size_t>(pInfo->sCount));
    return 0;
}

long ClSaveTextIO::SetData(const StTEXTIOSAVEINFO* pInfo) {
    ClAccDb* pDb = ClAccDb::Of(m_pSetMgr);
    // These are refused before any statement runs: a negative count, more entries than cOrder
    // holds, or a name with no NUL inside its field. For example, a 10-byte name gives size 10,
    // which is not below 10.
    if (!pInfo || !pDb || pInfo->sCount < 0 ||
        static_cast<std::size_t>(pInfo->sCount) > sizeof(pInfo->cOrder) ||
        _Name(*pInfo).size() >= sizeof(pInfo->szName))
        return -1;
    ClAccStmt stmtDelete;
    ClAccStmt stmtInsert;
    if (!stmtDelete.Prepare(pDb->Handle(),
                            std::string("DELETE FROM text_orders ") + S_ORDERWHERE) ||
        !stmtInsert.Prepare(pDb->Handle(), "INSERT INTO text_orders (szDataID, szName, sCount, "
                                           "cOrder) VALUES (?1, ?2, ?3, ?4)"))
        return -1;
    _BindKeys(stmtDelete, m_szDataID, *pInfo);
    // Stored as TEXT where the bytes convert, so that the store stays readable.
    const StACCKEY keyData = AccKey(m_szDataID);
    const StACCKEY keyName = AccKey(_Name(*pInfo));
    // The lookups bind both forms of a key, but the insert writes one form per key: the UTF-8 text
    // when AccKey marks it convertible, else the raw bytes.
    for (const auto& [iParam, pKey] : {std::pair{1, &keyData}, std::pair{2, &keyName}}) {
        if (pKey->bText)
            stmtInsert.BindText(iParam, pKey->strUtf8);
        else
            stmtInsert.BindBlob(iParam, pKey->strBytes);
    }
    stmtInsert.BindInt(3, pInfo->sCount);
    stmtInsert.BindBlob(4, std::string_view(reinterpret_cast<const char*>(pInfo->cOrder),
                                            static_cast<std::size_t>(pInfo->sCount)));
    // Delete and insert share one savepoint, so a failed insert rolls the delete back and the old
    // order remains.
    if (!_Exec(pDb->Handle(), "SAVEPOINT text_order"))
        return -1;
    // Short-circuit evaluation means the insert only runs once the delete has finished.
    const BOOL bStored = stmtDelete.Step() == SQLITE_DONE && stmtInsert.Step() == SQLITE_DONE;
    _Exec(pDb->Handle(), bStored ? "RELEASE text_order" : "ROLLBACK TO text_order");
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it still has to be released
    // to end it.
    if (!bStored)
        _Exec(pDb->Handle(), "RELEASE text_order");
    return bStored ? 0 : -1;
}

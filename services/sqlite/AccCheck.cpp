// The start-up check of the accounting database: every row against its fields' rules.
#include "services/sqlite/AccCheck.h"

#include "platform/CodePage.h"
#include "services/sqlite/AccColumn.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

namespace {

// The keys of the system table that the stand-in reads, and their rules.
struct StSYSTEMKEY {
    const char* szKey;
    std::size_t nRoom; // with the terminator
    BOOL bFolder;      // a Windows folder ending in a backslash, or empty
};
const StSYSTEMKEY S_SYSTEMKEYS[] = {
    {"current_user", 65, FALSE},
    {"package_name", 261, FALSE},
    {"output_folder", 261, TRUE},
    {"settings_folder", 261, TRUE},
};

std::string _FaultText(StACCCOLUMN::_Fault eFault, const StACCCOLUMN& column) {
    char szText[128];
    switch (eFault) {
    case StACCCOLUMN::FAULT_LONG:
        std::snprintf(szText, sizeof(szText), "長すぎます（%zuバイトまで）。",
                      column.eKind == StACCCOLUMN::KIND_TEXT ? column.nSize - 1 : column.nSize);
        return szText;
    case StACCCOLUMN::FAULT_CONVERT:
        return "シフトJISに変換できない文字を含んでいます。";
    case StACCCOLUMN::FAULT_RANGE:
        std::snprintf(szText, sizeof(szText), "範囲外の値です（%lldから%lldまで）。", column.llMin,
                      column.llMax);
        return szText;
    default:
        return "整数ではありません。";
    }
}

// A key value as the message shows it.
std::string _KeyText(sqlite3_stmt* pStmt, int iCol) {
    switch (sqlite3_column_type(pStmt, iCol)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_BLOB: {
        const BYTE* pb = static_cast<const BYTE*>(sqlite3_column_blob(pStmt, iCol));
        std::string strHex = "X'";
        for (int i = 0; i < sqlite3_column_bytes(pStmt, iCol); ++i) {
            char szByte[3];
            std::snprintf(szByte, sizeof(szByte), "%02X", pb[i]);
            strHex += szByte;
        }
        return strHex + "'";
    }
    default: {
        std::string bytes;
        if (!AccColumnBytes(pStmt, iCol, StACCCOLUMN::KIND_TEXT, bytes))
            return "（変換できない文字列）";
        return bytes;
    }
    }
}

// acc_faulty(table, value...): 1 when a value of a row of G_ACCTABLES[table] has a fault,
// else 0. The values are the columns that ClAccDb::Select lists.
void _FaultyFunction(sqlite3_context* pCtx, [[maybe_unused]] int nArg, sqlite3_value** apArg) {
    const long long llTable = sqlite3_value_int64(apArg[0]);
    assert(llTable >= 0 && llTable < static_cast<long long>(std::size(G_ACCTABLES)));
    const StACCTABLE& table = *G_ACCTABLES[llTable];
    assert(static_cast<std::size_t>(nArg) == table.nColumns + 1);
    sqlite3_result_int(pCtx, AccRowFaulty(table, apArg + 1) ? 1 : 0);
}

// SQLite hands every row to acc_faulty, and only a row with a fault comes back to be
// decoded and reported.
void _AddFaultyFunction(sqlite3* pDb) {
    sqlite3_create_function_v2(pDb, "acc_faulty", -1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               _FaultyFunction, nullptr, nullptr, nullptr);
}

std::string _ReadError(sqlite3* pDb) {
    return std::string("会計データベースを読み込めません。\n") + sqlite3_errmsg(pDb);
}

std::string _FaultMessage(const StACCTABLE& table, sqlite3_stmt* pStmt, std::size_t iColumn,
                          const std::string& strWhy) {
    std::string strRow;
    for (std::size_t i = 0; i < table.nKeys; ++i) {
        strRow += i ? ", " : "";
        strRow += std::string(table.pColumns[i].szName) + "=" +
                  AccQuote(_KeyText(pStmt, static_cast<int>(i)));
    }
    return std::string("会計データベースの値が正しくありません。\n表: ") + table.szName +
           "\n行: " + strRow + "\n列: " + table.pColumns[iColumn].szName + "\n" + strWhy;
}

// The rows of a table with a rowid in llFrom..llTo that have a fault, in rowid order:
// ?1 and ?2 are the bounds.
std::string _FaultyRows(const ClAccDb& db, std::size_t iTable) {
    const StACCTABLE& table = *G_ACCTABLES[iTable];
    return db.Select(table, "WHERE rowid BETWEEN ?1 AND ?2 AND acc_faulty(" +
                                std::to_string(iTable) + ", " + db.Columns(table) +
                                ") ORDER BY rowid");
}

// What a part of a table holds: no fault, a fault, or it could not be read.
enum _Part { PART_CLEAN, PART_FAULT, PART_UNREAD };

// Checks the rows of strSql (_FaultyRows) between two rowids on pDb; strMessage gets the
// message of the first row with a fault or of a failed read. Touches nothing but its
// arguments, so that two threads may check two parts of a table, each on its own
// connection.
_Part _CheckRows(sqlite3* pDb, const StACCTABLE& table, const std::string& strSql,
                 sqlite3_int64 llFrom, sqlite3_int64 llTo, std::string& strMessage) {
    ClAccStmt stmt;
    if (!stmt.Prepare(pDb, strSql)) {
        strMessage = _ReadError(pDb);
        return PART_UNREAD;
    }
    stmt.BindInt(1, llFrom);
    stmt.BindInt(2, llTo);
    const int rc = stmt.Step();
    if (rc == SQLITE_DONE)
        return PART_CLEAN;
    if (rc != SQLITE_ROW) {
        strMessage = _ReadError(pDb);
        return PART_UNREAD;
    }
    std::vector<BYTE> image(table.nImage);
    std::size_t iColumn = 0;
    const StACCCOLUMN::_Fault eFault = AccDecodeRow(stmt.Get(), table, image.data(), &iColumn);
    assert(eFault != StACCCOLUMN::FAULT_NONE); // acc_faulty and the decoding share the rules
    strMessage =
        _FaultMessage(table, stmt.Get(), iColumn, _FaultText(eFault, table.pColumns[iColumn]));
    return PART_FAULT;
}

// A table with fewer rowids than this is checked in one part: a second thread would cost
// more than it saves.
constexpr sqlite3_int64 SPLIT_MIN_ROWIDS = 4096;

} // namespace

BOOL ClAccCheck::Run() {
    _AddFaultyFunction(m_db.Handle());
    for (std::size_t i = 0; i < std::size(G_ACCTABLES); ++i) {
        if (!(G_ACCTABLES[i] == &G_ACCSYSTEM ? _CheckSystem() : _CheckTable(i)))
            return FALSE;
    }
    return TRUE;
}

// A large table is checked in two halves at once, the second on its own connection in a
// second thread. The first half's fault comes first; only without one does the second
// half's count. The second connection only saves time: a second half it cannot read is
// read again on the first, so that what fails is told as a single pass tells it.
BOOL ClAccCheck::_CheckTable(std::size_t iTable) {
    const StACCTABLE& table = *G_ACCTABLES[iTable];
    const std::string strSql = _FaultyRows(m_db, iTable);
    constexpr sqlite3_int64 LL_MIN = std::numeric_limits<sqlite3_int64>::min();
    constexpr sqlite3_int64 LL_MAX = std::numeric_limits<sqlite3_int64>::max();
    sqlite3_int64 llSplit = 0;
    sqlite3* pSecond = nullptr;
    if (!_Split(table, llSplit) || !(pSecond = _Second()))
        return _CheckRows(m_db.Handle(), table, strSql, LL_MIN, LL_MAX, m_strMessage) == PART_CLEAN;
    std::string strSecond;
    _Part eSecond = PART_CLEAN;
    std::jthread second(
        [&] { eSecond = _CheckRows(pSecond, table, strSql, llSplit + 1, LL_MAX, strSecond); });
    if (_CheckRows(m_db.Handle(), table, strSql, LL_MIN, llSplit, m_strMessage) != PART_CLEAN) {
        sqlite3_interrupt(pSecond); // its answer no longer counts
        return FALSE;
    }
    second.join();
    if (eSecond == PART_UNREAD)
        eSecond = _CheckRows(m_db.Handle(), table, strSql, llSplit + 1, LL_MAX, strSecond);
    if (eSecond != PART_CLEAN)
        m_strMessage = strSecond;
    return eSecond == PART_CLEAN;
}

BOOL ClAccCheck::_Split(const StACCTABLE& table, sqlite3_int64& llSplit) const {
    ClAccStmt stmt;
    // One aggregate each: together they would scan the table.
    const std::string strTable = std::string("FROM \"") + table.szName + "\")";
    if (!stmt.Prepare(m_db.Handle(), "SELECT (SELECT min(rowid) " + strTable +
                                         ", (SELECT max(rowid) " + strTable) ||
        stmt.Step() != SQLITE_ROW || sqlite3_column_type(stmt.Get(), 0) != SQLITE_INTEGER)
        return FALSE;
    const sqlite3_int64 llMin = sqlite3_column_int64(stmt.Get(), 0);
    const sqlite3_int64 llMax = sqlite3_column_int64(stmt.Get(), 1);
    // The span in unsigned arithmetic: rowids may be negative.
    const unsigned long long ullSpan =
        static_cast<unsigned long long>(llMax) - static_cast<unsigned long long>(llMin);
    if (ullSpan < static_cast<unsigned long long>(SPLIT_MIN_ROWIDS))
        return FALSE;
    llSplit = static_cast<sqlite3_int64>(static_cast<unsigned long long>(llMin) + ullSpan / 2);
    return TRUE;
}

sqlite3* ClAccCheck::_Second() {
    if (m_bSecondTried)
        return m_pSecond;
    m_bSecondTried = TRUE;
    // A database without a file of its own (in memory, temporary) has no second reader.
    const char* szFile = sqlite3_db_filename(m_db.Handle(), "main");
    if (std::thread::hardware_concurrency() < 2 || !szFile || !*szFile)
        return nullptr;
    if (sqlite3_open_v2(szFile, &m_pSecond, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(m_pSecond);
        m_pSecond = nullptr;
        return nullptr;
    }
    sqlite3_busy_timeout(m_pSecond, ACC_BUSY_TIMEOUT_MS);
    _AddFaultyFunction(m_pSecond);
    return m_pSecond;
}

// The system table is checked whole: the room of a value depends on its key.
BOOL ClAccCheck::_CheckSystem() {
    ClAccStmt stmt;
    if (!stmt.Prepare(m_db.Handle(), m_db.Select(G_ACCSYSTEM, "ORDER BY rowid"))) {
        m_strMessage = _ReadError(m_db.Handle());
        return FALSE;
    }
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        if (!_CheckSystemRow(stmt))
            return FALSE;
    }
    if (rc != SQLITE_DONE) {
        m_strMessage = _ReadError(m_db.Handle());
        return FALSE;
    }
    return TRUE;
}

BOOL ClAccCheck::_CheckSystemRow(ClAccStmt& stmt) {
    StSYSTEMIMAGE image{};
    BYTE* pbImage = reinterpret_cast<BYTE*>(&image);
    const StACCCOLUMN& colKey = G_ACCSYSTEM.pColumns[0];
    StACCCOLUMN::_Fault eFault = AccDecodeColumn(stmt.Get(), 0, colKey, pbImage);
    if (eFault != StACCCOLUMN::FAULT_NONE)
        return _Fail(stmt, 0, _FaultText(eFault, colKey));
    for (const StSYSTEMKEY& key : S_SYSTEMKEYS) {
        if (std::strcmp(image.szKey, key.szKey) != 0)
            continue;
        // The value column with the room of this key.
        StACCCOLUMN colValue = G_ACCSYSTEM.pColumns[1];
        colValue.nSize = key.nRoom;
        eFault = AccDecodeColumn(stmt.Get(), 1, colValue, pbImage);
        if (eFault != StACCCOLUMN::FAULT_NONE)
            return _Fail(stmt, 1, _FaultText(eFault, colValue));
        if (key.bFolder && image.szValue[0] && !Cp932EndsWith(image.szValue, BACKSLASH))
            return _Fail(stmt, 1, "フォルダーが \\ で終わっていません。");
    }
    return TRUE;
}

BOOL ClAccCheck::_Fail(ClAccStmt& stmt, std::size_t iColumn, const std::string& strWhy) {
    m_strMessage = _FaultMessage(G_ACCSYSTEM, stmt.Get(), iColumn, strWhy);
    return FALSE;
}

/*
 * Builds an SQLite test database from rows held in memory. The constructor seeds default system
 * keys, one user row and one company row. The adder methods complete each row from a set of
 * defaults and, for most tables, append a running position. Write creates the file anew, runs the
 * schema file, then inserts every table's rows in table-name order followed by the extra SQL, all
 * in one transaction. Each value is bound by its kind, with CP932 texts converted to UTF-8, and
 * Install also points ACCSYS_DB at the file.
 */
#include "tests/support/FixtureDb.h"

#include "platform/CodePage.h"
#include "tests/support/TestEnv.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>

namespace {

const FixtureRow S_DEFAULTUSER = {{"user_id", FIXTURE_USER}, {"sel_no1", 1}, {"data_no", 1}};
const FixtureRow S_DEFAULTCOMPANY = {
    {"szDataID", FIXTURE_DATAID},
    {"lDataNo", 1},
    {"szCompanyName", "株式会社テスト"},
    {"lPeriodStart", 20240401},
    {"lPeriodEnd", 20250331},
    {"sDataKind", 0},
    {"bCorpKind", 0},
};
const FixtureRow S_DEFAULTDATA = {{"szDataID", FIXTURE_DATAID}};
// Marks tables whose rows get no position column (users, text_orders).
constexpr long long NO_POSITION = -1;

// Linear search that returns the first column of that name, or null when the row lacks it; _Same
// treats null like a NULL value.
const ClFixtureValue* _Find(const FixtureRow& row, const std::string& strColumn) {
    for (const auto& [strName, value] : row) {
        if (strName == strColumn)
            return &value;
    }
    return nullptr;
}

// Two absent columns match and one absent column never does. Present values match only when kind,
// integer and bytes all agree, so the text "K1" and the blob "K1" fall in different groups.
bool _Same(const ClFixtureValue* pA, const ClFixtureValue* pB) {
    if (!pA || !pB)
        return pA == pB;
    return pA->Kind() == pB->Kind() && pA->Int() == pB->Int() && pA->Bytes() == pB->Bytes();
}

using ClDbPtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using ClStmtPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// SQLITE_DONE is accepted because sqlite3_step returns it for a successful INSERT.
void _Check(sqlite3* pDb, int rc, const std::string& strWhat) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw std::runtime_error("fixture: " + strWhat + ": " + sqlite3_errmsg(pDb));
}

void _Bind(sqlite3_stmt* pStmt, int iParam, const ClFixtureValue& value) {
    switch (value.Kind()) {
    case ClFixtureValue::KIND_NULL:
        sqlite3_bind_null(pStmt, iParam);
        break;
    case ClFixtureValue::KIND_INT:
        sqlite3_bind_int64(pStmt, iParam, value.Int());
        break;
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because strUtf8 ends with this
    // case.
    case ClFixtureValue::KIND_CP932: {
        std::string strUtf8;
        if (!Cp932ToUtf8(value.Bytes(), strUtf8))
            throw std::runtime_error("fixture: a text is no CP932: " + value.Bytes());
        sqlite3_bind_text64(pStmt, iParam, strUtf8.data(), strUtf8.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        break;
    }
    case ClFixtureValue::KIND_UTF8:
        sqlite3_bind_text64(pStmt, iParam, value.Bytes().data(), value.Bytes().size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case ClFixtureValue::KIND_BLOB:
        sqlite3_bind_blob64(pStmt, iParam, value.Bytes().data(), value.Bytes().size(),
                            SQLITE_TRANSIENT);
        break;
    }
}

void _Insert(sqlite3* pDb, const std::string& strTable, const FixtureRow& row) {
    std::string strColumns;
    std::string strParams;
    for (const auto& [strName, value] : row) {
        // Column names are quoted as identifiers. There is one ? per column, bound below by its
        // 1-based index in the row's order.
        strColumns += (strColumns.empty() ? "\"" : ", \"") + strName + "\"";
        strParams += strParams.empty() ? "?" : ", ?";
    }
    const std::string strSql =
        "INSERT INTO \"" + strTable + "\" (" + strColumns + ") VALUES (" + strParams + ")";
    sqlite3_stmt* pRaw = nullptr;
    _Check(pDb, sqlite3_prepare_v2(pDb, strSql.c_str(), -1, &pRaw, nullptr), strSql);
    // Finalizes the statement also when a bind or the step throws.
    ClStmtPtr pStmt(pRaw, &sqlite3_finalize);
    for (std::size_t i = 0; i < row.size(); ++i)
        _Bind(pRaw, static_cast<int>(i + 1), row[i].second);
    _Check(pDb, sqlite3_step(pRaw), strSql);
}

// Reads the whole schema file. A file that cannot be opened leaves the stream failed, and that
// throws.
std::string _Schema() {
    std::ifstream file(GK_SCHEMA_SQL);
    std::stringstream text;
    text << file.rdbuf();
    if (!file)
        throw std::runtime_error(std::string("fixture: cannot read ") + GK_SCHEMA_SQL);
    return text.str();
}

} // namespace

ClFixtureDb::ClFixtureDb() {
    System("current_user", FIXTURE_USER);
    System("package_name", "テスト会計");
    System("output_folder", "C:\\out\\");
    System("settings_folder", "C:\\settings\\");
    m_mapRows["users"].push_back(S_DEFAULTUSER);
    FixtureRow company = S_DEFAULTCOMPANY;
    // Only this default company row gets its position here, placed first. Rows added through
    // Company() get theirs from _Add instead.
    company.insert(company.begin(), {"position", 1});
    m_mapRows["company_data"].push_back(company);
}

ClFixtureDb& ClFixtureDb::System(const std::string& strKey, ClFixtureValue value) {
    std::vector<FixtureRow>& rows = m_mapRows["system"];
    // System rows are key then value, so row[0] is the key. Any earlier entry for the key is
    // dropped, so each key is stored at most once, and a null value leaves the key removed.
    std::erase_if(rows, [&](const FixtureRow& row) { return row[0].second.Bytes() == strKey; });
    if (value.Kind() != ClFixtureValue::KIND_NULL)
        rows.push_back({{"key", strKey}, {"value", std::move(value)}});
    return *this;
}

ClFixtureDb& ClFixtureDb::User(const FixtureRow& row) {
    // std::exchange yields true only on the first call, so the default row is dropped once and
    // later rows accumulate.
    if (std::exchange(m_bDefaultUser, false))
        m_mapRows["users"].clear();
    return _Add("users", row, S_DEFAULTUSER, {}, NO_POSITION);
}

ClFixtureDb& ClFixtureDb::Company(const FixtureRow& row) {
    if (std::exchange(m_bDefaultCompany, false))
        m_mapRows["company_data"].clear();
    // The group is empty, so every earlier company row counts: after the default is cleared, the
    // first row gets position 1 and the second gets 2.
    return _Add("company_data", row, S_DEFAULTCOMPANY, {}, 1);
}

ClFixtureDb& ClFixtureDb::Asset(const FixtureRow& row) {
    return _Add("assets", row, S_DEFAULTDATA, {"szDataID"}, 0);
}

ClFixtureDb& ClFixtureDb::BulkItem(const FixtureRow& row) {
    // Numbered per data ID and bulk key: two items with key K1 get 0 and 1, and a later item with
    // K2 gets 0.
    return _Add("bulk_items", row, S_DEFAULTDATA, {"szDataID", "abBulkKey"}, 0);
}

ClFixtureDb& ClFixtureDb::AssetType(const FixtureRow& row) {
    return _Add("asset_types", row, S_DEFAULTDATA, {"szDataID"}, 0);
}

ClFixtureDb& ClFixtureDb::TextOrder(const FixtureRow& row) {
    return _Add("text_orders", row, S_DEFAULTDATA, {}, NO_POSITION);
}

ClFixtureDb& ClFixtureDb::Sql(const std::string& strSql) {
    m_sql.push_back(strSql);
    return *this;
}

ClFixtureDb& ClFixtureDb::_Add(const std::string& strTable, FixtureRow row,
                               const FixtureRow& defaults, const std::vector<std::string>& group,
                               long long lPositionBase) {
    // Defaults are appended only for the columns the row lacks, so given values win and the
    // defaults follow the given columns.
    for (const auto& column : defaults) {
        if (!_Find(row, column.first))
            row.push_back(column);
    }
    std::vector<FixtureRow>& rows = m_mapRows[strTable];
    // A given position is kept as it stands. Otherwise the position is the base plus the number of
    // earlier rows in the same group, counting rows whose positions were given.
    if (lPositionBase != NO_POSITION && !_Find(row, "position")) {
        long long llCount = 0;
        for (const FixtureRow& other : rows) {
            bool bSameGroup = true;
            for (const std::string& strColumn : group)
                bSameGroup = bSameGroup && _Same(_Find(row, strColumn), _Find(other, strColumn));
            llCount += bSameGroup;
        }
        row.push_back({"position", lPositionBase + llCount});
    }
    rows.push_back(std::move(row));
    return *this;
}

void ClFixtureDb::Write(const std::string& strPath) const {
    // Removing the old file first keeps rows from being added to an existing database; the open
    // flags then create the file.
    std::filesystem::remove(strPath);
    sqlite3* pRaw = nullptr;
    const int rc = sqlite3_open_v2(strPath.c_str(), &pRaw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ClDbPtr pDb(pRaw, &sqlite3_close);
    // Checked after pDb owns the handle, so the handle is closed on a throw; sqlite3_errmsg needs
    // that handle.
    _Check(pRaw, rc, "open " + strPath);
    // The schema runs before BEGIN, outside the transaction.
    _Check(pRaw, sqlite3_exec(pRaw, _Schema().c_str(), nullptr, nullptr, nullptr), "schema");
    _Check(pRaw, sqlite3_exec(pRaw, "BEGIN", nullptr, nullptr, nullptr), "begin");
    // The map orders the tables by name, not by the order of the calls.
    for (const auto& [strTable, rows] : m_mapRows) {
        for (const FixtureRow& row : rows)
            _Insert(pRaw, strTable, row);
    }
    for (const std::string& strSql : m_sql)
        _Check(pRaw, sqlite3_exec(pRaw, strSql.c_str(), nullptr, nullptr, nullptr), strSql);
    // When any step before this throws, closing the handle rolls back the open transaction, so no
    // rows are committed.
    _Check(pRaw, sqlite3_exec(pRaw, "COMMIT", nullptr, nullptr, nullptr), "commit");
}

void ClFixtureDb::Install(const std::string& strPath) const {
    Write(strPath);
    SetEnv("ACCSYS_DB", strPath);
}

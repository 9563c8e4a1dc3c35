// The start-up check of the accounting database: every row of every table against the
// value rules of its fields.
#pragma once

#include "platform/WinTypes.h"
#include "services/sqlite/AccDb.h"

#include <string>

class ClAccCheck {
public:
    ClAccCheck(const ClAccDb& db, std::string& strMessage) : m_db(db), m_strMessage(strMessage) {}
    ~ClAccCheck() { sqlite3_close_v2(m_pSecond); }
    ClAccCheck(const ClAccCheck&) = delete;
    ClAccCheck& operator=(const ClAccCheck&) = delete;
    // FALSE at the first value that breaks a rule, in the order of the tables and of the
    // rows' rowids, with a CP932 message naming the table, the row and the column.
    BOOL Run();

private:
    BOOL _CheckTable(std::size_t iTable); // an index of G_ACCTABLES
    BOOL _CheckSystem();
    BOOL _CheckSystemRow(ClAccStmt& stmt);
    BOOL _Fail(ClAccStmt& stmt, std::size_t iColumn, const std::string& strWhy); // of system
    // The last rowid of the first half of a table large enough to be checked in two.
    BOOL _Split(const StACCTABLE& table, sqlite3_int64& llSplit) const;
    // The read connection of the second half, opened on first need; null without one.
    sqlite3* _Second();

    const ClAccDb& m_db;
    std::string& m_strMessage;
    sqlite3* m_pSecond = nullptr;
    BOOL m_bSecondTried = FALSE;
};

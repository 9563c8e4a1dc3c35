// Reading stored values into row images, by the column tables.
#pragma once

#include "platform/WinTypes.h"
#include "services/sqlite/AccTables.h"

#include <sqlite3.h>
#include <string>
#include <string_view>

// The value of a text-like column as bytes: TEXT converted to CP932, BLOB as stored (cut at
// the first NUL for KIND_TEXT), NULL empty, a number in its decimal form. FALSE when TEXT
// does not convert.
BOOL AccColumnBytes(sqlite3_stmt* pStmt, int iCol, StACCCOLUMN::_Kind eKind, std::string& bytes);

// A stored text as a message quotes it: cut on a whole character to QUOTE_MAX bytes, with
// "…" where it was cut, so that no value makes a message too long to read.
inline constexpr std::size_t QUOTE_MAX = 100;
std::string AccQuote(std::string_view bytes);

// Writes a stored value into its field of pbImage. A value that does not fit leaves the
// field zero and gives its fault.
StACCCOLUMN::_Fault AccDecodeValue(sqlite3_value* pValue, const StACCCOLUMN& column, BYTE* pbImage);
// The same for column iCol of the current row.
inline StACCCOLUMN::_Fault AccDecodeColumn(sqlite3_stmt* pStmt, int iCol, const StACCCOLUMN& column,
                                           BYTE* pbImage) {
    return AccDecodeValue(sqlite3_column_value(pStmt, iCol), column, pbImage);
}

// TRUE when a value of a row of the table (apValue: every column in table order) has a
// fault, as AccDecodeRow would find it, but without converting or writing the values.
BOOL AccRowFaulty(const StACCTABLE& table, sqlite3_value** apValue);

// Clears the image and decodes every column of the table (selected in table order). Gives
// the first fault and, through piColumn, its column index; the other fields are filled.
StACCCOLUMN::_Fault AccDecodeRow(sqlite3_stmt* pStmt, const StACCTABLE& table, BYTE* pbImage,
                                 std::size_t* piColumn = nullptr);

// A walk that decodes inside SQLite: "SELECT acc_decode(?n, columns...)" (AccAddDecode
// registers it) decodes each row it steps to into the image of the target bound to ?n,
// as AccDecodeRow does, straight from the values SQLite holds, without a call per column.
struct StACCDECODE {
    const StACCTABLE* pTable;
    BYTE* pbImage;
    StACCCOLUMN::_Fault eFault = StACCCOLUMN::FAULT_NONE; // of the last row
};
void AccAddDecode(sqlite3* pDb);
// Binds the target; it must outlive the statement's steps.
void AccBindDecode(sqlite3_stmt* pStmt, int iParam, StACCDECODE* pDecode);

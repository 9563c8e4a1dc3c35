// Reading stored values into row images, and finding the faults of stored values.
#include "services/sqlite/AccColumn.h"

#include "platform/CodePage.h"

#include <cstring>
#include <limits>

namespace {

// The stored UTF-8 bytes of a TEXT, or the decimal form of a number.
std::string_view _Utf8(sqlite3_value* pValue) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(pValue));
    return std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(pValue)));
}

// A BLOB's bytes (up to the first NUL for KIND_TEXT) or a number's decimal form: the bytes
// a value other than NULL and TEXT stands for, without conversion.
std::string_view _RawBytes(sqlite3_value* pValue, int eType, StACCCOLUMN::_Kind eKind) {
    if (eType == SQLITE_BLOB) {
        const char* p = static_cast<const char*>(sqlite3_value_blob(pValue));
        std::string_view raw(p, static_cast<std::size_t>(sqlite3_value_bytes(pValue)));
        return eKind == StACCCOLUMN::KIND_TEXT ? raw.substr(0, raw.find('\0')) : raw;
    }
    return _Utf8(pValue); // a number's decimal form is plain ASCII
}

// The bytes a text-like value may take: a text keeps one byte of its room for the
// terminator.
std::size_t _Room(const StACCCOLUMN& column) {
    return column.eKind == StACCCOLUMN::KIND_TEXT ? column.nSize - 1 : column.nSize;
}

// An integer's fault; llValue gets the value of one without.
StACCCOLUMN::_Fault _IntFault(sqlite3_value* pValue, int eType, const StACCCOLUMN& column,
                              long long& llValue) {
    if (eType != SQLITE_INTEGER)
        return StACCCOLUMN::FAULT_TYPE;
    llValue = sqlite3_value_int64(pValue);
    if (llValue < column.llMin || llValue > column.llMax)
        return StACCCOLUMN::FAULT_RANGE;
    return StACCCOLUMN::FAULT_NONE;
}

StACCCOLUMN::_Fault _DecodeInt(sqlite3_value* pValue, int eType, const StACCCOLUMN& column,
                               BYTE* pbField) {
    long long llValue = 0;
    const StACCCOLUMN::_Fault eFault = _IntFault(pValue, eType, column, llValue);
    if (eFault != StACCCOLUMN::FAULT_NONE)
        return eFault;
    // Little-endian host: the low nSize bytes are the field. A copy of a known size is a
    // plain store.
    switch (column.nSize) {
    case 8:
        std::memcpy(pbField, &llValue, 8);
        break;
    case 4:
        std::memcpy(pbField, &llValue, 4);
        break;
    case 2:
        std::memcpy(pbField, &llValue, 2);
        break;
    default:
        std::memcpy(pbField, &llValue, column.nSize);
    }
    return eFault;
}

// A TEXT converts straight into its field; only a text that does not go in is measured to
// tell a long text from one without a CP932 form.
StACCCOLUMN::_Fault _DecodeBytes(sqlite3_value* pValue, int eType, const StACCCOLUMN& column,
                                 BYTE* pbField) {
    const std::size_t nRoom = _Room(column);
    if (eType == SQLITE_TEXT) {
        const std::string_view utf8 = _Utf8(pValue);
        if (Utf8ToCp932(utf8, reinterpret_cast<char*>(pbField), nRoom) != std::string_view::npos)
            return StACCCOLUMN::FAULT_NONE;
        std::memset(pbField, 0, nRoom);
        return Utf8Cp932Size(utf8) != std::string_view::npos ? StACCCOLUMN::FAULT_LONG
                                                             : StACCCOLUMN::FAULT_CONVERT;
    }
    const std::string_view raw = _RawBytes(pValue, eType, column.eKind);
    if (raw.size() > nRoom)
        return StACCCOLUMN::FAULT_LONG;
    if (!raw.empty()) // an empty BLOB has no data pointer
        std::memcpy(pbField, raw.data(), raw.size());
    return StACCCOLUMN::FAULT_NONE;
}

// The fault of a stored value in its field, as _Decode finds it, but without
// converting or writing the value.
StACCCOLUMN::_Fault _ValueFault(sqlite3_value* pValue, const StACCCOLUMN& column) {
    const int eType = sqlite3_value_type(pValue);
    if (eType == SQLITE_NULL)
        return StACCCOLUMN::FAULT_NONE;
    if (column.eKind == StACCCOLUMN::KIND_INT) {
        // Every integer fits a field of the whole range, without being read.
        if (eType == SQLITE_INTEGER && column.llMin == std::numeric_limits<long long>::min() &&
            column.llMax == std::numeric_limits<long long>::max())
            return StACCCOLUMN::FAULT_NONE;
        long long llValue = 0;
        return _IntFault(pValue, eType, column, llValue);
    }
    const std::size_t cb = eType == SQLITE_TEXT ? Utf8Cp932Size(_Utf8(pValue))
                                                : _RawBytes(pValue, eType, column.eKind).size();
    if (cb == std::string_view::npos)
        return StACCCOLUMN::FAULT_CONVERT;
    return cb > _Room(column) ? StACCCOLUMN::FAULT_LONG : StACCCOLUMN::FAULT_NONE;
}

// AccDecodeValue, here where the decoding of a whole row inlines it. A NULL leaves the field
// as it is; it is most of the values of a row, and costs no more than its type's look.
inline StACCCOLUMN::_Fault _Decode(sqlite3_value* pValue, const StACCCOLUMN& column,
                                   BYTE* pbImage) {
    const int eType = sqlite3_value_type(pValue);
    if (eType == SQLITE_NULL)
        return StACCCOLUMN::FAULT_NONE;
    BYTE* pbField = pbImage + column.nOffset;
    if (column.eKind == StACCCOLUMN::KIND_INT)
        return _DecodeInt(pValue, eType, column, pbField);
    return _DecodeBytes(pValue, eType, column, pbField);
}

} // namespace

BOOL AccColumnBytes(sqlite3_stmt* pStmt, int iCol, StACCCOLUMN::_Kind eKind, std::string& bytes) {
    bytes.clear();
    sqlite3_value* pValue = sqlite3_column_value(pStmt, iCol);
    const int eType = sqlite3_value_type(pValue);
    if (eType == SQLITE_NULL)
        return TRUE;
    if (eType == SQLITE_TEXT)
        return Utf8ToCp932(_Utf8(pValue), bytes);
    bytes.assign(_RawBytes(pValue, eType, eKind));
    return TRUE;
}

std::string AccQuote(std::string_view bytes) {
    const std::string_view head = CutHead(bytes, QUOTE_MAX);
    return head.size() == bytes.size() ? std::string(bytes) : std::string(head) + "…";
}

StACCCOLUMN::_Fault AccDecodeValue(sqlite3_value* pValue, const StACCCOLUMN& column,
                                   BYTE* pbImage) {
    return _Decode(pValue, column, pbImage);
}

BOOL AccRowFaulty(const StACCTABLE& table, sqlite3_value** apValue) {
    for (std::size_t i = 0; i < table.nColumns; ++i) {
        if (_ValueFault(apValue[i], table.pColumns[i]) != StACCCOLUMN::FAULT_NONE)
            return TRUE;
    }
    return FALSE;
}

namespace {

// Clears the image and decodes value(i) of every column i: the first fault and its column.
template <class Values>
StACCCOLUMN::_Fault _DecodeRow(const StACCTABLE& table, BYTE* pbImage, std::size_t* piColumn,
                               Values value) {
    std::memset(pbImage, 0, table.nImage);
    StACCCOLUMN::_Fault eFirst = StACCCOLUMN::FAULT_NONE;
    for (std::size_t i = 0; i < table.nColumns; ++i) {
        const StACCCOLUMN::_Fault eFault = _Decode(value(i), table.pColumns[i], pbImage);
        if (eFault != StACCCOLUMN::FAULT_NONE && eFirst == StACCCOLUMN::FAULT_NONE) {
            eFirst = eFault;
            if (piColumn)
                *piColumn = i;
        }
    }
    return eFirst;
}

// The type that tells a bound StACCDECODE from any other pointer (sqlite3_bind_pointer).
constexpr const char* DECODE_TYPE = "StACCDECODE";

void _DecodeFunction(sqlite3_context* pCtx, int nArg, sqlite3_value** apArg) {
    auto* pDecode = static_cast<StACCDECODE*>(sqlite3_value_pointer(apArg[0], DECODE_TYPE));
    if (!pDecode || static_cast<std::size_t>(nArg) != pDecode->pTable->nColumns + 1) {
        sqlite3_result_error(pCtx, "acc_decode: no target for this row", -1);
        return;
    }
    pDecode->eFault = _DecodeRow(*pDecode->pTable, pDecode->pbImage, nullptr,
                                 [apArg](std::size_t i) { return apArg[i + 1]; });
}

} // namespace

StACCCOLUMN::_Fault AccDecodeRow(sqlite3_stmt* pStmt, const StACCTABLE& table, BYTE* pbImage,
                                 std::size_t* piColumn) {
    return _DecodeRow(table, pbImage, piColumn, [pStmt](std::size_t i) {
        return sqlite3_column_value(pStmt, static_cast<int>(i));
    });
}

void AccAddDecode(sqlite3* pDb) {
    // Direct only: a view or trigger of the file has no business calling it.
    sqlite3_create_function_v2(pDb, "acc_decode", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                               _DecodeFunction, nullptr, nullptr, nullptr);
}

void AccBindDecode(sqlite3_stmt* pStmt, int iParam, StACCDECODE* pDecode) {
    sqlite3_bind_pointer(pStmt, iParam, pDecode, DECODE_TYPE, nullptr);
}

// The text record engine's writer: lines of items, fixed-width or delimited, from the
// record's fields, and the line of column names.
#include "textio/textaccessor.h"
#include "textio/textaccessor_field.h"

#include "platform/FileStream.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

using namespace gktextio;

namespace {

// The quote around each item, or NUL for none.
char QuoteChar(ClTextAccessor::_Quote eQuote) {
    switch (eQuote) {
    case ClTextAccessor::QUOTE_SINGLE:
        return '\'';
    case ClTextAccessor::QUOTE_DOUBLE:
        return '"';
    default:
        return '\0';
    }
}

// Sign- or zero-extended by the field's own type.
template <typename T>
std::int64_t Widen(const unsigned char* pField) {
    return static_cast<std::int64_t>(LoadField<T>(pField));
}

// A number column's value split for writing: magnitude, sign and four decimals.
struct StNUMBER {
    std::uint64_t uInt;
    unsigned uFraction; // 0 to 9999
    bool bNegative;
    long lDecimal; // decimals shown
};

std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// False for a size that no number column has.
bool LoadNumber(const StTAFORMAT& fmt, const unsigned char* pField, StNUMBER& num) {
    std::int64_t v = 0;
    const bool bSigned = fmt.lType == ClTextAccessor::ITEM_SIGNED;
    switch (fmt.lSize) {
    case 1:
        v = bSigned ? Widen<std::int8_t>(pField) : Widen<std::uint8_t>(pField);
        break;
    case 2:
        v = bSigned ? Widen<std::int16_t>(pField) : Widen<std::uint16_t>(pField);
        break;
    case 4:
        v = bSigned ? Widen<std::int32_t>(pField) : Widen<std::uint32_t>(pField);
        break;
    case 8:
        if (!bSigned) {
            return false;
        }
        v = LoadField<std::int64_t>(pField);
        num = {Magnitude(v) / CY_SCALE, unsigned(Magnitude(v) % CY_SCALE), v < 0,
               std::max<long>(fmt.lDecimal, 0)};
        return true;
    default:
        return false;
    }
    // Signed integers show no decimals; an unsigned one shows zeros in the places asked.
    num = {Magnitude(v), 0, v < 0, bSigned ? 0 : std::max<long>(fmt.lDecimal, 0)};
    return true;
}

} // namespace

// The writer sends its own CR LF, whatever mode the file was opened in. A line is formatted
// whole in m_pLine and goes to the stream in one write.
void ClTextAccessor::_BeginLine() {
    if (auto* pBuf = dynamic_cast<ClFileBuf*>(m_pStream->rdbuf())) {
        pBuf->SetBinary(true);
    }
    m_nLine = 0;
}

void ClTextAccessor::_Grow(std::size_t cb) {
    const std::size_t nRoom = std::max<std::size_t>({2 * m_nRoom, m_nLine + cb, LINE_SIZE});
    auto pLine = std::make_unique<char[]>(nRoom);
    std::copy_n(m_pLine.get(), m_nLine, pLine.get());
    m_pLine = std::move(pLine);
    m_nRoom = nRoom;
}

void ClTextAccessor::_PutBytes(const char* p, long lLen) {
    if (lLen > 0) {
        std::memcpy(_Room(static_cast<std::size_t>(lLen)), p, static_cast<std::size_t>(lLen));
        m_nLine += static_cast<std::size_t>(lLen);
    }
}

void ClTextAccessor::_PutRepeated(char c, long lCount) {
    if (lCount > 0) {
        std::memset(_Room(static_cast<std::size_t>(lCount)), c, static_cast<std::size_t>(lCount));
        m_nLine += static_cast<std::size_t>(lCount);
    }
}

void ClTextAccessor::_PutBlanks(long lCount) {
    _PutRepeated(' ', lCount);
}

void ClTextAccessor::_PutQuoted(const char* p, long lLen) {
    const char cQuote = QuoteChar(m_eQuote);
    if (cQuote) {
        _PutChar(cQuote);
    }
    _PutBytes(p, lLen);
    if (cQuote) {
        _PutChar(cQuote);
    }
}

void ClTextAccessor::_PutRightAligned(const char* p, long lLen, long lWidth) {
    _PutBlanks(lWidth - lLen);
    _PutBytes(p, lLen);
}

void ClTextAccessor::_PutEmptyItems(long lCount) {
    for (long i = 0; i < lCount; ++i) {
        _PutBytes("\"\",", 3);
    }
}

// A stream that failed before or during the write fails the line.
long ClTextAccessor::_EndLine() {
    _PutBytes("\r\n", 2);
    m_pStream->write(m_pLine.get(), static_cast<std::streamsize>(m_nLine));
    return m_pStream->fail() ? -1 : 0;
}

long ClTextAccessor::_WriteRow(bool bNames) {
    // As in reading, a mode other than the first three separates by blanks.
    const char cSep = m_eDelimiter == DELIM_FIXED   ? '\0'
                      : m_eDelimiter == DELIM_COMMA ? ','
                      : m_eDelimiter == DELIM_TAB   ? '\t'
                                                    : ' ';
    // An omitted item of a delimited line is empty: the separators of a run of them are
    // put at once, so that most items of a sparse row cost only a look at their mask.
    const bool bOmitEmpty = cSep != '\0' && !bNames;
    const StTAORDER* pOrder = _ActiveOrder();
    const long lCount = _GetItemNum();
    long lSeparated = 0; // items that have their separator before them
    for (long lPos = 0; lPos < lCount; ++lPos) {
        const long lColumn = pOrder ? pOrder[lPos].lItemNo : lPos;
        if (bOmitEmpty && _MaskOf(lColumn) == MASK_OMIT) {
            continue;
        }
        if (cSep) {
            _PutRepeated(cSep, lPos - lSeparated);
            lSeparated = lPos;
        }
        if (bNames) {
            WriteItemName(lColumn, lPos);
        } else {
            WriteItem(lColumn);
        }
    }
    if (cSep) {
        _PutRepeated(cSep, lCount - 1 - lSeparated);
    }
    return _EndLine();
}

long ClTextAccessor::Write() {
    return Write2(0);
}

// A line of lEmptyCount empty items, then the items or their names.
long ClTextAccessor::_WriteLine(long lEmptyCount, bool bNames) {
    if (!m_pStream) {
        return -1;
    }
    _BeginLine();
    _PutEmptyItems(lEmptyCount);
    return _WriteRow(bNames);
}

long ClTextAccessor::Write2(long lEmptyCount) {
    return _WriteLine(lEmptyCount, false);
}

long ClTextAccessor::ItemNameWrite() {
    return ItemNameWrite2(0);
}

long ClTextAccessor::ItemNameWrite2(long lEmptyCount) {
    return _WriteLine(lEmptyCount, true);
}

int ClTextAccessor::CommentWrite(const char* pszText) {
    if (!m_pStream) {
        return -1;
    }
    _BeginLine();
    if (pszText) {
        _PutBytes(pszText, static_cast<long>(std::strlen(pszText)));
    }
    return static_cast<int>(_EndLine());
}

void ClTextAccessor::_WriteNumber(const StTAFORMAT& fmt, const unsigned char* pField) {
    StNUMBER num;
    if (!LoadNumber(fmt, pField, num)) {
        return;
    }
    char acInt[24];
    acInt[0] = '-';
    char* pBegin = num.bNegative ? acInt + 1 : acInt;
    const long lIntLen = std::to_chars(pBegin, std::end(acInt), num.uInt).ptr - acInt;
    const bool bFixed = m_eDelimiter == DELIM_FIXED;
    const long lWidth = num.lDecimal > 0 ? fmt.lLen - num.lDecimal - 1 : fmt.lLen;
    _PutRightAligned(acInt, lIntLen, bFixed ? lWidth : 0);
    if (num.lDecimal > 0) {
        // Four stored decimals, truncated to the places shown.
        char acFraction[1 + CY_DIGITS] = {'.'};
        for (int i = CY_DIGITS, u = static_cast<int>(num.uFraction); i > 0; --i, u /= 10) {
            acFraction[i] = static_cast<char>('0' + u % 10);
        }
        _PutBytes(acFraction, 1 + std::min<long>(num.lDecimal, CY_DIGITS));
    }
}

void ClTextAccessor::WriteItem(long lColumn) {
    const StTAFORMAT* pFmt = _ColumnFormat(lColumn);
    const bool bFixed = m_eDelimiter == DELIM_FIXED;
    const unsigned char cMask = pFmt ? _MaskOf(lColumn) : 0;
    if (cMask != MASK_NONE) {
        _PutBlanks(bFixed ? pFmt->lLen : cMask == MASK_BLANK ? 1 : 0);
        return;
    }
    if (pFmt) {
        const unsigned char* pField = _FieldOf(*pFmt);
        if (pFmt->lType == ITEM_TEXT) {
            // Cut by bytes; the cut may split a double-byte character.
            const long lMax = std::max<long>(std::min(pFmt->lLen, pFmt->lSize), 0);
            const char* pszText = reinterpret_cast<const char*>(pField);
            const long lLen = BoundedLen(pszText, lMax);
            if (bFixed) {
                _PutBytes(pszText, lLen);
                _PutBlanks(pFmt->lLen - lLen);
            } else {
                _PutQuoted(pszText, lLen);
            }
        } else if (pFmt->lType == ITEM_SIGNED || pFmt->lType == ITEM_UNSIGNED) {
            _WriteNumber(*pFmt, pField);
        }
    }
}

void ClTextAccessor::WriteItemName(long lColumn, long lPos) {
    const StTAFORMAT* pFmt = _ColumnFormat(lColumn);
    if (!pFmt) {
        return;
    }
    const bool bFixed = m_eDelimiter == DELIM_FIXED;
    const long lLen = BoundedLen(pFmt->szName, sizeof pFmt->szName);
    const unsigned char cMask = _MaskOf(lColumn);
    if (cMask != MASK_NONE) {
        _PutBlanks(bFixed ? lLen : cMask == MASK_BLANK ? 1 : 0);
        return;
    }
    if (bFixed) {
        _PutBlanks(lPos != 0 ? 2 : 0);
        _PutBytes(pFmt->szName, lLen);
    } else {
        _PutQuoted(pFmt->szName, lLen);
    }
}

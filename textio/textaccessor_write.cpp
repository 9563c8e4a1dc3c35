// The text record engine's writer: lines of items, fixed-width or delimited, from the
// record's fields, and the line of column names.
#include "textio/textaccessor.h"
#include "textio/textaccessor_field.h"

#include "platform/FileStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

using namespace gktextio;

namespace {

// Bytes a number item takes at the most: sign, 20 digits, point and four decimals.
constexpr std::size_t NUMBER_ROOM = 26;
// Bytes that the word-wise copy and fill may write beyond what they put.
constexpr std::size_t WORD_SLACK = sizeof(std::uint64_t) - 1;
constexpr std::uint64_t ONES = 0x0101010101010101;
// "00" to "99": the four decimals of a currency value two at a time.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> a{};
    for (int i = 0; i < 100; ++i) {
        a[2 * i] = static_cast<char>('0' + i / 10);
        a[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return a;
}();
static_assert(std::endian::native == std::endian::little,
              "the word-wise scans read bytes low first");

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

// cb bytes of c at p, a word at a time: up to WORD_SLACK bytes beyond them are written too.
void FillWords(char* p, char c, std::size_t cb) {
    const std::uint64_t w = ONES * static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < cb; i += sizeof w) {
        std::memcpy(p + i, &w, sizeof w);
    }
}

// The text at psz up to its NUL, at most lMax bytes, copied to p a word at a time while
// whole words lie within lMax; the end of the copy.
[[gnu::always_inline]] inline char* CopyText(char* p, const char* psz, long lMax) {
    long i = 0;
    for (; i + long(sizeof(std::uint64_t)) <= lMax; i += sizeof(std::uint64_t)) {
        std::uint64_t w;
        std::memcpy(&w, psz + i, sizeof w);
        std::memcpy(p + i, &w, sizeof w);
        // The lowest high bit set marks the first zero byte; bits above it may be false.
        if (const std::uint64_t z = (w - ONES) & ~w & (ONES << 7)) {
            return p + i + std::countr_zero(z) / 8;
        }
    }
    for (; i < lMax && psz[i] != '\0'; ++i) {
        p[i] = psz[i];
    }
    return p + i;
}

// Bytes of a text column that are written at the most.
long TextMax(const StTAFORMAT& fmt) {
    return std::max<long>(std::min(fmt.lLen, fmt.lSize), 0);
}

// A text item: cut by bytes (the cut may split a double-byte character), padded with blanks
// to the width in fixed-width mode, otherwise between the quotes (none for NUL).
[[gnu::always_inline]] inline char* FormatText(char* p, const StTAFORMAT& fmt, const char* psz,
                                               bool bFixed, char cQuote) {
    if (bFixed) {
        char* pEnd = CopyText(p, psz, TextMax(fmt));
        const long lPad = fmt.lLen - (pEnd - p);
        if (lPad > 0) {
            FillWords(pEnd, ' ', static_cast<std::size_t>(lPad));
            pEnd += lPad;
        }
        return pEnd;
    }
    *p = cQuote;
    char* pEnd = CopyText(p + (cQuote != '\0'), psz, TextMax(fmt));
    *pEnd = cQuote;
    return pEnd + (cQuote != '\0');
}

// A number item, its whole part right-aligned in lWidth bytes when lWidth is positive; the
// four stored decimals are truncated to the places shown.
char* FormatNumber(char* p, const StNUMBER& num, long lWidth) {
    *p = '-';
    char* pEnd = std::to_chars(p + num.bNegative, p + NUMBER_ROOM, num.uInt).ptr;
    const long lPad = lWidth - (pEnd - p);
    if (lPad > 0) {
        std::memmove(p + lPad, p, static_cast<std::size_t>(pEnd - p));
        std::memset(p, ' ', static_cast<std::size_t>(lPad));
        pEnd += lPad;
    }
    if (num.lDecimal > 0) {
        pEnd[0] = '.';
        std::memcpy(pEnd + 1, DIGIT_PAIRS.data() + 2 * (num.uFraction / 100), 2);
        std::memcpy(pEnd + 3, DIGIT_PAIRS.data() + 2 * (num.uFraction % 100), 2);
        pEnd += 1 + std::min<long>(num.lDecimal, CY_DIGITS);
    }
    return pEnd;
}

// Bytes an item of the column may take in the line, word slack included.
std::size_t ItemRoom(const StTAFORMAT& fmt, bool bFixed) {
    const long lWidth = bFixed ? std::max<long>(fmt.lLen, 0) : TextMax(fmt);
    return 2 + NUMBER_ROOM + WORD_SLACK + static_cast<std::size_t>(lWidth);
}

// The item of a column under its mask: the value when unmasked; else blanks over the width
// in fixed-width mode, one blank for MASK_BLANK, nothing for any other mask. Inlined in the
// loop of a data line's items, where most of a line's time goes.
[[gnu::always_inline]] inline char* FormatItem(char* p, const StTAFORMAT& fmt,
                                               const unsigned char* pField, unsigned char cMask,
                                               bool bFixed, char cQuote) {
    if (cMask != ClTextAccessor::MASK_NONE) {
        const long lBlanks = bFixed ? fmt.lLen : cMask == ClTextAccessor::MASK_BLANK ? 1 : 0;
        if (lBlanks <= 0) {
            return p;
        }
        FillWords(p, ' ', static_cast<std::size_t>(lBlanks));
        return p + lBlanks;
    }
    if (fmt.lType == ClTextAccessor::ITEM_TEXT) {
        return FormatText(p, fmt, reinterpret_cast<const char*>(pField), bFixed, cQuote);
    }
    StNUMBER num;
    const bool bNumber =
        fmt.lType == ClTextAccessor::ITEM_SIGNED || fmt.lType == ClTextAccessor::ITEM_UNSIGNED;
    if (!bNumber || !LoadNumber(fmt, pField, num)) {
        return p;
    }
    const long lWidth = num.lDecimal > 0 ? fmt.lLen - num.lDecimal - 1 : fmt.lLen;
    return FormatNumber(p, num, bFixed ? lWidth : 0);
}

} // namespace

// The writer sends its own CR LF, whatever mode the file was opened in. A line is formatted
// whole in m_pLine and goes to the stream in one write. The buffer's kind is looked up once
// per buffer; its mode is set every line, as opening the file again resets it.
void ClTextAccessor::_BeginLine() {
    std::streambuf* pBuf = m_pStream->rdbuf();
    if (pBuf != m_pKnownBuf) {
        m_pKnownBuf = pBuf;
        m_pFileBuf = dynamic_cast<ClFileBuf*>(pBuf);
    }
    if (m_pFileBuf) {
        m_pFileBuf->SetBinary(true);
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
        const auto cb = static_cast<std::size_t>(lCount);
        FillWords(_Room(cb + WORD_SLACK), c, cb);
        m_nLine += cb;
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

// The first position from lPos on whose item is not omitted, or lCount.
inline long ClTextAccessor::_NextShown(const StTAORDER* pOrder, long lPos, long lCount) const {
    if (pOrder) {
        while (lPos < lCount && _MaskOf(pOrder[lPos].lItemNo) == MASK_OMIT) {
            ++lPos;
        }
        return lPos;
    }
    // In the table's order the masks are read a word at a time. A column beyond the mask
    // array is never omitted.
    const long lEnd = std::min(lCount, MAX_COLUMNS);
    for (; lPos + long(sizeof(std::uint64_t)) <= lEnd; lPos += sizeof(std::uint64_t)) {
        std::uint64_t w;
        std::memcpy(&w, m_cMask + lPos, sizeof w);
        if (const std::uint64_t x = w ^ (ONES * MASK_OMIT)) {
            return lPos + std::countr_zero(x) / 8;
        }
    }
    while (lPos < lEnd && static_cast<unsigned char>(m_cMask[lPos]) == MASK_OMIT) {
        ++lPos;
    }
    return lPos;
}

// The items of a delimited data line. An omitted item is empty: the separators of a run of
// them are put at once, so that most items of a sparse row cost only a share of a mask word.
void ClTextAccessor::_PutDelimitedItems(const StTAORDER* pOrder, long lCount, char cSep) {
    const char cQuote = QuoteChar(m_eQuote);
    long lSeparated = 0; // items that have their separator before them
    for (long lPos = _NextShown(pOrder, 0, lCount); lPos < lCount;
         lPos = _NextShown(pOrder, lPos + 1, lCount)) {
        const long lColumn = pOrder ? pOrder[lPos].lItemNo : lPos;
        const StTAFORMAT* pFmt = _ColumnFormat(lColumn);
        const auto cbSep = static_cast<std::size_t>(lPos - lSeparated);
        lSeparated = lPos;
        char* p = _Room(cbSep + WORD_SLACK + (pFmt ? ItemRoom(*pFmt, false) : 0));
        FillWords(p, cSep, cbSep);
        p += cbSep;
        if (pFmt) {
            p = FormatItem(p, *pFmt, _FieldOf(*pFmt), _MaskOf(lColumn), false, cQuote);
        }
        m_nLine = static_cast<std::size_t>(p - m_pLine.get());
    }
    _PutRepeated(cSep, lCount - 1 - lSeparated);
}

long ClTextAccessor::_WriteRow(bool bNames) {
    // As in reading, a mode other than the first three separates by blanks.
    const char cSep = m_eDelimiter == DELIM_FIXED   ? '\0'
                      : m_eDelimiter == DELIM_COMMA ? ','
                      : m_eDelimiter == DELIM_TAB   ? '\t'
                                                    : ' ';
    const StTAORDER* pOrder = _ActiveOrder();
    const long lCount = _GetItemNum();
    if (cSep != '\0' && !bNames) {
        _PutDelimitedItems(pOrder, lCount, cSep);
        return _EndLine();
    }
    for (long lPos = 0; lPos < lCount; ++lPos) {
        const long lColumn = pOrder ? pOrder[lPos].lItemNo : lPos;
        if (cSep != '\0' && lPos > 0) {
            _PutChar(cSep);
        }
        if (bNames) {
            WriteItemName(lColumn, lPos);
        } else {
            WriteItem(lColumn);
        }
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

void ClTextAccessor::WriteItem(long lColumn) {
    if (const StTAFORMAT* pFmt = _ColumnFormat(lColumn)) {
        const bool bFixed = m_eDelimiter == DELIM_FIXED;
        char* p = _Room(ItemRoom(*pFmt, bFixed));
        p = FormatItem(p, *pFmt, _FieldOf(*pFmt), _MaskOf(lColumn), bFixed, QuoteChar(m_eQuote));
        m_nLine = static_cast<std::size_t>(p - m_pLine.get());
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

// The text record engine's reader: lines split into items, fixed-width or delimited, and
// each item checked and stored into the record's fields.
#include "textio/textaccessor.h"
#include "textio/textaccessor_field.h"

#include "platform/FileStream.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <string_view>

using namespace gktextio;

namespace {

// The codes Read returns, as the header lists them; ReadItem and the splitters return the same
// codes, so Read can pass their results on unchanged.
constexpr long READ_OK = 0;
constexpr long READ_EOF = 1;
constexpr long READ_MISFIT = 2;
constexpr long READ_COMMENT = 3;

// The results of CheckNumeric; ReadItem treats an empty item as success and leaves the number
// field as it was.
constexpr long NUM_OK = 0;
constexpr long NUM_EMPTY = 1;
constexpr long NUM_INVALID = 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

} // namespace

// Fetches the next data line, checks that it can be a row, splits it into one item per position of
// the active order, and stores the items in position order.
long ClTextAccessor::Read() {
    if (!m_pStream) {
        return READ_EOF;
    }
    char szLine[LINE_SIZE];
    long lResult = _RdNextRow(szLine, LINE_SIZE);
    if (lResult == READ_OK) {
        lResult = _RdCmntRow(szLine, LINE_SIZE);
    }
    if (lResult != READ_OK) {
        return lResult;
    }
    // An overlong line was consumed whole but cannot be a row; nor can more items than
    // the item array holds.
    if (m_bLineCut || _GetItemNum() > MAX_READ_ITEMS) {
        return READ_MISFIT;
    }
    StREADOFFSETINFO aItems[MAX_READ_ITEMS];
    switch (m_eDelimiter) {
    case DELIM_FIXED:
        lResult = _InitOfs_Fixed(szLine, LINE_SIZE, aItems);
        break;
    case DELIM_COMMA:
        lResult = _InitOfs_Comma(szLine, LINE_SIZE, aItems);
        break;
    case DELIM_TAB:
        lResult = _InitOfs_Tab(szLine, LINE_SIZE, aItems);
        break;
    default:
        lResult = _InitOfs_Space(szLine, LINE_SIZE, aItems);
        break;
    }
    const long lCount = _GetItemNum();
    // The loop stops at the first item that misfits, and the fields of earlier positions are
    // already overwritten by then.
    for (long lPos = 0; lResult == READ_OK && lPos < lCount; ++lPos) {
        lResult = ReadItem(_GetItemNo(lPos), aItems[lPos].pTop, aItems[lPos].lLen);
    }
    return lResult;
}

// A line ends at its LF (consumed, not stored) and, inside, at a NUL byte. A line without
// LF at the end of the stream is not delivered.
long ClTextAccessor::_RdNextRow(char* pszLine, long lSize) {
    m_bLineCut = false;
    // A line too long for the buffer sets failbit with gcount equal to lSize - 1, because no LF
    // was taken. A line of exactly lSize - 1 bytes followed by its LF does not set failbit.
    m_pStream->getline(pszLine, lSize);
    if (m_pStream->fail() && !m_pStream->bad() && !m_pStream->eof() &&
        m_pStream->gcount() == lSize - 1) {
        m_bLineCut = true;
        // The stream is cleared and the rest of the line is skipped, so the next Read starts on
        // the next line; Read then turns this line away through m_bLineCut.
        m_pStream->clear();
        m_pStream->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (m_pStream->fail() || m_pStream->eof()) {
        return READ_EOF;
    }
    // Every delivered line is counted here, comment lines included.
    ++m_lPhysicalLineNo;
    // The copy is cleared first so that GetReadLine, which copies all LINE_SIZE bytes, sees zeros
    // after the text; getline always ends the text within the buffer.
    std::memset(m_szReadLine, 0, sizeof m_szReadLine);
    std::memcpy(m_szReadLine, pszLine, std::strlen(pszLine));
    return READ_OK;
}

// Without a mark, the logical number follows the physical one. With a mark, it counts only the
// data lines that reach the caller.
long ClTextAccessor::_RdCmntRow(char* pszLine, long lSize) {
    if (!m_pszCommentMark) {
        m_lLogicalLineNo = m_lPhysicalLineNo;
        return READ_OK;
    }
    if (!m_bCommentSkip && _CheckIsCmntRow(pszLine)) {
        return READ_COMMENT;
    }
    // Comment lines are read past one by one; reaching the end of the stream here ends the read as
    // EOF.
    while (_CheckIsCmntRow(pszLine)) {
        const long lResult = _RdNextRow(pszLine, lSize);
        if (lResult != READ_OK) {
            return lResult;
        }
    }
    ++m_lLogicalLineNo;
    return READ_OK;
}

BOOL ClTextAccessor::_CheckIsCmntRow(const char* pszLine) const {
    if (!m_pszCommentMark) {
        return FALSE;
    }
    return std::strncmp(pszLine, m_pszCommentMark, std::strlen(m_pszCommentMark)) == 0;
}

// The line is exactly the column widths laid end to end.
long ClTextAccessor::_InitOfs_Fixed(char* pszLine, long lSize, StREADOFFSETINFO* pItems) {
    // For example, widths 3 and 5 fit only an 8-byte line, with items at offsets 0 and 3; a 7- or
    // 9-byte line misfits. A position whose column the table lacks takes no bytes, and a negative
    // width counts as zero.
    const long lLineLen = BoundedLen(pszLine, lSize);
    const long lCount = _GetItemNum();
    long lAt = 0;
    for (long lPos = 0; lPos < lCount; ++lPos) {
        const StTAFORMAT* pFmt = _ColumnFormat(_GetItemNo(lPos));
        const long lWidth = pFmt ? std::max<long>(pFmt->lLen, 0) : 0;
        if (lWidth > lLineLen - lAt) {
            return READ_MISFIT;
        }
        pItems[lPos] = {pszLine + lAt, static_cast<LONG>(lWidth)};
        lAt += lWidth;
    }
    return lAt == lLineLen ? READ_OK : READ_MISFIT;
}

// lSize goes unused because _Split stops at the line's NUL.
long ClTextAccessor::_InitOfs_Comma(char* pszLine, long, StREADOFFSETINFO* pItems) {
    return _Split(pszLine, pItems, DELIM_COMMA);
}

long ClTextAccessor::_InitOfs_Tab(char* pszLine, long, StREADOFFSETINFO* pItems) {
    return _Split(pszLine, pItems, DELIM_TAB);
}

long ClTextAccessor::_InitOfs_Space(char* pszLine, long, StREADOFFSETINFO* pItems) {
    return _Split(pszLine, pItems, DELIM_SPACE);
}

// The delimited splitters share one machine. Comma and tab: a separator after a separator
// (or at either end) stands for an absent item; space: runs of blanks separate items and
// only a blank line has an absent one. Quoted items never hold their own quote.
long ClTextAccessor::_Split(char* pszLine, StREADOFFSETINFO* pItems, _Delimiter eMode) const {
    // ST_START waits for an item, where a separator closes an absent one. ST_AFTER follows a
    // finished item and waits for the separator or the end. ST_QUOTED and ST_PLAIN run inside an
    // item.
    enum { ST_START, ST_QUOTED, ST_PLAIN, ST_AFTER } eState = ST_START;
    // In space mode the separator is NUL, so the c == cSep tests match only at the end of the
    // line.
    const char cSep = eMode == DELIM_COMMA ? ',' : eMode == DELIM_TAB ? '\t' : '\0';
    // With the space flag, blanks inside an unquoted comma item stay part of it. Without it, "a
    // b,c" misfits: the blank ends "a", and then "b" stands where a comma is due.
    const bool bKeepBlanks = eMode == DELIM_COMMA && m_bSpace;
    const long lWant = _GetItemNum();
    long lCount = 0;
    char* pTop = nullptr;
    char cClose = '\0';
    // Push refuses any item beyond the count the table or order wants, so a line with extra items
    // misfits; lWant stays within pItems because Read checks it against MAX_READ_ITEMS.
    const auto Push = [&](char* p, long lLen) {
        if (lCount == lWant) {
            return false;
        }
        pItems[lCount++] = {p, static_cast<LONG>(lLen)};
        return true;
    };
    // Under QUOTE_NONE either quote opens a quoted item; under a set mode the other quote misfits.
    const auto WrongQuote = [this](char c) {
        return (m_eQuote == QUOTE_SINGLE && c == '"') || (m_eQuote == QUOTE_DOUBLE && c == '\'');
    };
    for (char* p = pszLine;; ++p) {
        const char c = *p;
        switch (eState) {
        case ST_START:
        case ST_AFTER:
            // An absent item is pushed with a null top. For example, ",a," in comma mode gives
            // three items: absent, "a" and absent.
            if (c == '\0' || (c == cSep && eState == ST_START)) {
                if (eState == ST_START && !Push(nullptr, 0)) {
                    return READ_MISFIT;
                }
                if (c == '\0') {
                    return lCount == lWant ? READ_OK : READ_MISFIT;
                }
            } else if (c == cSep) {
                eState = ST_START;
            } else if (IsBlank(c)) {
            } else if (eState == ST_AFTER && cSep != '\0') {
                return READ_MISFIT;
            } else if (IsQuote(c)) {
                if (WrongQuote(c)) {
                    return READ_MISFIT;
                }
                cClose = c;
                pTop = p + 1;
                eState = ST_QUOTED;
            } else {
                pTop = p;
                eState = ST_PLAIN;
            }
            break;
        case ST_QUOTED:
            if (c == '\0') {
                return READ_MISFIT;
            }
            // The matching quote closes the item, so it cannot hold that quote. A quoted "" is a
            // present item of length zero, which is not absent for lRequired.
            if (c == cClose) {
                if (!Push(pTop, p - pTop)) {
                    return READ_MISFIT;
                }
                eState = ST_AFTER;
            }
            break;
        case ST_PLAIN:
            if (IsQuote(c)) {
                return READ_MISFIT;
            }
            if (c == '\0' || c == cSep || (IsBlank(c) && !bKeepBlanks)) {
                long lLen = p - pTop;
                // Trailing blanks are trimmed even when the inner blanks are kept.
                while (lLen > 0 && IsBlank(pTop[lLen - 1])) {
                    --lLen;
                }
                if (!Push(pTop, lLen)) {
                    return READ_MISFIT;
                }
                if (c == '\0') {
                    return lCount == lWant ? READ_OK : READ_MISFIT;
                }
                eState = c == cSep ? ST_START : ST_AFTER;
            }
            break;
        }
    }
}

// An absent item clears a text field but leaves a number field unchanged, since an empty text is
// NUM_EMPTY. A position whose column the table lacks is passed over.
long ClTextAccessor::ReadItem(long lColumn, char* pTop, long lLen) {
    const StTAFORMAT* pFmt = _ColumnFormat(lColumn);
    if (!pFmt) {
        return READ_OK;
    }
    if (pFmt->lRequired && !pTop) {
        return READ_MISFIT;
    }
    char szItem[LINE_SIZE];
    // Items lie within a line shorter than LINE_SIZE, so the clamp only guards szItem.
    const long lItemLen = pTop ? std::clamp<long>(lLen, 0, LINE_SIZE - 1) : 0;
    std::memcpy(szItem, pTop ? pTop : "", static_cast<std::size_t>(lItemLen));
    szItem[lItemLen] = '\0';
    unsigned char* pField = _FieldOf(*pFmt);
    if (pFmt->lType == ITEM_TEXT) {
        // The whole item, including the pad blanks of a fixed-width item, must fit before its NUL.
        // Unlike StoreText, a longer item misfits here instead of being cut.
        if (lItemLen > static_cast<long>(pFmt->lSize) - 1) {
            return READ_MISFIT;
        }
        StoreTextField(*pFmt, pField, std::string_view(szItem, static_cast<std::size_t>(lItemLen)));
        return READ_OK;
    }
    if (pFmt->lType != ITEM_SIGNED && pFmt->lType != ITEM_UNSIGNED) {
        return READ_OK;
    }
    tagCY cy{};
    const long lNum = CheckNumeric(szItem, &cy);
    if (lNum != NUM_OK) {
        return lNum == NUM_EMPTY ? READ_OK : READ_MISFIT;
    }
    // Integer fields take the whole part, truncated towards zero, in their width.
    StoreNumberField(*pFmt, pField, pFmt->lSize == 8 ? cy.int64 : cy.int64 / CY_SCALE);
    return READ_OK;
}

// Decimal text, with digit grouping and an optional leading sign, to a currency value;
// digits beyond the fourth decimal are dropped. A value beyond the currency range is not
// a number.
long ClTextAccessor::CheckNumeric(const char* pszText, tagCY* pValue) const {
    // Checking lWhole against MAX_WHOLE after each digit keeps lWhole * 10 + 9 within int64.
    constexpr std::int64_t MAX_WHOLE = std::numeric_limits<std::int64_t>::max() / CY_SCALE;
    const char* p = pszText;
    while (IsBlank(*p)) {
        ++p;
    }
    if (*p == '\0') {
        return NUM_EMPTY;
    }
    const char* const pFirst = p;
    std::int64_t lWhole = 0;
    std::int64_t lFraction = 0;
    int nFractionDigits = 0;
    bool bFraction = false;
    // The number is one word. Only blanks may follow it, so "1 2" is invalid, while "1,234.5"
    // reads as 1234 and .5.
    for (; *p != '\0' && !IsBlank(*p); ++p) {
        const char c = *p;
        if (c == '+' || c == '-') {
            if (p != pFirst) {
                return NUM_INVALID;
            }
        } else if (c == '.') {
            if (bFraction) {
                return NUM_INVALID;
            }
            bFraction = true;
        } else if (c >= '0' && c <= '9') {
            if (!bFraction) {
                lWhole = lWhole * 10 + (c - '0');
                if (lWhole > MAX_WHOLE) {
                    return NUM_INVALID;
                }
            } else if (nFractionDigits < CY_DIGITS) {
                lFraction = lFraction * 10 + (c - '0');
                ++nFractionDigits;
            }
        }
        // Any other byte, a comma among them, is passed over.
    }
    for (; *p != '\0'; ++p) {
        if (!IsBlank(*p)) {
            return NUM_INVALID;
        }
    }
    // The fraction is scaled to four places, so ".5" becomes 5000 and "-12.75" becomes -127500; a
    // 4-byte field then stores -12.
    for (; nFractionDigits < CY_DIGITS; ++nFractionDigits) {
        lFraction *= 10;
    }
    // This keeps lWhole * CY_SCALE + lFraction within int64.
    if (lWhole > (std::numeric_limits<std::int64_t>::max() - lFraction) / CY_SCALE) {
        return NUM_INVALID;
    }
    const std::int64_t lValue = lWhole * CY_SCALE + lFraction;
    pValue->int64 = *pFirst == '-' ? -lValue : lValue;
    return NUM_OK;
}

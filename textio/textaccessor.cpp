// The text record engine: construction, delimiter and quote mode, column order, masks,
// the field store and rotation. Writing and reading are in textaccessor_write.cpp and
// textaccessor_read.cpp.
#include "textio/textaccessor.h"
#include "textio/textaccessor_field.h"

#include "services/MsgMgr.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

constexpr const char* SOURCE_NAME = "textaccessor";
constexpr long ERR_BAD_ARGUMENT = -1003;
constexpr long LINE_SET_MODE = 111;

} // namespace

ClTextAccessor::ClTextAccessor(const char* pszName, const StTAFORMAT* pFormat, long lFormatCount,
                               void* pData)
    : m_pData(pData), m_pszName(pszName), m_pOrgFormat(pFormat),
      m_lFormatCount(pFormat && lFormatCount > 0 && lFormatCount <= std::numeric_limits<LONG>::max()
                         ? static_cast<LONG>(lFormatCount)
                         : 0),
      m_pFormat(new StTAFORMAT[static_cast<std::size_t>(m_lFormatCount)]) {
    ResetRotate();
}

ClTextAccessor::~ClTextAccessor() = default;

long ClTextAccessor::SetMode(_Delimiter eDelimiter, _Quote eQuote) {
    if (eDelimiter == DELIM_FIXED && eQuote != QUOTE_NONE) {
        return ClMsgMgr::Inst()->SetLastError(ERR_BAD_ARGUMENT, SOURCE_NAME, LINE_SET_MODE);
    }
    m_eDelimiter = eDelimiter;
    m_eQuote = eQuote;
    return ClMsgMgr::Inst()->SetLastError(0, nullptr, 0);
}

long ClTextAccessor::Attach(std::iostream* pStream) {
    m_pStream = pStream;
    m_pKnownBuf = nullptr;
    m_pFileBuf = nullptr;
    return ClMsgMgr::Inst()->SetLastError(0, nullptr, 0);
}

long ClTextAccessor::SetOrder(StTAORDER* pOrder, long lCount) {
    m_pOrder = pOrder;
    // Kept as given, a negative count too (it means no order when writing); only a count
    // beyond the 32-bit field is pinned to its end.
    m_lOrderCount = static_cast<LONG>(std::clamp<long>(lCount, std::numeric_limits<LONG>::min(),
                                                       std::numeric_limits<LONG>::max()));
    return 0;
}

// A column of the table; one beyond the mask array is never masked.
void ClTextAccessor::_Unmask(long lColumn) {
    assert(lColumn >= 0 && lColumn < m_lFormatCount);
    if (lColumn < MAX_COLUMNS) {
        m_cMask[lColumn] = MASK_NONE;
    }
}

long ClTextAccessor::StoreText(long lColumn, std::string_view svText) {
    const StTAFORMAT* pFmt = _ColumnFormat(lColumn);
    if (!pFmt || pFmt->lType != ITEM_TEXT || pFmt->lSize < 1) {
        return -1;
    }
    gktextio::StoreTextField(*pFmt, _FieldOf(*pFmt), svText);
    _Unmask(lColumn);
    return 0;
}

long ClTextAccessor::StoreNumber(long lColumn, std::int64_t llValue) {
    const StTAFORMAT* pFmt = _ColumnFormat(lColumn);
    const bool bNumber = pFmt && (pFmt->lType == ITEM_SIGNED || pFmt->lType == ITEM_UNSIGNED);
    if (!bNumber || !gktextio::StoreNumberField(*pFmt, _FieldOf(*pFmt), llValue)) {
        return -1;
    }
    _Unmask(lColumn);
    return 0;
}

long ClTextAccessor::RotateFormat(long lStart, long lDest, long lLen) {
    const long n = m_lFormatCount;
    if (lStart < 0 || lStart >= n - 1 || lLen > n - lStart || lDest < lStart ||
        lDest >= lStart + lLen) {
        return 1;
    }
    // The block turns as a ring: its first column lands at lDest.
    StTAFORMAT* pBlock = m_pFormat.get() + lStart;
    std::rotate(pBlock, pBlock + (lLen - (lDest - lStart)), pBlock + lLen);
    return 0;
}

void ClTextAccessor::ResetRotate() {
    std::copy_n(m_pOrgFormat, m_lFormatCount, m_pFormat.get());
}

void ClTextAccessor::GetReadLine(char* pszLine) const {
    std::memcpy(pszLine, m_szReadLine, sizeof m_szReadLine);
}

// The value checks and text helpers of the asset record conversion: amount limits, integer
// texts, zero padding, code characters, the quantity split and the tax kind of a type.
#include "export/ValueCheck.h"

#include "export/Decimal.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <charconv>

void CopyText(std::string_view sv, char* pszOut, std::size_t cbOut) {
    const std::size_t n = std::min(sv.size(), cbOut - 1);
    std::copy_n(sv.data(), n, pszOut); // an empty view may have no data at all
    pszOut[n] = '\0';
}

BOOL AmountFits(tagCY cy) {
    return cy.int64 <= AMOUNT_MAX_CY && cy.int64 >= AMOUNT_MIN_CY;
}

BOOL AmountText(tagCY cy, char* pszOut) {
    if (!AmountFits(cy)) {
        CopyText(AMOUNT_OVERFLOW_TEXT, pszOut, AMOUNT_TEXT_SIZE);
        return FALSE;
    }
    char* pszEnd = pszOut;
    if (cy.int64 != 0) // the integer part of a fitting amount takes at most twelve bytes
        pszEnd =
            std::to_chars(pszOut, pszOut + AMOUNT_TEXT_SIZE - 1, cy.int64 / ClDecimal::SCALE).ptr;
    *pszEnd = '\0';
    return TRUE;
}

StINTTEXT IntegerText(std::int64_t llValue) {
    StINTTEXT text{};
    const auto res = std::to_chars(text.szText, text.szText + sizeof text.szText - 1, llValue);
    text.lLen = static_cast<std::size_t>(res.ptr - text.szText);
    return text;
}

void ZeroPad(std::string_view svText, std::size_t lWidth, char* pszOut, std::size_t cbOut) {
    std::size_t lLen = 0;
    for (std::size_t n = svText.size(); n < lWidth && lLen + 1 < cbOut; ++n)
        pszOut[lLen++] = '0';
    CopyText(svText, pszOut + lLen, cbOut - lLen);
}

BOOL CheckCodeChars(std::string_view svCode) {
    for (char c : svCode) {
        const bool bAlnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!bAlnum)
            return FALSE;
    }
    return TRUE;
}

std::size_t QuantityUnitLength(std::string_view svQuantity) {
    std::size_t n = 0;
    while (n < svQuantity.size() && n < 4) {
        const char c = svQuantity[svQuantity.size() - 1 - n];
        if (c >= '0' && c <= '9')
            break;
        ++n;
    }
    if (n > 0 && IsTrailByte(svQuantity, svQuantity.size() - n))
        --n;
    return n;
}

void StripNumber(std::string_view svNumber, char* pszOut, std::size_t cbOut) {
    std::size_t lLen = 0;
    for (char c : svNumber)
        if (c != ',' && c != ' ' && lLen + 1 < cbOut)
            pszOut[lLen++] = c;
    pszOut[lLen] = '\0';
}

const char* TaxKindText(long lTypeCode) {
    static constexpr const char* TAX_KIND[] = {
        "",         "申告なし", "構築物",   "機械及び装置", "申告なし", "工具器具及び備品",
        "申告なし", "申告なし", "申告なし", "申告なし",     "申告なし", "申告なし"};
    constexpr long lCount = sizeof TAX_KIND / sizeof TAX_KIND[0];
    return lTypeCode >= 0 && lTypeCode < lCount ? TAX_KIND[lTypeCode] : "";
}

// The value checks and text helpers of the asset record conversion: amount limits, integer
// texts, zero padding, code characters, the quantity split and the tax kind of a type.
#include "export/ValueCheck.h"

#include "export/Decimal.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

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

// Digits with at most one point and at most 15 digits in all, the common quantity, are
// read without strtod: the digits make an integer below 2^53 and the decimals a power of
// ten below 2^53, both exact doubles, and their quotient is rounded once, to the nearest
// double of the text's value, which is what strtod gives.
double NumberValue(const char* szNumber) {
    static constexpr double POW10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MAX_DIGITS = 15;
    std::uint64_t ullDigits = 0;
    int nDigits = 0;
    int nDecimals = -1; // no point yet
    for (const char* p = szNumber; *p; ++p) {
        if (*p >= '0' && *p <= '9' && nDigits < MAX_DIGITS) {
            ullDigits = 10 * ullDigits + static_cast<std::uint64_t>(*p - '0');
            ++nDigits;
            nDecimals += nDecimals >= 0;
        } else if (*p == '.' && nDecimals < 0) {
            nDecimals = 0;
        } else {
            return std::strtod(szNumber, nullptr);
        }
    }
    if (nDigits == 0)
        return std::strtod(szNumber, nullptr);
    return static_cast<double>(ullDigits) / POW10[nDecimals < 0 ? 0 : nDecimals];
}

const char* TaxKindText(long lTypeCode) {
    static constexpr const char* TAX_KIND[] = {
        "",         "申告なし", "構築物",   "機械及び装置", "申告なし", "工具器具及び備品",
        "申告なし", "申告なし", "申告なし", "申告なし",     "申告なし", "申告なし"};
    constexpr long lCount = sizeof TAX_KIND / sizeof TAX_KIND[0];
    return lTypeCode >= 0 && lTypeCode < lCount ? TAX_KIND[lTypeCode] : "";
}

// The asset record conversion: the G_INFO row of an ordinary asset or a bulk sub-item,
// column by column, with a message for every value that does not carry over cleanly.
// Every row starts with all 151 columns masked but the few that hold the same value in
// every row: filled columns are written from the row buffer, all others as empty fields.
#include "export/AssetConversion.h"

#include "export/Decimal.h"
#include "services/RuleGenkashokyaku.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using COL = StASSETROW;

constexpr std::int16_t METHOD_OLD_DECLINING = 1; // before the rules of 2007
constexpr std::int16_t METHOD_OLD_STRAIGHT = 2;
constexpr std::int16_t METHOD_EVEN = 3;
constexpr std::int16_t METHOD_BULK = 4;
constexpr std::int16_t METHOD_DECLINING = 5;
constexpr std::int16_t METHOD_STRAIGHT = 6;
constexpr std::int16_t METHOD_SMALL = 7;
constexpr std::int16_t METHOD_DECLINING_2012 = 8;
constexpr LONG TYPE_LIMIT_BY_RESIDUAL = 10;
constexpr LONG TYPE_NON_DEPRECIABLE = 11;
constexpr std::int16_t DISPOSAL_SALE = 4;
constexpr std::int16_t DISPOSAL_RETIREMENT = 5;
constexpr LONG NEW_RULES_DATE = 20070401;
constexpr LONG TRANSITION_FIRST = 20120401;
constexpr LONG TRANSITION_LAST = 20130331;

constexpr std::size_t NAME_WIDTH = 32;
constexpr std::size_t MEMO_LINE_WIDTH = 20;
constexpr std::size_t MEMO_WIDTH = 2 * MEMO_LINE_WIDTH;
constexpr std::int64_t HUNDRED_CY = 100 * ClDecimal::SCALE;
// Column 66 holds eleven characters, one fewer than the other amount columns.
constexpr const char* PERIOD_DEPR_OVERFLOW_TEXT = "***********";

const char* MethodText(std::int16_t sMethod, LONG lTypeCode) {
    if (lTypeCode == TYPE_NON_DEPRECIABLE)
        return "非償却資産";
    static constexpr const char* METHOD[] = {"",       "旧定率法", "旧定額法", "均等法", "",
                                             "定率法", "定額法",   "少額資産", "定率法"};
    constexpr int nCount = sizeof METHOD / sizeof METHOD[0];
    return sMethod >= 0 && sMethod < nCount ? METHOD[sMethod] : "";
}

// The method kinds whose residual value and limit columns stay empty.
bool IsNewMethod(std::int16_t sMethod) {
    return sMethod == METHOD_DECLINING || sMethod == METHOD_STRAIGHT || sMethod == METHOD_SMALL ||
           sMethod == METHOD_DECLINING_2012;
}

// The period's depreciation counts as entered (columns 65 and 66).
bool IsPeriodDeprEntered(const StKOTEISHISANINFO& master, const StKOTEINENINFO& year) {
    const std::int16_t s = master.sMethodKind;
    const bool bNew = s == METHOD_DECLINING || s == METHOD_STRAIGHT || s == METHOD_DECLINING_2012;
    return (year.cyDeprOverride.int64 != 0 && s != METHOD_SMALL) ||
           (bNew && master.lAcqDate < NEW_RULES_DATE) ||
           ((s == METHOD_OLD_DECLINING || s == METHOD_OLD_STRAIGHT) &&
            master.lAcqDate >= NEW_RULES_DATE) ||
           (s == METHOD_DECLINING_2012 && master.lRuleDate <= TRANSITION_LAST) ||
           (s == METHOD_DECLINING && master.lRuleDate > TRANSITION_LAST);
}

template <class T>
bool Fits(std::int64_t llValue) {
    return llValue >= std::numeric_limits<T>::min() && llValue <= std::numeric_limits<T>::max();
}

// A row raises 23 messages at the most (an ordinary asset with every check failing).
constexpr std::size_t MESSAGES_RESERVED = 24;

} // namespace

ClAssetConversion::ClAssetConversion(ClInfoAccessor& accInfo) : m_accInfo(accInfo) {
    m_vecMessage.reserve(MESSAGES_RESERVED);
    std::memset(&m_accInfo.m_stRow, 0, sizeof m_accInfo.m_stRow);
    for (long lCol = 0; lCol < INFO_COLUMN_COUNT; ++lCol)
        m_accInfo.SetMask(lCol, ClTextAccessor::MASK_OMIT);
    _FixedColumns();
}

ClAssetConversion::~ClAssetConversion() = default;

BOOL ClAssetConversion::FillRow(const StKOTEISHISANINFO& master, const StKOTEINENINFO* pYear,
                                const StIKKATSUINFO* pItem) {
    _ClearRow();
    if (master.sMethodKind != METHOD_BULK) {
        _FillOrdinaryRow(master, *pYear);
        return TRUE;
    }
    return _FillBulkRow(master, *pItem);
}

// The denominators of the three ratios, the same in every row written (each row fills
// the ratio columns): stored once, never masked again.
void ClAssetConversion::_FixedColumns() {
    for (const long lColumn : {COL::COL_BUSINESSDEN, COL::COL_SGADEN, COL::COL_MFGDEN}) {
        [[maybe_unused]] const long lResult = m_accInfo.StoreNumber(lColumn, HUNDRED_CY);
        assert(lResult == 0 && "a number column of the table");
    }
}

// Only the columns the last row filled differ from an empty row: masking them again is
// enough, as a masked column is written empty whatever its field holds and a column
// filled again gets its whole value (a text up to its NUL, all the writer reads).
void ClAssetConversion::_ClearRow() {
    m_vecMessage.clear();
    for (std::size_t n = 0; n < m_nFilled; ++n)
        m_accInfo.SetMask(m_acFilled[n], ClTextAccessor::MASK_OMIT);
    m_nFilled = 0;
}

void ClAssetConversion::_FillOrdinaryRow(const StKOTEISHISANINFO& master,
                                         const StKOTEINENINFO& year) {
    _OrdinaryCode(FieldText(master.szAssetCode));
    _MasterColumns(master);
    _DeprColumns(master, year);
    _AllocColumns(master);
}

BOOL ClAssetConversion::_FillBulkRow(const StKOTEISHISANINFO& master, const StIKKATSUINFO& item) {
    if (!_BulkCode(FieldText(master.szAssetCode), FieldText(item.szItemNo)))
        return FALSE;
    _Text(COL::COL_METHOD, "一括決算");
    _Name(FieldText(item.szItemName), MSG_ITEM_NAME_TOO_LONG);
    _Number(COL::COL_ACQDATE, item.lItemAcqDate);
    const double dQuantity = item.lItemQuantity * 0.01;
    ClDecimal dValue;
    if (ClDecimal::FromDouble(dQuantity, dValue))
        _Number(COL::COL_QUANTITY, dValue.ToCY().int64);
    if (static_cast<float>(dQuantity) >= QUANTITY_WARNING)
        _Message(MSG_QUANTITY_TOO_LONG, {dQuantity});
    _Amount(COL::COL_ACQCOST, item.cyItemAcqCost);
    _RatioColumns(master);
    return TRUE;
}

void ClAssetConversion::_OrdinaryCode(std::string_view svCode) {
    char szCode[ASSET_PART_LENGTH + 1];
    ZeroPad(CutTail(svCode, ASSET_PART_LENGTH), ASSET_PART_LENGTH, szCode, sizeof szCode);
    const std::string_view svPart(szCode);
    _Text(COL::COL_ASSETCODE, svPart);
    if (svCode.size() > ASSET_PART_LENGTH)
        _Message(MSG_CODE_TOO_LONG, {svCode});
    if (!CheckCodeChars(svPart))
        _Message(MSG_CODE_CHARS, {svPart});
    else if (m_codes.CheckDupCode(svPart) != 0)
        _Message(MSG_CODE_DUPLICATE, {svCode});
}

// Asset part and sub-item number; FALSE for a number that reads 00 (the hundredth).
BOOL ClAssetConversion::_BulkCode(std::string_view svCode, std::string_view svItemNo) {
    char szCode[ASSET_PART_LENGTH + ITEM_NO_LENGTH + 1];
    ZeroPad(CutTail(svCode, ASSET_PART_LENGTH), ASSET_PART_LENGTH, szCode, ASSET_PART_LENGTH + 1);
    char* pszNo = szCode + ASSET_PART_LENGTH;
    ZeroPad(CutTail(svItemNo, ITEM_NO_LENGTH), ITEM_NO_LENGTH, pszNo, ITEM_NO_LENGTH + 1);
    if (std::strtol(pszNo, nullptr, 10) == 0) {
        _Message(MSG_ITEM_LIMIT, {});
        return FALSE;
    }
    const std::string_view svFull(szCode);
    _Text(COL::COL_ASSETCODE, svFull);
    if (svCode.size() + svItemNo.size() > ASSET_PART_LENGTH + ITEM_NO_LENGTH)
        _Message(MSG_ITEM_CODE_TOO_LONG, {svCode, svItemNo});
    if (!CheckCodeChars(svFull)) {
        _Message(MSG_ITEM_CODE_CHARS, {svFull});
        return TRUE;
    }
    switch (m_codes.CheckDupCode(svFull)) {
    case 1:
        _Message(MSG_ITEM_CODE_DUPLICATE, {svCode, svItemNo, svFull});
        break;
    case 2:
        _Message(MSG_ITEM_ASSET_DUPLICATE, {svFull, svCode});
        break;
    }
    return TRUE;
}

// Columns 2 to 21 of an ordinary asset.
void ClAssetConversion::_MasterColumns(const StKOTEISHISANINFO& master) {
    const std::int16_t sMethod = master.sMethodKind;
    char szText[16];
    ZeroPad(IntegerText(master.lTypeCode).View(), 2, szText, sizeof szText); // the field keeps two
    _Text(COL::COL_TYPECODE, szText);
    if (master.lTypeCode / 100 != 0)
        _Message(MSG_TYPE_CODE_TOO_LONG, {static_cast<long>(master.lTypeCode)});
    if (const char* szMethod = MethodText(sMethod, master.lTypeCode); *szMethod)
        _Text(COL::COL_METHOD, szMethod);
    if (sMethod != METHOD_SMALL && !FieldText(master.szCapex).empty())
        _Text(COL::COL_CAPEX, "台帳＋申告書");
    _Name(FieldText(master.szAssetName), MSG_NAME_TOO_LONG);
    _Number(COL::COL_ACQDATE, master.lAcqDate);
    _Quantity(FieldText(master.szQuantity));
    if (master.sUsefulLife != 0)
        _Number(COL::COL_USEFULLIFE, master.sUsefulLife);
    ClDecimal dRate;
    if (master.lDeprRate != 0 && sMethod != METHOD_EVEN && sMethod != METHOD_SMALL &&
        ClDecimal::FromDouble(static_cast<float>(master.lDeprRate) * 0.001f, dRate))
        _Number(COL::COL_DEPRRATE, dRate.ToCY().int64);
    if (sMethod == METHOD_DECLINING && master.lRuleDate >= TRANSITION_FIRST &&
        master.lRuleDate <= TRANSITION_LAST)
        _Text(COL::COL_TRANSITION, "250%定率法");
    if (sMethod == METHOD_EVEN) // the field keeps four
        _Text(COL::COL_PERIODMONTHS, IntegerText(master.sUsefulLife * 12).View());
}

// Columns 22 to 68 of an ordinary asset.
void ClAssetConversion::_DeprColumns(const StKOTEISHISANINFO& master, const StKOTEINENINFO& year) {
    const std::int16_t sMethod = master.sMethodKind;
    const bool bSmall = sMethod == METHOD_SMALL;
    _Amount(COL::COL_ACQCOST, master.cyAcqCost);
    if (!bSmall)
        _Amount(COL::COL_COMPRESSION, master.cyCompression);
    if (master.lResidualRate != 0 && !IsNewMethod(sMethod))
        _Number(COL::COL_RESIDUALRATE, master.lResidualRate);
    if (!IsNewMethod(sMethod))
        _Amount(COL::COL_RESIDUAL, master.cyResidual);
    _LimitColumns(master);
    if (master.bMonthsEntered == 1) {
        _Text(COL::COL_ENTMONTHS, "*");
        // A zero denominator or a product beyond the field leaves the months empty.
        const long lMonths =
            master.sPeriodDen != 0 ? 12 / master.sPeriodDen * master.sPeriodNum : 0;
        if (master.sPeriodDen != 0 && Fits<std::int16_t>(lMonths))
            _Number(COL::COL_MONTHS, lMonths);
    }
    if (!bSmall)
        _Amount(COL::COL_OPENINGBOOK, master.cyOpeningBook);
    if (sMethod == METHOD_DECLINING || sMethod == METHOD_DECLINING_2012) {
        _Text(COL::COL_ENTREVISEDCOST, "*");
        _Amount(COL::COL_REVISEDCOST, master.cyRevisedCost);
    }
    if (!bSmall)
        _Amount(COL::COL_DEPRBASE, master.cyDeprBase);
    if (year.cyCalcDepr.int64 != 0 && !bSmall) {
        _Text(COL::COL_ENTCALCDEPR, "*");
        _Amount(COL::COL_CALCDEPR, year.cyCalcDepr);
    }
    if (year.cyIncreasedDepr.int64 != 0) {
        _Text(COL::COL_ENTINCREASEDDEPR, "*");
        _Amount(COL::COL_INCREASEDDEPR, year.cyIncreasedDepr);
    }
    if (year.cySpecialDepr.int64 != 0) {
        _Text(COL::COL_SPECIALKIND, "特別");
        _Text(COL::COL_ENTSPECIALDEPR, "*");
        _Amount(COL::COL_SPECIALDEPR, year.cySpecialDepr);
        _Text(COL::COL_SPECIALTREATMENT, "償却");
    }
    if (IsPeriodDeprEntered(master, year)) {
        _Text(COL::COL_ENTPERIODDEPR, "*");
        _PeriodDepr(year);
    }
    if (!bSmall)
        _Number(COL::COL_DEPREXECRATE, 100);
}

// Columns 33 to 35: the depreciable limit as a rate or as an amount.
void ClAssetConversion::_LimitColumns(const StKOTEISHISANINFO& master) {
    if (IsNewMethod(master.sMethodKind))
        return;
    const bool bRate = master.bLimitKind == 0 && master.cyLimit.int64 != 0;
    const bool bAmount = master.bLimitKind == 1 && master.cyLimit.int64 != 0;
    if (bRate) {
        const std::int64_t llRate = master.cyLimit.int64 / ClDecimal::SCALE;
        if (Fits<std::int32_t>(llRate))
            _Number(COL::COL_LIMITRATE, llRate);
        else
            _Message(MSG_AMOUNT_TOO_LONG, {IntegerText(llRate).View()});
    }
    if (master.lTypeCode == TYPE_LIMIT_BY_RESIDUAL) {
        _Text(COL::COL_ENTLIMIT, "*");
        _Amount(COL::COL_LIMIT, master.cyResidual);
    } else if (bAmount) {
        _Text(COL::COL_ENTLIMIT, "*");
        _Amount(COL::COL_LIMIT, master.cyLimit);
    }
}

// Column 66: computed, special and increased depreciation added exactly, integer part; a
// sum beyond the fixed-point range or the field's eleven characters is reported instead.
void ClAssetConversion::_PeriodDepr(const StKOTEINENINFO& year) {
    ClDecimal dSum;
    const BOOL bHeld = ClDecimal::Add(ClDecimal::FromCY(year.cyCalcDepr),
                                      ClDecimal::FromCY(year.cySpecialDepr), dSum) &&
                       ClDecimal::Add(dSum, ClDecimal::FromCY(year.cyIncreasedDepr), dSum);
    const __int128 llExact = static_cast<__int128>(year.cyCalcDepr.int64) +
                             year.cySpecialDepr.int64 + year.cyIncreasedDepr.int64;
    const StINTTEXT text =
        IntegerText(bHeld ? dSum.ToCY().int64 / ClDecimal::SCALE
                          : static_cast<std::int64_t>(llExact / ClDecimal::SCALE));
    if (bHeld && text.lLen < static_cast<std::size_t>(G_INFO[COL::COL_PERIODDEPR].lSize)) {
        _Text(COL::COL_PERIODDEPR, text.View());
        return;
    }
    _Message(MSG_AMOUNT_TOO_LONG, {text.View()});
    _Text(COL::COL_PERIODDEPR, PERIOD_DEPR_OVERFLOW_TEXT);
}

// Columns 69 to 150 of an ordinary asset.
void ClAssetConversion::_AllocColumns(const StKOTEISHISANINFO& master) {
    const std::int16_t sDisposal = master.sDisposalKind;
    const bool bDisposed = sDisposal == DISPOSAL_SALE || sDisposal == DISPOSAL_RETIREMENT;
    const bool bSmall = master.sMethodKind == METHOD_SMALL;
    _RatioColumns(master);
    if (bDisposed)
        _Number(COL::COL_DISPOSALDATE, master.lDisposalDate);
    if (bDisposed && !bSmall) {
        _Text(COL::COL_DISPOSALCALC, "除却日まで償却");
        _Text(COL::COL_DISPOSALKIND, sDisposal == DISPOSAL_SALE ? "売却" : "除却");
    }
    if (sDisposal == DISPOSAL_SALE && !bSmall)
        _Amount(COL::COL_DISPOSALPRICE, master.cyDisposalPrice);
    _Amount(COL::COL_CLOSINGBOOK, master.cyClosingBook);
    if (!bSmall)
        _Amount(COL::COL_ACCUMDEPR, master.cyAccumDepr);
    _Amount(COL::COL_SGA, master.cySga);
    _Amount(COL::COL_MFGCOST, master.cyMfgCost);
    if (const char* szKind = TaxKindText(master.lTypeCode); *szKind)
        _Text(COL::COL_LOCALTAXKIND, szKind);
    if (sDisposal == DISPOSAL_SALE)
        _Text(COL::COL_DECREASEREASON, "売却");
    _MemoColumns(FieldText(master.szMemo));
}

// Business-use share and the split between selling and administrative expense and
// manufacturing cost, numerators over 100 (the denominators are fixed columns); the same
// for a bulk sub-item.
void ClAssetConversion::_RatioColumns(const StKOTEISHISANINFO& master) {
    ClDecimal dBusiness;
    if (ClDecimal::Divide(ClDecimal::FromCY(tagCY{master.sBusinessRatio * ClDecimal::SCALE}),
                          ClDecimal::FromCY(tagCY{HUNDRED_CY}), dBusiness))
        _Number(COL::COL_BUSINESSNUM, dBusiness.ToCY().int64);
    _Number(COL::COL_SGANUM, master.sSgaPercent * ClDecimal::SCALE);
    _Number(COL::COL_MFGNUM, (100 - master.sSgaPercent) * ClDecimal::SCALE);
}

void ClAssetConversion::_MemoColumns(std::string_view svMemo) {
    const std::string_view svUpper = CutHead(svMemo, MEMO_LINE_WIDTH);
    _Text(COL::COL_MEMOUPPER, svUpper);
    _Text(COL::COL_MEMOLOWER, svMemo.size() > MEMO_LINE_WIDTH
                                  ? CutHead(svMemo.substr(svUpper.size()), MEMO_LINE_WIDTH)
                                  : std::string_view());
    if (svMemo.size() > MEMO_WIDTH)
        _Message(MSG_MEMO_TOO_LONG, {svMemo});
}

void ClAssetConversion::_Name(std::string_view svName, const char* szWarning) {
    _Text(COL::COL_ASSETNAME, CutHead(svName, NAME_WIDTH));
    if (svName.size() > NAME_WIDTH)
        _Message(szWarning, {svName});
}

void ClAssetConversion::_Quantity(std::string_view svQuantity) {
    const std::size_t lUnit = QuantityUnitLength(svQuantity);
    const std::string_view svNumber = svQuantity.substr(0, svQuantity.size() - lUnit);
    _Text(COL::COL_UNIT, svQuantity.substr(svNumber.size()));
    if (svNumber.empty()) {
        _Number(COL::COL_QUANTITY, 0);
        return;
    }
    char szNumber[64];
    StripNumber(svNumber, szNumber, sizeof szNumber);
    const double x = NumberValue(szNumber);
    ClDecimal dQuantity;
    if (!ClDecimal::FromDouble(x, dQuantity)) {
        // Beyond what the column can hold: reported like an amount, the column stays empty.
        char szInt[320];
        std::snprintf(szInt, sizeof szInt, "%.0f", std::trunc(x));
        _Message(MSG_AMOUNT_TOO_LONG, {std::string_view(szInt)});
        return;
    }
    std::int64_t llInt = dQuantity.GetInt();
    std::int64_t llFrac = (dQuantity.GetFrac() + 50) / 100 * 100; // two decimals, half up
    if (llFrac == ClDecimal::SCALE) {
        ++llInt;
        llFrac = 0;
    }
    _Number(COL::COL_QUANTITY, dQuantity.GetSign() * (llInt * ClDecimal::SCALE + llFrac));
    if (static_cast<float>(x) >= QUANTITY_WARNING)
        _Message(MSG_QUANTITY_TOO_LONG, {x});
}

void ClAssetConversion::_Text(long lColumn, std::string_view svText) {
    char* pszField = _TextField(lColumn);
    CopyText(svText, pszField, static_cast<std::size_t>(m_accInfo.GetFormat()[lColumn].lSize));
}

void ClAssetConversion::_Number(long lColumn, std::int64_t llValue) {
    _Filling(lColumn);
    [[maybe_unused]] const long lResult = m_accInfo.StoreNumber(lColumn, llValue);
    assert(lResult == 0 && "a number column of the table");
}

// The field of a text column, unmasked.
char* ClAssetConversion::_TextField(long lColumn) {
    _Filling(lColumn);
    const StTAFORMAT& fmt = m_accInfo.GetFormat()[lColumn];
    assert(fmt.lType == ClTextAccessor::ITEM_TEXT && fmt.lSize > 0 && "a text column of the table");
    return reinterpret_cast<char*>(&m_accInfo.m_stRow) + fmt.lOfs;
}

// A column still masked is filled for the first time in this row: unmasked and kept for
// _ClearRow.
void ClAssetConversion::_Filling(long lColumn) {
    if (m_accInfo.GetMask(lColumn) == ClTextAccessor::MASK_NONE)
        return;
    assert(m_nFilled < INFO_COLUMN_COUNT && lColumn >= 0 && lColumn < INFO_COLUMN_COUNT);
    m_acFilled[m_nFilled++] = static_cast<unsigned char>(lColumn);
    m_accInfo.SetMask(lColumn, ClTextAccessor::MASK_NONE);
}

void ClAssetConversion::_Amount(long lColumn, tagCY cy) {
    // An amount column holds any amount text whole.
    assert(lColumn >= 0 && lColumn < INFO_COLUMN_COUNT &&
           m_accInfo.GetFormat()[lColumn].lSize >= static_cast<LONG>(AMOUNT_TEXT_SIZE));
    if (!AmountText(cy, _TextField(lColumn)))
        _Message(MSG_AMOUNT_TOO_LONG, {IntegerText(cy.int64 / ClDecimal::SCALE).View()});
}

void ClAssetConversion::_Message(const char* szFormat, std::initializer_list<StMSGARG> args) {
    StMESSAGETEXT& message = m_vecMessage.emplace_back();
    ComposeMessage(szFormat, args, message.szText, sizeof message.szText);
}

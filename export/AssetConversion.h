// The asset record conversion: one asset's records into the G_INFO row, with its messages.
#pragma once

#include "export/AssetCodeRegistry.h"
#include "export/AssetRow.h"
#include "export/Messages.h"
#include "export/ValueCheck.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

struct StKOTEISHISANINFO;
struct StKOTEINENINFO;
struct StIKKATSUINFO;

// Fills the row buffer of a G_INFO accessor column by column and collects a message for
// every value that does not carry over cleanly; writing the row and the messages is the
// caller's. The asset codes of all rows filled stay registered for the duplicate check.
class ClAssetConversion {
public:
    explicit ClAssetConversion(ClInfoAccessor& accInfo);
    ~ClAssetConversion();
    ClAssetConversion(const ClAssetConversion&) = delete;
    ClAssetConversion& operator=(const ClAssetConversion&) = delete;

    // The row of an ordinary asset (master and *pYear) or, for the bulk method, of a
    // sub-item (master and *pItem): the columns of the last row are masked again, then the
    // filled ones unmasked. FALSE when the sub-item gets no row (its number reads 00); its
    // message stands.
    BOOL FillRow(const StKOTEISHISANINFO& master, const StKOTEINENINFO* pYear,
                 const StIKKATSUINFO* pItem);
    // The messages of the last FillRow, in the order they arose.
    const std::vector<StMESSAGETEXT>& GetMessages() const { return m_vecMessage; }

private:
    void _FixedColumns();
    void _ClearRow();
    void _FillOrdinaryRow(const StKOTEISHISANINFO& master, const StKOTEINENINFO& year);
    BOOL _FillBulkRow(const StKOTEISHISANINFO& master, const StIKKATSUINFO& item);
    void _OrdinaryCode(std::string_view svCode);
    BOOL _BulkCode(std::string_view svCode, std::string_view svItemNo);
    void _MasterColumns(const StKOTEISHISANINFO& master);
    void _DeprColumns(const StKOTEISHISANINFO& master, const StKOTEINENINFO& year);
    void _LimitColumns(const StKOTEISHISANINFO& master);
    void _PeriodDepr(const StKOTEINENINFO& year);
    void _AllocColumns(const StKOTEISHISANINFO& master);
    void _RatioColumns(const StKOTEISHISANINFO& master);
    void _MemoColumns(std::string_view svMemo);
    void _Name(std::string_view svName, const char* szWarning);
    // Columns 13 and 14 from a quantity text; the quantity warning from 1,000,000 up.
    void _Quantity(std::string_view svQuantity);
    // Column writers: the value goes into the column's field, and the column is unmasked.
    // A text field gets the text and its NUL only: the writer reads no further.
    void _Text(long lColumn, std::string_view svText);
    void _Number(long lColumn, std::int64_t llValue);
    // The integer part of the amount, empty for zero; "************" and the amount error
    // when the value does not fit.
    void _Amount(long lColumn, tagCY cy);
    char* _TextField(long lColumn);
    void _Filling(long lColumn);
    void _Message(const char* szFormat, std::initializer_list<StMSGARG> args);

    ClInfoAccessor& m_accInfo;
    ClAssetCodeRegistry m_codes;
    // The columns filled since the last _ClearRow, each once.
    std::array<unsigned char, INFO_COLUMN_COUNT> m_acFilled{};
    std::size_t m_nFilled = 0;
    // Kept from row to row, so that a row costs no allocation once the first rows are done.
    std::vector<StMESSAGETEXT> m_vecMessage;
};

// Fuzz target: the record reader over any text, in every delimiter and quote mode.
#include "textio/textaccessor.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace {

// Row the accessor fills: each text member has one byte more than its field width (10 and 20) for
// the closing NUL.
struct StROW {
    char szCode[11];
    LONG lCount;
    tagCY cyAmount;
    WORD wSmall;
    char szName[21];
};

// Each entry is tied to its StROW member by offset and byte size; the count 5 given to the
// constructor must stay equal to this array's length.
const StTAFORMAT G_FUZZROW[] = {
    {"code", 10, 0, offsetof(StROW, szCode), 11, ClTextAccessor::ITEM_TEXT, 1},
    {"count", 8, 0, offsetof(StROW, lCount), 4, ClTextAccessor::ITEM_SIGNED, 0},
    {"amount", 16, 2, offsetof(StROW, cyAmount), 8, ClTextAccessor::ITEM_SIGNED, 0},
    {"small", 5, 0, offsetof(StROW, wSmall), 2, ClTextAccessor::ITEM_UNSIGNED, 0},
    {"name", 20, 0, offsetof(StROW, szName), 21, ClTextAccessor::ITEM_TEXT, 0},
};

} // namespace

// First byte: delimiter, quote and comment handling; the rest is the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nSize == 0)
        return 0;
    const std::uint8_t bMode = pData[0];
    StROW row{};
    ClTextAccessor acc("G_FUZZ", G_FUZZROW, 5, &row);
    // The mode byte's low two bits pick one of four delimiters (1 to 4), bits 2 and 3 taken mod 3
    // pick the quote mode, and bits 4, 5 and 6 switch the other flags; for example 0x35 gives
    // delimiter 2, quote 1 (13 % 3), comment skip and space flag on, and no '#' mark.
    acc.SetMode(static_cast<ClTextAccessor::_Delimiter>(1 + bMode % 4),
                static_cast<ClTextAccessor::_Quote>((bMode >> 2) % 3));
    acc.SetCommentSkip(bMode & 0x10);
    acc.SetSpaceFlag(bMode & 0x20);
    acc.SetCommentMark(bMode & 0x40 ? "#" : nullptr);
    std::stringstream stream(std::string(reinterpret_cast<const char*>(pData + 1), nSize - 1));
    acc.Attach(&stream);
    char szLine[ClTextAccessor::LINE_SIZE];
    // The loop ends when Read returns 1; the cap of 10000 reads keeps an input that never yields 1
    // from hanging the target.
    for (int nRead = 0; nRead < 10000 && acc.Read() != 1; ++nRead)
        acc.GetReadLine(szLine);
    return 0;
}

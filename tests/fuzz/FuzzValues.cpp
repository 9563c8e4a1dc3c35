// Fuzz target: the value checks and the asset record conversion, quantity parsing
// included, over source records of any bytes.
#include "export/ExportFileSet.h"
#include "export/ValueCheck.h"
#include "services/RuleGenkashokyaku.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>

namespace {

template <typename T>
void _Fill(T& rec, const std::uint8_t*& p, std::size_t& n) {
    const std::size_t nCopy = std::min(n, sizeof rec);
    std::memcpy(&rec, p, nCopy);
    p += nCopy;
    n -= nCopy;
}

void _ValueChecks(std::string_view text, std::size_t nMax) {
    const std::string_view head = CutHead(text, nMax), tail = CutTail(text, nMax);
    FuzzCheck(head.size() <= nMax && tail.size() <= nMax, "cuts fit");
    FuzzCheck(text.substr(0, head.size()) == head, "a head is a prefix");
    FuzzCheck(text.substr(text.size() - tail.size()) == tail, "a tail is a suffix");
    char szOut[16];
    ZeroPad(text, nMax, szOut, sizeof szOut);
    StripNumber(text, szOut, sizeof szOut);
    FuzzCheck(QuantityUnitLength(text) <= 4, "a unit has at most four bytes");
    CheckCodeChars(text);
    for (std::size_t i = 0; i <= text.size() && i < 8; ++i)
        IsTrailByte(text, i);
}

} // namespace

// Input: a text and its limit for the value checks; then the bytes of a master, a yearly,
// a monthly and a bulk item record for one converted row. The driver hands every row an
// item record (used for bulk assets), so the target does too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nSize < 2)
        return 0;
    const std::size_t nText = std::min<std::size_t>(pData[0], nSize - 1);
    _ValueChecks(std::string_view(reinterpret_cast<const char*>(pData + 1), nText), pData[1] % 20);
    const std::uint8_t* p = pData + 1 + nText;
    std::size_t n = nSize - 1 - nText;
    StKOTEISHISANINFO master{};
    StKOTEINENINFO year{};
    StKOTEITSUKIINFO month{};
    StIKKATSUINFO item{};
    _Fill(master, p, n);
    _Fill(year, p, n);
    _Fill(month, p, n);
    _Fill(item, p, n);
    static ClExportFileSet* s_pSet =
        new ClExportFileSet(FUZZ_EDITION); // codes pile up across inputs, as in a long export
    s_pSet->WriteAssetRow(&master, &year, &month, &item);
    return 0;
}

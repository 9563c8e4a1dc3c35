// The duplicate check of asset codes over the codes registered in one export.
#include "export/AssetCodeRegistry.h"

#include "export/ValueCheck.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace {

constexpr std::size_t DIGIT_CODES = 1000000; // six digits
constexpr std::size_t DIGIT_WORDS = (DIGIT_CODES + 63) / 64;
constexpr std::size_t FIRST_SLOTS = 1024;

// The number a code of six digits reads, or DIGIT_CODES for any other code.
std::size_t DigitIndex(std::string_view svCode) {
    if (svCode.size() != ASSET_PART_LENGTH)
        return DIGIT_CODES;
    std::size_t n = 0;
    for (char c : svCode) {
        if (c < '0' || c > '9')
            return DIGIT_CODES;
        n = 10 * n + static_cast<std::size_t>(c - '0');
    }
    return n;
}

// The code's bytes in a key, the rest zero; a code without NUL keeps its length this way.
std::uint64_t PackCode(std::string_view svCode) {
    assert(!svCode.empty() && svCode.size() <= ClAssetCodeRegistry::MAX_CODE_LENGTH &&
           svCode.find('\0') == std::string_view::npos);
    std::uint64_t uKey = 0;
    std::memcpy(&uKey, svCode.data(), svCode.size());
    return uKey;
}

// Codes differ mostly in their last bytes: a multiplicative hash spreads them over the
// high bits, which choose the slot.
std::size_t HomeSlot(std::uint64_t uKey, std::size_t nSlots) {
    const std::uint64_t uHash = (uKey ^ (uKey >> 29)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(uHash >> (64 - std::countr_zero(nSlots)));
}

} // namespace

ClAssetCodeRegistry::ClAssetCodeRegistry() = default;

ClAssetCodeRegistry::~ClAssetCodeRegistry() = default;

// A longer code is registered only while its first six bytes are not, so when both are
// registered the longer one came first: a hit on the whole code always answers 1.
long ClAssetCodeRegistry::CheckDupCode(std::string_view svCode) {
    // A code of six digits, the common one, is found and registered with one reading.
    if (const std::size_t nDigits = DigitIndex(svCode); nDigits != DIGIT_CODES)
        return _MarkDigits(nDigits) ? 1 : 0;
    const std::uint64_t uKey = PackCode(svCode);
    if (_TableContains(uKey))
        return 1;
    if (svCode.size() > ASSET_PART_LENGTH && _Contains(svCode.substr(0, ASSET_PART_LENGTH)))
        return 2;
    if (4 * (m_nKeys + 1) > 3 * m_nSlots)
        _Grow();
    _TableInsert(uKey);
    ++m_nKeys;
    return 0;
}

std::size_t ClAssetCodeRegistry::GetBytes() const {
    return (m_puDigits ? DIGIT_WORDS : 0) * sizeof(std::uint64_t) +
           m_nSlots * sizeof(std::uint64_t);
}

bool ClAssetCodeRegistry::_Contains(std::string_view svCode) const {
    const std::size_t nDigits = DigitIndex(svCode);
    if (nDigits == DIGIT_CODES)
        return _TableContains(PackCode(svCode));
    return m_puDigits && (m_puDigits[nDigits / 64] >> (nDigits % 64) & 1) != 0;
}

// Registers the code of six digits; true when it was registered before.
bool ClAssetCodeRegistry::_MarkDigits(std::size_t nDigits) {
    if (!m_puDigits)
        m_puDigits = std::make_unique<std::uint64_t[]>(DIGIT_WORDS); // zero: none registered
    std::uint64_t& uWord = m_puDigits[nDigits / 64];
    const std::uint64_t uBit = std::uint64_t(1) << (nDigits % 64);
    const bool bKnown = (uWord & uBit) != 0;
    uWord |= uBit;
    return bKnown;
}

bool ClAssetCodeRegistry::_TableContains(std::uint64_t uKey) const {
    if (m_nSlots == 0)
        return false;
    for (std::size_t n = HomeSlot(uKey, m_nSlots);; n = (n + 1) & (m_nSlots - 1)) {
        if (m_puSlots[n] == uKey)
            return true;
        if (m_puSlots[n] == 0)
            return false;
    }
}

// The key is not in the table, and the table has an empty slot.
void ClAssetCodeRegistry::_TableInsert(std::uint64_t uKey) {
    std::size_t n = HomeSlot(uKey, m_nSlots);
    while (m_puSlots[n] != 0) {
        assert(m_puSlots[n] != uKey);
        n = (n + 1) & (m_nSlots - 1);
    }
    m_puSlots[n] = uKey;
}

void ClAssetCodeRegistry::_Grow() {
    const std::size_t nOld = m_nSlots;
    std::unique_ptr<std::uint64_t[]> puOld = std::move(m_puSlots);
    m_nSlots = nOld == 0 ? FIRST_SLOTS : 2 * nOld;
    m_puSlots = std::make_unique<std::uint64_t[]>(m_nSlots); // zero: every slot empty
    for (std::size_t n = 0; n < nOld; ++n) {
        if (puOld[n] != 0)
            _TableInsert(puOld[n]);
    }
}

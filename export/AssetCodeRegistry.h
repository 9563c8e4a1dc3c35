// The asset codes written in one export and the duplicate check against them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Every code that passed the check as new stays registered until the export ends, without
// an allocation per code. A code is at most eight bytes and holds no NUL (six for an
// ordinary asset, eight for a bulk sub-item). Six digits, the common form, are one bit
// each of a bitmap over all 10^6 of them (125 KB); any other code is packed into one
// 64-bit key in a flat open-addressing table of eight bytes a slot, at most three
// quarters of the slots used.
class ClAssetCodeRegistry {
public:
    static constexpr std::size_t MAX_CODE_LENGTH = sizeof(std::uint64_t);

    ClAssetCodeRegistry();
    ~ClAssetCodeRegistry();
    ClAssetCodeRegistry(const ClAssetCodeRegistry&) = delete;
    ClAssetCodeRegistry& operator=(const ClAssetCodeRegistry&) = delete;

    // 0: new, now registered; 1: the code was written before; 2: its first six bytes were
    // (only a code longer than six bytes), whichever was registered first. svCode: 1 to
    // MAX_CODE_LENGTH bytes, none of them NUL.
    long CheckDupCode(std::string_view svCode);
    // Bytes the bitmap and the table hold now.
    std::size_t GetBytes() const;

private:
    bool _Contains(std::string_view svCode) const;
    bool _MarkDigits(std::size_t nDigits);
    bool _TableContains(std::uint64_t uKey) const;
    void _TableInsert(std::uint64_t uKey);
    void _Grow();

    std::unique_ptr<std::uint64_t[]> m_puDigits; // the bitmap of six-digit codes, on first need
    std::unique_ptr<std::uint64_t[]> m_puSlots;  // 0: an empty slot (no code packs to 0)
    std::size_t m_nSlots = 0;                    // a power of two, or 0 before the first key
    std::size_t m_nKeys = 0;
};

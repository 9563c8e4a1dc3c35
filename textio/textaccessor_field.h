// The field bytes of a record as the text record engine writes and reads them: unaligned
// loads and stores, bounded texts, the currency scale, and the one store of a text or a
// number into a column's field. Internal to textio.
#pragma once

#include "textio/textaccessor.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace gktextio {

// A currency value holds four decimals.
inline constexpr std::int64_t CY_SCALE = 10000;
inline constexpr int CY_DIGITS = 4;

// Bytes of the text at p up to its NUL, at most lMax.
inline long BoundedLen(const char* p, long lMax) {
    if (lMax <= 0) {
        return 0;
    }
    const void* pNul = std::memchr(p, '\0', static_cast<std::size_t>(lMax));
    return pNul ? static_cast<long>(static_cast<const char*>(pNul) - p) : lMax;
}

// Fields may lie at any offset: copy, never cast.
template <typename T>
T LoadField(const unsigned char* pField) {
    T v;
    std::memcpy(&v, pField, sizeof v);
    return v;
}

// The low bits of v in the field's own width.
template <typename T>
void StoreField(unsigned char* pField, std::int64_t v) {
    const T t = static_cast<T>(v); // keeps the low bits
    std::memcpy(pField, &t, sizeof t);
}

// A text into a text field of at least one byte: cut at the field's size less one, the
// rest of the field zero.
inline void StoreTextField(const StTAFORMAT& fmt, unsigned char* pField, std::string_view svText) {
    assert(fmt.lSize > 0);
    const std::size_t lSize = static_cast<std::size_t>(fmt.lSize);
    const std::size_t lLen = std::min(svText.size(), lSize - 1);
    if (lLen > 0) { // an empty view may have no data at all
        std::memcpy(pField, svText.data(), lLen);
    }
    std::memset(pField + lLen, 0, lSize - lLen);
}

// A number into a number field: the low bits of v in a 1-, 2- or 4-byte field, v itself as
// a tagCY in an 8-byte signed one. False, and nothing stored, for a field of another size.
inline bool StoreNumberField(const StTAFORMAT& fmt, unsigned char* pField, std::int64_t v) {
    switch (fmt.lSize) {
    case 1:
        StoreField<std::uint8_t>(pField, v);
        return true;
    case 2:
        StoreField<std::uint16_t>(pField, v);
        return true;
    case 4:
        StoreField<std::uint32_t>(pField, v);
        return true;
    case 8:
        if (fmt.lType != ClTextAccessor::ITEM_SIGNED) {
            return false;
        }
        StoreField<std::int64_t>(pField, v);
        return true;
    default:
        return false;
    }
}

} // namespace gktextio

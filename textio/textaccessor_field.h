// The field bytes of a record as the text record engine writes and reads them: unaligned
// loads and stores, bounded texts, the currency scale. Internal to textio.
#pragma once

#include "textio/textaccessor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gktextio {

// A currency value holds four decimals.
inline constexpr std::int64_t CY_SCALE = 10000;
inline constexpr int CY_DIGITS = 4;

// Bytes of the text at p up to its NUL, at most lMax.
inline long BoundedLen(const char* p, long lMax) {
    return lMax > 0 ? static_cast<long>(std::find(p, p + lMax, '\0') - p) : 0;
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

} // namespace gktextio

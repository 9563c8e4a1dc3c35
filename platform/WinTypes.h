// Basic types and constants of the Windows platform, as the system's code uses them.
// On Windows they are the system's own (<windows.h>); elsewhere ours stand in for them.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using HWND = struct ClHostWindow*; // a window of the dialog host; null: no owner

inline constexpr int MAX_PATH = 260;

#endif

// Currency: the amount times 10000 in a signed 64-bit integer. The system's code fills it
// as {amount}, which the union of <wtypes.h> would take for its low half, so ours stands
// for it on Windows too.
#ifdef _WIN32
#ifdef _tagCY_DEFINED
#error "platform/WinTypes.h must come before <wtypes.h>"
#endif
#define _tagCY_DEFINED
#define _CY_DEFINED
#endif
struct tagCY {
    std::int64_t int64;
};
using CY = tagCY;

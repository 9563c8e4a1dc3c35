// Walking Windows paths and setting files (CP932 bytes): separators, parts, blanks and
// the characters a name may not hold. Internal to platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gkpath {

inline bool IsSep(char c) {
    return c == '\\' || c == '/';
}

// Splits at separators that are not trail bytes; empty parts are kept.
std::vector<std::string> SplitSeps(std::string_view s);

// The blanks of profile and map files: space and tab.
std::string_view TrimBlanks(std::string_view s);

// A byte that Windows refuses in a file or folder name: controls and < > : " | ? *.
// Walks double-byte characters whole, so a trail byte 0x7C is no '|'.
bool HasBadNameChar(std::string_view sName);

} // namespace gkpath

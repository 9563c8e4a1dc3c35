// The posix implementation's shared walk over Windows paths: separators, names, our executable.
#include "platform/posix/WinPath.h"

#include "platform/CodePage.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace gkposix {

// Splits at each single-byte separator, stepping by Cp932PairLen so a trail byte that equals a
// separator never splits; empty parts are kept, so "a\\" gives "a" and "", and back() is then
// empty.
std::vector<std::string> SplitSeps(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Cp932PairLen(s, i);
        if (n == 1 && IsSep(s[i])) {
            parts.emplace_back(s.substr(begin, i - begin));
            begin = i + 1;
        }
        i += n;
    }
    parts.emplace_back(s.substr(begin));
    return parts;
}

std::string_view TrimBlanks(std::string_view s) {
    // A text of blanks only gives an empty view rather than npos arithmetic.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool HasBadNameChar(std::string_view sName) {
    for (std::size_t i = 0; i < sName.size();) {
        const std::size_t n = Cp932PairLen(sName, i);
        const auto c = static_cast<unsigned char>(sName[i]);
        // Only single-byte characters are tested, so a trail byte never counts as a bad character;
        // the c < 0x20 test runs first and catches the zero byte.
        if (n == 1 && (c < 0x20 || std::strchr("<>:\"|?*", c) != nullptr))
            return true;
        i += n;
    }
    return false;
}

std::string SelfExe() {
    char acBuf[PATH_MAX];
    // readlink writes no terminator, and a result that fills the buffer may be cut off, so it is
    // refused and the length builds the string.
    const ssize_t n = readlink("/proc/self/exe", acBuf, sizeof acBuf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof acBuf)
        return {};
    return std::string(acBuf, static_cast<std::size_t>(n));
}

} // namespace gkposix

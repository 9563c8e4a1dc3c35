// Reading and writing whole files, and the first difference of two byte strings.
#include "tests/support/ByteFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t CONTEXT_BYTES = 16; // shown on either side of the difference

// The bytes from nFrom, at most CONTEXT_BYTES * 2, printable ASCII as it stands.
std::string _Escaped(std::string_view sv, std::size_t nFrom) {
    std::string strOut = "\"";
    // substr clamps nFrom to the size, so a start at or past the end gives "" and at most 32 bytes
    // are shown.
    for (const char c : sv.substr(std::min(nFrom, sv.size()), CONTEXT_BYTES * 2)) {
        const auto uc = static_cast<unsigned char>(c);
        // Quote and backslash are escaped so the text stays one readable quoted string. Every
        // other byte outside printable ASCII, CR, LF and CP932 bytes among them, becomes \xNN in
        // upper-case hex.
        if (uc >= 0x20 && uc < 0x7F && c != '"' && c != '\\') {
            strOut += c;
            continue;
        }
        char acHex[8];
        std::snprintf(acHex, sizeof acHex, "\\x%02X", uc);
        strOut += acHex;
    }
    return strOut + "\"";
}

} // namespace

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads every byte unformatted; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, std::string_view svBytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(svBytes.data(), static_cast<std::streamsize>(svBytes.size()));
    // flush reports a failed write as well, so the exception covers short or failed writes.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string ByteDifference(std::string_view svActual, std::string_view svExpected) {
    // The four-iterator form stops at the shorter end, so "abc" against "ab" differs at offset 2.
    const auto [itActual, itExpected] =
        std::mismatch(svActual.begin(), svActual.end(), svExpected.begin(), svExpected.end());
    if (itActual == svActual.end() && itExpected == svExpected.end())
        return "";
    // When actual is a prefix of expected, the offset is actual's size: "" against "x" gives 0.
    const auto nOffset = static_cast<std::size_t>(itActual - svActual.begin());
    const std::string_view svBefore = svActual.substr(0, nOffset);
    const std::size_t nLineStart = svBefore.rfind('\n') + 1; // npos + 1 is 0
    // Context starts 16 bytes back, or at 0 for earlier offsets; offset 23 gives 7. Both sides use
    // the same start, so their bytes line up.
    const std::size_t nFrom = nOffset - std::min(nOffset, CONTEXT_BYTES);
    return "first difference at offset " + std::to_string(nOffset) + " (line " +
           std::to_string(std::count(svBefore.begin(), svBefore.end(), '\n') + 1) + ", column " +
           std::to_string(nOffset - nLineStart + 1) + ") of " + std::to_string(svActual.size()) +
           " bytes, " + std::to_string(svExpected.size()) + " expected, from offset " +
           std::to_string(nFrom) + ":\n  actual   " + _Escaped(svActual, nFrom) + "\n  expected " +
           _Escaped(svExpected, nFrom);
}

std::string FileDifference(const fs::path& path, std::string_view svExpected) {
    const std::string strDifference = ByteDifference(ReadFileBytes(path), svExpected);
    // An empty result passes through unprefixed, so callers can still test it for empty.
    return strDifference.empty() ? strDifference : path.string() + ": " + strDifference;
}

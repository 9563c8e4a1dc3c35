// Code page 932 text walking that is the same on every host, and what is built on the
// host's conversions (posix/, win32/).
#include "platform/CodePage.h"

BOOL _ismbblead(unsigned int c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

BOOL _ismbbtrail(unsigned int c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

std::size_t Cp932CharLen(std::string_view s, std::size_t i) {
    return (i + 1 < s.size() && _ismbblead(static_cast<unsigned char>(s[i]))) ? 2 : 1;
}

std::size_t Cp932PairLen(std::string_view s, std::size_t i) {
    return (Cp932CharLen(s, i) == 2 && _ismbbtrail(static_cast<unsigned char>(s[i + 1]))) ? 2 : 1;
}

// Text already within lMax is returned at once. Otherwise the walk keeps whole characters and
// stops before the first one that would pass lMax. Example: "AB" then a pair, with lMax 3: at i=2
// the step gives 2, and 4 > 3, so "AB" is kept.
std::string_view CutHead(std::string_view svText, std::size_t lMax, Cp932Step step) {
    if (svText.size() <= lMax) // a step never passes the end: the walk would keep it all
        return svText;
    std::size_t i = 0;
    while (i < svText.size()) {
        const std::size_t n = step(svText, i);
        if (i + n > lMax)
            break;
        i += n;
    }
    return svText.substr(0, i);
}

std::string_view CutTail(std::string_view svText, std::size_t lMax) {
    // The first character boundary from which the rest fits.
    std::size_t i = 0;
    // The walk starts at the text's start so that a lead byte is never taken for a trail byte. A
    // pair that straddles the cut is dropped whole. Example: a pair then "xyz" (5 bytes), lMax 4:
    // i moves from 0 to 2, leaving 3 bytes.
    while (svText.size() - i > lMax)
        i += Cp932CharLen(svText, i);
    return svText.substr(i);
}

BOOL IsTrailByte(std::string_view svText, std::size_t lPos, Cp932Step step) {
    // The walk stops at lPos. Only a two-byte step that starts at lPos - 1 makes lPos a trail
    // byte.
    for (std::size_t i = 0; i < lPos && i < svText.size();) {
        const std::size_t n = step(svText, i);
        if (n == 2 && i + 1 == lPos)
            return TRUE;
        i += n;
    }
    return FALSE;
}

std::size_t Cp932FindLast(std::string_view svText, std::string_view svChars) {
    std::size_t nLast = std::string_view::npos;
    for (std::size_t i = 0; i < svText.size();) {
        const std::size_t n = Cp932PairLen(svText, i);
        // Only single-byte characters match, so a 0x5C that is the second byte of a pair is
        // skipped.
        if (n == 1 && svChars.find(svText[i]) != std::string_view::npos)
            nLast = i;
        i += n;
    }
    return nLast;
}

BOOL Cp932EndsWith(std::string_view svText, std::string_view svChars) {
    return !svText.empty() && Cp932FindLast(svText, svChars) == svText.size() - 1;
}

namespace {
char _FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

BOOL Cp932EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return FALSE;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = Cp932PairLen(a, i);
        // Both texts are split by a's characters; the lengths are equal, so b.substr stays in
        // range.
        if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : _FoldAscii(a[i]) != _FoldAscii(b[i]))
            return FALSE;
        i += n;
    }
    return TRUE;
}

std::string Cp932ToUtf8OrMark(std::string_view cp932) {
    std::string strUtf8;
    // Any failed conversion gives the single mark, never a partial text.
    return Cp932ToUtf8(cp932, strUtf8) ? strUtf8 : std::string("?");
}

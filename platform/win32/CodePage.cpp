// Conversion between code page 932 and UTF-8 through the system's own tables.
#include "platform/CodePage.h"

namespace {

constexpr UINT CP_SHIFT_JIS = 932;

// The text as UTF-16; FALSE for a byte sequence that is no text of nCodePage.
BOOL _ToWide(UINT nCodePage, std::string_view in, std::wstring& out) {
    out.clear();
    if (in.empty())
        return TRUE;
    const int cchIn = static_cast<int>(in.size());
    const int cch =
        MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, in.data(), cchIn, nullptr, 0);
    if (cch <= 0)
        return FALSE;
    out.resize(static_cast<std::size_t>(cch));
    return MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, in.data(), cchIn, out.data(),
                               cch) == cch;
}

// The UTF-16 text in nCodePage; FALSE when a character has no exact form there (nothing
// is replaced by a look-alike or a default character).
BOOL _FromWide(UINT nCodePage, const std::wstring& in, std::string& out) {
    out.clear();
    if (in.empty())
        return TRUE;
    const int cchIn = static_cast<int>(in.size());
    // UTF-8 takes neither a default character nor WC_NO_BEST_FIT_CHARS.
    const bool bUtf8 = nCodePage == CP_UTF8;
    const DWORD dwFlags = bUtf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL bDefaulted = FALSE;
    BOOL* pbDefaulted = bUtf8 ? nullptr : &bDefaulted;
    const int cb =
        WideCharToMultiByte(nCodePage, dwFlags, in.data(), cchIn, nullptr, 0, nullptr, pbDefaulted);
    if (cb <= 0 || bDefaulted)
        return FALSE;
    out.resize(static_cast<std::size_t>(cb));
    if (WideCharToMultiByte(nCodePage, dwFlags, in.data(), cchIn, out.data(), cb, nullptr,
                            pbDefaulted) != cb ||
        bDefaulted) {
        out.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL _Convert(UINT nFrom, UINT nTo, std::string_view in, std::string& out) {
    std::wstring strWide;
    if (_ToWide(nFrom, in, strWide) && _FromWide(nTo, strWide, out))
        return TRUE;
    out.clear();
    return FALSE;
}

} // namespace

BOOL Cp932ToUtf8(std::string_view cp932, std::string& utf8) {
    return _Convert(CP_SHIFT_JIS, CP_UTF8, cp932, utf8);
}

BOOL Utf8ToCp932(std::string_view utf8, std::string& cp932) {
    return _Convert(CP_UTF8, CP_SHIFT_JIS, utf8, cp932);
}

// The room and size forms go through a converted copy: the system's converter has no
// cheaper way to tell a character's length.
std::size_t Utf8ToCp932(std::string_view utf8, char* pOut, std::size_t cbRoom) {
    std::string strCp932;
    if (!Utf8ToCp932(utf8, strCp932) || strCp932.size() > cbRoom)
        return std::string_view::npos;
    strCp932.copy(pOut, strCp932.size());
    return strCp932.size();
}

std::size_t Utf8Cp932Size(std::string_view utf8) {
    std::string strCp932;
    return Utf8ToCp932(utf8, strCp932) ? strCp932.size() : std::string_view::npos;
}

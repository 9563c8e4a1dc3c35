// CP932 text to and from UTF-16, by way of UTF-8: the CP932 rules stay in CodePage.h.
#include "platform/ui/win32/Win32Text.h"

#include "platform/CodePage.h"

// Decodes to UTF-8 first, then asks the system for the UTF-16 length and fills a string of that
// size; empty or undecodable input, or a failed length query, gives an empty string.
std::wstring WideFromCp932(std::string_view cp932) {
    std::string strUtf8;
    if (!Cp932ToUtf8(cp932, strUtf8) || strUtf8.empty())
        return std::wstring();
    const int cchIn = static_cast<int>(strUtf8.size());
    const int cch = MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), cchIn, nullptr, 0);
    std::wstring strWide(static_cast<std::size_t>(cch > 0 ? cch : 0), L'\0');
    if (cch > 0)
        MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), cchIn, strWide.data(), cch);
    return strWide;
}

BOOL Cp932FromWide(std::wstring_view wide, std::string& strCp932) {
    strCp932.clear();
    // An empty input returns early: the system's length query would report 0, which below means
    // failure.
    if (wide.empty())
        return TRUE;
    const int cchIn = static_cast<int>(wide.size());
    // WC_ERR_INVALID_CHARS makes a lone surrogate fail here instead of being replaced.
    const int cb = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), cchIn, nullptr,
                                       0, nullptr, nullptr);
    if (cb <= 0)
        return FALSE;
    std::string strUtf8(static_cast<std::size_t>(cb), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), cchIn, strUtf8.data(), cb,
                        nullptr, nullptr);
    return Utf8ToCp932(strUtf8, strCp932);
}

// Reading and replacing lines of the settings file of the remembered output paths.
#include "dialog/SettingsFile.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool _StartsWith(std::string_view text, std::size_t nPos, std::string_view key) {
    return text.compare(nPos, key.size(), key) == 0;
}

bool _HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

BOOL IsSettingsKey(std::string_view key) {
    return !key.empty() && key.find(':') == key.size() - 1 && !_HasLineBreak(key);
}

BOOL LoadSettingsPath(const char* szFile, std::string_view key, char* szPath) {
    std::string strText;
    if (!IsSettingsKey(key) || !ReadWholeFile(szFile, SETTINGS_FILE_MAX, strText))
        return FALSE;
    for (std::size_t nLine = 0; nLine < strText.size();) {
        const std::size_t nEnd = std::min(strText.find('\n', nLine), strText.size());
        if (_StartsWith(strText, nLine, key)) {
            std::string_view path(strText.data() + nLine + key.size(), nEnd - nLine - key.size());
            if (!path.empty() && path.back() == '\r')
                path.remove_suffix(1); // the line was saved by an editor of CR LF lines
            // A stored path longer than a path buffer is not offered.
            if (path.size() > static_cast<std::size_t>(MAX_PATH))
                return FALSE;
            std::memcpy(szPath, path.data(), path.size());
            szPath[path.size()] = '\0';
            return TRUE;
        }
        nLine = nEnd + 1;
    }
    return FALSE;
}

BOOL SaveSettingsPath(const char* szFile, std::string_view key, std::string_view path) {
    if (!IsSettingsKey(key) || path.size() > static_cast<std::size_t>(MAX_PATH) ||
        _HasLineBreak(path))
        return FALSE;
    std::string strOld, strNew;
    if (_access(szFile, ACCESS_EXISTS) == 0 && !ReadWholeFile(szFile, SETTINGS_FILE_MAX, strOld))
        return FALSE;
    // Every line of the key goes; the other lines keep their order.
    for (std::size_t nLine = 0; nLine < strOld.size();) {
        const std::size_t nNext = std::min(strOld.find('\n', nLine), strOld.size() - 1) + 1;
        if (!_StartsWith(strOld, nLine, key))
            strNew.append(strOld, nLine, nNext - nLine);
        nLine = nNext;
    }
    if (!strNew.empty() && strNew.back() != '\n')
        strNew += '\n'; // a last line without its line feed keeps its own line
    strNew.append(key).append(path) += '\n';
    return strNew.size() <= SETTINGS_FILE_MAX && ReplaceWholeFile(szFile, strNew);
}

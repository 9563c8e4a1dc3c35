// The save-as dialog's checks of the chosen file, shared by the window and terminal backends.
#include "platform/ui/FileChoice.h"

#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace {

// TRUE only when the status can be read and the entry's kind matches the request: a folder when
// bFolder, anything else when not. A missing path, or a file where a folder is asked for, gives
// FALSE.
BOOL _Exists(const std::string& strPath, bool bFolder) {
    StFILESTATUS status{};
    if (!GetFileStatus(strPath.c_str(), status))
        return FALSE;
    return ((status.m_attribute & FILE_ATTR_DIRECTORY) != 0) == bFolder;
}

} // namespace

BOOL CheckFileChoice(const StOPENFILENAME& rOfn, std::string& strPath, std::string& strComplaint) {
    char szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME], szExt[_MAX_EXT];
    _splitpath(strPath.c_str(), szDrive, szDir, szName, szExt);
    const std::string strFile = std::string(szName) + szExt;
    strComplaint.clear();
    // An empty name (a path ending in a separator) or one holding * or ? is refused before
    // anything is added, so strPath stays as the user gave it.
    if (strFile.empty() || strFile.find_first_of("*?") != std::string::npos) {
        strComplaint = strPath + "\nファイル名が正しくありません。";
        return FALSE;
    }
    // The default extension is added only when the split found none. For example, "C:\out\data"
    // with szDefExt "csv" becomes "C:\out\data.csv", and the file check below then looks for that
    // extended path.
    if (!*szExt && rOfn.szDefExt && *rOfn.szDefExt)
        strPath += std::string(".") + rOfn.szDefExt;
    const std::string strFolder = std::string(szDrive) + szDir;
    // A bare name has an empty folder part and skips the folder check. The folder complaint wins
    // over the file complaint, so at most one is given.
    if ((rOfn.dwFlags & OFN_PATHMUSTEXIST) && !strFolder.empty() && !_Exists(strFolder, true))
        strComplaint = strPath + "\nパスが存在しません。\nパスを確認してください。";
    else if ((rOfn.dwFlags & OFN_FILEMUSTEXIST) && !_Exists(strPath, false))
        strComplaint = strPath + "\nファイルが見つかりません。\nファイル名を確認してください。";
    return strComplaint.empty();
}

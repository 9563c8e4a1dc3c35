// The remembered output path: the dialog's key "user/selno/datano:" and the settings file
// of the edition in the file manager's settings folder.
#include "dialog/ExportDlg.h"
#include "dialog/PathUtil.h"
#include "dialog/SettingsFile.h"
#include "services/Edition.h"
#include "services/FileMgr.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr std::size_t KEY_BUF = 51;
} // namespace

BOOL ClExportDlg::_SettingsFile(std::string& strFile) const {
    strFile = ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FOLDER_SETTINGS);
    strFile += m_rEdition.szSettingsFile;
    return strFile.size() <= static_cast<std::size_t>(MAX_PATH);
}

// A key that does not fit its 50 characters, or whose user ID holds a line break or the
// key's ':', is never stored nor looked up.
BOOL ClExportDlg::_Key(std::string& strKey) const {
    char szKey[KEY_BUF];
    const std::string strUser(m_szUserID, strnlen(m_szUserID, sizeof m_szUserID));
    const int nLen = std::snprintf(szKey, sizeof szKey, "%s/%d/%d:", strUser.c_str(),
                                   static_cast<int>(m_lSelNo1), static_cast<int>(m_lDataNo));
    if (nLen < 0 || static_cast<std::size_t>(nLen) >= sizeof szKey || !IsSettingsKey(szKey))
        return FALSE;
    strKey = szKey;
    return TRUE;
}

BOOL ClExportDlg::LoadOutputPath(char* szPath) {
    std::string strFile, strKey;
    return _SettingsFile(strFile) && _Key(strKey) &&
           LoadSettingsPath(strFile.c_str(), strKey, szPath);
}

BOOL ClExportDlg::SaveOutputPath(const char* szPath) {
    const std::string strFolder = ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FOLDER_SETTINGS);
    if (strFolder.empty())
        return FALSE;
    if (!IsFolder(strFolder.c_str()) && !CreateFolderChain(strFolder.c_str()))
        return FALSE;
    std::string strFile, strKey;
    return _SettingsFile(strFile) && _Key(strKey) &&
           SaveSettingsPath(strFile.c_str(), strKey, szPath ? szPath : "");
}

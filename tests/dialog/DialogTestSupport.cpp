/*
 * Builds one set of test drives for the whole test process and serves it to the dialog tests: host
 * paths under C:, a reset between tests and a changeable temporary folder. It runs a dialog
 * modally through the script backend, naming the script and transcript files by tag or by a
 * running number. It then reduces a transcript to short event strings. ClFileMgr is defined here
 * as well: GetAppFolderPath answers from the two folders SetAppFolders stores, and Release only
 * counts calls, which FileMgrReleases reports. SetTempFolder and ResetDriveC rewrite the temporary
 * folder and parse the map again, so the drives must already exist through _Drives.
 */
#include "tests/dialog/DialogTestSupport.h"

#include "platform/CodePage.h"
#include "platform/DriveMap.h"
#include "platform/ui/UiBackend.h"
#include "services/Edition.h"
#include "services/FileMgr.h"
#include "tests/support/ByteFile.h"
#include "tests/support/TempDrives.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <regex>

namespace gk_dialog_test {

namespace {

// Index 0 is the output folder and index 1 the settings folder, since GetAppFolderPath indexes
// this array by kind.
std::string g_astrFolders[2];
int g_nReleases = 0;
// Numbers the untagged runs, so each one gets its own script and transcript files.
int g_nRun = 0;

// Drives of every type, shares with and without host folder, and the temporary folder;
// their host folders live as long as the test process.
ClTempDrives& _Drives() {
    // Built once on first use. E: and \\server\gone are passed false, which gives them no host
    // folder.
    static ClTempDrives s_drives = [] {
        ClTempDrives drives("gk-dialog-");
        drives.Drive('C', "fixed");
        drives.Drive('D', "fixed");
        drives.Drive('E', "removable", "e-missing", false);
        drives.Drive('R', "cdrom");
        drives.Drive('M', "ramdisk");
        drives.Drive('U', "unknown");
        drives.Drive('N', "7");
        drives.Share("\\\\server\\share", "share");
        drives.Share("\\\\server\\gone", "gone", false);
        drives.System("temp", "C:\\TEMP\\");
        drives.Install();
        return drives;
    }();
    return s_drives;
}

} // namespace

const fs::path& Base() {
    return _Drives().Base();
}

fs::path HostC(const std::string& strRel) {
    return _Drives().Host("C:\\" + strRel);
}

void ResetDriveC() {
    // Only the contents of C: are removed. The folder itself stays as the drive's host folder.
    const fs::path c = Base() / "c";
    for (const auto& entry : fs::directory_iterator(c))
        fs::remove_all(entry.path());
    SetAppFolders("", "");
    // Restores the default temporary folder, which also parses the map again.
    SetTempFolder("C:\\TEMP\\");
}

void SetTempFolder(const std::string& strTemp) {
    _Drives().System("temp", strTemp);
    std::string strError;
    // The map text is rebuilt from the changed system value and parsed again, so later path
    // lookups see the new folder. A parse error ends the test with its message.
    ASSERT_TRUE(ClDriveMap::Inst().Parse(_Drives().MapText(), "test map", strError)) << strError;
}

void SetAppFolders(const std::string& strOutput, const std::string& strSettings) {
    g_astrFolders[0] = strOutput;
    g_astrFolders[1] = strSettings;
}

int FileMgrReleases() {
    return g_nReleases;
}

std::string U8(const char8_t* sz) {
    return reinterpret_cast<const char*>(sz);
}

std::string ToUtf8(const std::string& strCp932) {
    std::string strUtf8;
    EXPECT_TRUE(Cp932ToUtf8(strCp932, strUtf8));
    return strUtf8;
}

std::string TranscriptPath(const std::string& strTag) {
    return (Base() / ("transcript-" + strTag + ".jsonl")).string();
}

void ActivateScript(const std::string& strScript, const std::string& strTag) {
    const fs::path script = Base() / ("script-" + strTag + ".txt");
    WriteFileBytes(script, strScript);
    // Set before activation, so the backend writes this run's transcript to the tagged file. The 1
    // replaces any value an earlier run left.
    setenv("GKLINK_TRANSCRIPT", TranscriptPath(strTag).c_str(), 1);
    std::string strError;
    ASSERT_TRUE(ClUiBackend::Activate("script:" + script.string(), strError)) << strError;
}

int RunScript(ClExportDlg& rDlg, const std::string& strScript, std::string& strTranscript,
              const std::string& strTag) {
    // For example, with no tag and g_nRun at 2, this run uses script-run3.txt and
    // transcript-run3.jsonl.
    const std::string strName = strTag.empty() ? "run" + std::to_string(++g_nRun) : strTag;
    ActivateScript(strScript, strName);
    const int nResult = rDlg.DoModal();
    ClUiBackend::Activate(nullptr);
    // The transcript is read after the backend has been switched off. The result itself comes from
    // DoModal.
    strTranscript = ReadFileBytes(TranscriptPath(strName));
    return nResult;
}

std::vector<std::string> Events(const std::string& strTranscript) {
    // For example, the line {"event":"end","result":1006} becomes "end:1006". A msgbox line
    // becomes "msgbox:" plus its still-escaped text, and a line without the event prefix is kept
    // behind a "?".
    static const std::regex reEvent("^\\{\"event\":\"([a-z]+)\"");
    static const std::regex reNumber("\"(?:id|result)\":(-?[0-9]+)");
    static const std::regex reText("\"text\":\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::vector<std::string> vec;
    std::size_t nPos = 0;
    // Only lines that end in a newline are taken. Text after the last newline is ignored.
    for (std::size_t nEnd; (nEnd = strTranscript.find('\n', nPos)) != std::string::npos;
         nPos = nEnd + 1) {
        const std::string strLine = strTranscript.substr(nPos, nEnd - nPos);
        std::smatch m, t;
        if (!std::regex_search(strLine, m, reEvent)) {
            vec.push_back("?" + strLine);
            continue;
        }
        std::string strEvent = m[1];
        if ((strEvent == "msgbox" || strEvent == "error") && std::regex_search(strLine, t, reText))
            strEvent += ":" + t[1].str();
        else if ((strEvent == "focus" || strEvent == "end") &&
                 std::regex_search(strLine, t, reNumber))
            strEvent += ":" + t[1].str();
        vec.push_back(strEvent);
    }
    return vec;
}

void PrepareDialog(ClExportDlg& rDlg, const char* szUser) {
    // At most size minus one bytes are copied, so a longer user ID is cut.
    std::strncpy(rDlg.m_szUserID, szUser, sizeof rDlg.m_szUserID - 1);
    rDlg.m_lSelNo1 = 1;
    rDlg.m_lDataNo = 3;
    rDlg.m_strOffice = " 株式会社サンプル";
    rDlg.m_strPeriod = " 2024/04/01～2025/03/31";
}

const StEDITION EDITION = {ClSysEnvMgr::APP_DOVRANE, "Dovrane.env", "DovlogSysErr.txt"};

} // namespace gk_dialog_test

// The accounting system's side, as far as the dialog uses it.

ClFileMgr* ClFileMgr::Inst() {
    static ClFileMgr s_mgr;
    return &s_mgr;
}

const char* ClFileMgr::GetAppFolderPath(long lKind) {
    // Any kind other than the two folders gets an empty text.
    if (lKind != FOLDER_OUTPUT && lKind != FOLDER_SETTINGS)
        return "";
    const std::string& strFolder = gk_dialog_test::g_astrFolders[lKind];
    // Copied into the manager's buffer for that kind, so the pointer stays valid until the next
    // call for the same kind. A longer folder is cut to one byte less than the buffer.
    std::strncpy(m_aszFolder[lKind], strFolder.c_str(), sizeof m_aszFolder[lKind] - 1);
    return m_aszFolder[lKind];
}

long ClFileMgr::Release() {
    // Counts calls, so a test can check that destroying a dialog releases the manager exactly
    // once.
    ++gk_dialog_test::g_nReleases;
    return 0;
}

// The script backend on Windows drives a dialog as on Linux: the same script lines, the
// same transcript bytes (UTF-8, one line feed per event), the program's texts in CP932.
#include "dialog/Resource.h"
#include "platform/DialogHost.h"
#include "platform/MessageBox.h"
#include "platform/ui/UiBackend.h"
#include "tests/support/ByteFile.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Copies the UTF-8 literal's bytes into a std::string unchanged, so the script and the expected
// transcript compare as raw bytes.
std::string _Utf8(const char8_t* sz) {
    return reinterpret_cast<const char*>(sz);
}

// GetTempPathA's folder ends with a backslash, so the name is appended as it stands; the buffer
// starts zeroed whatever the call writes.
std::string _TempFile(const char* szName) {
    char szDir[MAX_PATH] = {};
    GetTempPathA(sizeof szDir, szDir);
    return std::string(szDir) + szName;
}

// The default command shows the path the user typed.
class ClEchoDlg : public ClDialog {
public:
    ClEchoDlg() : ClDialog(G_DLG_EXPORTCOND) {}

protected:
    // Reads the path edit and shows it before EndDialog, which gives the transcript its msgbox
    // event with the typed path, then its end event with result 1, IDOK.
    void OnOK() override {
        std::string strPath;
        ClWnd(GetDlgItem(IDC_EDT_OUTPATH)).GetWindowText(strPath);
        MessageBox(m_hWnd, strPath.c_str(), "減価償却", MB_ICONINFORMATION);
        EndDialog(IDOK);
    }
};

} // namespace

TEST(ScriptUnderWine, DrivesTheDialogAndWritesTheTranscriptAsOnLinux) {
    const std::string strScript = _TempFile("gk-script.txt");
    const std::string strTranscript = _TempFile("gk-transcript.jsonl");
    // From the first focus on 1007, Tab moves to 1008, each focus line returns to 1007, Shift+Tab
    // moves back to 1006, and Enter runs the default command: the four focus events of the
    // expected transcript, in that order.
    WriteFileBytes(strScript, _Utf8(u8"# CR LF lines as a Windows editor saves them\r\n"
                                    u8"type D:\\出力\\表.csv\r\nkey Tab\r\nfocus 1007\r\n"
                                    u8"key Shift+Tab\r\nfocus 1007\r\nkey Enter\r\n"));
    // The variable is set before the backend is activated, and emptied only after it is switched
    // back, before the file is compared.
    ASSERT_EQ(_putenv_s("GKLINK_TRANSCRIPT", strTranscript.c_str()), 0);
    std::string strError;
    ASSERT_TRUE(ClUiBackend::Activate("script:" + strScript, strError)) << strError;
    ClEchoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ClUiBackend::Activate(nullptr);
    _putenv_s("GKLINK_TRANSCRIPT", "");
    EXPECT_EQ(
        ReadFileBytes(strTranscript),
        _Utf8(
            u8R"({"event":"dialog","caption":"減価償却 - 集計条件","office":"","period":"","path":"","focus":1007}
{"event":"focus","id":1008}
{"event":"focus","id":1007}
{"event":"focus","id":1006}
{"event":"focus","id":1007}
{"event":"msgbox","owner":"dialog","caption":"減価償却","style":"MB_ICONINFORMATION","text":"D:\\出力\\表.csv","answer":"ok"}
{"event":"end","result":1}
)"));
}

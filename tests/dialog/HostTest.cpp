// The dialog host: backend choice at start, the application's run, and the script
// backend's refusal of lines the program does not wait for.
#include "platform/MessageBox.h"
#include "platform/ui/UiBackend.h"
#include "tests/dialog/DialogTestSupport.h"
#include "tests/support/ByteFile.h"

#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace gk_dialog_test;
using testing::ElementsAreArray;

namespace {

// Stands in for the application: InitInstance records that it ran and can throw. Otherwise it
// shows two message boxes, reports one program start and uses a wait cursor, so the transcript can
// be checked. ExitInstance returns 7 so a test can see that Run passes its status on.
class ClProbeApp : public ClWinApp {
public:
    BOOL InitInstance() override {
        m_bInitRan = TRUE;
        if (m_bThrow)
            throw std::runtime_error("start-up failed");
        // This box offers only OK, so it takes no script line: the transcript records the answer
        // "ok" while the script's only answer goes to the next box.
        MessageBox(nullptr, "お知らせ", "減価償却", MB_ICONINFORMATION);
        // The script's "answer no" is spent here; m_nAnswer keeps the result so the test can
        // compare it with IDNO.
        m_nAnswer = MessageBox(nullptr, "続けますか？", "減価償却", MB_YESNO | MB_ICONQUESTION);
        // The start is only reported: the transcript shows started false, with every backslash and
        // quote of the command line escaped for JSON.
        ClDialogHost::NotifyExec("C:\\Program Files\\Wordpad.exe \"C:\\out\\表.txt\"",
                                 "C:\\Program Files", FALSE);
        // The wait cursor leaves no event: the transcript of the first test holds exactly the two
        // boxes and the exec.
        ClWaitCursor wait;
        wait.Restore();
        return FALSE;
    }
    int ExitInstance() override {
        m_bExitRan = TRUE;
        return 7;
    }
    // Set before Run to make InitInstance throw just after m_bInitRan is set.
    BOOL m_bThrow = FALSE;
    BOOL m_bInitRan = FALSE;
    BOOL m_bExitRan = FALSE;
    int m_nAnswer = 0;
};

class Host : public testing::Test {
protected:
    void SetUp() override {
        ResetDriveC();
        // A test that sets no transcript runs without one, whatever the environment held.
        unsetenv("GKLINK_TRANSCRIPT");
    }
    // Keeps the backend one test chose out of the next test.
    void TearDown() override { unsetenv("GKLINK_UI"); }
};

TEST_F(Host, RunChoosesTheScriptBackendAndReturnsTheExitStatus) {
    WriteFileBytes(Base() / "app-script.txt", "# the answer\n\nanswer no\n");
    // A GKLINK_UI value of the form "script:PATH" selects the script backend reading PATH; the
    // comment line and the blank line of that file are skipped.
    setenv("GKLINK_UI", ("script:" + (Base() / "app-script.txt").string()).c_str(), 1);
    setenv("GKLINK_TRANSCRIPT", TranscriptPath("app").c_str(), 1);
    ClProbeApp app;
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.m_nAnswer, IDNO);
    // Run leaves no backend active once it returns.
    EXPECT_EQ(ClUiBackend::Active(), nullptr);
    EXPECT_EQ(ReadFileBytes(TranscriptPath("app")),
              U8(u8"{\"event\":\"msgbox\",\"owner\":\"none\",\"caption\":\"減価償却\",\"style\":"
                 u8"\"MB_ICONINFORMATION\",\"text\":\"お知らせ\",\"answer\":\"ok\"}\n"
                 u8"{\"event\":\"msgbox\",\"owner\":\"none\",\"caption\":\"減価償却\",\"style\":"
                 u8"\"MB_YESNO|MB_ICONQUESTION\",\"text\":\"続けますか？\",\"answer\":\"no\"}\n"
                 u8"{\"event\":\"exec\",\"cmdline\":\"C:\\\\Program Files\\\\Wordpad.exe "
                 u8"\\\"C:\\\\out\\\\表.txt\\\"\",\"dir\":\"C:\\\\Program Files\",\"started\":"
                 u8"false}\n"));
}

// An empty script is enough because the throw comes before any box that would need a line.
TEST_F(Host, ExitInstanceRunsAlsoWhenStartUpThrows) {
    WriteFileBytes(Base() / "empty-script.txt", "");
    setenv("GKLINK_UI", ("script:" + (Base() / "empty-script.txt").string()).c_str(), 1);
    ClProbeApp app;
    app.m_bThrow = TRUE;
    EXPECT_THROW(app.Run(), std::runtime_error);
    EXPECT_TRUE(app.m_bExitRan);
    EXPECT_EQ(ClUiBackend::Active(), nullptr);
}

// Each spec is refused before start-up: an unknown kind, no colon, an empty path, gui with an
// argument, and a missing file. Run returns 2 without calling InitInstance or ExitInstance.
TEST_F(Host, WithoutABackendTheProgramSaysSoAndEndsWithStatus2) {
    for (const char* szSpec :
         {"bogus", "script", "script:", "gui:x", "script:/nonexistent/script.txt"}) {
        setenv("GKLINK_UI", szSpec, 1);
        ClProbeApp app;
        EXPECT_EQ(app.Run(), 2) << szSpec;
        EXPECT_FALSE(app.m_bInitRan) << szSpec;
        EXPECT_FALSE(app.m_bExitRan) << szSpec;
    }
    // In a child process, with no GKLINK_UI, no display variables and stdin at /dev/null, no
    // backend can be chosen. The child must end with 2 and say "no user interface" on stderr;
    // std::_Exit ends it with Run's status.
    EXPECT_EXIT(
        {
            unsetenv("GKLINK_UI");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::freopen("/dev/null", "r", stdin);
            ClProbeApp app;
            std::_Exit(app.Run());
        },
        testing::ExitedWithCode(2), "no user interface");
}

// With no backend active, DoModal fails with -1 instead of showing the dialog.
TEST_F(Host, NoBackendNoDialog) {
    ClExportDlg dlg{EDITION};
    PrepareDialog(dlg);
    EXPECT_EQ(dlg.DoModal(), -1);
}

// Each script stops at the line the program does not wait for: an error event, status 3,
// nothing after it.
TEST_F(Host, UnexpectedOrMissingLinesEndWithStatus3) {
    // szTag names the transcript file; vecEvents lists the event kinds expected, in order, ending
    // with the error.
    const struct {
        const char* szTag;
        std::string strScript;
        std::vector<std::string> vecEvents;
    } aCases[] = {
        {"none-left", "", {"dialog", "error"}},
        {"answer-at-dialog", "answer yes\n", {"dialog", "error"}},
        {"click-at-box", "type C:\\have\\file.csv\nkey F12\nclick 1005\n", {"dialog", "error"}},
        {"none-at-box", "type C:\\have\\file.csv\nkey F12\n", {"dialog", "error"}},
        {"key-at-filedialog", "click 1008\nkey Esc\n", {"dialog", "focus:1008", "error"}},
        {"save-at-dialog", "save C:\\x.csv\n", {"dialog", "error"}},
        {"bad-key", "key Hyper+X\n", {"dialog", "error"}},
        {"bad-fkey", "key F25\n", {"dialog", "error"}},
        {"focus-static", "focus 1002\n", {"dialog", "error"}},
        {"click-edit", "click 1007\n", {"dialog", "error"}},
        {"click-nothing", "click 9999\n", {"dialog", "error"}},
        {"not-cp932", "type C:\\" + U8(u8"😀") + "\n", {"dialog", "error"}},
        {"unknown-verb", "press Enter\n", {"dialog", "error"}},
    };
    // The file the "type" lines name exists, so the "at-box" cases get as far as a message box.
    fs::create_directories(HostC("have"));
    WriteFileBytes(HostC("have\\file.csv"), "old");
    for (const auto& c : aCases) {
        ClExportDlg dlg{EDITION};
        PrepareDialog(dlg);
        std::string strTranscript;
        // RunScript runs in a child that must end with status 3; its stderr is not checked.
        EXPECT_EXIT(RunScript(dlg, c.strScript, strTranscript, c.szTag), testing::ExitedWithCode(3),
                    "")
            << c.szTag;
        std::vector<std::string> vecEvents = Events(ReadFileBytes(TranscriptPath(c.szTag)));
        // Error events carry their message after "error:"; cutting it to "error" lets the table
        // compare kinds only.
        for (std::string& str : vecEvents)
            if (str.rfind("error:", 0) == 0)
                str = "error";
        // The error is the last event, so nothing ran after the refused line.
        EXPECT_THAT(vecEvents, ElementsAreArray(c.vecEvents)) << c.szTag;
    }
}

TEST_F(Host, ErrorNamesTheLineAndWhatWasAwaited) {
    ClExportDlg dlg{EDITION};
    PrepareDialog(dlg);
    std::string strTranscript;
    EXPECT_EXIT(RunScript(dlg, "# comment\n\nkey Tab\nanswer yes\n", strTranscript, "named"),
                testing::ExitedWithCode(3), "");
    const std::vector<std::string> vecEvents = Events(ReadFileBytes(TranscriptPath("named")));
    // The dialog, the Tab line's event and the error, in that order.
    ASSERT_EQ(vecEvents.size(), 3u);
    // The quotes around the line text appear as \" because the transcript is JSON.
    EXPECT_EQ(vecEvents[2], "error:line 4 \\\"answer yes\\\": the dialog waits for type, focus, "
                            "key, click or close");
}

} // namespace

// Dovrane in the window interface under a virtual X server: the export driven by keys,
// the dialog's layout against resource 130, and Esc.
#include "dialog/Resource.h"
#include "platform/ui/HostWindow.h"
#include "tests/support/ByteFile.h"
#include "tests/ui/UiSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace fs = std::filesystem;

namespace {

const std::string DIALOG = U8(u8"減価償却 - 集計条件");
const std::string BOX = U8(u8"減価償却");
const std::string VIEWER = U8(u8"DovlogSysErr.txt - ワードパッド");

struct StRECT {
    int x, y, cx, cy;
    bool operator==(const StRECT&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StRECT& rc) {
    return out << rc.x << ',' << rc.y << ' ' << rc.cx << 'x' << rc.cy;
}

struct StDUMP {
    std::string strFont, strFamily;
    int nBaseX = 0, nBaseY = 0;
    StRECT client{};
    std::vector<StRECT> vecItems;
    std::vector<std::string> vecBoxes; // "OWNER TYPE TEXT"
};

StDUMP _ReadDump(const fs::path& file) {
    StDUMP dump;
    std::istringstream lines(ReadFileBytes(file));
    for (std::string strLine; std::getline(lines, strLine);) {
        std::istringstream in(strLine);
        std::string strKey;
        in >> strKey;
        if (strKey == "font" || strKey == "family")
            std::getline(in >> std::ws, strKey == "font" ? dump.strFont : dump.strFamily);
        else if (strKey == "base")
            in >> dump.nBaseX >> dump.nBaseY;
        else if (strKey == "client")
            in >> dump.client.cx >> dump.client.cy;
        else if (strKey == "msgbox")
            dump.vecBoxes.push_back(strLine.substr(7));
        else if (StRECT rc{};
                 strKey == "item" && in >> strKey >> strKey >> rc.x >> rc.y >> rc.cx >> rc.cy)
            dump.vecItems.push_back(rc);
    }
    return dump;
}

int _MulDiv(int a, int b, int c) {
    return (a * b + c / 2) / c;
}

// Windows' base units of the font that "ＭＳ Ｐゴシック" must fall back to, measured here
// without the program's own code: the Latin letters' extent halved twice with rounding,
// and the height.
std::pair<int, int> _FallbackFontBase(const std::string& strDisplay) {
    static std::pair<int, int> s_base{0, 0};
    if (s_base.first)
        return s_base;
    setenv("DISPLAY", strDisplay.c_str(), 1);
    wxApp::SetInstance(new wxApp);
    static int s_argc = 1;
    static char s_szName[] = "gk_ui_test";
    static char* s_argv[] = {s_szName, nullptr};
    if (!wxEntryStart(s_argc, s_argv))
        return s_base;
    {
        std::unique_ptr<wxFrame> pFrame(new wxFrame(nullptr, wxID_ANY, "measure"));
        wxClientDC dc(pFrame.get());
        dc.SetFont(wxFont(wxFontInfo(9).FaceName("IPAPGothic")));
        wxCoord cx = 0, cy = 0;
        dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &cx, &cy);
        s_base = {(cx / 26 + 1) / 2, dc.GetFontMetrics().height};
    }
    wxEntryCleanup();
    return s_base;
}

// Each test runs on a bare X server and under openbox, as users meet the window.
class GuiTest : public ::testing::TestWithParam<bool> {
protected:
    static void TearDownTestSuite() {
        for (ClXServer*& pX : s_apX) {
            delete pX;
            pX = nullptr;
        }
    }
    void SetUp() override {
        ClXServer*& pX = s_apX[GetParam() ? 1 : 0];
        if (!pX)
            pX = new ClXServer(GetParam());
        m_pX = pX;
        ASSERT_TRUE(m_pX->IsUp());
    }

    // Starts Dovrane on the display; its dump goes to dump.txt of the machine.
    void _Start(const std::string& strUi) {
        m_dump = m_pMachine->Root() / "dump.txt";
        m_program.Start(m_pMachine->DovraneCommand("DISPLAY=" + m_pX->Display() + " " + strUi +
                                                   " GKLINK_GUI_DUMP=" + ShQuote(m_dump.string())),
                        m_pMachine->Root());
    }
    StXWINDOW _Window(const std::string& strName) {
        std::optional<StXWINDOW> wnd = m_pX->WaitWindow(strName);
        if (!wnd)
            ADD_FAILURE() << "no window " << strName << "; Dovrane: " << m_program.Output();
        return wnd.value_or(StXWINDOW{});
    }
    // Ctrl+W until the viewer has gone: on a loaded machine a viewer still reading a long
    // log may not take the focus in time, and the keys are lost; a person presses again.
    void _CloseViewer(const StXWINDOW& viewer) {
        EXPECT_TRUE(WaitFor([&] {
            m_pX->Keys(viewer, "ctrl+w");
            return m_pX->WaitGone(VIEWER, 10);
        })) << "the viewer stays open";
    }
    // The dump's lines that start with strKey and a blank, without them; waits for nCount.
    std::vector<std::string> _Dumped(const std::string& strKey, std::size_t nCount = 1) {
        std::vector<std::string> vecLines;
        WaitFor([&] {
            vecLines.clear();
            std::istringstream lines(ReadFileBytes(m_dump));
            for (std::string strLine; std::getline(lines, strLine);)
                if (strLine.rfind(strKey + ' ', 0) == 0)
                    vecLines.push_back(strLine.substr(strKey.size() + 1));
            return vecLines.size() >= nCount;
        });
        return vecLines;
    }
    // Screenshots go to the artefacts, named after the window manager.
    void _Shot(const std::string& strName, const StXWINDOW& wnd) {
        EXPECT_TRUE(m_pX->Screenshot(
            ArtefactDir() / (strName + (GetParam() ? "-openbox" : "-bare") + ".png"), &wnd));
    }

    static ClXServer* s_apX[2];
    ClXServer* m_pX = nullptr;
    std::unique_ptr<ClUiMachine> m_pMachine = std::make_unique<ClUiMachine>();
    ClProcess m_program;
    fs::path m_dump;
};

ClXServer* GuiTest::s_apX[2] = {nullptr, nullptr};

// "W H | TEXTW TEXTH | BUTTONS | TEXT" of a message box as shown.
struct StBOXSHOWN {
    int cx = 0, cy = 0, cxText = 0, cyText = 0;
    std::string strButtons, strText;
};

StBOXSHOWN _BoxShown(const std::string& strLine) {
    StBOXSHOWN box;
    std::istringstream in(strLine);
    std::string strBar;
    in >> box.cx >> box.cy >> strBar >> box.cxText >> box.cyText;
    const std::size_t nFirst = strLine.find(" | ", strLine.find(" | ") + 3);
    const std::size_t nSecond = strLine.find(" | ", nFirst + 3);
    box.strButtons = strLine.substr(nFirst + 3, nSecond - nFirst - 3);
    box.strText = strLine.substr(nSecond + 3);
    return box;
}

// "FIRST LAST LENGTH" of the path edit: the characters at its edges show the end of a
// text of nLength characters, not its start.
void _ExpectEndInView(const std::string& strEdit, int nLength) {
    std::istringstream edit(strEdit);
    int nFirst = -1, nLast = -1, nShownLength = -1;
    edit >> nFirst >> nLast >> nShownLength;
    EXPECT_EQ(nShownLength, nLength);
    EXPECT_GE(nLast, nLength - 1) << strEdit;
    EXPECT_GT(nFirst, 0) << strEdit;
}

// The first line of a Shift_JIS text, as UTF-8.
std::string _FirstLine(const std::string& strCp932) {
    return Cp932ToUtf8Shown(strCp932.substr(0, strCp932.find_first_of("\r\n")));
}

std::string _WithoutBreaks(std::string str) {
    for (std::size_t i; (i = str.find("\\n")) != std::string::npos;)
        str.erase(i, 2);
    return str;
}

// Plain Y answers the question, whose buttons stand in Windows' order; the viewer opens
// at the log's first line.
TEST_P(GuiTest, TypedPathAndF12ExportThreeFilesAndShowTheErrorLog) {
    _Start("GKLINK_UI=gui");
    const StXWINDOW dlg = _Window(DIALOG);
    ASSERT_TRUE(m_pX->Keys(dlg, "ctrl+a"));
    ASSERT_TRUE(m_pX->Type(dlg, "C:\\out\\assets.csv"));
    _Shot("dialog", dlg);
    ASSERT_TRUE(m_pX->Keys(dlg, "F12"));
    const StXWINDOW question = _Window(BOX);
    ASSERT_EQ(_Dumped("msgboxshown").size(), 1u);
    EXPECT_EQ(_BoxShown(_Dumped("msgboxshown")[0]).strButtons, U8(u8"はい(&Y) いいえ(&N)"));
    _Shot("question", question);
    ASSERT_TRUE(m_pX->Keys(question, "y")); // yes, create C:\out

    const StXWINDOW viewer = _Window(VIEWER);
    const std::string strLog = ReadFileBytes(m_pMachine->Host("C:\\out\\DovlogSysErr.txt"));
    EXPECT_EQ(_Dumped("viewertop"), std::vector<std::string>{"0 " + _FirstLine(strLog)});
    _Shot("errorlog", viewer);
    _CloseViewer(viewer);
    ASSERT_TRUE(m_pX->Keys(_Window(BOX), "Return"));
    ASSERT_TRUE(m_program.WaitExit()) << m_program.Output();
    EXPECT_EQ(m_program.Status(), 0) << m_program.Output();

    for (const char* szFile :
         {"C:\\out\\assets.csv", "C:\\out\\syurui.SSC", "C:\\out\\DovlogSysErr.txt"})
        EXPECT_GT(fs::file_size(m_pMachine->Host(szFile)), 0u) << szFile;
    EXPECT_NE(strLog.find("ABC-12"), std::string::npos);
    const std::vector<std::string> vecBoxes = {
        U8(u8"dialog 0x24 指定されたフォルダは存在しません。\\n\\n作成してもよろしいですか？"),
        U8(u8"none 0x40 "
           u8"減価償却情報の出力が一応終了しました。\\n\\nアプリケーションを終了します。"),
    };
    EXPECT_EQ(_ReadDump(m_dump).vecBoxes, vecBoxes);
}

// A path of 191 characters: refused for its "?", the edit shows its end; accepted, the
// success message shows it whole within the screen. The question has no close box and
// the window manager's close does not answer it.
TEST_P(GuiTest, ALongPathShowsItsEndInTheEditAndWholeInTheSuccessMessage) {
    m_pMachine = std::make_unique<ClUiMachine>(false);
    std::string strFolder = "C:\\exports";
    while (strFolder.size() < 170)
        strFolder += "\\depreciation-register-folder";
    const std::string strPath = (strFolder + "\\assets-of-the-company.csv").substr(0, 191);
    _Start("GKLINK_UI=gui");
    const StXWINDOW dlg = _Window(DIALOG);
    ASSERT_TRUE(m_pX->Keys(dlg, "ctrl+a"));
    ASSERT_TRUE(m_pX->Type(dlg, strPath.substr(0, 190) + "?"));
    ASSERT_TRUE(m_pX->Keys(dlg, "F12"));
    const StXWINDOW refusal = _Window(BOX);
    _Shot("refusal", dlg); // the box lies over the dialog
    const std::size_t nEdits = _Dumped("edit").size();
    ASSERT_TRUE(m_pX->Keys(refusal, "Return"));
    const std::vector<std::string> vecEdits = _Dumped("edit", nEdits + 1);
    ASSERT_GT(vecEdits.size(), nEdits);
    _ExpectEndInView(vecEdits.back(), 191);

    ASSERT_TRUE(m_pX->Keys(dlg, "ctrl+a"));
    ASSERT_TRUE(m_pX->Type(dlg, strPath));
    ASSERT_TRUE(m_pX->Keys(dlg, "F12"));
    const StXWINDOW question = _Window(BOX);
    EXPECT_EQ(std::stoi(m_pX->Property(question, "_MOTIF_WM_HINTS").substr(5), nullptr, 16) & 0x20,
              0)
        << "the question offers a close box";
    if (m_pX->HasWindowManager()) {
        ASSERT_TRUE(m_pX->Keys(question, "alt+F4"));
        EXPECT_FALSE(m_pX->WaitGone(BOX, 2)) << "closing answered the question";
    }
    ASSERT_TRUE(m_pX->Keys(question, "Return")); // the first button: yes
    ASSERT_TRUE(WaitFor([&] { return _Dumped("msgboxshown").size() >= 3u; }));
    const StXWINDOW success = _Window(BOX);
    _Shot("success", success);
    const StBOXSHOWN box = _BoxShown(_Dumped("msgboxshown").back());
    EXPECT_NE(_WithoutBreaks(box.strText).find(_WithoutBreaks(strPath)), std::string::npos)
        << box.strText;
    EXPECT_LE(box.cxText, box.cx);
    EXPECT_GE(success.x, 0);
    EXPECT_LE(success.x + success.cx, 1024);
    ASSERT_TRUE(m_pX->Keys(success, "Return"));
    ASSERT_TRUE(m_program.WaitExit()) << m_program.Output();
    EXPECT_EQ(m_program.Status(), 0) << m_program.Output();

    // The next start opens with the remembered path: its end is in view at once.
    const std::size_t nEditsBefore = _Dumped("edit").size();
    const fs::path dirAgain = m_pMachine->Root() / "again";
    fs::create_directories(dirAgain);
    ClProcess again;
    again.Start(
        m_pMachine->DovraneCommand("DISPLAY=" + m_pX->Display() +
                                   " GKLINK_UI=gui GKLINK_GUI_DUMP=" + ShQuote(m_dump.string())),
        dirAgain);
    const StXWINDOW dlgAgain = _Window(DIALOG);
    const std::vector<std::string> vecOpening = _Dumped("edit", nEditsBefore + 1);
    ASSERT_GT(vecOpening.size(), nEditsBefore);
    _ExpectEndInView(vecOpening.back(), 191);
    ASSERT_TRUE(m_pX->Keys(dlgAgain, "Escape"));
    ASSERT_TRUE(m_pX->Keys(_Window(BOX), "Return"));
    ASSERT_TRUE(again.WaitExit()) << again.Output();
}

// A long register: a small window shows how far the export has come, and goes when it
// ends. The 200 000 copied codes fill the error log, which the viewer opens at its first line.
TEST_P(GuiTest, ALongExportShowsItsProgress) {
    m_pMachine->AddLongExportCopies(200000);
    _Start("GKLINK_UI=gui");
    const StXWINDOW dlg = _Window(DIALOG);
    ASSERT_TRUE(m_pX->Keys(dlg, "ctrl+a"));
    ASSERT_TRUE(m_pX->Type(dlg, "C:\\assets.csv"));
    ASSERT_TRUE(m_pX->Keys(dlg, "F12"));
    const std::vector<std::string> vecProgress = _Dumped("progress");
    ASSERT_FALSE(vecProgress.empty()) << m_program.Output();
    EXPECT_THAT(vecProgress[0], ::testing::EndsWith(" " + std::to_string(m_pMachine->Assets())));
    _Shot("progress", _Window(BOX));

    const StXWINDOW viewer = _Window(VIEWER);
    EXPECT_EQ(m_pX->CountWindows(BOX), 0); // the progress window has gone
    const std::string strLog = ReadFileBytes(m_pMachine->Host("C:\\DovlogSysErr.txt"));
    EXPECT_EQ(_Dumped("viewertop"), std::vector<std::string>{"0 " + _FirstLine(strLog)});
    _CloseViewer(viewer);
    ASSERT_TRUE(m_pX->Keys(_Window(BOX), "Return"));
    ASSERT_TRUE(m_program.WaitExit()) << m_program.Output();
    EXPECT_EQ(m_program.Status(), 0) << m_program.Output();
}

// Under a Japanese locale the toolkit's file dialog speaks Japanese; it opens in the
// nearest existing folder of the typed path, with its file name, at a size of its own.
TEST_P(GuiTest, TheFileDialogSpeaksJapaneseAndOpensAtTheTypedPath) {
    const std::string strLocales = JapaneseLocaleDir();
    ASSERT_FALSE(strLocales.empty());
    _Start("GKLINK_UI=gui LANG=ja_JP.UTF-8 LOCPATH=" + ShQuote(strLocales));
    const StXWINDOW dlg = _Window(DIALOG);
    ASSERT_TRUE(m_pX->Keys(dlg, "ctrl+a"));
    ASSERT_TRUE(m_pX->Type(dlg, "C:\\new\\sub\\assets.csv"));
    ASSERT_TRUE(m_pX->Keys(dlg, "alt+d"));
    const StXWINDOW chooser = _Window(U8(u8"保存ファイルを指定"));
    const std::vector<std::string> vecShown = _Dumped("filedialog");
    ASSERT_EQ(vecShown.size(), 1u);
    EXPECT_EQ(vecShown[0], "| " + (m_pMachine->Root() / "c").string() +
                               U8(u8" | assets.csv | キャンセル(_C) | ja_JP.UTF-8"));
    const std::optional<StXWINDOW> sized = m_pX->WaitWindow(U8(u8"保存ファイルを指定"));
    ASSERT_TRUE(sized);
    EXPECT_LE(sized->cx, 1024 * 4 / 5);
    EXPECT_LE(sized->cy, 768 * 4 / 5);
    _Shot("filedialog", *sized);
    ASSERT_TRUE(m_pX->Keys(chooser, "Escape"));
    ASSERT_TRUE(m_pX->WaitGone(U8(u8"保存ファイルを指定")));
    ASSERT_TRUE(m_pX->Keys(dlg, "Escape"));
    ASSERT_TRUE(m_pX->Keys(_Window(BOX), "Return"));
    ASSERT_TRUE(m_program.WaitExit()) << m_program.Output();
}

TEST_P(GuiTest, ControlsSitWhereResource130PutsThemInUnitsOfTheFallbackFont) {
    _Start("GKLINK_UI=gui");
    const StXWINDOW dlg = _Window(DIALOG);
    ASSERT_TRUE(WaitFor([&] { return _ReadDump(m_dump).vecItems.size() >= 11u; }));
    const StDUMP dump = _ReadDump(m_dump);
    // The style offers neither minimise nor maximise (openbox shows its buttons anyway).
    const std::string strHints = m_pX->Property(dlg, "_MOTIF_WM_HINTS");
    ASSERT_TRUE(m_pX->Keys(dlg, "Escape"));
    ASSERT_TRUE(m_pX->Keys(_Window(BOX), "Return"));

    EXPECT_EQ(dump.strFont, U8(u8"ＭＳ Ｐゴシック"));
    EXPECT_EQ(dump.strFamily, "IPAPGothic");
    const auto [nBaseX, nBaseY] = _FallbackFontBase(m_pX->Display());
    ASSERT_GT(nBaseX, 0);
    EXPECT_EQ(dump.nBaseX, nBaseX);
    EXPECT_EQ(dump.nBaseY, nBaseY);
    const StDLGTEMPLATE& rTemplate = G_DLG_EXPORTCOND;
    EXPECT_EQ(dump.client,
              (StRECT{0, 0, _MulDiv(rTemplate.cx, nBaseX, 4), _MulDiv(rTemplate.cy, nBaseY, 8)}));
    ASSERT_EQ(dump.vecItems.size(), static_cast<std::size_t>(rTemplate.nItems));
    for (int i = 0; i < rTemplate.nItems; ++i) {
        const StDLGITEM& rItem = rTemplate.pItems[i];
        EXPECT_EQ(dump.vecItems[static_cast<std::size_t>(i)],
                  (StRECT{_MulDiv(rItem.x, nBaseX, 4), _MulDiv(rItem.y, nBaseY, 8),
                          _MulDiv(rItem.cx, nBaseX, 4), _MulDiv(rItem.cy, nBaseY, 8)}))
            << "item " << i << ", id " << rItem.nId;
    }
    EXPECT_EQ(std::stoi(strHints.substr(5), nullptr, 16) & 0x18, 0) << strHints;
    // The window's client area is the dialog's size; a window manager's frame lies around.
    EXPECT_EQ(dlg.cx, dump.client.cx);
    EXPECT_EQ(dlg.cy, dump.client.cy);
}

// Without GKLINK_UI a display chooses the window.
TEST_P(GuiTest, EscShowsTheCancelMessageAndWritesNothing) {
    _Start("");
    ASSERT_TRUE(m_pX->Keys(_Window(DIALOG), "Escape"));
    const StXWINDOW box = _Window(BOX);
    _Shot("cancel", box);
    ASSERT_TRUE(m_pX->Keys(box, "Return"));
    ASSERT_TRUE(m_program.WaitExit()) << m_program.Output();
    EXPECT_EQ(m_program.Status(), 0);
    EXPECT_EQ(_ReadDump(m_dump).vecBoxes,
              std::vector<std::string>{U8(u8"dialog 0x40 ｢減価償却｣の集計を中止します。")});
    EXPECT_FALSE(fs::exists(m_pMachine->Host("C:\\out")));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, GuiTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Openbox" : "Bare";
                         });

} // namespace

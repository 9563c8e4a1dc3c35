// After the export: the completion report, the error-log viewer, the remembered path
// and the three editions' file names.
#include "platform/CodePage.h"
#include "tests/e2e/Events.h"
#include "tests/e2e/Machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

using namespace e2e;

namespace {

// The error log that a default ClMachine's export writes beside the asset data file. The edition
// test builds its own log path from each program's log name instead.
const std::string ERRLOG = "C:\\out\\DovlogSysErr.txt";

std::string ViewerCmdLine(const std::string& strFolder, const std::string& strErrLog = ERRLOG) {
    return strFolder + "\\Wordpad.exe \"" + strErrLog + "\"";
}

// Without a faulty asset the log ends up empty, so it is deleted and no viewer starts. The
// remembered path is still saved as the ADMIN/1/3 line.
TEST(Completion, EmptyErrorLogIsDeletedAndBothFilesAreNamed) {
    ClMachine m;
    StRUN run = m.Run(EXPORT_TO_A);
    // Streaming stderr into the failure message shows why the program exited with a nonzero
    // status.
    EXPECT_EQ(run.nStatus, 0) << run.strStderr;
    EXPECT_EQ(run.Transcript(), Expect(ExportedToA()));
    // No DovlogSysErr.txt in the listing shows that the empty log was deleted after the export.
    EXPECT_EQ(m.List("C:\\out"), (std::vector<std::string>{"a.csv", "syurui.SSC"}));
    // An empty viewer log means the viewer never ran.
    EXPECT_EQ(m.ViewerLog(), "");
    EXPECT_EQ(m.Read("C:\\settings\\Dovrane.env"), "ADMIN/1/3:C:\\out\\a.csv\n");
}

TEST(Completion, ErrorLogIsShownAndTheMessageFollowsOnlyAfterTheViewerEnded) {
    // Each case sets the reported system version and Windows folder, and the viewer folder is
    // expected to follow both. An NT version gives the Windows NT Accessories folder, 9x the plain
    // Accessories folder, and the drive comes from the Windows folder (E:\WINNT gives E:\Program
    // Files\...).
    struct {
        const char* szVersion;
        const char* szWindows;
        std::string strViewerFolder;
    } const cases[] = {
        {"nt", "C:\\WINDOWS", "C:\\Program Files\\Windows NT\\Accessories"},
        {"9x", "C:\\WINDOWS", "C:\\Program Files\\Accessories"},
        {"nt", "E:\\WINNT", "E:\\Program Files\\Windows NT\\Accessories"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strViewerFolder);
        ClMachine m;
        // The faulty asset makes the export write to the error log, so the log is kept and handed
        // to the viewer.
        m.AddFaultyAsset();
        m.SetSystem("version", c.szVersion);
        m.SetSystem("windows", c.szWindows);
        StRUN run = m.Run(EXPORT_TO_A);
        // Exec is expected before Info, so the completion message only comes once the viewer has
        // been started. Exec's last argument is true here, and false where the viewer cannot
        // start.
        EXPECT_EQ(run.Transcript(),
                  Expect({Dialog(), End(ID_EXECUTE),
                          Exec(ViewerCmdLine(c.strViewerFolder), c.strViewerFolder, true),
                          Info(MSG_DONE_WITH_LOG)}));
        // One start, with the log as its one argument, in the viewer's folder; no "early".
        EXPECT_EQ(m.ViewerLog(),
                  "arg " + ERRLOG + "\ncwd " +
                      std::filesystem::weakly_canonical(m.Host(c.strViewerFolder)).string() + "\n");
        // The shown log stays on disk; only an empty log is deleted.
        EXPECT_GT(m.Read(ERRLOG).size(), 0u);
        // Saved even though the log is not empty.
        EXPECT_EQ(m.Read("C:\\settings\\Dovrane.env"), "ADMIN/1/3:C:\\out\\a.csv\n");
    }
}

TEST(Completion, ViewerThatDoesNotStartIsNotReported) {
    // Two ways the viewer fails to start: it is removed from its folder, or the version query
    // fails ("fail"). In the second case the expected command line starts from the bare folder
    // "C".
    struct {
        const char* szName;
        const char* szVersion;
        bool bViewer;
        std::string strFolder;
    } const cases[] = {
        {"Absent", "nt", false, "C:\\Program Files\\Windows NT\\Accessories"},
        {"NoVersion", "fail", true, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        ClMachine m;
        m.AddFaultyAsset();
        m.SetSystem("version", c.szVersion);
        if (!c.bViewer)
            m.RemoveViewer();
        StRUN run = m.Run(EXPORT_TO_A);
        // The attempted start is still recorded, with false, and the usual completion message
        // follows. So a viewer that does not start adds no message of its own.
        EXPECT_EQ(run.Transcript(), Expect({Dialog(), End(ID_EXECUTE),
                                            Exec(ViewerCmdLine(c.strFolder), c.strFolder, false),
                                            Info(MSG_DONE_WITH_LOG)}));
        EXPECT_EQ(m.ViewerLog(), "");
        // The log is kept even though nothing showed it.
        EXPECT_TRUE(m.Exists(ERRLOG));
    }
}

TEST(Completion, EditionsUseTheirOwnFileNames) {
    // Each program name brings its own error log and settings file name, while syurui.SSC is
    // shared by all editions.
    struct {
        const char* szProgram;
        const char* szErrLog;
        const char* szSettings;
    } const cases[] = {
        {"Dovrane", "DovlogSysErr.txt", "Dovrane.env"},
        {"Miltrace", "MillogSysErr.txt", "Miltrace.env"},
        {"Tesselm", "TeslogSysErr.txt", "Tesselm.env"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szProgram);
        ClMachine m(c.szProgram);
        m.AddFaultyAsset();
        // Another edition's remembered path is not this one's.
        m.Write("C:\\settings\\Other.env", "ADMIN/1/3:D:\\other.csv\n");
        StRUN run = m.Run(EXPORT_TO_A);
        const std::string strLog = std::string("C:\\out\\") + c.szErrLog;
        const std::string strViewer = "C:\\Program Files\\Windows NT\\Accessories";
        EXPECT_EQ(run.Transcript(), Expect({Dialog(), End(ID_EXECUTE),
                                            Exec(ViewerCmdLine(strViewer, strLog), strViewer, true),
                                            Info(MSG_DONE_WITH_LOG)}));
        // The log name comes first because List returns names in byte order, where upper-case
        // letters sort before lower-case ones ("DovlogSysErr.txt" before "a.csv").
        EXPECT_EQ(m.List("C:\\out"), (std::vector<std::string>{c.szErrLog, "a.csv", "syurui.SSC"}));
        std::vector<std::string> vSettings = {"Other.env", c.szSettings};
        // Sorted because List is, and the order depends on the edition. "Dovrane.env" and
        // "Miltrace.env" sort before "Other.env", but "Tesselm.env" sorts after it.
        std::sort(vSettings.begin(), vSettings.end());
        EXPECT_EQ(m.List("C:\\settings"), vSettings);
        // The other edition's file must be left byte for byte as it was.
        EXPECT_EQ(m.Read("C:\\settings\\Other.env"), "ADMIN/1/3:D:\\other.csv\n");
        EXPECT_EQ(m.Read(std::string("C:\\settings\\") + c.szSettings),
                  "ADMIN/1/3:C:\\out\\a.csv\n");
    }
}

TEST(Completion, RememberedPathLineMovesToTheEnd) {
    // strBefore is the settings file before the run, strOffered the path the dialog shows, and
    // strAfter the expected file. The ADMIN/1/3 line is removed from wherever it stood and
    // appended last, and the other lines keep their order. A different user with the same numbers
    // (SUBADMIN/1/3) is not this key, so DEFAULT_PATH is offered.
    struct {
        const char* szName;
        std::string strBefore;
        std::string strOffered;
        std::string strAfter;
    } const cases[] = {
        {"Middle", "A/1/1:C:\\1.csv\nADMIN/1/3:C:\\old.csv\nB/2/2:C:\\2.csv\n", "C:\\old.csv",
         "A/1/1:C:\\1.csv\nB/2/2:C:\\2.csv\nADMIN/1/3:C:\\out\\a.csv\n"},
        {"NewKey", "A/1/1:C:\\1.csv\n", DEFAULT_PATH,
         "A/1/1:C:\\1.csv\nADMIN/1/3:C:\\out\\a.csv\n"},
        {"OtherUser", "SUBADMIN/1/3:D:\\sub.csv\n", DEFAULT_PATH,
         "SUBADMIN/1/3:D:\\sub.csv\nADMIN/1/3:C:\\out\\a.csv\n"},
        {"Last", "ADMIN/1/3:C:\\old.csv\n", "C:\\old.csv", "ADMIN/1/3:C:\\out\\a.csv\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        ClMachine m;
        m.Write("C:\\settings\\Dovrane.env", c.strBefore);
        StRUN run = m.Run(EXPORT_TO_A);
        // No faulty asset here, so no viewer runs and the plain done message names both written
        // files.
        EXPECT_EQ(run.Transcript(),
                  Expect({Dialog(c.strOffered), End(ID_EXECUTE),
                          Info(MsgDone("C:\\out\\a.csv", "C:\\out\\syurui.SSC"))}));
        EXPECT_EQ(m.Read("C:\\settings\\Dovrane.env"), c.strAfter);
    }
}

TEST(Completion, MissingSettingsFolderIsCreatedLevelByLevel) {
    ClMachine m;
    // The settings folder lies three missing levels below D:\. The file still appears at the
    // deepest level, so each level has to be created in turn.
    m.Db().System("settings_folder", "D:\\set\\a\\b\\");
    EXPECT_EQ(m.Run(EXPORT_TO_A).Transcript(), Expect(ExportedToA()));
    EXPECT_EQ(m.Read("D:\\set\\a\\b\\Dovrane.env"), "ADMIN/1/3:C:\\out\\a.csv\n");
}

// A file that could not be written is reported as such, never as a success.
TEST(Completion, FilesNotWrittenAreReportedInsteadOfSuccess) {
    // Each flag breaks one output in its own way, and the cases combine them, up to all four in
    // "All".
    struct {
        const char* szName;
        bool bFaultyAsset;
        bool bAssetFails;     // the asset data file leads to a device
        bool bAssetTypeFails; // a folder stands where syurui.SSC goes
        bool bErrLogFails;    // a folder stands where the error log goes
    } const cases[] = {
        {"AssetType", false, false, true, false}, {"AssetTypeWithLog", true, false, true, false},
        {"ErrLog", true, false, false, true},     {"Asset", false, true, false, false},
        {"All", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        ClMachine m;
        if (c.bFaultyAsset)
            m.AddFaultyAsset();
        if (c.bAssetFails)
            std::filesystem::create_symlink("/dev/full", m.Host("C:\\out\\a.csv"));
        if (c.bAssetTypeFails)
            std::filesystem::create_directories(m.Host("C:\\out\\syurui.SSC"));
        if (c.bErrLogFails)
            std::filesystem::create_directories(m.Host(ERRLOG));
        std::vector<std::string> vScript = EXPORT_TO_A;
        std::vector<StEVENT> vExpected = {Dialog()};
        // Only the symlinked asset file asks about overwriting; the folders placed in the way of
        // the other files do not.
        if (c.bAssetFails) {
            vScript.push_back("answer yes");
            vExpected.push_back(Question(MSG_OVERWRITE, "yes"));
        }
        vExpected.push_back(End(ID_EXECUTE));
        // A log that was written is still shown; one that failed is not.
        const std::string strViewer = "C:\\Program Files\\Windows NT\\Accessories";
        if (c.bFaultyAsset && !c.bErrLogFails)
            vExpected.push_back(Exec(ViewerCmdLine(strViewer), strViewer, true));
        // The other two files go with a failed asset data file: none replaces its old one.
        std::vector<std::string> vFailed;
        if (c.bAssetFails)
            vFailed.push_back("C:\\out\\a.csv");
        if (c.bAssetTypeFails || c.bAssetFails)
            vFailed.push_back("C:\\out\\syurui.SSC");
        if (c.bErrLogFails || c.bAssetFails)
            vFailed.push_back(ERRLOG);
        // The warning box replaces the done message and lists the files in a fixed order: asset
        // data, asset type, error log. For example, "All" lists all three and "ErrLog" lists only
        // ERRLOG.
        vExpected.push_back(Box("none", "MB_ICONEXCLAMATION", MsgWriteFailed(vFailed)));

        StRUN run = m.Run(vScript);
        EXPECT_EQ(run.nStatus, 0) << run.strStderr;
        EXPECT_EQ(run.Transcript(), Expect(vExpected));
        // The failed log is neither shown nor deleted; a written empty one goes as usual.
        EXPECT_EQ(m.Exists(ERRLOG), c.bFaultyAsset || c.bErrLogFails);
        EXPECT_EQ(m.Read("C:\\settings\\Dovrane.env"), "ADMIN/1/3:C:\\out\\a.csv\n");
    }
}

// A FIFO where the asset data file goes is never opened, so nothing waits for a reader:
// the export fails at once with the old files kept, and the FIFO stays.
TEST(Completion, FifoAsTheOutputFailsAtOnce) {
    ClMachine m;
    // ASSERT, because every later check needs the FIFO to be in place.
    ASSERT_EQ(mkfifo(m.Host("C:\\out\\a.csv").c_str(), 0666), 0);
    // A previous asset type file, which has to survive the failed export unchanged.
    m.Write("C:\\out\\syurui.SSC", "previous types\r\n");
    std::vector<std::string> vScript = EXPORT_TO_A;
    // The FIFO counts as an existing file, so the overwrite question comes and is answered yes.
    vScript.push_back("answer yes");
    StRUN run = m.Run(vScript);
    EXPECT_EQ(run.nStatus, 0) << run.strStderr;
    EXPECT_EQ(run.Transcript(),
              Expect({Dialog(), Question(MSG_OVERWRITE, "yes"), End(ID_EXECUTE),
                      Box("none", "MB_ICONEXCLAMATION",
                          MsgWriteFailed({"C:\\out\\a.csv", "C:\\out\\syurui.SSC", ERRLOG}))}));
    // The FIFO is neither replaced nor removed.
    EXPECT_TRUE(std::filesystem::is_fifo(m.Host("C:\\out\\a.csv")));
    EXPECT_EQ(m.Read("C:\\out\\syurui.SSC"), "previous types\r\n");
    // No error log or other file appears next to the two that were there.
    EXPECT_EQ(m.List("C:\\out"), (std::vector<std::string>{"a.csv", "syurui.SSC"}));
}

} // namespace

namespace {

// Concatenates str nTimes; a count of zero or less gives an empty string.
std::string Repeat(const std::string& str, int nTimes) {
    std::string out;
    for (int i = 0; i < nTimes; ++i)
        out += str;
    return out;
}

TEST(Completion, OverlongAssetPathIsReportedWholeAndNeverExported) {
    // 130 double-byte characters fit the edit's 255 but make a path of 271 bytes.
    const std::string strPath = "C:\\out\\" + Repeat(U8(u8"あ"), 130) + ".csv";
    ClMachine m;
    // Typing the path and clicking 1005, the execute button, with no further answers. No overwrite
    // or folder question comes, because C:\out exists and is empty.
    StRUN run = m.Run({"type " + strPath, "click 1005"});
    EXPECT_EQ(run.nStatus, 0) << run.strStderr;
    EXPECT_EQ(run.Transcript(),
              Expect({Dialog(), End(ID_EXECUTE),
                      Box("none", "MB_ICONEXCLAMATION",
                          MsgWriteFailed({strPath, "C:\\out\\syurui.SSC", ERRLOG}))}));
    // Nothing is created, not even the short-named companions, which would have fit.
    EXPECT_EQ(m.List("C:\\out"), std::vector<std::string>{});
}

TEST(Completion, DerivedNamesThatDoNotFitAreReportedAsNotWritten) {
    // The folder takes 253 bytes: a.csv fits, syurui.SSC and the error log do not.
    const std::string strFolder =
        "C:\\out\\" + Repeat(U8(u8"あ"), 60) + "\\" + Repeat(U8(u8"い"), 62) + "\\";
    ClMachine m;
    m.AddFaultyAsset();
    // The folder does not exist, so the first msgbox is the question about creating it, answered
    // yes.
    StRUN run = m.Run({"type " + strFolder + "a.csv", "click 1005", "answer yes"});
    EXPECT_EQ(run.nStatus, 0) << run.strStderr;
    std::vector<std::string> vKinds;
    // Only event kinds are compared, since the cut names in the final box cannot be written out
    // beforehand.
    for (const StEVENT& event : run.vEvents)
        vKinds.push_back(event.at("event"));
    // No viewer for the failed log.
    ASSERT_EQ(vKinds, (std::vector<std::string>{"dialog", "focus", "msgbox", "end", "msgbox"}));
    const StEVENT& box = run.vEvents.back();
    EXPECT_EQ(box.at("style"), "MB_ICONEXCLAMATION");
    std::vector<std::string> vLines;
    std::stringstream text(box.at("text"));
    for (std::string strLine; std::getline(text, strLine);)
        vLines.push_back(strLine);
    // The message text with two names has seven lines, and the names are the fourth and fifth.
    ASSERT_EQ(vLines.size(), 7u) << box.at("text");
    // Rebuilding the whole message from the two extracted lines proves that all other text matches
    // exactly.
    EXPECT_EQ(box.at("text"), MsgWriteFailed({vLines[3], vLines[4]}));
    // The asset type file and the error log, in this order, as far as their names went.
    EXPECT_EQ(vLines[3].substr(0, strFolder.size()), strFolder);
    EXPECT_EQ(vLines[4].substr(0, strFolder.size()), strFolder);
    EXPECT_EQ(vLines[3].substr(strFolder.size(), 3), "syu");
    EXPECT_EQ(vLines[4].substr(strFolder.size(), 3), "Dov");
    std::string strAsset;
    // Exists is given the path converted by Utf8ToCp932, and the ASSERT stops the test if that
    // conversion fails.
    ASSERT_TRUE(Utf8ToCp932(strFolder + "a.csv", strAsset));
    EXPECT_TRUE(m.Exists(strAsset));
}

} // namespace

// Exports from the command line, with no user interface: exit statuses, every company
// data in one run, the same bytes as the dialog's export, and an interrupted export.
#include "tests/e2e/Events.h"
#include "tests/e2e/Machine.h"
#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace e2e;

namespace {

// The caption that prefixes the no-environment message on stderr.
const std::string TITLE = U8(u8"減価償却");
// Written before every case and read back afterwards, to show a command-line run leaves the
// dialog's remembered path alone.
const std::string SETTINGS = "C:\\settings\\Dovrane.env";
const std::string REMEMBERED = "ADMIN/1/3:D:\\old.csv\n";

// The report lines of the files written to C:\out.
std::string Written(const ClMachine& m, const std::string& strName, const std::string& strKind) {
    // Builds a report line as "KIND: WINDOWS-PATH (HOST-PATH)", the host path coming from the
    // machine's drive mapping.
    const std::string strWin = "C:\\out\\" + strName;
    return strKind + ": " + strWin + " (" + m.Host(strWin).string() + ")";
}
// The two report lines of a successful export, asset data first.
std::string Exported(const ClMachine& m) {
    return Written(m, "a.csv", "asset data file") + "\n" +
           Written(m, "syurui.SSC", "asset type file") + "\n";
}

// Company data 0004 becomes past-results data.
void MakePast(ClMachine& m) {
    // sDataKind 99 is what makes 0004 past-results data here.
    m.Db().Sql("UPDATE company_data SET sDataKind = 99 WHERE szDataID = '0004'");
}

TEST(CommandLine, ExitStatusTellsHowTheExportWent) {
    // The plain export to C:\out\a.csv that most cases use.
    const std::vector<std::string> A = {"--export", "C:\\out\\a.csv"};
    struct {
        const char* szName;
        std::function<void(ClMachine&)> fnPrepare;
        std::vector<std::string> vArgs;
        int nStatus;
        std::vector<std::string> vFiles; // in C:\out afterwards
        // Null means stdout must be empty.
        std::function<std::string(const ClMachine&)> fnStdout;
        std::string strStderr;
    } const cases[] = {
        {"Exported", nullptr, A, 0, {"a.csv", "syurui.SSC"}, Exported, ""},
        {"Messages",
         [](ClMachine& m) { m.AddFaultyAsset(); },
         A,
         1,
         {"DovlogSysErr.txt", "a.csv", "syurui.SSC"},
         [](const ClMachine& m) {
             // With messages, the error log's report line carries the counts, and the status is 1.
             return Exported(m) + Written(m, "DovlogSysErr.txt", "error log") +
                    ": 1 ERROR, 0 WARNING\n";
         },
         ""},
        {"BadCharacter",
         nullptr,
         {"--export", "C:\\out\\*.csv"},
         2,
         {},
         nullptr,
         MSG_BAD_CHAR + "\n"},
        {"BadDrive", nullptr, {"--export", "Q:\\a.csv"}, 2, {}, nullptr, MSG_BAD_DRIVE + "\n"},
        {"NoFolderWithoutCreateFolders",
         nullptr,
         {"--export", "C:\\out\\new\\a.csv"},
         2,
         {},
         nullptr,
         MSG_CREATE_FOLDER + "\nNo (--create-folders answers Yes)\n"},
        {"NoOverwriteWithoutOverwrite",
         [](ClMachine& m) { m.Write("C:\\out\\a.csv", "old"); },
         A,
         2,
         {"a.csv"},
         nullptr,
         MSG_OVERWRITE + "\nNo (--overwrite answers Yes)\n"},
        {"Overwrite",
         [](ClMachine& m) { m.Write("C:\\out\\a.csv", "old"); },
         {"--export", "C:\\out\\a.csv", "--overwrite"},
         0,
         {"a.csv", "syurui.SSC"},
         Exported,
         ""},
        {"PastResultsData",
         MakePast,
         {"--export", "C:\\out\\a.csv", "--data", "0004"},
         2,
         {},
         nullptr,
         MSG_PAST_DATA + "\n"},
        {"UnknownDataID",
         nullptr,
         {"--export", "C:\\out\\a.csv", "--data", "0009"},
         2,
         {},
         nullptr,
         "Dovrane: no company data has the data ID 0009\n"},
        {"NotWritten",
         [](ClMachine& m) {
             // Writing through a link to /dev/full fails for lack of space, giving status 3. The
             // link itself stays listed as a.csv, and the message names every file the export
             // meant to write.
             std::filesystem::create_symlink("/dev/full", m.Host("C:\\out\\a.csv"));
         },
         {"--export", "C:\\out\\a.csv", "--overwrite"},
         3,
         {"a.csv"},
         nullptr,
         MsgWriteFailed({"C:\\out\\a.csv", "C:\\out\\syurui.SSC", "C:\\out\\DovlogSysErr.txt"}) +
             "\n"},
        {"NoEnvironment",
         [](ClMachine& m) { m.SetIni(std::nullopt); },
         A,
         4,
         {},
         nullptr,
         "[" + TITLE + "] " + MSG_NO_ENVIRONMENT + "\n"},
        {"NoLink",
         [](ClMachine& m) { m.Db().Sql("DELETE FROM users WHERE user_id = 'ADMIN'"); },
         A,
         4,
         {},
         nullptr,
         ""},
        {"UnknownOption",
         nullptr,
         {"--export", "C:\\out\\a.csv", "--force"},
         2,
         {},
         nullptr,
         "Dovrane: unknown option or missing value: --force (see Dovrane --help)\n"},
        {"OptionWithoutExport",
         nullptr,
         {"--overwrite"},
         2,
         {},
         nullptr,
         "Dovrane: the options need --export or --all-data (see Dovrane --help)\n"},
    };
    // Each case gets a fresh machine, so a change by fnPrepare never reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        ClMachine m;
        m.Write(SETTINGS, REMEMBERED);
        if (c.fnPrepare)
            c.fnPrepare(m);
        StRUN run = m.RunArgs(c.vArgs);
        EXPECT_EQ(run.nStatus, c.nStatus) << run.strStderr;
        EXPECT_EQ(run.strStdout, c.fnStdout ? c.fnStdout(m) : "");
        // The NoLink case leaves its message out of the table, so only that some message appears
        // is checked.
        if (c.strStderr.empty() && c.nStatus == 4)
            EXPECT_NE(run.strStderr, ""); // the stand-in's own reason
        else
            EXPECT_EQ(run.strStderr, c.strStderr);
        EXPECT_EQ(m.List("C:\\out"), c.vFiles);
        // No refusal creates the folder C:\out\new as a side effect.
        EXPECT_FALSE(m.Exists("C:\\out\\new"));
        // Command-line runs leave the dialog's remembered path alone.
        EXPECT_EQ(m.Read(SETTINGS), REMEMBERED);
        // No case passes --show-log, so the viewer must never start.
        EXPECT_EQ(m.ViewerLog(), "");
    }
}

TEST(CommandLine, MissingFolderIsCreatedWithCreateFolders) {
    ClMachine m;
    // --create-folders creates both missing levels, D:\x and D:\x\y.
    StRUN run = m.RunArgs({"--create-folders", "--export", "D:\\x\\y\\a.csv"});
    EXPECT_EQ(run.nStatus, 0) << run.strStderr;
    EXPECT_EQ(run.strStderr, "");
    EXPECT_EQ(m.List("D:\\x\\y"), (std::vector<std::string>{"a.csv", "syurui.SSC"}));
}

TEST(CommandLine, ShowLogStartsTheViewerForALogWithMessages) {
    ClMachine m;
    m.AddFaultyAsset();
    StRUN run = m.RunArgs({"--export", "C:\\out\\a.csv", "--show-log"});
    EXPECT_EQ(run.nStatus, 1) << run.strStderr;
    // The viewer gets the log's Windows path as its argument and runs in the Accessories folder.
    // weakly_canonical resolves the host path so it compares equal to the real one.
    EXPECT_EQ(m.ViewerLog(), "arg C:\\out\\DovlogSysErr.txt\ncwd " +
                                 std::filesystem::weakly_canonical(
                                     m.Host("C:\\Program Files\\Windows NT\\Accessories"))
                                     .string() +
                                 "\n");
}

// Three company data: 0002 without messages, 0001 (the user's) with one, 0004 past-results
// data. One that fails does not stop the others; the status is the highest.
TEST(CommandLine, AllDataExportsEveryCompanyDataIntoItsOwnFolder) {
    const std::string LINE_0002 = U8(u8"data ID 0002 (別会社): ");
    const std::string LINE_0001 = U8(u8"data ID 0001 (株式会社サンプル): ");
    const std::string LINE_0004 = U8(u8"data ID 0004 (同番号会社): skipped, past-results data\n");
    struct {
        const char* szName;
        std::function<void(ClMachine&)> fnPrepare;
        int nStatus;
        // Compared with the end of stdout, after the per-file reports.
        std::string strSummary; // the lines after the reports
        std::vector<std::string> v0002, v0001;
    } const cases[] = {
        {"AllExported",
         nullptr,
         1,
         LINE_0002 + "status 0, exported\n" + LINE_0001 +
             "status 1, exported with messages, 1 ERROR, 0 WARNING\n" + LINE_0004 +
             "total: 3 company data, 2 exported (1 with messages), 0 refused, 0 not written, "
             "1 skipped; status 1\n",
         {"0002.csv", "syurui.SSC"},
         {"0001.csv", "DovlogSysErr.txt", "syurui.SSC"}},
        {"OneNotWritten",
         [](ClMachine& m) {
             // A folder named syurui.SSC makes 0002's type file unwritable, so 0002 gets status 3.
             // 0001 is still exported, and the run ends with the highest status, 3.
             std::filesystem::create_directories(m.Host("E:\\exp\\0002\\syurui.SSC"));
         },
         3,
         LINE_0002 + "status 3, files not written\n" + LINE_0001 +
             "status 1, exported with messages, 1 ERROR, 0 WARNING\n" + LINE_0004 +
             "total: 3 company data, 1 exported (1 with messages), 0 refused, 1 not written, "
             "1 skipped; status 3\n",
         {"0002.csv", "syurui.SSC"},
         {"0001.csv", "DovlogSysErr.txt", "syurui.SSC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        ClMachine m;
        m.AddFaultyAsset();
        MakePast(m);
        if (c.fnPrepare)
            c.fnPrepare(m);
        StRUN run = m.RunArgs({"--all-data", "E:\\exp", "--create-folders", "--overwrite"});
        EXPECT_EQ(run.nStatus, c.nStatus) << run.strStderr;
        ASSERT_GE(run.strStdout.size(), c.strSummary.size()) << run.strStdout;
        EXPECT_EQ(run.strStdout.substr(run.strStdout.size() - c.strSummary.size()), c.strSummary)
            << run.strStdout;
        // 0004 is skipped as past-results data, so it gets no folder.
        EXPECT_EQ(m.List("E:\\exp"), (std::vector<std::string>{"0001", "0002"}));
        EXPECT_EQ(m.List("E:\\exp\\0002"), c.v0002);
        EXPECT_EQ(m.List("E:\\exp\\0001"), c.v0001);
    }
}

// Here 0004 is ordinary data and is exported. Only 0002 is refused, because its file exists and
// --overwrite is missing; its old content stays.
TEST(CommandLine, AllDataRefusalOfOneCompanyDataLeavesTheOthers) {
    ClMachine m;
    m.Write("E:\\exp\\0002\\0002.csv", "old");
    // A folder given with a trailing separator is accepted.
    StRUN run = m.RunArgs({"--all-data", "E:\\exp\\", "--create-folders"});
    EXPECT_EQ(run.nStatus, 2) << run.strStderr;
    // Each stderr line is prefixed with the data ID and company name it concerns.
    EXPECT_EQ(run.strStderr, U8(u8"data ID 0002 (別会社): ") + MSG_OVERWRITE +
                                 U8(u8"\ndata ID 0002 (別会社): No (--overwrite answers Yes)\n"));
    EXPECT_EQ(m.Read("E:\\exp\\0002\\0002.csv"), "old");
    EXPECT_EQ(m.List("E:\\exp\\0001"), (std::vector<std::string>{"0001.csv", "syurui.SSC"}));
    EXPECT_EQ(m.List("E:\\exp\\0004"), (std::vector<std::string>{"0004.csv", "syurui.SSC"}));
    EXPECT_NE(run.strStdout.find("total: 3 company data, 2 exported (0 with messages), 1 refused, "
                                 "0 not written, 0 skipped; status 2\n"),
              std::string::npos)
        << run.strStdout;
}

// A data ID names one folder, once: a second company data with it, or one that is no
// folder name, is refused, and the others go on.
TEST(CommandLine, AllDataRefusesDataIDsThatCannotNameTheirFolder) {
    // With the three rows added there are six company data: 0001, 0002, past 0004, a second 0002,
    // "..\x" and "..". Only the first two are exported.
    ClMachine m;
    MakePast(m);
    m.Db().Company(
        {{"position", 4}, {"szDataID", "0002"}, {"lDataNo", 7}, {"szCompanyName", "二番"}});
    m.Db().Company(
        {{"position", 5}, {"szDataID", "..\\x"}, {"lDataNo", 8}, {"szCompanyName", "外"}});
    m.Db().Company({{"position", 6}, {"szDataID", ".."}, {"lDataNo", 9}, {"szCompanyName", "上"}});
    StRUN run = m.RunArgs({"--all-data", "E:\\exp", "--create-folders"});
    EXPECT_EQ(run.nStatus, 2) << run.strStderr;
    const std::string strSummary =
        U8(u8"data ID 0002 (二番): status 2, refused, the data ID of an earlier company data\n"
           u8"data ID ..\\x (外): status 2, refused, the data ID cannot name a folder\n"
           u8"data ID .. (上): status 2, refused, the data ID cannot name a folder\n"
           u8"total: 6 company data, 2 exported (0 with messages), 3 refused, 0 not written, 1 "
           u8"skipped; status 2\n");
    ASSERT_GE(run.strStdout.size(), strSummary.size());
    EXPECT_EQ(run.strStdout.substr(run.strStdout.size() - strSummary.size()), strSummary);
    EXPECT_EQ(m.List("E:\\"), (std::vector<std::string>{"Program Files", "WINDOWS", "exp"}));
    EXPECT_EQ(m.List("E:\\exp"), (std::vector<std::string>{"0001", "0002"}));
}

// The dialog's export and the command line's, of the same company data, byte for byte.
TEST(CommandLine, FilesAreThoseOfTheDialog) {
    ClMachine m;
    m.AddFaultyAsset();
    // Amounts such as cyAcqCost are given in ten-thousandths, hence the factor 10000.
    m.Db().Asset({{"szAssetCode", "000123"},
                  {"lTypeCode", 1},
                  {"szAssetName", "事務所用の机と椅子"},
                  {"szQuantity", "3"},
                  {"szMemo", "第２工場"},
                  {"sMethodKind", 1},
                  {"lAcqDate", 20230401},
                  {"cyAcqCost", 1234567LL * 10000}});
    // sMethodKind 4 with abBulkKey K1 ties this asset to the bulk item below.
    m.Db().Asset(
        {{"szAssetCode", "B00001"}, {"sMethodKind", 4}, {"abBulkKey", ClFixtureValue::Blob("K1")}});
    m.Db().BulkItem({{"abBulkKey", ClFixtureValue::Blob("K1")},
                     {"szItemName", "パソコン"},
                     {"cyItemAcqCost", 200000LL * 10000},
                     {"lItemQuantity", 200}});
    // The dialog's export: type the path, then click control 1005.
    ASSERT_EQ(m.Run({"type C:\\out\\a.csv", "click 1005"}).nStatus, 0);
    // Status 1 because the faulty asset writes a message to the log.
    StRUN one = m.RunArgs({"--export", "D:\\cli\\a.csv", "--data", "0001", "--create-folders"});
    EXPECT_EQ(one.nStatus, 1) << one.strStderr;
    StRUN all = m.RunArgs({"--all-data", "E:\\", "--create-folders"});
    EXPECT_EQ(all.nStatus, 1) << all.strStderr;
    for (const std::string strName : {"a.csv", "syurui.SSC", "DovlogSysErr.txt"}) {
        SCOPED_TRACE(strName);
        const std::string strBytes = m.Read("C:\\out\\" + strName);
        EXPECT_GT(strBytes.size(), 0u);
        // An empty difference means the two files are identical byte for byte.
        EXPECT_EQ(ByteDifference(m.Read("D:\\cli\\" + strName), strBytes), "");
        EXPECT_EQ(ByteDifference(m.Read("E:\\0001\\" + (strName == "a.csv" ? "0001.csv" : strName)),
                                 strBytes),
                  "");
    }
}

// An interrupted export leaves the previous files as they were and no temporary file.
TEST(CommandLine, SignalDuringALargeExportLeavesNoHalfWrittenFile) {
    for (int nSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(nSignal);
        ClMachine m;
        // 50000 ordinary assets with texts in every row, made by the database itself.
        m.Db().Sql(U8(u8"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                      u8"WHERE i < 49999) INSERT INTO assets (szDataID, position, szAssetCode, "
                      u8"lTypeCode, szAssetName, szMemo, cyAcqCost) SELECT '0001', i, "
                      u8"100000 + i, 1, '事務所用の机と椅子', '第２工場', 12345670000 FROM n"));
        // The previous files that the interrupted export must leave untouched.
        m.Write("C:\\out\\a.csv", "previous rows\r\n");
        m.Write("C:\\out\\syurui.SSC", "previous types\r\n");
        const pid_t pid = m.StartArgs({"--export", "C:\\out\\a.csv", "--overwrite"});
        // Waits until the new asset data file has grown past 1 MB beside the old one.
        bool bLarge = false;
        // Polls up to 6000 times at 5 ms, about 30 seconds, for a temporary file whose name starts
        // ".a.csv." and is over 1 MB.
        for (int i = 0; i < 6000 && !bLarge; ++i) {
            std::error_code ec;
            // The error code keeps a file that vanishes during the listing from throwing.
            for (const auto& entry : std::filesystem::directory_iterator(m.Host("C:\\out"), ec))
                bLarge |= entry.path().filename().string().starts_with(".a.csv.") &&
                          entry.file_size(ec) > 1024 * 1024;
            if (!bLarge)
                usleep(5000);
        }
        // The signal is sent and the child reaped before bLarge is asserted, so no child is left
        // running.
        kill(pid, nSignal);
        StRUN run = m.Wait(pid);
        ASSERT_TRUE(bLarge) << run.strStderr;
        // The status follows the shell's 128 plus signal rule; SIGTERM (15) gives 143, the value
        // the help text names.
        EXPECT_EQ(run.nStatus, 128 + nSignal);
        EXPECT_EQ(run.strStdout, "");
        // Only the previous two files remain; the temporary file is gone.
        EXPECT_EQ(m.List("C:\\out"), (std::vector<std::string>{"a.csv", "syurui.SSC"}));
        EXPECT_EQ(m.Read("C:\\out\\a.csv"), "previous rows\r\n");
        EXPECT_EQ(m.Read("C:\\out\\syurui.SSC"), "previous types\r\n");
    }
}

TEST(CommandLine, HelpNamesTheOptionsAndTheExitStatuses) {
    ClMachine m;
    StRUN run = m.RunArgs({"--help"});
    EXPECT_EQ(run.nStatus, 0);
    // "143" checks that the help lists the status of an export ended by SIGTERM.
    for (const char* szText :
         {"--export PATH", "--data ID", "--all-data FOLDER", "--create-folders", "--overwrite",
          "--show-log", "  4    start-up failed", "143"})
        EXPECT_NE(run.strStdout.find(szText), std::string::npos) << szText;
}

} // namespace

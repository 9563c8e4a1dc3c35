// The output file set: the names of the three files beside the chosen path, opening for
// replacement, closing, teardown, and the record of files that failed.
#include "export/ExportFileSet.h"
#include "platform/Process.h"
#include "tests/export/FileSetFixture.h"
#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using gk_test::DriveC;
using gk_test::FreshFolder;
using Kind = ClExportFileSet::_OutputKind;

namespace {

// The kind, the name the set reports in drive form, and the name the file has in the host folder.
struct StNameCase {
    Kind eKind;
    const char* szWinName;
    const char* szHostName;
};

TEST(FileSetNames, ThreeFilesBesideTheChosenPathAreCreatedEmpty) {
    // The asset data file keeps the chosen name, while the other two take fixed or edition names
    // in the chosen path's folder.
    const StNameCase aCases[] = {
        {ClExportFileSet::OUT_ASSET, "C:\\out\\assets.csv", "assets.csv"},
        {ClExportFileSet::OUT_ASSETTYPE, "C:\\out\\syurui.SSC", "syurui.SSC"},
        {ClExportFileSet::OUT_ERRLOG, "C:\\out\\DovlogSysErr.txt", "DovlogSysErr.txt"},
    };
    fs::path folder = FreshFolder("out");
    ClExportFileSet set(gk_test::EDITION);
    for (const StNameCase& c : aCases) {
        SCOPED_TRACE(c.szWinName);
        // Each file is opened and closed before the next, all from the same chosen path.
        EXPECT_TRUE(set.OpenOutput(c.eKind, "C:\\out\\assets.csv"));
        EXPECT_STREQ(set.GetOutputName(c.eKind), c.szWinName);
        EXPECT_TRUE(set.CloseOutput(c.eKind));
        EXPECT_FALSE(set.HasFailed(c.eKind));
        ASSERT_TRUE(fs::exists(folder / c.szHostName));
        // Nothing was written, so the close puts an empty file in place.
        EXPECT_EQ(fs::file_size(folder / c.szHostName), 0u);
    }
    // Three entries: the closes leave no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST(FileSetNames, ExistingFilesAreEmptiedEvenWhenNothingIsWritten) {
    fs::path folder = FreshFolder("out");
    WriteFileBytes(folder / "syurui.SSC", "old types\r\n");
    WriteFileBytes(folder / "DovlogSysErr.txt", "old log\r\n");
    ClExportFileSet set(gk_test::EDITION);
    // new.csv meets no old file; only the derived names meet old contents, which the closes
    // replace with empty files.
    ASSERT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSETTYPE, "C:\\out\\new.csv"));
    ASSERT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ERRLOG, "C:\\out\\new.csv"));
    set.CloseOutput(ClExportFileSet::OUT_ASSETTYPE);
    set.CloseOutput(ClExportFileSet::OUT_ERRLOG);
    EXPECT_EQ(ReadFileBytes(folder / "syurui.SSC"), "");
    EXPECT_EQ(ReadFileBytes(folder / "DovlogSysErr.txt"), "");
}

TEST(FileSetNames, PathWithoutBackslashPutsAllFilesInTheCurrentFolder) {
    fs::path folder = FreshFolder("cur");
    // With no backslash in the chosen path the folder part is empty, so the derived names are bare
    // and resolve against the current folder.
    ASSERT_TRUE(SetCurrentDirectory("C:\\cur"));
    ClExportFileSet set(gk_test::EDITION);
    for (Kind eKind : {ClExportFileSet::OUT_ASSET, ClExportFileSet::OUT_ASSETTYPE,
                       ClExportFileSet::OUT_ERRLOG}) {
        EXPECT_TRUE(set.OpenOutput(eKind, "data.csv"));
        set.CloseOutput(eKind);
    }
    EXPECT_STREQ(set.GetOutputName(ClExportFileSet::OUT_ASSETTYPE), "syurui.SSC");
    EXPECT_STREQ(set.GetOutputName(ClExportFileSet::OUT_ERRLOG), "DovlogSysErr.txt");
    EXPECT_TRUE(fs::exists(folder / "data.csv"));
    EXPECT_TRUE(fs::exists(folder / "syurui.SSC"));
    EXPECT_TRUE(fs::exists(folder / "DovlogSysErr.txt"));
}

// 0x5C as the trail byte of a double-byte character (表 is 0x95 0x5C) is no separator.
TEST(FileSetNames, TrailByteBackslashDoesNotSplitTheFolder) {
    FreshFolder("out");
    ClExportFileSet set(gk_test::EDITION);
    // The folder is found by scanning characters, not bytes, so the last separator is the one
    // before the two-byte name and the folder stays C:\out.
    EXPECT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSETTYPE, "C:\\out\\\x95\x5C.csv"));
    EXPECT_STREQ(set.GetOutputName(ClExportFileSet::OUT_ASSETTYPE), "C:\\out\\syurui.SSC");
}

TEST(FileSetOpen, MissingFolderFailsAndCreatesNothing) {
    FreshFolder("out");
    ClExportFileSet set(gk_test::EDITION);
    for (Kind eKind : {ClExportFileSet::OUT_ASSET, ClExportFileSet::OUT_ASSETTYPE,
                       ClExportFileSet::OUT_ERRLOG}) {
        // The folder is not there and is never created, so each open fails and marks its kind
        // failed.
        EXPECT_FALSE(set.OpenOutput(eKind, "C:\\out\\missing\\assets.csv"));
        EXPECT_TRUE(set.HasFailed(eKind));
        // Closing a file whose open failed still returns TRUE; the failure stays recorded in
        // HasFailed.
        EXPECT_TRUE(set.CloseOutput(eKind));
    }
    // The derived name is stored even though the open failed.
    EXPECT_STREQ(set.GetOutputName(ClExportFileSet::OUT_ERRLOG),
                 "C:\\out\\missing\\DovlogSysErr.txt");
    EXPECT_FALSE(fs::exists(DriveC() / "out" / "missing"));
}

TEST(FileSetOpen, CloseOfAFileNeverOpenedSucceedsAndIsNoFailure) {
    ClExportFileSet set(gk_test::EDITION);
    // Nothing was opened, so there is nothing to close, no failure and no name.
    EXPECT_TRUE(set.CloseOutput(ClExportFileSet::OUT_ASSETTYPE));
    EXPECT_FALSE(set.HasFailed(ClExportFileSet::OUT_ASSETTYPE));
    EXPECT_STREQ(set.GetOutputName(ClExportFileSet::OUT_ASSETTYPE), "");
}

// A folder part of 245 bytes leaves room for assets.csv and syurui.SSC but not for the
// error log's 16-byte name: that file alone fails, under the name as far as it fits.
TEST(FileSetOpen, DerivedNameBeyondMaxPathFailsAloneAndIsKeptCut) {
    std::string strWin = "C:";
    fs::path host = FreshFolder("long");
    strWin += "\\long";
    // Segments of 61 bytes take the length from 7 through 68 and 129 to 190; one more would pass
    // 244.
    while (strWin.size() + 61 <= 244) {
        std::string strPart(60, 'd');
        strWin += "\\" + strPart;
        host /= strPart;
    }
    // 53 'e's bring the length to 244, and the trailing backslash to 245.
    strWin += "\\" + std::string(244 - strWin.size() - 1, 'e');
    // The host path gets the same last segment, taken after the last backslash.
    host /= std::string(strWin.substr(strWin.rfind('\\') + 1));
    strWin += "\\";
    ASSERT_EQ(strWin.size(), 245u);
    // The folders exist on the host, so only the length of the derived name decides the outcome.
    fs::create_directories(host);

    std::string strPath = strWin + "assets.csv";
    ClExportFileSet set(gk_test::EDITION);
    // 245 + 10 bytes for assets.csv and for syurui.SSC fit; 245 + 16 for the log do not.
    EXPECT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSET, strPath.c_str()));
    EXPECT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSETTYPE, strPath.c_str()));
    EXPECT_FALSE(set.OpenOutput(ClExportFileSet::OUT_ERRLOG, strPath.c_str()));
    EXPECT_FALSE(set.HasFailed(ClExportFileSet::OUT_ASSET));
    EXPECT_FALSE(set.HasFailed(ClExportFileSet::OUT_ASSETTYPE));
    EXPECT_TRUE(set.HasFailed(ClExportFileSet::OUT_ERRLOG));
    // The stored name keeps its first MAX_PATH bytes: 245 + 15.
    EXPECT_EQ(std::string(set.GetOutputName(ClExportFileSet::OUT_ERRLOG)),
              strWin + "DovlogSysErr.tx");
    set.CloseOutput(ClExportFileSet::OUT_ASSETTYPE);
    EXPECT_TRUE(fs::exists(host / "syurui.SSC"));
    // Neither the cut name nor the full one is created.
    EXPECT_FALSE(fs::exists(host / "DovlogSysErr.tx"));
    EXPECT_FALSE(fs::exists(host / "DovlogSysErr.txt"));
}

TEST(FileSetOpen, ChosenPathBeyondMaxPathIsNotOpenedUnderACutName) {
    fs::path folder = FreshFolder("out");
    // 7 + (MAX_PATH - 7) + 4 gives a chosen path of MAX_PATH + 4 bytes.
    std::string strPath = "C:\\out\\" + std::string(MAX_PATH - 7, 'a') + ".csv";
    ClExportFileSet set(gk_test::EDITION);
    EXPECT_FALSE(set.OpenOutput(ClExportFileSet::OUT_ASSET, strPath.c_str()));
    EXPECT_TRUE(set.HasFailed(ClExportFileSet::OUT_ASSET));
    EXPECT_EQ(std::string(set.GetOutputName(ClExportFileSet::OUT_ASSET)),
              strPath.substr(0, MAX_PATH));
    // The cut name is stored, but no file is created under it.
    EXPECT_TRUE(fs::is_empty(folder));
}

// Files still open when the set goes are incomplete: the old ones stay as they were, and
// no temporary file is left beside them.
TEST(FileSetTeardown, DestroyingTheSetWithOpenFilesKeepsTheOldFiles) {
    fs::path folder = FreshFolder("out");
    WriteFileBytes(folder / "assets.csv", "old rows\r\n");
    auto pSet = std::make_unique<ClExportFileSet>(gk_test::EDITION);
    pSet->OpenOutput(ClExportFileSet::OUT_ERRLOG, "C:\\out\\assets.csv");
    pSet->OpenOutput(ClExportFileSet::OUT_ASSET, "C:\\out\\assets.csv");
    StDATAINFO info = gk_test::MakeInfo("", 0, 0, 2);
    // Header and message go to temporary files; the old asset file stays unchanged while the set
    // is open.
    pSet->WriteAssetHeader(&info);
    pSet->WriteErrorLine("\nmessage");
    EXPECT_EQ(ReadFileBytes(folder / "assets.csv"), "old rows\r\n");
    // Destroying the set without closing drops both open files: the old asset file stays, and the
    // log, which did not exist before, is not created.
    pSet.reset();
    EXPECT_EQ(ReadFileBytes(folder / "assets.csv"), "old rows\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

#ifndef _WIN32
// Symbolic links, processes that are gone, devices and FIFOs: Linux's.

// A file is put in place whole at its close; through a symbolic link the file it leads
// to is replaced and the link stays, with the old file's permissions.
TEST(FileSetReplace, SymbolicLinkKeepsLeadingToTheNewFile) {
    fs::path folder = FreshFolder("out");
    fs::path real = FreshFolder("real");
    WriteFileBytes(real / "kept.csv", "old\r\n");
    // Owner read and write only, so the check below shows these permissions carried over to the
    // new file.
    fs::permissions(real / "kept.csv", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real / "kept.csv", folder / "assets.csv");
    ClExportFileSet set(gk_test::EDITION);
    ASSERT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSET, "C:\\out\\assets.csv"));
    StDATAINFO info = gk_test::MakeInfo("Company", 20230401, 20240331, 0);
    set.WriteAssetHeader(&info);
    // Before the close the target still holds its old bytes.
    EXPECT_EQ(ReadFileBytes(real / "kept.csv"), "old\r\n");
    set.CloseOutput(ClExportFileSet::OUT_ASSET);
    EXPECT_FALSE(set.HasFailed(ClExportFileSet::OUT_ASSET));
    // The link itself is not replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(folder / "assets.csv"));
    EXPECT_TRUE(ReadFileBytes(real / "kept.csv").starts_with("バージョン="));
    EXPECT_EQ(fs::status(real / "kept.csv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // One entry in the target's folder: no temporary file is left there.
    EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 1);
}

// What a writer that was killed left beside the file goes with the next writer; another
// writer's temporary file, still running, stays.
TEST(FileSetReplace, TemporariesOfWritersThatAreGoneAreRemoved) {
    fs::path folder = FreshFolder("out");
    // The child exits at once and is reaped below, so its pid names no running process.
    const pid_t pidGone = fork();
    if (pidGone == 0)
        _exit(0);
    waitpid(pidGone, nullptr, 0);
    const std::string strGone = ".assets.csv." + std::to_string(pidGone) + ".a1B2c3.tmp";
    const std::string strLive = ".assets.csv." + std::to_string(getpid()) + ".a1B2c3.tmp";
    // A name without a pid in it is left alone.
    const std::string strOther = ".assets.csv.old.tmp";
    for (const std::string& strName : {strGone, strLive, strOther})
        WriteFileBytes(folder / strName, "partial");
    ClExportFileSet set(gk_test::EDITION);
    // Opening and closing the asset file sweeps the folder for temporaries of its own name.
    ASSERT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSET, "C:\\out\\assets.csv"));
    set.CloseOutput(ClExportFileSet::OUT_ASSET);
    EXPECT_FALSE(fs::exists(folder / strGone));
    // This process's own pid is still running, so that file stays.
    EXPECT_TRUE(fs::exists(folder / strLive));
    EXPECT_TRUE(fs::exists(folder / strOther));
    EXPECT_TRUE(fs::exists(folder / "assets.csv"));
}

// A device, a FIFO or a folder where a file goes fails that file at once: nothing blocks
// on it, nothing is written to it or put in its place.
TEST(FileSetFailure, TargetThatIsNoRegularFileFailsAtOnce) {
    fs::path folder = FreshFolder("odd");
    // A link to a character device, which writes could never fill.
    fs::create_symlink("/dev/full", folder / "assets.csv");
    // Writing to a FIFO with no reader could wait forever; the open must return a failure instead.
    ASSERT_EQ(mkfifo((folder / "syurui.SSC").c_str(), 0666), 0);
    fs::create_directory(folder / "DovlogSysErr.txt");
    ClExportFileSet set(gk_test::EDITION);
    for (Kind eKind : {ClExportFileSet::OUT_ERRLOG, ClExportFileSet::OUT_ASSET,
                       ClExportFileSet::OUT_ASSETTYPE}) {
        EXPECT_FALSE(set.OpenOutput(eKind, "C:\\odd\\assets.csv"));
        set.CloseOutput(eKind);
        // The failure stays recorded after the close.
        EXPECT_TRUE(set.HasFailed(eKind));
    }
    EXPECT_TRUE(fs::is_symlink(folder / "assets.csv"));
    EXPECT_TRUE(fs::is_fifo(folder / "syurui.SSC"));
    EXPECT_TRUE(fs::is_directory(folder / "DovlogSysErr.txt"));
    // Three entries: nothing was put beside or in place of the odd targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}
#endif

// A failed asset data file takes the asset type file and the error log with it, so that
// the old three stay together.
TEST(FileSetFailure, FailedAssetFileKeepsTheOldCompanionsInPlace) {
    fs::path folder = FreshFolder("out");
    WriteFileBytes(folder / "DovlogSysErr.txt", "old log\r\n");
    WriteFileBytes(folder / "syurui.SSC", "old types\r\n");
    ClExportFileSet set(gk_test::EDITION);
    // The log is opened before the asset file, so its fate can still follow that of the asset
    // file.
    ASSERT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ERRLOG, "C:\\out\\assets.csv"));
    ASSERT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ASSET, "C:\\out\\assets.csv"));
    set.WriteErrorLine("\nnew");
    // Discarding marks the asset file failed, and its close then puts nothing in place.
    set.DiscardOutput(ClExportFileSet::OUT_ASSET);
    set.CloseOutput(ClExportFileSet::OUT_ASSET);
    // The log's close sees the failed asset file and keeps the old log instead of the new line.
    set.CloseOutput(ClExportFileSet::OUT_ERRLOG);
    // Once the asset file has failed, the type file fails at its open, yet its name is still
    // derived, as checked below.
    EXPECT_FALSE(set.OpenOutput(ClExportFileSet::OUT_ASSETTYPE, "C:\\out\\assets.csv"));
    set.CloseOutput(ClExportFileSet::OUT_ASSETTYPE);
    for (Kind eKind :
         {ClExportFileSet::OUT_ASSET, ClExportFileSet::OUT_ASSETTYPE, ClExportFileSet::OUT_ERRLOG})
        EXPECT_TRUE(set.HasFailed(eKind)) << eKind;
    EXPECT_STREQ(set.GetOutputName(ClExportFileSet::OUT_ASSETTYPE), "C:\\out\\syurui.SSC");
    EXPECT_EQ(ReadFileBytes(folder / "DovlogSysErr.txt"), "old log\r\n");
    EXPECT_EQ(ReadFileBytes(folder / "syurui.SSC"), "old types\r\n");
    // Two entries: no asset file existed before, none was put in place, and no temporary file
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

} // namespace

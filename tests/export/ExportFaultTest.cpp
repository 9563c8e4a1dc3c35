// Exports that meet faults on real files: a damaged index in a copy of the database, a
// lock held by another process, SIGTERM in the middle of a large export and a full
// filesystem. None reports success, none blocks, and the previous files stay byte for
// byte with no temporary file left beside them.
#include "platform/Progress.h"
#include "services/DataMgr.h"
#include "tests/export/DriverSupport.h"
#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Seconds on the monotonic clock (<chrono> does not build for the CP932 sources).
double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

const char* const PREVIOUS[][2] = {{"assets.csv", "previous rows\r\n"},
                                   {"syurui.SSC", "previous types\r\n"},
                                   {"DovlogSysErr.txt", "previous log\r\n"}};

class ExportFault : public DriverTest {
protected:
    // A register of nAssets ordinary assets with texts in every row.
    static ClFixtureDb Register(int nAssets) {
        ClFixtureDb db;
        db.AssetType({{"lCode", 1}, {"szName", "建物"}, {"sMethod", 2}});
        for (int i = 0; i < nAssets; ++i)
            db.Asset({{"szAssetCode", std::to_string(100000 + i)},
                      {"lTypeCode", 1},
                      {"szAssetName", "事務所用の机と椅子"},
                      {"szMemo", "第２工場"},
                      {"cyAcqCost", 1234567LL * 10000}});
        return db;
    }
    // The previous export's three files in folder.
    static void WritePrevious(const fs::path& folder) {
        for (const auto& file : PREVIOUS)
            WriteFileBytes(folder / file[0], file[1]);
    }
    // The previous files are there as they were, and nothing else is.
    static void ExpectPrevious(const fs::path& folder) {
        for (const auto& file : PREVIOUS)
            EXPECT_EQ(FileDifference(folder / file[0], file[1]), "");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
    }
    // The three steps for C:\<szFolder>\assets.csv; TRUE when no file failed.
    static BOOL Export(const char* szFolder) {
        StDATAINFO info = *ClDataMgr::Inst()->GetSetObject(5, 1)->GetSelectedInfo();
        ClAssetExporter exporter(gk_test::EDITION);
        RunSteps(exporter, info, std::string("C:\\") + szFolder + "\\assets.csv");
        const ClExportFileSet& set = exporter.GetFileSet();
        return !set.HasFailed(ClExportFileSet::OUT_ASSET) &&
               !set.HasFailed(ClExportFileSet::OUT_ASSETTYPE) &&
               !set.HasFailed(ClExportFileSet::OUT_ERRLOG);
    }
};

// The page of the database file that holds the root of the table's index.
std::int64_t IndexRootPage(const std::string& strDb, const std::string& strTable, int& nPageSize) {
    sqlite3* pDb = nullptr;
    sqlite3_open(strDb.c_str(), &pDb);
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(pDb,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                       "sqlite_master WHERE type = 'index' AND tbl_name = ?1",
                       -1, &pStmt, nullptr);
    sqlite3_bind_text(pStmt, 1, strTable.c_str(), -1, SQLITE_TRANSIENT);
    std::int64_t llPage = 0;
    if (sqlite3_step(pStmt) == SQLITE_ROW) {
        llPage = sqlite3_column_int64(pStmt, 0);
        nPageSize = sqlite3_column_int(pStmt, 1);
    }
    sqlite3_finalize(pStmt);
    sqlite3_close(pDb);
    return llPage;
}

// Damages the index of a table in the database file: with bEmptyLeaf the first leaf page
// claims to hold no entries (the walk ends early without an error), otherwise the root
// page's type byte is garbage (the walk fails).
void DamageIndex(const std::string& strDb, bool bEmptyLeaf,
                 const std::string& strTable = "assets") {
    int nPageSize = 0;
    std::int64_t llPage = IndexRootPage(strDb, strTable, nPageSize);
    ASSERT_GT(llPage, 1);
    std::fstream file(strDb, std::ios::in | std::ios::out | std::ios::binary);
    auto at = [&](std::int64_t llPageNo, int nOffset) {
        return static_cast<std::streamoff>((llPageNo - 1) * nPageSize + nOffset);
    };
    char cType = 0;
    file.seekg(at(llPage, 0));
    file.read(&cType, 1);
    // Down the left-most children to the first leaf (0x0A); interior pages are 0x02.
    while (bEmptyLeaf && cType == 0x02) {
        // The interior page's header is 12 bytes; the first cell pointer follows it.
        unsigned char abHeader[14] = {};
        file.seekg(at(llPage, 0));
        file.read(reinterpret_cast<char*>(abHeader), sizeof abHeader);
        unsigned char abCell[4] = {};
        file.seekg(at(llPage, (abHeader[12] << 8) | abHeader[13]));
        file.read(reinterpret_cast<char*>(abCell), sizeof abCell);
        llPage = (std::int64_t{abCell[0]} << 24) | (abCell[1] << 16) | (abCell[2] << 8) | abCell[3];
        file.seekg(at(llPage, 0));
        file.read(&cType, 1);
    }
    if (bEmptyLeaf) {
        ASSERT_EQ(cType, 0x0A);
        const char abZero[2] = {};
        file.seekp(at(llPage, 3)); // the number of cells
        file.write(abZero, 2);
    } else {
        file.seekp(at(llPage, 0));
        file.put('\x55');
    }
}

// The last progress report of a run: a walk that stops early still ends the run, so that
// no progress display outlives the export.
struct StLASTPROGRESS : ClProgressSink {
    LONG lDone = -1;
    LONG lTotal = -1;
    void Progress(LONG lDoneNow, LONG lTotalNow) override {
        lDone = lDoneNow;
        lTotal = lTotalNow;
    }
};

// One damaged page of the index, in a database that passes the start-up checks, hides rows from the
// walk or breaks it: the count taken from the table itself shows the walk short, and the export
// fails.
TEST_F(ExportFault, DamagedIndexFailsTheExportAndKeepsThePreviousFiles) {
    const struct {
        const char* szName;
        int nAssets;
        bool bEmptyLeaf;
    } aCases[] = {{"TwoAssetsEmptyRoot", 2, true},
                  {"TwoAssetsGarbageRoot", 2, false},
                  {"ManyAssetsOneEmptyLeaf", 2000, true},
                  {"ManyAssetsGarbageRoot", 2000, false}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szName);
        DriverTest::TearDown();
        Register(c.nAssets).Install(DbPath());
        DamageIndex(DbPath(), c.bEmptyLeaf);
        ASSERT_EQ(ClAccConnect::Inst()->Initiate(), 0);
        ASSERT_EQ(ClAccConnect::Inst()->ExpSysLink(), 0);
        WritePrevious(m_folder);
        StLASTPROGRESS progress;
        SetProgressSink(&progress);
        EXPECT_FALSE(Export("out"));
        SetProgressSink(nullptr);
        ExpectPrevious(m_folder);
        EXPECT_GE(progress.lDone, progress.lTotal) << "the progress run did not end";
    }
}

// The asset types are counted in their table as well: a damaged index of theirs keeps the
// previous asset type file, while the asset data file is written.
TEST_F(ExportFault, DamagedAssetTypeIndexKeepsThePreviousAssetTypeFile) {
    ClFixtureDb db = Register(2);
    db.AssetType({{"lCode", 2}, {"szName", "構築物"}, {"sMethod", 2}});
    db.Install(DbPath());
    DamageIndex(DbPath(), true, "asset_types");
    ASSERT_EQ(ClAccConnect::Inst()->Initiate(), 0);
    ASSERT_EQ(ClAccConnect::Inst()->ExpSysLink(), 0);
    WritePrevious(m_folder);
    EXPECT_FALSE(Export("out"));
    EXPECT_EQ(Lines(AssetFile()).size(), 9u);
    EXPECT_EQ(TypeFile(), "previous types\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 3);
}

// Another process holds the database locked when the export starts: a short lock is
// waited for, a lasting one fails the export after a few seconds instead of exporting
// nothing as a success.
TEST_F(ExportFault, LockHeldByAnotherProcessIsWaitedForThenFails) {
    for (int nHoldMs : {500, 30000}) {
        SCOPED_TRACE(nHoldMs);
        DriverTest::TearDown();
        Connect(Register(3));
        WritePrevious(m_folder);
        int aiPipe[2];
        ASSERT_EQ(pipe(aiPipe), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            sqlite3* pDb = nullptr;
            sqlite3_open(DbPath().c_str(), &pDb);
            const int rc = sqlite3_exec(pDb, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            (void)!write(aiPipe[1], rc == SQLITE_OK ? "1" : "0", 1);
            usleep(static_cast<useconds_t>(nHoldMs) * 1000);
            sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr);
            _exit(0);
        }
        char cLocked = 0;
        ASSERT_EQ(read(aiPipe[0], &cLocked, 1), 1);
        ASSERT_EQ(cLocked, '1');
        const double dStart = Now();
        const BOOL bDone = Export("out");
        const double dElapsed = Now() - dStart;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(aiPipe[0]);
        close(aiPipe[1]);
        EXPECT_LT(dElapsed, 15.0);
        if (nHoldMs < 1000) {
            EXPECT_TRUE(bDone);
            EXPECT_EQ(Lines(AssetFile()).size(), 10u);
        } else {
            EXPECT_FALSE(bDone);
            EXPECT_GE(dElapsed, 2.0);
            ExpectPrevious(m_folder);
        }
    }
}

// SIGTERM while a large asset data file is being written: the previous files stay as
// they were, and the temporary file goes with the process.
TEST_F(ExportFault, TerminatedInTheMiddleOfALargeExportKeepsThePreviousFiles) {
    Connect(Register(15000));
    DriverTest::TearDown();
    WritePrevious(m_folder);
    const pid_t pid = fork();
    if (pid == 0) {
        ClAccConnect::Inst()->Initiate();
        ClAccConnect::Inst()->ExpSysLink();
        Export("out");
        _exit(0);
    }
    // Waits until the new asset data file has grown past 1 MB beside the old one.
    bool bLarge = false;
    for (int i = 0; i < 3000 && !bLarge; ++i) {
        for (const auto& entry : fs::directory_iterator(m_folder))
            bLarge |= entry.path().filename().string().starts_with(".assets.csv.") &&
                      entry.file_size() > 1024 * 1024;
        if (!bLarge)
            usleep(5000);
    }
    kill(pid, SIGTERM);
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(bLarge);
    ASSERT_TRUE(WIFSIGNALED(nStatus)) << "the export ended before the signal";
    EXPECT_EQ(WTERMSIG(nStatus), SIGTERM);
    ExpectPrevious(m_folder);
}

// A small filesystem that fills up during the export: the asset data file fails, and
// its temporary file is gone again, so that the previous files and the space stay.
TEST_F(ExportFault, FullFilesystemFailsTheExportAndKeepsThePreviousFiles) {
    Connect(Register(4000));
    const fs::path folder = gk_test::FreshFolder("full");
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    WritePrevious(folder);
    const BOOL bDone = Export("full");
    EXPECT_FALSE(bDone);
    ExpectPrevious(folder);
    EXPECT_EQ(umount(folder.c_str()), 0);
}

} // namespace

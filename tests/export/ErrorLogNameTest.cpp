// The error log's name follows the edition that the file set is given, for each of the
// three programs' editions.
#include "export/ExportFileSet.h"
#include "tests/export/FileSetFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each case pairs the name given to the instantiated test with the edition the file set is built
// from.
struct StEDITIONCASE {
    const char* szName;
    StEDITION edition;
};

// One edition per program; the third member of each is the log name the test expects to find
// beside assets.csv.
const StEDITIONCASE A_EDITIONS[] = {
    {"Dovrane", {ClSysEnvMgr::APP_DOVRANE, "Dovrane.env", "DovlogSysErr.txt"}},
    {"Miltrace", {ClSysEnvMgr::APP_MILTRACE, "Miltrace.env", "MillogSysErr.txt"}},
    {"Tesselm", {ClSysEnvMgr::APP_TESSELM, "Tesselm.env", "TeslogSysErr.txt"}},
};

class ErrorLogName : public ::testing::TestWithParam<StEDITIONCASE> {};

TEST_P(ErrorLogName, TheEditionNamesTheLog) {
    // The expected name is read from the edition itself, so a pass shows that the set takes the
    // log name from what it is given.
    const char* szExpected = GetParam().edition.szErrLogFile;
    fs::path folder = gk_test::FreshFolder("ed");
    ClExportFileSet set(GetParam().edition);
    EXPECT_TRUE(set.OpenOutput(ClExportFileSet::OUT_ERRLOG, "C:\\ed\\assets.csv"));
    EXPECT_EQ(std::string(set.GetOutputName(ClExportFileSet::OUT_ERRLOG)),
              std::string("C:\\ed\\") + szExpected);
    set.CloseOutput(ClExportFileSet::OUT_ERRLOG);
    EXPECT_TRUE(fs::exists(folder / szExpected));
    // Exactly one entry: opening and closing the error log alone creates that file and leaves no
    // temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The lambda suffixes each test with szName, e.g.
// Editions/ErrorLogName.TheEditionNamesTheLog/Miltrace.
INSTANTIATE_TEST_SUITE_P(Editions, ErrorLogName, ::testing::ValuesIn(A_EDITIONS),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace

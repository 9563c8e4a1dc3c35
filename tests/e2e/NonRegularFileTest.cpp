// Start-up with a FIFO, a link to /dev/zero or a folder where a file is read: the run never
// waits on it nor reads it without end, and goes on as with a missing or unreadable file.
#include "tests/e2e/Events.h"
#include "tests/e2e/Machine.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class SpecialFile : public ::testing::TestWithParam<ESpecial> {
protected:
    // Runs the program with the special file at strWinPath (empty: as the drive map).
    StRUN Run(const std::string& strWinPath, const std::vector<std::string>& vScript) {
        ClMachine m;
        m.SetSpecial(strWinPath, GetParam());
        StRUN run = m.Run(vScript);
        // The bound: a run that waited on the file would take the whole timeout.
        EXPECT_LT(run.dSeconds, 1.0) << run.strStderr;
        return run;
    }
    // The run starts as usual: the dialog with the default path, then Cancel.
    void ExpectStarted(const std::string& strWinPath) {
        const StRUN run = Run(strWinPath, {"click 1006"});
        EXPECT_EQ(run.nStatus, 0) << run.strStderr;
        EXPECT_EQ(run.Transcript(), Expect({Dialog(DEFAULT_PATH), Cancelled(), End(ID_CANCEL)}));
    }
};

// The settings file is unreadable: no remembered path is offered. (Saving into it is the
// dialog tests' part.)
TEST_P(SpecialFile, AsTheSettingsFile) {
    ExpectStarted("C:\\settings\\Dovrane.env");
}

// The environment file is unreadable: its key has the default, and the run starts.
TEST_P(SpecialFile, AsTheEnvironmentFile) {
    ExpectStarted("C:\\Apps\\Dovrane\\WendmoorDef.ini");
}

// The drive map does not load: its "file: reason" line and exit status 2.
TEST_P(SpecialFile, AsTheDriveMap) {
    const StRUN run = Run("", {});
    EXPECT_EQ(run.nStatus, 2);
    const std::string strReason = GetParam() == ESpecial::FOLDER
                                      ? "cannot open: Is a directory"
                                      : "cannot open: not a regular file";
    EXPECT_TRUE(run.strStderr.ends_with("special.map: " + strReason + "\n")) << run.strStderr;
    EXPECT_TRUE(run.vEvents.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFile, ::testing::ValuesIn(ALL_SPECIALS),
                         [](const auto& info) { return SpecialName(info.param); });

} // namespace

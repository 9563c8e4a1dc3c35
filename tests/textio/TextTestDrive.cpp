// Drive T: of the text record tests, its files, and column descriptors.
#include "tests/textio/TextTestDrive.h"

#include "tests/support/ByteFile.h"
#include "tests/support/TempDrives.h"

#include <cstring>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace gk_textio_test {

namespace {

// The map is in place before any test runs, whichever test runs alone.
class ClDriveEnvironment : public ::testing::Environment {
public:
    void SetUp() override { DriveT(); }
};
::testing::Environment* const G_DRIVE_ENV =
    ::testing::AddGlobalTestEnvironment(new ClDriveEnvironment);

} // namespace

const fs::path& DriveT() {
#ifdef _WIN32
    // On Windows T: is a drive of the machine (scripts/windows-wine.sh maps it for the
    // tests); the files of a run go straight into its root.
    static const fs::path s_t = "T:\\";
#else
    // The drive's host folder lives as long as the test process.
    static ClTempDrives s_drives("gk-textio-");
    static const fs::path s_t = [] {
        fs::path t = s_drives.Drive('T', "fixed");
        s_drives.HostDrive('D', "fixed", "/dev");
        s_drives.Install();
        return t;
    }();
#endif
    return s_t;
}

std::string FreshFile(const char* szName) {
    fs::remove(DriveT() / szName);
    return std::string("T:\\") + szName;
}

std::string ReadBytes(const char* szName) {
    return ReadFileBytes(DriveT() / szName);
}

void WriteBytes(const char* szName, const std::string& strBytes) {
    WriteFileBytes(DriveT() / szName, strBytes);
}

bool Exists(const char* szName) {
    return fs::exists(DriveT() / szName);
}

StTAFORMAT Col(const char* szName, LONG lLen, LONG lOfs, LONG lSize, LONG lType, LONG lDecimal,
               LONG lRequired) {
    StTAFORMAT fmt{};
    std::strncpy(fmt.szName, szName, sizeof fmt.szName - 1);
    fmt.lLen = lLen;
    fmt.lDecimal = lDecimal;
    fmt.lOfs = lOfs;
    fmt.lSize = lSize;
    fmt.lType = lType;
    fmt.lRequired = lRequired;
    return fmt;
}

} // namespace gk_textio_test

// The platform tests' host folder and the drive maps they make the process's.
#include "tests/platform/PlatformTestDrive.h"

#include "tests/support/ByteFile.h"
#include "tests/support/TempDrives.h"

#include <fstream>

namespace fs = std::filesystem;

namespace gk_platform_test {

const fs::path& Base() {
    static const ClTempFolder s_base("gk-platform-");
    return s_base.Path();
}

fs::path FreshDir(const std::string& strName) {
    return FreshFolder(Base() / strName);
}

void UseMap(const std::string& strText) {
    const fs::path file = Base() / "drives.map";
    WriteFileBytes(file, strText);
    UseMapFile(file); // loads it, and throws with the map's error when it does not load
}

bool IgnoresPermissions() {
    const fs::path file = Base() / "readonly-probe";
    std::ofstream(file) << "x";
    fs::permissions(file, fs::perms::owner_read);
    const bool bWritable = std::ofstream(file, std::ios::app).is_open();
    fs::remove(file);
    return bWritable;
}

} // namespace gk_platform_test

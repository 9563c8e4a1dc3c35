// Drive C: of the export tests on a temporary folder, and export contexts.
#include "tests/export/FileSetFixture.h"

#include "tests/support/TempDrives.h"

#include <cstring>

namespace fs = std::filesystem;

namespace gk_test {

const StEDITION EDITION = {ClSysEnvMgr::APP_DOVRANE, "Dovrane.env", "DovlogSysErr.txt"};

const fs::path& DriveC() {
    // The drive's host folder lives as long as the test process.
    static ClTempDrives s_drives("gk-export-");
    static const fs::path s_c = [] {
        fs::path c = s_drives.Drive('C', "fixed");
        s_drives.Install();
        return c;
    }();
    return s_c;
}

fs::path FreshFolder(const char* szName) {
    return ::FreshFolder(DriveC() / szName);
}

StDATAINFO MakeInfo(const char* szCompany, LONG lStart, LONG lEnd, BYTE bCorpKind) {
    StDATAINFO info{};
    std::strncpy(info.szCompanyName, szCompany, sizeof info.szCompanyName - 1);
    info.lPeriodStart = lStart;
    info.lPeriodEnd = lEnd;
    info.bCorpKind = bCorpKind;
    return info;
}

} // namespace gk_test

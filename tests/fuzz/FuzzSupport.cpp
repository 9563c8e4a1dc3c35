// The scratch drive and the input splitting of the fuzz targets.
#include "tests/fuzz/FuzzSupport.h"

#include "tests/support/TempDrives.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

// The fuzz targets' edition, with the settings and error log file names they use.
const StEDITION FUZZ_EDITION = {ClSysEnvMgr::APP_DOVRANE, "Dovrane.env", "DovlogSysErr.txt"};

// Both statics are built once per process on the first call: drive C as a fixed drive with a
// WINDOWS folder set as the system folder, and the drive map installed. Every later call returns
// the same path.
const fs::path& ScratchC() {
    static ClTempDrives s_drives("gk-fuzz-");
    static const fs::path s_c = [] {
        fs::path c = s_drives.Drive('C', "fixed");
        fs::create_directories(c / "WINDOWS");
        s_drives.System("windows", "C:\\WINDOWS");
        s_drives.Install();
        return c;
    }();
    return s_c;
}

// Deletes everything on the scratch drive except WINDOWS, so the next input starts empty. Errors
// go to ec, so a vanished entry does not throw.
void ClearScratchC() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ScratchC(), ec))
        if (entry.path().filename() != "WINDOWS")
            fs::remove_all(entry.path(), ec);
}

// Splits on NUL bytes until nMax parts exist, after which further NULs are dropped. For example,
// "a\0b\0c" with nMax 2 gives "a" and "bc".
std::vector<std::string> SplitInput(const std::uint8_t* pData, std::size_t nSize,
                                    std::size_t nMax) {
    std::vector<std::string> vParts(1);
    for (std::size_t i = 0; i < nSize; ++i) {
        if (pData[i] != 0)
            vParts.back() += static_cast<char>(pData[i]);
        else if (vParts.size() < nMax)
            vParts.emplace_back();
    }
    // Short inputs are padded with empty parts, so callers may index every part below nMax.
    vParts.resize(nMax);
    return vParts;
}

void FuzzCheck(bool bHolds, const char* szWhat) {
    if (!bHolds) {
        std::fprintf(stderr, "expectation failed: %s\n", szWhat);
        // Aborting makes the fuzzer record the input as a crash.
        std::abort();
    }
}

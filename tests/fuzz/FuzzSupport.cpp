// The scratch drive and the input splitting of the fuzz targets.
#include "tests/fuzz/FuzzSupport.h"

#include "platform/DriveMap.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

const StEDITION FUZZ_EDITION = {ClSysEnvMgr::APP_DOVRANE, "Dovrane.env", "DovlogSysErr.txt"};

namespace {

struct StScratch {
    fs::path base;
    StScratch() {
        std::random_device random;
        base = fs::temp_directory_path() / ("gk-fuzz-" + std::to_string(random()));
        fs::create_directories(base / "c" / "WINDOWS");
        std::ofstream(base / "drives.map") << "[drives]\nC = fixed " << (base / "c").string()
                                           << "\n[system]\nwindows = C:\\WINDOWS\n";
        setenv("GKLINK_DRIVES", (base / "drives.map").c_str(), 1);
        std::string strError;
        FuzzCheck(ClDriveMap::LoadProcessMap(strError), "the scratch drive map loads");
    }
    ~StScratch() {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
};

const StScratch& _Scratch() {
    static const StScratch s_scratch;
    return s_scratch;
}

} // namespace

const fs::path& ScratchC() {
    static const fs::path s_c = _Scratch().base / "c";
    return s_c;
}

void ClearScratchC() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ScratchC(), ec))
        if (entry.path().filename() != "WINDOWS")
            fs::remove_all(entry.path(), ec);
}

std::vector<std::string> SplitInput(const std::uint8_t* pData, std::size_t nSize,
                                    std::size_t nMax) {
    std::vector<std::string> vParts(1);
    for (std::size_t i = 0; i < nSize; ++i) {
        if (pData[i] != 0)
            vParts.back() += static_cast<char>(pData[i]);
        else if (vParts.size() < nMax)
            vParts.emplace_back();
    }
    vParts.resize(nMax);
    return vParts;
}

void WriteHostFile(const fs::path& path, const std::string& strBytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << strBytes;
}

void FuzzCheck(bool bHolds, const char* szWhat) {
    if (!bHolds) {
        std::fprintf(stderr, "expectation failed: %s\n", szWhat);
        std::abort();
    }
}

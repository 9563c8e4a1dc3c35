// Fuzz target: the drive map parser, then path lookups through the map it made.
#include "platform/DriveMap.h"
#include "tests/fuzz/FuzzSupport.h"

// Input: the map text, then NUL-separated Windows paths (CP932) to look up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::vector<std::string> vParts = SplitInput(pData, nSize, 4);
    ClDriveMap map;
    std::string strError;
    if (!map.Parse(vParts[0], "fuzz.map", strError)) {
        FuzzCheck(strError.rfind("fuzz.map:", 0) == 0, "errors name the map and the line");
        return 0;
    }
    for (std::size_t i = 1; i < vParts.size(); ++i) {
        const char* szPath = vParts[i].c_str();
        std::string strFull, strHost, strWin;
        if (map.FullPath(szPath, strFull))
            map.FullPath(strFull.c_str(), strFull);
        if (map.ToHost(szPath, strHost))
            map.ToWindows(strHost, strWin);
        map.ToWindows(vParts[i], strWin);
        map.DriveType(szPath);
        map.SetCurrentFolder(szPath);
        map.ToHost("x", strHost);
        map.DriveType(nullptr);
    }
    return 0;
}

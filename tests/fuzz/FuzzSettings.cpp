// Fuzz target: loading and saving the settings file of the remembered output paths.
#include "dialog/PathUtil.h"
#include "dialog/SettingsFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ByteFile.h"

// Input: the file's bytes, the key, the path. A save that succeeds must leave a file whose
// key gives the saved path back and that keeps every line of the other keys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::vector<std::string> vParts = SplitInput(pData, nSize, 3);
    const std::string &strOld = vParts[0], &strKey = vParts[1], &strPath = vParts[2];
    const auto file = ScratchC() / "Dovrane.env";
    WriteFileBytes(file, strOld);
    char szPath[PATH_BUF] = {};
    LoadSettingsPath("C:\\Dovrane.env", strKey, szPath);
    if (!SaveSettingsPath("C:\\Dovrane.env", strKey, strPath)) {
        FuzzCheck(ReadFileBytes(file) == strOld, "a failed save keeps the file");
        return 0;
    }
    const std::string strNew = ReadFileBytes(file);
    FuzzCheck(!strNew.empty() && strNew.back() == '\n', "the saved file ends with a line feed");
    char szBack[PATH_BUF] = {};
    FuzzCheck(LoadSettingsPath("C:\\Dovrane.env", strKey, szBack) && strPath == szBack,
              "the saved path reads back");
    std::size_t nNew = 0;
    for (std::size_t nLine = 0; nLine < strOld.size();) {
        const std::size_t nEnd = std::min(strOld.find('\n', nLine), strOld.size());
        const std::string strLine = strOld.substr(nLine, nEnd - nLine);
        if (strLine.compare(0, strKey.size(), strKey) != 0) {
            nNew = strNew.find(strLine, nNew);
            FuzzCheck(nNew != std::string::npos, "other lines keep their place");
            nNew += strLine.size();
        }
        nLine = nEnd + 1;
    }
    return 0;
}

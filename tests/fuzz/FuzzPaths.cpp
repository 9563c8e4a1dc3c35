// Fuzz target: the path helpers of the dialog, with CreateFolderChain on a scratch drive.
#include "dialog/PathUtil.h"
#include "platform/CodePage.h"
#include "platform/Path.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>

// Input: a Windows path (CP932) and a second one for RemoveCreatedFolders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    ScratchC(); // the scratch map is the process's before the first path is looked at
    const std::vector<std::string> vParts = SplitInput(pData, nSize, 2);
    const char* szPath = vParts[0].c_str();
    IsValidPathChars(szPath);
    IsValidDrive(szPath);
    SplitFolder(vParts[0]);
    SplitFileName(vParts[0]);
    for (std::size_t i = 0; i < vParts[0].size() && i < 8; ++i)
        IsTrailByte(vParts[0], i, Cp932PairLen);
    char szRoot[PATH_BUF] = {};
    if (vParts[0].size() < PATH_BUF)
        PathGetRoot(szPath, szRoot);
    char szBuf[PATH_BUF] = {};
    std::strncpy(szBuf, szPath, PATH_BUF - 1);
    AddBackslash(szBuf, PATH_BUF);
    std::strncpy(szBuf, szPath, PATH_BUF - 1);
    GetFolderPart(szBuf);
    IsFolder(szPath);
    if (CreateFolderChain(szPath))
        FuzzCheck(IsFolder(szPath), "a created chain is a folder");
    RemoveCreatedFolders(szPath, vParts[1].c_str());
    ClearScratchC();
    return 0;
}

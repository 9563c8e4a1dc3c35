// Fuzz target: the profile reader over any file, section, key and default.
#include "platform/Profile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ByteFile.h"

#include <cstring>

// Input: the file's bytes, the section, the key, the default; the buffer size from the
// key's length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::vector<std::string> vParts = SplitInput(pData, nSize, 4);
    WriteFileBytes(ScratchC() / "Fuzz.ini", vParts[0]);
    const DWORD nBuf = static_cast<DWORD>(vParts[2].size() % 40);
    char szResult[40];
    std::memset(szResult, 'X', sizeof szResult);
    const DWORD nLen = GetPrivateProfileString(vParts[1].c_str(), vParts[2].c_str(),
                                               vParts[3].c_str(), szResult, nBuf, "C:\\Fuzz.ini");
    FuzzCheck(nBuf == 0 || (nLen < nBuf && std::strlen(szResult) == nLen), "result within buffer");
    return 0;
}

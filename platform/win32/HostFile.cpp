// Files through the C runtime's descriptors and whole-file replacement on Windows.
#include "platform/win32/HostFile.h"

#include "platform/Path.h"
#include "platform/WinTypes.h"

#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace gkwin32 {

namespace {

// A new empty file in the target's folder under the system's short unique name
// (gkXXXX.tmp): a name built on the target's would not fit MAX_PATH beside a long one.
// Empty when it cannot be made.
std::string _NewTemp(const char* szTarget) {
    char szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szTemp[MAX_PATH];
    _splitpath(szTarget, szDrive, szDir, nullptr, nullptr);
    // A bare file name gives an empty drive and folder, so the current folder "." is used.
    const std::string strFolder = std::string(szDrive) + szDir;
    // With 0 as its unique number the call creates the empty file, so the name is taken before it
    // is returned.
    if (!GetTempFileNameA(strFolder.empty() ? "." : strFolder.c_str(), "gk", 0, szTemp))
        return {};
    return szTemp;
}

} // namespace

int OpenHostFile(const char* szPath, int nFlags, bool bDiskOnly) {
    // Binary mode keeps the runtime from translating line ends; _O_NOINHERIT keeps the descriptor
    // from child processes.
    const int iFd = _open(szPath, nFlags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (iFd < 0 || !bDiskOnly)
        return iFd;
    // A console, pipe or other non-disk handle is closed and reported as -1.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(iFd))) != FILE_TYPE_DISK) {
        _close(iFd);
        return -1;
    }
    return iFd;
}

// Reads in 4096-byte chunks and fails once more than nMax bytes have come: with nMax 5000 a
// 6000-byte file fails after its second chunk, one of exactly 5000 passes. strText changes only on
// success.
bool ReadRegular(const char* szPath, std::size_t nMax, std::string& strText) {
    const int iFd = OpenHostFile(szPath, _O_RDONLY, true);
    if (iFd < 0)
        return false;
    std::string strRead;
    char acBuf[4096];
    bool bOk = true;
    for (;;) {
        const int n = _read(iFd, acBuf, sizeof acBuf);
        if (n <= 0) {
            bOk = n == 0;
            break;
        }
        strRead.append(acBuf, static_cast<std::size_t>(n));
        if (strRead.size() > nMax) {
            bOk = false;
            break;
        }
    }
    _close(iFd);
    if (bOk)
        strText = std::move(strRead);
    return bOk;
}

bool WriteAll(int iFd, const char* p, std::size_t n) {
    while (n > 0) {
        // Chunks stop at INT_MAX so _write's int return cannot overflow; a short write continues
        // from where it stopped.
        const unsigned nChunk = n > INT_MAX ? INT_MAX : static_cast<unsigned>(n);
        const int nDone = _write(iFd, p, nChunk);
        if (nDone <= 0)
            return false;
        p += nDone;
        n -= static_cast<std::size_t>(nDone);
    }
    return true;
}

int ReplaceOpen(const char* szPath, std::string& strTarget, std::string& strTemp) {
    const DWORD dwAttr = GetFileAttributesA(szPath);
    // A missing file passes, so a replacement can create its target; a folder, read-only file or
    // device is refused.
    if (dwAttr != INVALID_FILE_ATTRIBUTES &&
        (dwAttr & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)))
        return -1;
    strTarget = szPath;
    strTemp = _NewTemp(szPath);
    if (strTemp.empty())
        return -1;
    const int iFd = OpenHostFile(strTemp.c_str(), _O_WRONLY | _O_TRUNC, false);
    if (iFd < 0)
        DeleteFileA(strTemp.c_str());
    return iFd;
}

bool ReplaceCommit(int iFd, const std::string& strTemp, const std::string& strTarget) {
    // The data is flushed to disk before the move, and the move writes through, so the target is
    // replaced only by a complete file; on any failure the temporary is deleted.
    const bool bWritten = _commit(iFd) == 0;
    const bool bClosed = _close(iFd) == 0;
    if (bWritten && bClosed &&
        MoveFileExA(strTemp.c_str(), strTarget.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(strTemp.c_str());
    return false;
}

void ReplaceDiscard(int iFd, const std::string& strTemp) {
    _close(iFd);
    DeleteFileA(strTemp.c_str());
}

} // namespace gkwin32

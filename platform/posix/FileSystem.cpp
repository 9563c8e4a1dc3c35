#include "platform/FileSystem.h"

#include "platform/DriveMap.h"
#include "platform/posix/HostFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The host path of a Windows path; a path that does not map behaves as a missing file.
bool _Host(const char* szPath, std::string& strHost) {
    if (ClDriveMap::Inst().ToHost(szPath, strHost))
        return true;
    errno = ENOENT;
    return false;
}

} // namespace

int _access(const char* szPath, int nMode) {
    int nHostMode = 0;
    switch (nMode) {
    case 0:
        nHostMode = F_OK;
        break;
    case 2:
        nHostMode = W_OK;
        break;
    case 4:
        nHostMode = R_OK;
        break;
    case 6:
        nHostMode = R_OK | W_OK;
        break;
    default:
        errno = EINVAL;
        return -1;
    }
    std::string strHost;
    if (!_Host(szPath, strHost))
        return -1;
    return access(strHost.c_str(), nHostMode) == 0 ? 0 : -1;
}

BOOL GetFileStatus(const char* szPath, StFILESTATUS& rStatus) {
    std::string strHost;
    struct stat st;
    if (!_Host(szPath, strHost) || stat(strHost.c_str(), &st) != 0)
        return FALSE;
    const bool bDir = S_ISDIR(st.st_mode);
    rStatus.m_size = bDir ? 0 : static_cast<std::int64_t>(st.st_size);
    rStatus.m_attribute = bDir ? FILE_ATTR_DIRECTORY : 0;
    return TRUE;
}

BOOL DeleteFile(const char* szPath) {
    std::string strHost;
    struct stat st;
    if (!_Host(szPath, strHost) || lstat(strHost.c_str(), &st) != 0)
        return FALSE;
    if (S_ISDIR(st.st_mode))
        return FALSE; // Windows deletes files only
    return unlink(strHost.c_str()) == 0;
}

BOOL CreateDirectory(const char* szPath) {
    std::string strHost;
    return _Host(szPath, strHost) && mkdir(strHost.c_str(), 0777) == 0;
}

BOOL RemoveDirectory(const char* szPath) {
    std::string strHost;
    return _Host(szPath, strHost) && rmdir(strHost.c_str()) == 0;
}

BOOL MoveFileReplace(const char* szFrom, const char* szTo) {
    std::string strFrom, strTo;
    struct stat st;
    if (!_Host(szFrom, strFrom) || !_Host(szTo, strTo))
        return FALSE;
    // MoveFileEx never replaces a folder.
    if (stat(strTo.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return FALSE;
    return std::rename(strFrom.c_str(), strTo.c_str()) == 0;
}

BOOL ReadWholeFile(const char* szPath, std::size_t nMax, std::string& strText) {
    std::string strHost, strReason;
    return _Host(szPath, strHost) && gkposix::ReadRegular(strHost, nMax, strText, strReason);
}

namespace {

// A new file beside strHost that no other writer has: "name.<pid>-<random>.tmp", created
// exclusively. -1 when none could be made.
int _CreateTemp(const std::string& strHost, std::string& strTemp) {
    std::random_device random;
    for (int nTry = 0; nTry < 16; ++nTry) {
        strTemp =
            strHost + "." + std::to_string(getpid()) + "-" + std::to_string(random()) + ".tmp";
        const int iFd = gkposix::OpenHostFile(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL, true);
        if (iFd >= 0 || errno != EEXIST)
            return iFd;
    }
    return -1;
}

bool _WriteAll(int iFd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(iFd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

BOOL ReplaceWholeFile(const char* szPath, std::string_view text) {
    std::string strHost, strTemp;
    if (!_Host(szPath, strHost))
        return FALSE;
    // Through a symbolic link the file it leads to is replaced, and the link stays.
    if (char* pReal = realpath(strHost.c_str(), nullptr)) {
        strHost = pReal;
        std::free(pReal);
    }
    // Only a regular file is replaced, never a folder, a FIFO or a device.
    struct stat st;
    const bool bExists = stat(strHost.c_str(), &st) == 0;
    if (bExists && !S_ISREG(st.st_mode))
        return FALSE;
    const int iFd = _CreateTemp(strHost, strTemp);
    if (iFd < 0)
        return FALSE;
    // The new file keeps the permissions of the one it replaces.
    bool bOk = (!bExists || fchmod(iFd, st.st_mode & 07777) == 0) && _WriteAll(iFd, text) &&
               fsync(iFd) == 0;
    bOk = close(iFd) == 0 && bOk;
    if (bOk && std::rename(strTemp.c_str(), strHost.c_str()) == 0)
        return TRUE;
    unlink(strTemp.c_str());
    return FALSE;
}

UINT GetDriveType(const char* szRoot) {
    return ClDriveMap::Inst().DriveType(szRoot);
}

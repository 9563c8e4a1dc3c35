// Files and folders on Linux: the Windows calls' results from the host's, through the drive map.
#include "platform/FileSystem.h"

#include "platform/DriveMap.h"
#include "platform/posix/HostFile.h"
#include "platform/posix/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The host path of a Windows path; a path that does not map behaves as a missing file.
bool _Host(const char* szPath, std::string& strHost) {
    // A path the map cannot translate sets errno to ENOENT, so callers see it as a missing file.
    if (ClDriveMap::Inst().ToHost(szPath, strHost))
        return true;
    errno = ENOENT;
    return false;
}

} // namespace

int _access(const char* szPath, int nMode) {
    int nHostMode = 0;
    // Windows access modes 0, 2, 4 and 6 map to existence, write, read, and read plus write. Any
    // other value fails with EINVAL before the path is even looked up.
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
    // stat follows symbolic links, so a link reports its target.
    if (!_Host(szPath, strHost) || stat(strHost.c_str(), &st) != 0)
        return FALSE;
    const bool bDir = S_ISDIR(st.st_mode);
    // A folder reports size 0 and only the directory attribute; everything else reports attribute
    // 0.
    rStatus.m_size = bDir ? 0 : static_cast<std::int64_t>(st.st_size);
    rStatus.m_attribute = bDir ? FILE_ATTR_DIRECTORY : 0;
    return TRUE;
}

BOOL DeleteFile(const char* szPath) {
    std::string strHost;
    struct stat st;
    // lstat is used, so a symbolic link to a folder is unlinked itself, while a real folder is
    // refused.
    if (!_Host(szPath, strHost) || lstat(strHost.c_str(), &st) != 0)
        return FALSE;
    if (S_ISDIR(st.st_mode))
        return FALSE; // Windows deletes files only
    return unlink(strHost.c_str()) == 0;
}

BOOL CreateDirectory(const char* szPath) {
    std::string strHost;
    // Mode 0777 is reduced by the process umask.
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
    // The reason from ReadRegular is discarded, leaving only errno from the failed call.
    return _Host(szPath, strHost) && gkposix::ReadRegular(strHost, nMax, strText, strReason);
}

BOOL ReplaceWholeFile(const char* szPath, std::string_view text) {
    std::string strHost, strTarget, strTemp;
    if (!_Host(szPath, strHost))
        return FALSE;
    // The text goes to a temporary file that replaces the target only on commit. A failed write
    // discards it and leaves the target unchanged.
    const int iFd = ReplaceOpen(strHost, strTarget, strTemp);
    if (iFd < 0)
        return FALSE;
    if (!gkposix::WriteAll(iFd, text.data(), text.size())) {
        ReplaceDiscard(iFd, strTemp);
        return FALSE;
    }
    return ReplaceCommit(iFd, strTemp, strTarget);
}

UINT GetDriveType(const char* szRoot) {
    return ClDriveMap::Inst().DriveType(szRoot);
}

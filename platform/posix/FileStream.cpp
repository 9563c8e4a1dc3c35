// The posix side of the file buffer: host files through the drive map, replacements
// through ReplaceFile.
#include "platform/FileStream.h"

#include "platform/DriveMap.h"
#include "platform/OpenMode.h"
#include "platform/posix/HostFile.h"
#include "platform/posix/ReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <ios>
#include <string>
#include <unistd.h>

namespace {

// The open(2) flags of a stream open mode; -1 for a combination the library refuses.
int HostFlags(int nMode) {
    return gkplatform::OpenFlags(nMode,
                                 {O_RDONLY, O_WRONLY, O_RDWR, O_APPEND, O_TRUNC, O_CREAT, O_EXCL});
}

} // namespace

ClFileBuf* ClFileBuf::Open(const char* szWinPath, int nMode) {
    std::string strHost;
    const int nFlags = HostFlags(nMode);
    if (IsOpen() || !szWinPath || nFlags < 0 || !ClDriveMap::Inst().ToHost(szWinPath, strHost)) {
        return nullptr;
    }
    // Nothing is waited for; what is only read must be a regular file, not a FIFO or a
    // device without end. A replacement writes a fresh temporary file instead.
    const int iFd =
        (nMode & ClFileStream::OM_REPLACE)
            ? ReplaceOpen(strHost, m_strTarget, m_strTemp)
            : gkposix::OpenHostFile(strHost.c_str(), nFlags, !(nMode & ClFileStream::OM_OUT));
    return _Opened(iFd, nMode);
}

bool ClFileBuf::_HostClose(bool bCommit) {
    if (!(m_nMode & ClFileStream::OM_REPLACE)) {
        return ::close(m_iFd) == 0;
    }
    if (bCommit) {
        return ReplaceCommit(m_iFd, m_strTemp, m_strTarget);
    }
    ReplaceDiscard(m_iFd, m_strTemp);
    return false;
}

bool ClFileBuf::_WriteAll(const char* p, std::size_t n) {
    if (!gkposix::WriteAll(m_iFd, p, n)) {
        return false;
    }
    if (m_nMode & ClFileStream::OM_REPLACE) {
        ReplaceWriteBehind(m_iFd, n);
    }
    return true;
}

bool ClFileBuf::_SeekBack(std::int64_t nBytes) {
    return ::lseek(m_iFd, static_cast<off_t>(-nBytes), SEEK_CUR) >= 0;
}

std::size_t ClFileBuf::_Fill(char* p, std::size_t nRoom) {
    for (;;) {
        const ssize_t nRead = ::read(m_iFd, p, nRoom);
        if (nRead >= 0) {
            return static_cast<std::size_t>(nRead);
        }
        if (errno != EINTR) {
            throw std::ios_base::failure("file read error");
        }
    }
}

// The Windows side of the file buffer: the C runtime's descriptors in binary mode (the
// buffer does the text mode itself), replacements through HostFile.
#include "platform/FileStream.h"

#include "platform/OpenMode.h"
#include "platform/win32/HostFile.h"

#include <fcntl.h>
#include <io.h>
#include <ios>

using namespace gkwin32;

namespace {

// The _open flags of a stream open mode; -1 for a combination the library refuses.
int HostFlags(int nMode) {
    return gkplatform::OpenFlags(
        nMode, {_O_RDONLY, _O_WRONLY, _O_RDWR, _O_APPEND, _O_TRUNC, _O_CREAT, _O_EXCL});
}

} // namespace

ClFileBuf* ClFileBuf::Open(const char* szWinPath, int nMode) {
    const int nFlags = HostFlags(nMode);
    if (IsOpen() || !szWinPath || nFlags < 0)
        return nullptr;
    // What is only read must be a disk file, not a device or a pipe without end.
    const int iFd = (nMode & ClFileStream::OM_REPLACE)
                        ? ReplaceOpen(szWinPath, m_strTarget, m_strTemp)
                        : OpenHostFile(szWinPath, nFlags, !(nMode & ClFileStream::OM_OUT));
    return _Opened(iFd, nMode);
}

bool ClFileBuf::_HostClose(bool bCommit) {
    if (!(m_nMode & ClFileStream::OM_REPLACE))
        return _close(m_iFd) == 0;
    if (bCommit)
        return ReplaceCommit(m_iFd, m_strTemp, m_strTarget);
    ReplaceDiscard(m_iFd, m_strTemp);
    return false;
}

bool ClFileBuf::_WriteAll(const char* p, std::size_t n) {
    return WriteAll(m_iFd, p, n);
}

bool ClFileBuf::_SeekBack(std::int64_t nBytes) {
    return _lseeki64(m_iFd, -nBytes, SEEK_CUR) >= 0;
}

std::size_t ClFileBuf::_Fill(char* p, std::size_t nRoom) {
    const int nRead = _read(m_iFd, p, static_cast<unsigned>(nRoom));
    if (nRead < 0)
        throw std::ios_base::failure("file read error");
    return static_cast<std::size_t>(nRead);
}

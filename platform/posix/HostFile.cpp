// Regular host files only, opened without blocking and read up to a bound.
#include "platform/posix/HostFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gkposix {

int OpenHostFile(const char* szHost, int nFlags, bool bRegularOnly) {
    // O_NONBLOCK stops open from hanging on a FIFO without a writer. O_CLOEXEC keeps the
    // descriptor from child programs, and 0666 matters only with O_CREAT.
    const int iFd = ::open(szHost, nFlags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (iFd < 0)
        return -1;
    struct stat st {};
    int nErr = 0;
    if (::fstat(iFd, &st) != 0)
        nErr = errno;
    else if (S_ISDIR(st.st_mode))
        nErr = EISDIR;
    else if (bRegularOnly && !S_ISREG(st.st_mode))
        nErr = ENXIO;
    else if (::fcntl(iFd, F_SETFL, ::fcntl(iFd, F_GETFL) & ~O_NONBLOCK) != 0)
        nErr = errno;
    if (nErr != 0) {
        ::close(iFd);
        errno = nErr;
        return -1;
    }
    return iFd;
}

namespace {

// One byte more than the bound tells a file that is too large.
bool _ReadUpTo(int iFd, std::size_t nMax, std::string& strText) {
    strText.clear();
    char acBuf[65536];
    for (;;) {
        const ssize_t n = ::read(iFd, acBuf, sizeof acBuf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // The size is checked after each append. With nMax 10, a 12-byte file fails with EFBIG,
        // while a file of exactly 10 bytes succeeds.
        strText.append(acBuf, static_cast<std::size_t>(n));
        if (strText.size() > nMax) {
            errno = EFBIG;
            return false;
        }
    }
}

} // namespace

bool ReadRegular(const std::string& strHost, std::size_t nMax, std::string& strText,
                 std::string& strReason) {
    const int iFd = OpenHostFile(strHost.c_str(), O_RDONLY, true);
    if (iFd < 0) {
        strReason = std::string("cannot open: ") +
                    (errno == ENXIO ? "not a regular file" : std::strerror(errno));
        return false;
    }
    const bool bRead = _ReadUpTo(iFd, nMax, strText);
    // errno is saved before close, which could overwrite it.
    const int nErr = errno;
    ::close(iFd);
    if (bRead)
        return true;
    // Partial text is cleared so that a failed read leaves nothing behind.
    strText.clear();
    strReason = nErr == EFBIG ? "larger than " + std::to_string(nMax) + " bytes"
                              : std::string("cannot read: ") + std::strerror(nErr);
    return false;
}

bool WriteAll(int iFd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t nDone = ::write(iFd, p, n);
        if (nDone < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, so the loop cannot spin forever.
        if (nDone <= 0)
            return false;
        p += nDone;
        n -= static_cast<std::size_t>(nDone);
    }
    return true;
}

} // namespace gkposix

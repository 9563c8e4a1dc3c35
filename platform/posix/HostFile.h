// Host files opened the safe way: regular files only, never blocking, read up to a bound.
// Internal to platform/posix.
#pragma once

#include <cstddef>
#include <string>

namespace gkposix {

// open(2) with nFlags that never blocks (a FIFO without a writer, a device) and never
// keeps a folder (EISDIR); with bRegularOnly anything else that is no regular file is
// refused too (ENXIO). The descriptor is in blocking mode again; -1 with errno on failure.
int OpenHostFile(const char* szHost, int nFlags, bool bRegularOnly);

// The whole of a regular file, at most nMax bytes. FALSE with the reason ("cannot open:
// No such file or directory", "larger than 1048576 bytes") when it cannot be had.
bool ReadRegular(const std::string& strHost, std::size_t nMax, std::string& strText,
                 std::string& strReason);

// Writes all n bytes at p, going on after an interrupted or short write; false on error.
bool WriteAll(int iFd, const char* p, std::size_t n);

} // namespace gkposix

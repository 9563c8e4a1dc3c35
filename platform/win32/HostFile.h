// Files through the C runtime's descriptors, opened the safe way: disk files only where
// a file is read, replacements beside their target. Internal to platform/win32.
#pragma once

#include <cstddef>
#include <string>

namespace gkwin32 {

// _open with nFlags (_O_*; binary always) and, with bDiskOnly, anything but a disk file
// (a device such as CON or NUL, a pipe) refused. -1 on failure.
int OpenHostFile(const char* szPath, int nFlags, bool bDiskOnly);

// The whole of a disk file, at most nMax bytes; false when it cannot be had.
bool ReadRegular(const char* szPath, std::size_t nMax, std::string& strText);

// Writes all n bytes at p; false on error.
bool WriteAll(int iFd, const char* p, std::size_t n);

// Whole-file replacement: a new temporary file beside szPath, made by the system under a
// short name unique to this writer, that ReplaceCommit flushes to the disk and moves over
// the target in one step. -1 when the target exists and is no writable file or creation fails.
int ReplaceOpen(const char* szPath, std::string& strTarget, std::string& strTemp);
// On any failure the temporary file is removed and the target left as it was.
bool ReplaceCommit(int iFd, const std::string& strTemp, const std::string& strTarget);
void ReplaceDiscard(int iFd, const std::string& strTemp);

} // namespace gkwin32

// Files and folders on Windows paths, with the results of the Windows calls.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// _access modes (2 alone is write, 4 alone read); 0 when granted, else -1.
inline constexpr int ACCESS_EXISTS = 0;
inline constexpr int ACCESS_READWRITE = 6;
#ifdef _WIN32
#include <io.h> // _access
#else
int _access(const char* szPath, int nMode);
#endif

// CFile::GetStatus: the record is left as given when nothing is there.
inline constexpr BYTE FILE_ATTR_DIRECTORY = 0x10;
struct StFILESTATUS {
    std::int64_t m_size;
    BYTE m_attribute;
};
BOOL GetFileStatus(const char* szPath, StFILESTATUS& rStatus);

#ifndef _WIN32
BOOL DeleteFile(const char* szPath);
BOOL RemoveDirectory(const char* szPath);
#endif
// Without security attributes.
BOOL CreateDirectory(const char* szPath);
// Renames a file, replacing an existing target in one step.
BOOL MoveFileReplace(const char* szFrom, const char* szTo);

// The whole of a regular file of at most nMax bytes. FALSE for a missing file, a folder, a
// FIFO or a device (never waited on), a larger file, or a read error.
BOOL ReadWholeFile(const char* szPath, std::size_t nMax, std::string& strText);
// Replaces the file whole: the text goes into a temporary file of this writer alone beside
// it (created exclusively), is flushed to disk and renamed over the file, so that a reader
// sees the old text or the new one and never a mixture. A symbolic link is followed and
// stays; anything but a regular file is not replaced. FALSE leaves the file as it was and
// removes the temporary file.
BOOL ReplaceWholeFile(const char* szPath, std::string_view text);

#ifndef _WIN32
// DRIVE_* (platform/DriveMap.h) of a root "X:\" or "\\server\share\".
UINT GetDriveType(const char* szRoot);
#endif

// Files and folders on Windows: the system's calls, with whole-file reads and
// replacements through HostFile.
#include "platform/FileSystem.h"

#include "platform/win32/HostFile.h"

// The size joins the high and low halves (high 1, low 0 is 4294967296); a folder reports size 0
// and only the directory attribute, and no other attribute is carried.
BOOL GetFileStatus(const char* szPath, StFILESTATUS& rStatus) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(szPath, GetFileExInfoStandard, &data))
        return FALSE;
    const bool bDir = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    rStatus.m_size = bDir ? 0
                          : static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) |
                                                      data.nFileSizeLow);
    rStatus.m_attribute = bDir ? FILE_ATTR_DIRECTORY : 0;
    return TRUE;
}

BOOL CreateDirectory(const char* szPath) {
    return CreateDirectoryA(szPath, nullptr);
}

BOOL MoveFileReplace(const char* szFrom, const char* szTo) {
    return MoveFileExA(szFrom, szTo, MOVEFILE_REPLACE_EXISTING);
}

BOOL ReadWholeFile(const char* szPath, std::size_t nMax, std::string& strText) {
    return gkwin32::ReadRegular(szPath, nMax, strText);
}

// Writes a temporary file in the target's folder and moves it over the target only when every byte
// is written; on a write failure the temporary is deleted and the target is not touched.
// ReplaceCommit closes the descriptor itself.
BOOL ReplaceWholeFile(const char* szPath, std::string_view text) {
    std::string strTarget, strTemp;
    const int iFd = gkwin32::ReplaceOpen(szPath, strTarget, strTemp);
    if (iFd < 0)
        return FALSE;
    if (!gkwin32::WriteAll(iFd, text.data(), text.size())) {
        gkwin32::ReplaceDiscard(iFd, strTemp);
        return FALSE;
    }
    return gkwin32::ReplaceCommit(iFd, strTemp, strTarget);
}

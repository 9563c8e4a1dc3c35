// Path splitting of the C runtime and path roots, aware of double-byte characters.
#pragma once

#include "platform/WinTypes.h"

#ifdef _WIN32
// The runtime declares _splitpath and its _MAX_* sizes; ours walks double-byte characters
// as the system's code expects, so its name stands for ours.
#include <stdlib.h>
#define _splitpath GkSplitPath
#else
inline constexpr int _MAX_DRIVE = 3;
inline constexpr int _MAX_DIR = 256;
inline constexpr int _MAX_FNAME = 256;
inline constexpr int _MAX_EXT = 256;
#endif

// _splitpath: any output may be null; each is cut to its _MAX_* size.
void _splitpath(const char* szPath, char* szDrive, char* szDir, char* szFname, char* szExt);

// The root of a path: "X:\" or "\\server\share\" into a MAX_PATH + 1 buffer; FALSE when
// the path has none.
BOOL PathGetRoot(const char* szPath, char* szRoot);

// The path helpers and the checks that refuse a typed path.
#include "dialog/PathUtil.h"
#include "tests/dialog/DialogTestSupport.h"
#include "tests/support/ByteFile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace gk_dialog_test;

namespace {

// ポ is 0x83 0x7C (trail '|'), 表 is 0x95 0x5C (trail '\').
struct StCHARCASE {
    // A path in CP932 bytes, as the function under test receives it.
    const char* szPath;
    // What the function under test must return for szPath.
    BOOL bValid;
};

// IsValidPathChars refuses wildcards, a ':' after the drive, doubled separators, commas,
// semicolons, quotes, angle brackets, '|' and '/'. It walks CP932 lead and trail bytes as pairs,
// so a trail byte equal to '|' or '\' counts as neither. A leading "\\" of a share is allowed only
// at the start.
TEST(PathChars, RefusesWhatWindowsCannotTake) {
    const StCHARCASE aCases[] = {
        {"C:\\out\\data.csv", TRUE},
        {"data.csv", TRUE},
        {"C:\\ポ\\表\\x.csv", TRUE}, // trail bytes are no '|' and no separator
        {"C:\\表\\\\x.csv", FALSE},  // the real separator after 表 doubled
        {"C:\\out\\*.csv", FALSE},
        {"C:\\out\\d?.csv", FALSE},
        {"C:\\out\\a:b.csv", FALSE},
        {"C:\\out\\\\data.csv", FALSE},
        {"C:\\out\\a,b.csv", FALSE},
        {"C:\\out\\a;b.csv", FALSE},
        {"C:\\out\\a\"b.csv", FALSE},
        {"C:\\out\\a<b.csv", FALSE},
        {"C:\\out\\a>b.csv", FALSE},
        {"C:\\out\\a|b.csv", FALSE},
        {"C:\\out/data.csv", FALSE},
        {"\\\\server\\share\\data.csv", TRUE},
        {"\\\\server\\share\\\\data.csv", FALSE},
        {"\\\\server\\share\\a*b.csv", FALSE},
        {"\\\\server\\share\\a:b.csv", FALSE},
    };
    for (const StCHARCASE& c : aCases)
        EXPECT_EQ(IsValidPathChars(c.szPath), c.bValid) << ToUtf8(c.szPath);
}

TEST(PathDrive, AcceptsOnlyUsableDrivesAndShares) {
    // Called only for what it sets up; its result is unused.
    Base();
    // A path without a drive takes the current drive D:, and an empty path is refused.
    const StCHARCASE aCases[] = {
        {"C:\\data.csv", TRUE},
        {"c:\\data.csv", TRUE},
        {"data.csv", TRUE},      // D: judged by the first letter
        {"N:\\data.csv", TRUE},  // a type the system does not know is accepted
        {"Q:\\data.csv", FALSE}, // no volume
        {"R:\\data.csv", FALSE}, // CD-ROM, even when writable
        {"M:\\data.csv", FALSE}, // RAM disk
        {"U:\\data.csv", FALSE}, // unknown
        {"E:\\data.csv", FALSE}, // removable, root not accessible
        {"表.csv", FALSE},       // a lead byte is no drive letter
        {"1:\\data.csv", FALSE},
        {"C:\\out\\\\data.csv", FALSE},
        {"\\\\server\\share\\data.csv", TRUE},
        {"\\\\server\\gone\\data.csv", FALSE},
        {"\\\\server\\share", FALSE}, // no separator after the share
        {"\\\\server", FALSE},
        {"", FALSE},
    };
    for (const StCHARCASE& c : aCases)
        EXPECT_EQ(IsValidDrive(c.szPath), c.bValid) << ToUtf8(c.szPath);
}

// SplitFolder keeps the folder with its trailing separator and SplitFileName the rest, split at
// the last separator that is not a trail byte. "C:\表" therefore splits after "C:\", and
// "D:out.csv" has no separator at all.
TEST(PathSplit, FolderAndFileNameAtTheLastRealSeparator) {
    struct StCASE {
        const char* szPath;
        const char* szFolder;
        const char* szName;
    } aCases[] = {
        {"C:\\out\\a.csv", "C:\\out\\", "a.csv"},
        {"a.csv", "", "a.csv"},
        {"D:out.csv", "", "D:out.csv"},
        {"C:\\out\\", "C:\\out\\", ""},
        {"C:\\表", "C:\\", "表"},
        {"C:\\表\\x", "C:\\表\\", "x"},
        {"", "", ""},
    };
    for (const StCASE& c : aCases) {
        EXPECT_EQ(SplitFolder(c.szPath), c.szFolder) << ToUtf8(c.szPath);
        EXPECT_EQ(SplitFileName(c.szPath), c.szName) << ToUtf8(c.szPath);
    }
}

// AddBackslash needs room for the separator and the terminator. "C:\abc" is 6 bytes and becomes 7
// plus terminator in an 8-byte buffer, but "C:\abcd" (7 bytes) would need 9. "C:\ab表" is also 7
// bytes, because 表 takes two. A path that already ends in a real separator is returned unchanged
// with TRUE.
TEST(PathBackslash, AppendsWithinTheBufferOnly) {
    struct StCASE {
        const char* szPath;
        std::size_t nSize;
        BOOL bResult;
        const char* szAfter;
    } aCases[] = {
        {"C:\\out", 261, TRUE, "C:\\out\\"},
        {"C:\\out\\", 261, TRUE, "C:\\out\\"},
        {"C:\\表", 261, TRUE, "C:\\表\\"}, // the trail 0x5C is no separator
        {"", 261, FALSE, ""},
        {"C:\\abc", 8, TRUE, "C:\\abc\\"},
        {"C:\\abcd", 8, FALSE, "C:\\abcd"},
        {"C:\\ab表", 8, FALSE, "C:\\ab表"}, // no byte written past the buffer
        {"C:\\abc\\", 8, TRUE, "C:\\abc\\"},
    };
    for (const StCASE& c : aCases) {
        // The buffer has exactly nSize bytes, all zero; copying at most nSize - 1 keeps its last
        // byte as the terminator.
        std::vector<char> vecBuf(c.nSize, '\0');
        std::strncpy(vecBuf.data(), c.szPath, c.nSize - 1);
        EXPECT_EQ(AddBackslash(vecBuf.data(), vecBuf.size()), c.bResult) << ToUtf8(c.szPath);
        EXPECT_STREQ(vecBuf.data(), c.szAfter);
    }
    // A null buffer is refused.
    EXPECT_FALSE(AddBackslash(nullptr, 261));

    // 259 bytes plus the separator make 260, which still fits with its terminator in PATH_BUF.
    std::string strLong(259, 'a');
    std::vector<char> vecBuf(strLong.begin(), strLong.end());
    vecBuf.resize(PATH_BUF, '\0');
    EXPECT_TRUE(AddBackslash(vecBuf.data(), PATH_BUF));
    EXPECT_EQ(std::strlen(vecBuf.data()), 260u);
    // 260 bytes plus separator plus terminator need 262, one more than fits.
    EXPECT_FALSE(AddBackslash((strLong + "a").data(), PATH_BUF)); // 260 bytes: no room
}

// GetFolderPart cuts the path in place to the drive or share and folder, ending in a separator.
// "C:out.csv" becomes "C:\" and "C:\表" becomes "C:\", since the trail byte is no separator. A path
// with no drive is left as it was, with FALSE.
TEST(PathFolderPart, DriveAndFolderWithSeparator) {
    struct StCASE {
        const char* szPath;
        BOOL bResult;
        const char* szAfter;
    } aCases[] = {
        {"C:\\out\\a.csv", TRUE, "C:\\out\\"},
        {"C:\\out", TRUE, "C:\\"},
        {"C:out.csv", TRUE, "C:\\"},
        {"C:\\", TRUE, "C:\\"},
        {"C:\\表\\a", TRUE, "C:\\表\\"},
        {"C:\\表", TRUE, "C:\\"},
        {"\\\\server\\share\\x.csv", TRUE, "\\\\server\\share\\"},
        {"a.csv", FALSE, "a.csv"},
        {"", FALSE, ""},
    };
    for (const StCASE& c : aCases) {
        char szBuf[PATH_BUF] = {};
        // Every case is shorter than PATH_BUF, so the copy fits.
        std::strcpy(szBuf, c.szPath);
        EXPECT_EQ(GetFolderPart(szBuf), c.bResult) << ToUtf8(c.szPath);
        EXPECT_STREQ(szBuf, c.szAfter);
    }
}

// IsFolder looks only at the folder part. "C:\have\nofile.csv" passes because C:\have exists,
// while "C:\have\file.csv\" fails because that part names a file. Q: has no volume.
TEST(PathIsFolder, TestsTheFolderPart) {
    ResetDriveC();
    fs::create_directories(HostC("have\\表"));
    WriteFileBytes(HostC("have\\file.csv"), "x");
    EXPECT_TRUE(IsFolder("C:\\have\\"));
    EXPECT_TRUE(IsFolder("C:\\have\\nofile.csv")); // its folder exists
    EXPECT_TRUE(IsFolder("C:\\have\\表\\"));
    EXPECT_TRUE(IsFolder("C:\\"));
    EXPECT_FALSE(IsFolder("C:\\missing\\"));
    EXPECT_FALSE(IsFolder("C:\\have\\file.csv\\"));
    EXPECT_FALSE(IsFolder("Q:\\"));
    EXPECT_FALSE(IsFolder(""));
}

} // namespace

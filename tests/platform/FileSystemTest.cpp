/*
 * Tests the Windows-style file services through a drive map. SetUp builds fresh host folders and
 * makes a map the process's map: T: is a fixed drive, R: a CD-ROM and \\srv\pub a share. It also
 * seeds T: with the five-byte file.txt, a two-byte file under a multibyte host name and an empty
 * folder. Each test calls the services with Windows paths and then checks the outcome on the host
 * through std::filesystem, so a wrong result shows both in the return value and in the folder. Q:
 * is never mapped, so paths on it exercise a failed drive lookup.
 */
#include "platform/FileSystem.h"
#include "platform/DriveMap.h"

#include "tests/platform/PlatformTestDrive.h"
#include "tests/support/NonRegularFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace gk_platform_test;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    // FreshDir hands back empty folders, so files made by an earlier test, such as ro.txt, new.txt
    // or special, never carry over into the next one.
    void SetUp() override {
        m_t = FreshDir("t");
        m_share = FreshDir("share");
        UseMap("[drives]\nT = fixed " + m_t.string() + "\nR = cdrom " + FreshDir("r").string() +
               "\n[shares]\n\\\\srv\\pub = " + m_share.string() + "\n");
        // Exactly five bytes, the size that the status and whole-file tests expect.
        std::ofstream(m_t / "file.txt") << "12345";
        std::ofstream(m_t / "\xE8\xA1\xA8.txt") << "ab";
        fs::create_directory(m_t / "dir");
    }
    fs::path m_t, m_share;
};

TEST_F(FileSystemTest, AccessModes) {
    std::ofstream(m_t / "ro.txt") << "r";
    // Read-only for owner and group, so a write check on it fails wherever permissions are
    // enforced.
    fs::permissions(m_t / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    const bool bRoot = IgnoresPermissions();
    struct {
        const char* szPath;
        int nMode;
        int nResult;
        bool bNeedsPermissions; // only meaningful when permissions are enforced
    } const aCase[] = {
        {"T:\\file.txt", 0, 0, false},
        {"T:\\file.txt", 2, 0, false},
        {"T:\\file.txt", 4, 0, false},
        {"T:\\file.txt", 6, 0, false},
        {"t:\\FILE.txt", 0, -1, false}, // host names keep their case
        {"T:\\ro.txt", 4, 0, false},
        {"T:\\ro.txt", 2, -1, true},
        {"T:\\ro.txt", 6, -1, true},
        {"T:\\dir", 0, 0, false},
        {"T:\\dir\\", 6, 0, false},
        {"T:\\file.txt\\", 0, -1, false}, // a file is no folder
        {"T:\\", 6, 0, false},
        {"\\\\srv\\pub", 6, 0, false},
        {"\\\\srv\\nopub", 0, -1, false},
        {"T:\\missing.txt", 0, -1, false},
        {"Q:\\", 0, -1, false},
        {"T:\\\x95\x5C.txt", 4, 0, false},
        {"T:\\bad\x95", 0, -1, false},
        {"T:\\file.txt", 1, -1, false}, // not an _access mode
        {"T:\\file.txt", 7, -1, false},
    };
    // Cases that expect a refused write are skipped for a process that ignores permissions,
    // because there the expected -1 does not hold.
    for (const auto& t : aCase) {
        if (t.bNeedsPermissions && bRoot)
            continue;
        EXPECT_EQ(_access(t.szPath, t.nMode), t.nResult) << t.szPath << " mode " << t.nMode;
    }
    EXPECT_EQ(_access(nullptr, 0), -1);
}

TEST_F(FileSystemTest, FileStatusTellsFilesFromFolders) {
    // Seeded with odd values, so the checks show that a successful call overwrites the size.
    StFILESTATUS st{-7, 0xEE};
    ASSERT_TRUE(GetFileStatus("T:\\file.txt", st));
    EXPECT_EQ(st.m_size, 5);
    EXPECT_EQ(st.m_attribute & FILE_ATTR_DIRECTORY, 0);
    ASSERT_TRUE(GetFileStatus("T:\\dir", st));
    EXPECT_EQ(st.m_attribute & FILE_ATTR_DIRECTORY, FILE_ATTR_DIRECTORY);
    ASSERT_TRUE(GetFileStatus("T:\\\x95\x5C.txt", st));
    EXPECT_EQ(st.m_size, 2);

    // A failed lookup must leave the structure as it was, which the sentinels -7 and 0xEE make
    // visible.
    StFILESTATUS untouched{-7, 0xEE};
    EXPECT_FALSE(GetFileStatus("T:\\missing", untouched));
    EXPECT_FALSE(GetFileStatus("Q:\\x", untouched));
    EXPECT_EQ(untouched.m_size, -7);
    EXPECT_EQ(untouched.m_attribute, 0xEE);
}

TEST_F(FileSystemTest, FoldersAreMadeAndRemovedOneLevelAtATime) {
    // Only one level is made per call, so a path whose parent is missing fails instead of creating
    // both levels.
    EXPECT_FALSE(CreateDirectory("T:\\a\\b")); // its parent is missing
    EXPECT_TRUE(CreateDirectory("T:\\a"));
    EXPECT_FALSE(CreateDirectory("T:\\a")); // already there
    // A trailing backslash is accepted, and the Windows-side name arrives on the host as the
    // multibyte name checked next.
    EXPECT_TRUE(CreateDirectory("T:\\a\\\x95\x5C\\"));
    EXPECT_TRUE(fs::is_directory(m_t / "a" / "\xE8\xA1\xA8"));
    // Removal also goes one level at a time: the parent is refused while its child exists, and
    // succeeds once the child is gone.
    EXPECT_FALSE(RemoveDirectory("T:\\a")); // not empty
    EXPECT_TRUE(RemoveDirectory("T:\\a\\\x95\x5C"));
    EXPECT_TRUE(RemoveDirectory("T:\\a"));
    EXPECT_FALSE(fs::exists(m_t / "a"));
    EXPECT_FALSE(RemoveDirectory("T:\\file.txt"));
    EXPECT_FALSE(CreateDirectory("Q:\\x"));
}

// A second delete of the same name fails, and a folder is left standing.
TEST_F(FileSystemTest, DeleteTakesFilesOnly) {
    EXPECT_FALSE(DeleteFile("T:\\dir"));
    EXPECT_TRUE(fs::is_directory(m_t / "dir"));
    EXPECT_TRUE(DeleteFile("T:\\file.txt"));
    EXPECT_FALSE(fs::exists(m_t / "file.txt"));
    EXPECT_FALSE(DeleteFile("T:\\file.txt"));
    EXPECT_FALSE(DeleteFile(nullptr));
}

TEST_F(FileSystemTest, MoveReplacesAFileButNeverAFolder) {
    std::ofstream(m_t / "new.txt") << "new";
    // new.txt takes file.txt's place and content, and its own name disappears.
    ASSERT_TRUE(MoveFileReplace("T:\\new.txt", "T:\\file.txt"));
    EXPECT_FALSE(fs::exists(m_t / "new.txt"));
    std::ifstream in(m_t / "file.txt");
    std::string strText;
    in >> strText;
    EXPECT_EQ(strText, "new");

    // With a folder as target the move is refused and the source stays where it was.
    EXPECT_FALSE(MoveFileReplace("T:\\file.txt", "T:\\dir"));
    EXPECT_TRUE(fs::exists(m_t / "file.txt"));
    EXPECT_FALSE(MoveFileReplace("T:\\missing", "T:\\other"));
    EXPECT_FALSE(MoveFileReplace("T:\\file.txt", "Q:\\other"));
    // A move may cross from a drive to a share, and the file lands in the share's host folder.
    EXPECT_TRUE(MoveFileReplace("T:\\file.txt", "\\\\srv\\pub\\moved.txt"));
    EXPECT_TRUE(fs::exists(m_share / "moved.txt"));
}

TEST_F(FileSystemTest, WholeFilesAreReadUpToTheirBoundAndOnlyWhenRegular) {
    // Starts non-empty, so the success case shows that the old content is replaced and not
    // appended to.
    std::string strText = "left over";
    EXPECT_TRUE(ReadWholeFile("T:\\file.txt", 5, strText));
    EXPECT_EQ(strText, "12345");
    // The bound is the largest size accepted: file.txt has five bytes, so a bound of 5 reads it
    // and a bound of 4 refuses it.
    EXPECT_FALSE(ReadWholeFile("T:\\file.txt", 4, strText)); // one byte too many
    EXPECT_FALSE(ReadWholeFile("T:\\missing.txt", 100, strText));
    EXPECT_FALSE(ReadWholeFile("Q:\\file.txt", 100, strText));
    // Each special kind takes the same name in turn, and each must be refused.
    for (const ESpecial eKind : ALL_SPECIALS) {
        MakeSpecial(m_t / "special", eKind);
        EXPECT_FALSE(ReadWholeFile("T:\\special", 100, strText)) << SpecialName(eKind);
    }
}

// The whole text or nothing, with the permissions of the file it replaces, through a link
// to the file it leads to, never over a FIFO, a device or a folder, and no temporary file
// left either way.
TEST_F(FileSystemTest, ReplaceWholeFileReplacesOnlyRegularFiles) {
    // Owner read and write only, so the check below shows that the new file took the old file's
    // permissions.
    fs::permissions(m_t / "file.txt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(ReplaceWholeFile("T:\\file.txt", "new text"));
    EXPECT_EQ(fs::status(m_t / "file.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Replacing through link.txt must write file.txt and keep link.txt a link, not swap the link
    // for a plain file.
    fs::create_symlink(m_t / "file.txt", m_t / "link.txt");
    ASSERT_TRUE(ReplaceWholeFile("T:\\link.txt", "through the link"));
    EXPECT_TRUE(fs::is_symlink(m_t / "link.txt"));
    std::string strText;
    ASSERT_TRUE(ReadWholeFile("T:\\file.txt", 100, strText));
    EXPECT_EQ(strText, "through the link");
    // An empty text under a new name still creates a regular, empty file.
    ASSERT_TRUE(ReplaceWholeFile("T:\\fresh.txt", ""));
    EXPECT_TRUE(fs::is_regular_file(m_t / "fresh.txt"));

    for (const ESpecial eKind : ALL_SPECIALS) {
        MakeSpecial(m_t / "special", eKind);
        EXPECT_FALSE(ReplaceWholeFile("T:\\special", "x")) << SpecialName(eKind);
        // symlink_status looks at the entry itself without following it, so the special entry is
        // shown to be still in place.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(m_t / "special")));
    }
    EXPECT_FALSE(ReplaceWholeFile("T:\\missing\\x.txt", "x"));
    EXPECT_FALSE(ReplaceWholeFile("Q:\\x.txt", "x"));
    // The sorted listing must hold exactly the seeded names plus those made here, which shows that
    // no temporary file from a replacement, kept or refused, stayed behind.
    std::vector<std::string> vNames;
    for (const auto& entry : fs::directory_iterator(m_t))
        vNames.push_back(entry.path().filename().string());
    std::sort(vNames.begin(), vNames.end());
    EXPECT_EQ(vNames, (std::vector<std::string>{"dir", "file.txt", "fresh.txt", "link.txt",
                                                "special", "\xE8\xA1\xA8.txt"}));
}

// Drive kinds come from the map's entries: fixed, cdrom and a share each give their own type, and
// an unmapped drive gives DRIVE_NO_ROOT_DIR.
TEST_F(FileSystemTest, DriveTypesComeFromTheProcessMap) {
    EXPECT_EQ(GetDriveType("T:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("R:\\"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("\\\\srv\\pub\\"), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveType("Q:\\"), DRIVE_NO_ROOT_DIR);
}

} // namespace

/*
 * Tests GetPrivateProfileString against Def.ini, whose sections hold the hard cases of parsing:
 * blanks, quotes, empty values, names without '=', duplicate keys and sections, overlong values
 * and multibyte names. The map puts T: on a fresh folder and names T:\WINDOWS as the Windows
 * folder, where Win.ini lets a bare file name be found. Each case checks both the text in the
 * buffer and the returned length, which leaves out the terminator.
 */
#include "platform/Profile.h"

#include "tests/platform/PlatformTestDrive.h"
#include "tests/support/NonRegularFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace gk_platform_test;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path t = FreshDir("t");
        fs::create_directory(t / "WINDOWS");
        UseMap("[drives]\nT = fixed " + t.string() + "\n[system]\nwindows = T:\\WINDOWS\n");
        // Written in binary so the CR LF ends reach the file unchanged; the last sections end in
        // bare LF, so both kinds of line end are read.
        std::ofstream(t / "Def.ini", std::ios::binary)
            << "; settings\r\n"
               "[Other]\r\n"
               "GK13=9\r\n"
               "[ProgramLevel]\r\n"
               "Empty=\r\n"
               "Blank= 1\r\n"
               "Suffix=1x\r\n"
               "  Spaced  =  a b  \r\n"
               "Quoted=\"  q  \"\r\n"
               "Single='s'\r\n"
               "HalfQuote=\"h\r\n"
               "Long=12345678901234567890\r\n"
               "Double=\x95\x5C\x8E\xA6\r\n"
               "NoEquals\r\n"
               "dup=first\r\n"
               "Dup=second\r\n"
               "[programlevel]\n"
               "Later=found in a second section of the same name\n"
               "[\x83\x5D]\n"
               "Key=bracket\n";
        std::ofstream(t / "WINDOWS" / "Win.ini") << "[S]\nK=in the Windows folder\n";
    }
};

TEST_F(ProfileTest, ValuesAsWindowsReadsThem) {
    // Keys and sections match in either case; the first duplicate key wins, and a later section of
    // the same name is searched too. Blanks around a value go, and one pair of matching quotes is
    // stripped while the blanks inside it stay.
    struct {
        const char *szSection, *szKey, *szDefault;
        DWORD nSize;
        const char* szResult;
    } const aCase[] = {
        {"ProgramLevel", "GK13", "1", 16, "1"}, // the key lies in another section only
        {"ProgramLevel", "Empty", "1", 16, ""},
        {"ProgramLevel", "Blank", "1", 16, "1"},
        {"ProgramLevel", "Suffix", "0", 16, "1x"},
        {"PROGRAMLEVEL", "SPACED", "", 16, "a b"},
        {"ProgramLevel", "Quoted", "", 16, "  q  "},
        {"ProgramLevel", "Single", "", 16, "s"},
        {"ProgramLevel", "HalfQuote", "", 16, "\"h"},
        {"ProgramLevel", "Long", "", 16, "123456789012345"},
        {"ProgramLevel", "Long", "", 1, ""},
        {"ProgramLevel", "Double", "", 16, "\x95\x5C\x8E\xA6"},
        {"ProgramLevel", "NoEquals", "d", 16, "d"}, // a name without value
        {"ProgramLevel", "Dup", "", 16, "first"},
        {"ProgramLevel", "Later", "", 64, "found in a second section of the same name"},
        {"\x83\x5D", "Key", "", 16, "bracket"}, // ゾ's trail byte is no ']'
        {"Other", "GK13", "1", 16, "9"},
        {"Missing", "GK13", "1", 16, "1"},
        {"ProgramLevel", "Missing", "dflt  ", 16, "dflt"}, // trailing blanks of the default go
        {"ProgramLevel", "Missing", nullptr, 16, ""},
        {"ProgramLevel", "Missing", "12345678901234567890", 16, "123456789012345"},
    };
    // A value longer than the buffer is cut to nSize-1 characters, and the cut length is returned:
    // size 16 gives 15 characters, and size 1 gives only the terminator.
    for (const auto& t : aCase) {
        char szResult[64];
        // Filled with 'X', so any byte the call fails to write shows in the comparison.
        std::memset(szResult, 'X', sizeof szResult);
        const DWORD n = GetPrivateProfileString(t.szSection, t.szKey, t.szDefault, szResult,
                                                t.nSize, "T:\\Def.ini");
        EXPECT_STREQ(szResult, t.szResult) << t.szKey;
        EXPECT_EQ(n, std::strlen(t.szResult)) << t.szKey;
    }
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    char szResult[16];
    EXPECT_EQ(GetPrivateProfileString("S", "K", "1", szResult, 16, "T:\\none.ini"), 1u);
    EXPECT_STREQ(szResult, "1");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "2", szResult, 16, "Q:\\Def.ini"), 1u);
    EXPECT_STREQ(szResult, "2");
    // A path that does not convert yields the default, as a missing file does.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "3", szResult, 16, "T:\\bad\x95.ini"), 1u);
    EXPECT_STREQ(szResult, "3");
}

// What is no regular file, or too large to be a profile, reads as an unreadable file: the
// default, at once.
TEST_F(ProfileTest, NoRegularFileGivesTheDefault) {
    // The same host folder that SetUp mapped as T:.
    const fs::path t = Base() / "t";
    for (const ESpecial eKind : ALL_SPECIALS) {
        MakeSpecial(t / "Special.ini", eKind);
        char szResult[16];
        EXPECT_EQ(GetPrivateProfileString("S", "K", "1", szResult, 16, "T:\\Special.ini"), 1u);
        EXPECT_STREQ(szResult, "1") << SpecialName(eKind);
    }
    std::ofstream(t / "Large.ini", std::ios::binary) << "[S]\nK=2\n"
                                                     << std::string(1 << 20, ';') << "\n";
    char szResult[16];
    GetPrivateProfileString("S", "K", "1", szResult, 16, "T:\\Large.ini");
    EXPECT_STREQ(szResult, "1");
}

TEST_F(ProfileTest, ABareNameIsLookedForInTheWindowsFolder) {
    char szResult[64];
    // A name without drive or folder is looked up in T:\WINDOWS; 21 is the length of the value
    // found there.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", szResult, 64, "Win.ini"), 21u);
    EXPECT_STREQ(szResult, "in the Windows folder");
}

TEST_F(ProfileTest, ABufferOfNothingIsLeftAlone) {
    char c = 'X';
    // With size 0 nothing is written, not even a terminator, and 0 is returned; a null buffer also
    // returns 0.
    EXPECT_EQ(GetPrivateProfileString("ProgramLevel", "Blank", "", &c, 0, "T:\\Def.ini"), 0u);
    EXPECT_EQ(c, 'X');
    EXPECT_EQ(GetPrivateProfileString("ProgramLevel", "Blank", "", nullptr, 8, "T:\\Def.ini"), 0u);
}

} // namespace

// The remembered output path in the settings file.
#include "tests/dialog/DialogTestSupport.h"
#include "tests/support/ByteFile.h"
#include "tests/support/NonRegularFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <sys/resource.h>

using namespace gk_dialog_test;

namespace {

// Writes beyond nBytes of any file fail (EFBIG instead of the signal) while it lives.
class ClFileSizeLimit {
public:
    explicit ClFileSizeLimit(std::size_t nBytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ClFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_pfnOld);
    }
    ClFileSizeLimit(const ClFileSizeLimit&) = delete;
    ClFileSizeLimit& operator=(const ClFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_pfnOld)(int) = nullptr;
};

class OutputPath : public testing::Test {
protected:
    void SetUp() override {
        ResetDriveC();
        SetAppFolders("", "C:\\set\\");
        PrepareDialog(m_dlg);
    }
    static fs::path File() { return HostC("set\\Dovrane.env"); }
    std::string Load(BOOL bExpected) {
        char szPath[PATH_BUF_TEST] = {};
        EXPECT_EQ(m_dlg.LoadOutputPath(szPath), bExpected);
        return szPath;
    }

    // The names in the settings folder, sorted.
    static std::vector<std::string> Entries() {
        std::vector<std::string> vNames;
        for (const auto& entry : fs::directory_iterator(HostC("set")))
            vNames.push_back(entry.path().filename().string());
        std::sort(vNames.begin(), vNames.end());
        return vNames;
    }
    static constexpr std::size_t PATH_BUF_TEST = 261;
    ClExportDlg m_dlg{EDITION};
};

TEST_F(OutputPath, SaveReplacesTheKeysLineAndMovesItToTheEnd) {
    struct StCASE {
        const char* szName;
        const char* szBefore; // null: no file
        const char* szAfter;
    } aCases[] = {
        {"first save", nullptr, "ADMIN/1/3:C:\\out\\新.csv\n"},
        {"line in the middle", "A/1/1:x\nADMIN/1/3:C:\\old.csv\nB/2/2:y\n",
         "A/1/1:x\nB/2/2:y\nADMIN/1/3:C:\\out\\新.csv\n"},
        {"new key", "A/1/1:x\nB/2/2:y\n", "A/1/1:x\nB/2/2:y\nADMIN/1/3:C:\\out\\新.csv\n"},
        {"other user with the same numbers", "SUBADMIN/1/3:C:\\s.csv\n",
         "SUBADMIN/1/3:C:\\s.csv\nADMIN/1/3:C:\\out\\新.csv\n"},
        {"other numbers", "ADMIN/1/33:C:\\s.csv\nADMIN/11/3:t\n",
         "ADMIN/1/33:C:\\s.csv\nADMIN/11/3:t\nADMIN/1/3:C:\\out\\新.csv\n"},
        {"last line without line feed", "A/1/1:x", "A/1/1:x\nADMIN/1/3:C:\\out\\新.csv\n"},
        {"the key twice", "ADMIN/1/3:a\nB/2/2:y\nADMIN/1/3:b\n",
         "B/2/2:y\nADMIN/1/3:C:\\out\\新.csv\n"},
        {"empty file", "", "ADMIN/1/3:C:\\out\\新.csv\n"},
    };
    for (const StCASE& c : aCases) {
        fs::remove(File());
        if (c.szBefore)
            WriteFileBytes(File(), c.szBefore);
        EXPECT_TRUE(m_dlg.SaveOutputPath("C:\\out\\新.csv")) << c.szName;
        EXPECT_EQ(ReadFileBytes(File()), c.szAfter) << c.szName;
        EXPECT_EQ(Load(TRUE), "C:\\out\\新.csv") << c.szName;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"Dovrane.env"});
}

TEST_F(OutputPath, LoadTakesTheFirstLineOfTheKey) {
    struct StCASE {
        const char* szFile;
        BOOL bFound;
        const char* szPath;
    } aCases[] = {
        {"SUBADMIN/1/3:C:\\s.csv\nADMIN/1/3:C:\\a.csv\nADMIN/1/3:C:\\b.csv\n", TRUE, "C:\\a.csv"},
        {"ADMIN/1/3:\n", TRUE, ""},
        // Lines saved by an editor of CR LF lines: the CR is no part of the path.
        {"B/1/1:x\r\nADMIN/1/3:C:\\a.csv\r\nC/1/1:y\r\n", TRUE, "C:\\a.csv"},
        {"ADMIN/1/3:\r\n", TRUE, ""},
        {"X/1/1:y\nADMIN/1/3:D:out.csv", TRUE, "D:out.csv"},
        {"SUBADMIN/1/3:C:\\s.csv\n", FALSE, ""},
        {"ADMIN/1/3", FALSE, ""},
        {"", FALSE, ""},
    };
    for (const StCASE& c : aCases) {
        WriteFileBytes(File(), c.szFile);
        EXPECT_EQ(Load(c.bFound), c.szPath) << c.szFile;
    }
    fs::remove(File());
    EXPECT_EQ(Load(FALSE), "");
}

TEST_F(OutputPath, MissingSettingsFolderIsCreatedLevelByLevel) {
    SetAppFolders("", "C:\\set\\a\\表\\");
    EXPECT_TRUE(m_dlg.SaveOutputPath("C:\\x.csv"));
    EXPECT_EQ(ReadFileBytes(HostC("set\\a\\表\\Dovrane.env")), "ADMIN/1/3:C:\\x.csv\n");

    SetAppFolders("", "");
    EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\x.csv"));
    SetAppFolders("", "Q:\\set\\");
    EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\x.csv"));
}

// A failed write leaves the old file as it was: the new content goes to a temporary file
// that replaces the settings file only when it is complete. A file size limit makes the
// write fail, as a full disk would.
TEST_F(OutputPath, FailedSaveKeepsTheOldFile) {
    const std::string strOld = "A/1/1:x\nADMIN/1/3:C:\\old.csv\n";
    WriteFileBytes(File(), strOld);
    {
        const ClFileSizeLimit limit(8);
        EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\new.csv"));
    }
    EXPECT_EQ(ReadFileBytes(File()), strOld);
    EXPECT_EQ(Load(TRUE), "C:\\old.csv");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Dovrane.env"}); // no temporary file left
}

// The temporary file is this writer's alone: a file of the name another program might use
// is neither written nor moved.
TEST_F(OutputPath, TemporaryFileIsUniqueToItsWriter) {
    WriteFileBytes(HostC("set\\Dovrane.env.tmp"), "other writer's text\n");
    EXPECT_TRUE(m_dlg.SaveOutputPath("C:\\new.csv"));
    EXPECT_EQ(ReadFileBytes(File()), "ADMIN/1/3:C:\\new.csv\n");
    EXPECT_EQ(ReadFileBytes(HostC("set\\Dovrane.env.tmp")), "other writer's text\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Dovrane.env", "Dovrane.env.tmp"}));
}

// A settings file that is a FIFO, a device or a folder is unreadable: nothing is offered,
// nothing is saved, and nothing waits.
TEST_F(OutputPath, SettingsFileThatIsNoRegularFileIsUnreadable) {
    for (const ESpecial eKind : ALL_SPECIALS) {
        MakeSpecial(File(), eKind);
        EXPECT_EQ(Load(FALSE), "") << SpecialName(eKind);
        EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\new.csv")) << SpecialName(eKind);
        EXPECT_FALSE(fs::is_regular_file(File())) << SpecialName(eKind);
    }
}

// A user ID holding a line feed or the key's ':' could write a line that reads as another
// user's: such a key is never stored nor looked up. Nor is a path with a line break.
TEST_F(OutputPath, UserIdsThatCouldForgeALineAreNeverStored) {
    const std::string strOld = "A/1/1:x\n";
    WriteFileBytes(File(), strOld);
    for (const char* szUser : {"EVIL\nADMIN", "ADMIN/1/3:C:\\evil\\", "EVIL\r"}) {
        ClExportDlg dlg{EDITION};
        PrepareDialog(dlg, szUser);
        EXPECT_FALSE(dlg.SaveOutputPath("C:\\x.csv")) << szUser;
        char szPath[PATH_BUF_TEST] = {};
        EXPECT_FALSE(dlg.LoadOutputPath(szPath)) << szUser;
    }
    EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\a.csv\r"));
    EXPECT_EQ(ReadFileBytes(File()), strOld);
}

// Two programs save their lines into one settings file at once, for a few seconds; the
// file always parses, and every line is one that a writer wrote whole.
TEST_F(OutputPath, TwoProgramsSavingAtOnceNeverTearALine) {
    std::set<std::string> setBase;
    std::string strBase;
    for (int i = 0; i < 2000; ++i) {
        const std::string strLine = "U" + std::to_string(i) + "/1/1:C:\\out\\u" +
                                    std::to_string(i) + "_a_longer_name_for_this_user.csv";
        setBase.insert(strLine);
        strBase += strLine + "\n";
    }
    WriteFileBytes(File(), strBase);
    const fs::path done = HostC("done");
    const std::string strWriter =
        std::string("'") + GK_SETTINGS_WRITER + "' 'C:\\set\\Dovrane.env' ";
    const std::string strCmd =
        "(" + strWriter + "'A/1/1:' 'C:\\out\\a_' 3 > '" + HostC("a.out").string() + "' & " +
        strWriter + "'B/2/2:' 'C:\\out\\b_longer_name_for_second_user_' 3 > '" +
        HostC("b.out").string() + "' & wait; touch '" + done.string() + "') &";
    ASSERT_EQ(std::system(strCmd.c_str()), 0);
    const std::regex writerLine(
        R"((A/1/1:C:\\out\\a_|B/2/2:C:\\out\\b_longer_name_for_second_user_)\d+\.csv)");
    int nReads = 0;
    bool bDone = false;
    while (!bDone) {
        bDone = fs::exists(done); // one more look after the writers have ended
        const std::string strText = ReadFileBytes(File());
        ++nReads;
        ASSERT_FALSE(strText.empty());
        ASSERT_EQ(strText.back(), '\n');
        std::size_t nBase = 0;
        for (std::size_t nLine = 0; nLine < strText.size();) {
            const std::size_t nEnd = strText.find('\n', nLine);
            const std::string strLine = strText.substr(nLine, nEnd - nLine);
            if (setBase.count(strLine))
                ++nBase;
            else
                ASSERT_TRUE(std::regex_match(strLine, writerLine)) << "torn line: " << strLine;
            nLine = nEnd + 1;
        }
        ASSERT_EQ(nBase, setBase.size());
    }
    EXPECT_GT(nReads, 10);
    for (const char* szOut : {"a.out", "b.out"}) {
        long lSaves = 0, lFailed = -1;
        std::istringstream(ReadFileBytes(HostC(szOut))) >> lSaves >> lFailed;
        EXPECT_GT(lSaves, 10) << szOut << " saved too rarely";
        EXPECT_EQ(lFailed, 0) << szOut;
    }
}

TEST_F(OutputPath, LargeFilesKeepEveryLine) {
    std::string strBefore;
    for (int i = 0; i < 3000; ++i) {
        strBefore += "U" + std::to_string(i) + "/1/3:C:\\out\\file.csv\n";
        if (i == 1500)
            strBefore += "ADMIN/1/3:C:\\old.csv\n";
    }
    ASSERT_GT(strBefore.size(), 65536u);
    WriteFileBytes(File(), strBefore);
    EXPECT_EQ(Load(TRUE), "C:\\old.csv");
    EXPECT_TRUE(m_dlg.SaveOutputPath("C:\\new.csv"));
    // U1500's line stays; only ADMIN's moves.
    std::string strExpected;
    for (int i = 0; i < 3000; ++i)
        strExpected += "U" + std::to_string(i) + "/1/3:C:\\out\\file.csv\n";
    EXPECT_EQ(ReadFileBytes(File()), strExpected + "ADMIN/1/3:C:\\new.csv\n");
}

// Keys of more than 50 characters and paths of more than 260 bytes do not fit their
// buffers: they are never stored, looked up or offered.
TEST_F(OutputPath, WhatDoesNotFitIsNeitherStoredNorOffered) {
    const std::string strUser45(45, 'u'); // "…/1/3:" makes 50
    const std::string strPath260 = "C:\\" + std::string(257, 'p');
    WriteFileBytes(File(), strUser45 + "/1/3:" + strPath260 + "\n" + strUser45 +
                               "u/1/3:C:\\x.csv\n" + "ADMIN/1/3:C:\\" + std::string(258, 'p') +
                               "\n");
    EXPECT_EQ(Load(FALSE), ""); // ADMIN's path has 261 bytes

    ClExportDlg dlg45{EDITION}, dlg46{EDITION};
    PrepareDialog(dlg45, strUser45.c_str());
    PrepareDialog(dlg46, (strUser45 + "u").c_str());
    char szPath[261] = {};
    EXPECT_TRUE(dlg45.LoadOutputPath(szPath));
    EXPECT_EQ(std::string(szPath), strPath260);
    char szNone[261] = {};
    EXPECT_FALSE(dlg46.LoadOutputPath(szNone));

    const std::string strBefore = ReadFileBytes(File());
    EXPECT_FALSE(dlg46.SaveOutputPath("C:\\x.csv"));
    EXPECT_FALSE(m_dlg.SaveOutputPath(("C:\\" + std::string(258, 'p')).c_str()));
    EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\a\nB/2/2:forged"));
    EXPECT_EQ(ReadFileBytes(File()), strBefore);
}

TEST_F(OutputPath, SettingsFolderAtTheLimitIsRefusedWithoutOverrun) {
    const std::string strFolder = "C:\\" + std::string(250, 's') + "\\";
    fs::create_directories(HostC(strFolder.substr(3)));
    SetAppFolders("", strFolder); // with "Dovrane.env" the file path has 265 bytes
    EXPECT_FALSE(m_dlg.SaveOutputPath("C:\\x.csv"));
    EXPECT_EQ(Load(FALSE), "");
    EXPECT_TRUE(fs::is_empty(HostC(strFolder.substr(3))));
}

} // namespace

// The file stream: open modes on Windows paths, text-mode line ends, and failures that
// callers must be able to see.
#include "platform/FileStream.h"
#include "tests/platform/PlatformTestDrive.h"
#include "tests/support/ByteFile.h"
#include "tests/support/NonRegularFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace gk_platform_test;

namespace {

using FS = ClFileStream;

class FileStream : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = FreshDir("fs");
        UseMap("[drives]\nT = fixed " + m_dir.string() + "\nD = fixed /dev\n");
    }
    void Put(const char* szName, const std::string& strBytes) {
        WriteFileBytes(m_dir / szName, strBytes);
    }
    std::string Get(const char* szName) { return ReadFileBytes(m_dir / szName); }
    static std::string ReadAll(FS& s) {
        return std::string(std::istreambuf_iterator<char>(s), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

TEST_F(FileStream, TextModeReadingTurnsCrLfIntoLf) {
    const struct {
        std::string strFile;
        std::string strRead;
    } aCase[] = {
        {"a\r\nb\rc\r\n\r\r\nend\r", "a\nb\rc\n\r\nend\r"},
        {"\r\n\r\n", "\n\n"},
        {"\r", "\r"},
        {"", ""},
        // a CR LF split by the buffer's end, and a lone CR there
        {std::string(4095, 'x') + "\r\ny", std::string(4095, 'x') + "\ny"},
        {std::string(4095, 'x') + "\rz", std::string(4095, 'x') + "\rz"},
        {std::string(4095, 'x') + "\r", std::string(4095, 'x') + "\r"},
        {std::string(4094, 'x') + "\r\r\n", std::string(4094, 'x') + "\r\n"},
    };
    for (const auto& c : aCase) {
        Put("text.txt", c.strFile);
        FS s;
        s.Open("T:\\text.txt", FS::OM_IN);
        ASSERT_FALSE(s.fail());
        EXPECT_EQ(ReadAll(s), c.strRead) << c.strFile.size();
        FS b;
        b.Open("T:\\text.txt", FS::OM_IN | FS::OM_BINARY);
        EXPECT_EQ(ReadAll(b), c.strFile);
    }
}

TEST_F(FileStream, TextModeWritingSendsLfAsCrLfAndBinaryPassesBytes) {
    FS s;
    s.Open("T:\\out.txt", FS::OM_OUT);
    s << "a\nb\r\n";
    s.rdbuf()->SetBinary(true); // pending text goes out in text mode first
    s << "c\n";
    s.rdbuf()->SetBinary(false);
    s << "d\n";
    s.Close();
    EXPECT_FALSE(s.fail());
    EXPECT_EQ(Get("out.txt"), "a\r\nb\r\r\nc\nd\r\n");
}

// Several megabytes through a replacement, in pieces that do not line up with any buffer:
// every line end and every byte arrives, and the file takes the old one's place whole.
TEST_F(FileStream, ALongReplacementArrivesByteForByte) {
    std::string strLines;
    for (unsigned n = 0; strLines.size() < (3u << 20) + 12345; ++n) {
        strLines.append(n * 7919 % 613, static_cast<char>('a' + n % 26));
        strLines += n % 5 ? "\n" : "\r\n";
    }
    std::string strCrLf;
    for (char c : strLines) {
        strCrLf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    for (const bool bBinary : {false, true}) {
        Put("long.txt", "old\r\n");
        FS s;
        s.Open("T:\\long.txt", FS::OM_OUT | FS::OM_REPLACE | (bBinary ? FS::OM_BINARY : 0));
        for (std::size_t i = 0; i < strLines.size(); i += 1000 + i % 7777) {
            s << strLines.substr(i, 1000 + i % 7777);
        }
        s.Close();
        ASSERT_FALSE(s.fail());
        EXPECT_TRUE(Get("long.txt") == (bBinary ? strLines : strCrLf)) << bBinary;
    }
}

TEST_F(FileStream, OpenModes) {
    const int IN = FS::OM_IN, OUT = FS::OM_OUT, APP = FS::OM_APP, TRUNC = FS::OM_TRUNC,
              NOCREATE = FS::OM_NOCREATE, NOREPLACE = FS::OM_NOREPLACE, BIN = FS::OM_BINARY;
    const struct {
        int nMode;
        bool bExists;
        bool bOpens;
        const char* pszAfter; // after writing "new", binary; null: no file
    } aCase[] = {
        {IN, true, true, "old"},
        {IN, false, false, nullptr},
        {IN | NOCREATE, false, false, nullptr},
        {IN | NOREPLACE, true, false, "old"},
        {OUT | BIN, true, true, "new"},
        {OUT | BIN, false, true, "new"},
        {OUT | APP | BIN, true, true, "oldnew"},
        {OUT | APP | BIN, false, true, "new"},
        {OUT | APP | TRUNC | BIN, true, true, "new"},
        {OUT | NOREPLACE | BIN, true, false, "old"},
        {OUT | NOREPLACE | BIN, false, true, "new"},
        {OUT | NOCREATE | BIN, false, false, nullptr},
        {OUT | NOCREATE | BIN, true, true, "new"},
        {IN | OUT | BIN, true, true, "new"},
        {IN | OUT | BIN, false, false, nullptr},
        {IN | OUT | TRUNC | BIN, false, true, "new"},
        {IN | TRUNC, true, false, "old"},
        {NOCREATE | NOREPLACE | OUT, true, false, "old"},
        {0, true, false, "old"},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(testing::Message()
                     << "mode 0x" << std::hex << c.nMode << " exists " << c.bExists);
        fs::remove(m_dir / "m.txt");
        if (c.bExists) {
            Put("m.txt", "old");
        }
        FS s;
        s.Open("T:\\m.txt", c.nMode);
        EXPECT_EQ(!s.fail(), c.bOpens);
        EXPECT_EQ(s.IsOpen(), c.bOpens);
        if (c.bOpens && (c.nMode & OUT)) {
            s << "new";
            s.Close();
            EXPECT_FALSE(s.fail());
        }
        EXPECT_EQ(fs::exists(m_dir / "m.txt"), c.pszAfter != nullptr);
        if (c.pszAfter) {
            EXPECT_EQ(Get("m.txt"), c.pszAfter);
        }
    }
}

TEST_F(FileStream, PathsThatDoNotOpen) {
    for (const char* szPath : {"Q:\\x.txt", "T:\\", "T:\\missing\\x.txt", ""}) {
        FS s;
        s.Open(szPath, FS::OM_OUT);
        EXPECT_TRUE(s.fail()) << szPath;
        EXPECT_FALSE(s.IsOpen());
    }
    FS s;
    s.Open(nullptr, FS::OM_OUT);
    EXPECT_TRUE(s.fail());
    s.Close(); // not open
    EXPECT_TRUE(s.fail());
}

// Reading never waits on a FIFO nor reads a device without end; a folder never opens.
TEST_F(FileStream, OnlyRegularFilesOpenForReading) {
    for (const ESpecial eKind : ALL_SPECIALS) {
        MakeSpecial(m_dir / "special", eKind);
        for (const int nMode : {+FS::OM_IN, FS::OM_IN | FS::OM_BINARY | FS::OM_NOCREATE}) {
            FS s;
            s.Open("T:\\special", nMode);
            EXPECT_TRUE(s.fail()) << SpecialName(eKind);
        }
    }
    // Writing: a folder never opens, and a FIFO without reader fails instead of waiting.
    FS out;
    out.Open("T:\\special", FS::OM_OUT);
    EXPECT_TRUE(out.fail());
    MakeSpecial(m_dir / "special", ESpecial::FIFO);
    out.Open("T:\\special", FS::OM_OUT);
    EXPECT_TRUE(out.fail());
}

TEST_F(FileStream, SecondOpenFailsAndKeepsTheFirstFile) {
    FS s;
    s.Open("T:\\first.txt", FS::OM_OUT | FS::OM_BINARY);
    EXPECT_EQ(s.rdbuf()->Open("T:\\second.txt", FS::OM_OUT), nullptr);
    s << "1";
    s.Close();
    EXPECT_FALSE(s.fail());
    EXPECT_EQ(Get("first.txt"), "1");
    EXPECT_FALSE(fs::exists(m_dir / "second.txt"));
}

// D:\full is /dev/full: every write fails with "no space".
TEST_F(FileStream, WriteFailureSetsBadbitAndFailsTheClose) {
    FS s;
    s.Open("D:\\full", FS::OM_OUT);
    ASSERT_FALSE(s.fail());
    s << "buffered";
    EXPECT_FALSE(s.fail());
    s.flush();
    EXPECT_TRUE(s.bad());
    s.Close();
    EXPECT_TRUE(s.fail());

    // Without an explicit flush: a full buffer fails the write, the close fails too.
    s.Open("D:\\full", FS::OM_OUT | FS::OM_BINARY);
    ASSERT_TRUE(s.good());
    s << std::string(1 << 20, 'x'); // more than the buffer holds
    EXPECT_TRUE(s.bad());
    s.clear();
    s << "more";
    s.Close();
    EXPECT_TRUE(s.fail());

    // The close alone reports the lost bytes.
    s.Open("D:\\full", FS::OM_OUT);
    s << "x";
    s.Close();
    EXPECT_TRUE(s.fail());

    s.Open("T:\\fine.txt", FS::OM_OUT);
    EXPECT_TRUE(s.good());
    s << "ok\n";
    s.Close();
    EXPECT_TRUE(s.good());
    EXPECT_EQ(Get("fine.txt"), "ok\r\n");
}

TEST_F(FileStream, WrongDirectionFails) {
    Put("r.txt", "abc");
    FS in;
    in.Open("T:\\r.txt", FS::OM_IN);
    in << "x";
    EXPECT_TRUE(in.bad());
    in.Close();
    EXPECT_EQ(Get("r.txt"), "abc");

    FS out;
    out.Open("T:\\w.txt", FS::OM_OUT);
    EXPECT_EQ(out.get(), std::char_traits<char>::eof());
    EXPECT_TRUE(out.fail());
}

// Writing after reading goes on at the first byte not yet read, CR LF counted as two.
TEST_F(FileStream, WritingAfterReadingContinuesAtTheReadPosition) {
    Put("rw.txt", "ab\r\ncd\r\nef\r\n");
    FS s;
    s.Open("T:\\rw.txt", FS::OM_IN | FS::OM_OUT);
    std::string strLine;
    std::getline(s, strLine);
    EXPECT_EQ(strLine, "ab");
    s << "X";
    std::getline(s, strLine);
    EXPECT_EQ(strLine, "d");
    s.Close();
    EXPECT_FALSE(s.fail());
    EXPECT_EQ(Get("rw.txt"), "ab\r\nXd\r\nef\r\n");
}

} // namespace

namespace {

// A replacement leaves the old file as it was until a clean close puts the whole new one
// in its place; dropped, it leaves nothing behind. It is output alone.
TEST_F(FileStream, ReplacementTakesThePlaceOfTheOldFileOnlyWhenClosedCleanly) {
    Put("r.txt", "old\r\n");
    FS dropped;
    dropped.Open("T:\\r.txt", FS::OM_OUT | FS::OM_REPLACE);
    ASSERT_FALSE(dropped.fail());
    dropped << "new\n";
    dropped.flush();
    EXPECT_EQ(Get("r.txt"), "old\r\n");
    dropped.Discard();
    EXPECT_FALSE(dropped.fail());
    EXPECT_EQ(Get("r.txt"), "old\r\n");

    FS kept;
    kept.Open("T:\\r.txt", FS::OM_OUT | FS::OM_TRUNC | FS::OM_REPLACE);
    kept << "new\n";
    EXPECT_EQ(Get("r.txt"), "old\r\n");
    kept.Close();
    EXPECT_FALSE(kept.fail());
    EXPECT_EQ(Get("r.txt"), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    for (int nMode : {FS::OM_IN | FS::OM_OUT, FS::OM_OUT | FS::OM_APP,
                      FS::OM_OUT | FS::OM_NOREPLACE, FS::OM_IN | 0}) {
        FS refused;
        refused.Open("T:\\r.txt", nMode | FS::OM_REPLACE);
        EXPECT_TRUE(refused.fail()) << nMode;
    }
}

} // namespace

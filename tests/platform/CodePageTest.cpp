// The code page: byte classes, the two ways of stepping through text and the helpers built
// on them (cuts, trail bytes, last separator, name compare), and the conversions.
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 台 is 0x91 0xE4, ソ 0x83 0x5C and 表 0x95 0x5C (trail bytes that look like a backslash).
constexpr const char* DAI = "\x91\xE4";
// A lead byte before a byte that is no trail byte: the two steps part here.
constexpr const char* LEAD_NO_TRAIL = "\x81"
                                      "0";

TEST(CodePage, LeadAndTrailBytesAtTheirBoundaries) {
    struct {
        unsigned int c;
        BOOL bLead, bTrail;
    } const aCase[] = {
        {0x3F, FALSE, FALSE}, {0x40, FALSE, TRUE},  {0x5C, FALSE, TRUE},   {0x7E, FALSE, TRUE},
        {0x7F, FALSE, FALSE}, {0x80, FALSE, TRUE},  {0x81, TRUE, TRUE},    {0x9F, TRUE, TRUE},
        {0xA0, FALSE, TRUE},  {0xDF, FALSE, TRUE},  {0xE0, TRUE, TRUE},    {0xFC, TRUE, TRUE},
        {0xFD, FALSE, FALSE}, {0xFF, FALSE, FALSE}, {0x181, FALSE, FALSE},
    };
    for (const auto& t : aCase) {
        EXPECT_EQ(_ismbblead(t.c), t.bLead) << std::hex << t.c;
        EXPECT_EQ(_ismbbtrail(t.c), t.bTrail) << std::hex << t.c;
    }
}

TEST(CodePage, TheTwoStepsPartOnlyAtALeadByteWithoutTrail) {
    struct {
        std::string strText;
        std::size_t lPos, lChar, lPair;
    } const aCase[] = {
        {"a", 0, 1, 1},           {DAI, 0, 2, 2},        {"\x95\x5C", 0, 2, 2},
        {LEAD_NO_TRAIL, 0, 2, 1}, {"\x81\x7F", 0, 2, 1}, {"\x81\xFD", 0, 2, 1},
        {"\x81", 0, 1, 1},     // a lead byte at the end stands alone
        {"\xB1\x81", 0, 1, 1}, // half-width katakana is one byte
    };
    for (const auto& c : aCase) {
        EXPECT_EQ(Cp932CharLen(c.strText, c.lPos), c.lChar) << c.strText;
        EXPECT_EQ(Cp932PairLen(c.strText, c.lPos), c.lPair) << c.strText;
    }
}

TEST(CodePageCut, HeadsAndTailsKeepWholeCharacters) {
    const std::string s33 = std::string(31, 'a') + DAI;              // 台 at bytes 32 and 33
    const std::string s32 = std::string(30, 'a') + DAI;              // exactly 32 bytes
    const std::string sKana = std::string("12") + "\x83\x5C" + "34"; // ソ holds 0x5C
    struct {
        std::string strText;
        std::size_t lMax;
        std::string strHead, strTail;
    } const aCases[] = {
        {"1234567", 6, "123456", "234567"},
        {"12", 6, "12", "12"},
        {"", 6, "", ""},
        {s33, 32, std::string(31, 'a'), std::string(30, 'a') + DAI},
        {s32, 32, s32, s32},
        {std::string(DAI) + "23456", 6, std::string(DAI) + "2345", "23456"},
        {std::string("12345") + DAI, 6, "12345", std::string("2345") + DAI},
        {sKana, 4, std::string("12") + "\x83\x5C", std::string("\x83\x5C") + "34"},
        {sKana, 3, "12", "34"},
        {sKana, 2, "12", "34"},
        {"ab\x91", 2, "ab", "b\x91"}, // a lead byte at the end stands alone
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.strText + " / " + std::to_string(c.lMax));
        EXPECT_EQ(CutHead(c.strText, c.lMax), c.strHead);
        EXPECT_EQ(CutTail(c.strText, c.lMax), c.strTail);
    }
}

TEST(CodePageCut, TrailBytesAreFoundFromTheStartOfTheText) {
    const std::string s = std::string("1") + DAI + DAI + "a"; // 1 91 E4 91 E4 a
    EXPECT_FALSE(IsTrailByte(s, 0));
    EXPECT_FALSE(IsTrailByte(s, 1));
    EXPECT_TRUE(IsTrailByte(s, 2));
    EXPECT_FALSE(IsTrailByte(s, 3));
    EXPECT_TRUE(IsTrailByte(s, 4));
    EXPECT_FALSE(IsTrailByte(s, 5));
    EXPECT_FALSE(IsTrailByte("\xE4\xE4\xE4", 2)); // 0xE4 0xE4 is one character
    EXPECT_TRUE(IsTrailByte("\xE4\xE4\xE4", 1));
}

TEST(CodePageCut, PathBuffersCutOnlyBetweenLeadAndTrailPairs) {
    struct {
        std::string strText;
        std::size_t lMax;
        std::string strByChar, strByPair;
    } const aCase[] = {
        {std::string("a") + LEAD_NO_TRAIL, 2, "a", "a\x81"},
        {std::string(LEAD_NO_TRAIL) + "b", 1, "", "\x81"},
        {"a\x95\x5C", 2, "a", "a"},
        {"a\x95\x5C", 3, "a\x95\x5C", "a\x95\x5C"},
        {"abc", 0, "", ""},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.strText + " / " + std::to_string(c.lMax));
        EXPECT_EQ(CutHead(c.strText, c.lMax, Cp932CharLen), c.strByChar);
        EXPECT_EQ(CutHead(c.strText, c.lMax, Cp932PairLen), c.strByPair);
    }
}

TEST(CodePageCut, TrailBytesByPairsOnly) {
    const char* sz = "a表b"; // a 95 5C b
    const BOOL abExpected[] = {FALSE, FALSE, TRUE, FALSE, FALSE};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(IsTrailByte(sz, i, Cp932PairLen), abExpected[i]) << i;
    EXPECT_FALSE(IsTrailByte("\x81", 0, Cp932PairLen)); // a lead byte without trail stands alone
    EXPECT_FALSE(IsTrailByte(LEAD_NO_TRAIL, 1, Cp932PairLen)); // '0' is no trail byte
    EXPECT_TRUE(IsTrailByte(LEAD_NO_TRAIL, 1, Cp932CharLen));  // but steps with its lead
}

TEST(CodePagePath, LastSeparatorIsNeverATrailByte) {
    struct {
        std::string strText;
        std::string_view svChars;
        std::size_t lLast;
        BOOL bEnds;
    } const aCase[] = {
        {"C:\\a\\b", BACKSLASH, 4, FALSE},
        {"C:\\a\\", BACKSLASH, 4, TRUE},
        {"C:\\表", BACKSLASH, 2, FALSE},
        {"C:\\ソ\\", BACKSLASH, 5, TRUE},
        {"a/b\\c", WIN_SEPARATORS, 3, FALSE},
        {"a\\b/", WIN_SEPARATORS, 3, TRUE},
        {"a/b", BACKSLASH, std::string_view::npos, FALSE},
        {"\x81/", WIN_SEPARATORS, 1, TRUE}, // '/' is no trail byte: it stands alone
        {"", WIN_SEPARATORS, std::string_view::npos, FALSE},
        {"x.tar.gz", ".", 5, FALSE},
    };
    for (const auto& c : aCase) {
        EXPECT_EQ(Cp932FindLast(c.strText, c.svChars), c.lLast) << c.strText;
        EXPECT_EQ(Cp932EndsWith(c.strText, c.svChars), c.bEnds) << c.strText;
    }
}

TEST(CodePagePath, NamesCompareWithAsciiLettersFolded) {
    struct {
        const char *szA, *szB;
        BOOL bSame;
    } const aCase[] = {
        {"Export.CSV", "export.csv", TRUE},
        {"a[", "A[", TRUE},
        {"a", "ab", FALSE},
        {"表a", "表A", TRUE},
        {"\x82\x61", "\x82\x41", FALSE}, // a trail byte is no letter
        {"@", "`", FALSE},
        {"", "", TRUE},
    };
    for (const auto& c : aCase)
        EXPECT_EQ(Cp932EqualNoCase(c.szA, c.szB), c.bSame) << c.szA << " " << c.szB;
}

TEST(CodePage, ConvertsBothWaysByteExact) {
    struct {
        const char* szCp932;
        const char* szUtf8;
    } const aCase[] = {
        {"\x8C\xB8\x89\xBF\x8F\x9E\x8B\x70", "\xE6\xB8\x9B\xE4\xBE\xA1\xE5\x84\x9F\xE5\x8D\xB4"},
        {"\x81\x60", "\xEF\xBD\x9E"},     // the wave dash of period texts, U+FF5E
        {"\x95\x5C\\", "\xE8\xA1\xA8\\"}, // a trail byte 0x5C stays inside its character
        {"\xB1\xB2 abc", "\xEF\xBD\xB1\xEF\xBD\xB2 abc"}, // half-width katakana
        {"", ""},
    };
    for (const auto& t : aCase) {
        std::string strUtf8, strCp932;
        EXPECT_TRUE(Cp932ToUtf8(t.szCp932, strUtf8));
        EXPECT_EQ(strUtf8, t.szUtf8);
        EXPECT_TRUE(Utf8ToCp932(t.szUtf8, strCp932));
        EXPECT_EQ(strCp932, t.szCp932);
    }
    std::string strLong(100000, '\x82');
    for (std::size_t i = 1; i < strLong.size(); i += 2)
        strLong[i] = '\xA0'; // あ
    std::string strUtf8, strBack;
    ASSERT_TRUE(Cp932ToUtf8(strLong, strUtf8));
    EXPECT_EQ(strUtf8.size(), 150000u);
    ASSERT_TRUE(Utf8ToCp932(strUtf8, strBack));
    EXPECT_EQ(strBack, strLong);
}

TEST(CodePage, InputThatDoesNotConvertIsRefusedNotGuessed) {
    const char* const aCp932[] = {"abc\x95", "\x81\x20", "\xFD", "ok\xA0\x82"};
    for (const char* sz : aCp932) {
        std::string strOut = "stale";
        EXPECT_FALSE(Cp932ToUtf8(sz, strOut)) << sz;
        EXPECT_EQ(strOut, "");
    }
    // Broken UTF-8, a cut sequence, and a character CP932 does not have (U+00E9).
    const char* const aUtf8[] = {"\xC3", "a\xE6\xB8", "\xFF", "\xC3\xA9"};
    for (const char* sz : aUtf8) {
        std::string strOut = "stale";
        EXPECT_FALSE(Utf8ToCp932(sz, strOut)) << sz;
        EXPECT_EQ(strOut, "");
    }
    // A failure leaves nothing behind for the next conversion.
    std::string strOut;
    EXPECT_TRUE(Utf8ToCp932("\xEF\xBD\x9E", strOut));
    EXPECT_EQ(strOut, "\x81\x60");
}

// The fixed-room conversion and the size agree with the whole-text conversion, for texts
// that convert and ones that do not, and for every character of the plane.
TEST(CodePage, RoomAndSizeFormsAgreeWithTheWholeText) {
    std::vector<std::string> vUtf8 = {
        "",
        "plain ASCII \\~",
        std::string("nul\0inside", 10),
        "\xE6\xB8\x9B\xE4\xBE\xA1",
        "\xEF\xBD\xB1 \xEF\xBD\x9E", // half-width katakana (one byte) and U+FF5E
        "\xC0\x80",
        "\xED\xA0\x80",
        "\xF0\x9F\x98\x80",
        "a\xE6\xB8",
        "\xFF"
        "ab",
        "\xC3\xA9",
        // 第一工場　No.1（ｱ）: kanji, ideographic space, ASCII, full- and half-width forms
        "\xE7\xAC\xAC\xE4\xB8\x80\xE5\xB7\xA5\xE5\xA0\xB4\xE3\x80\x80No."
        "1\xEF\xBC\x88\xEF\xBD\xB1\xEF\xBC\x89",
    };
    for (char32_t c = 0; c < 0x10000; ++c) { // every character, as UTF-8
        if (c < 0x80)
            vUtf8.push_back(std::string(1, static_cast<char>(c)));
        else if (c < 0x800)
            vUtf8.push_back(
                {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))});
        else
            vUtf8.push_back({static_cast<char>(0xE0 | (c >> 12)),
                             static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                             static_cast<char>(0x80 | (c & 0x3F))});
    }
    for (const std::string& strUtf8 : vUtf8) {
        std::string strWhole;
        const BOOL bConverts = Utf8ToCp932(strUtf8, strWhole);
        ASSERT_EQ(Utf8Cp932Size(strUtf8), bConverts ? strWhole.size() : std::string::npos)
            << strUtf8;
        char szRoom[64] = {};
        const std::size_t cb = Utf8ToCp932(strUtf8, szRoom, strWhole.size());
        ASSERT_EQ(cb, bConverts ? strWhole.size() : std::string::npos) << strUtf8;
        if (!bConverts)
            continue;
        EXPECT_EQ(std::string(szRoom, cb), strWhole);
        if (!strWhole.empty()) { // one byte short: no room
            EXPECT_EQ(Utf8ToCp932(strUtf8, szRoom, strWhole.size() - 1), std::string::npos);
        }
    }
}

} // namespace

// Text helpers of the conversion: bounded field texts, zero padding, the code check, the
// quantity split, integer texts and the composition of catalogue messages.
#include "export/ValueCheck.h"
#include "export/Messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// 台 is 0x91 0xE4.
constexpr const char* DAI = "\x91\xE4";

// FieldText reads a fixed char array up to its first NUL, so the 'z' after it is ignored. It takes
// all four bytes when there is no NUL, so a full field needs no terminator.
TEST(ValueFieldText, StopsAtTheTerminatorOrAtTheEndOfTheField) {
    char acField[4] = {'a', 'b', '\0', 'z'};
    EXPECT_EQ(FieldText(acField), "ab");
    char acFull[4] = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(FieldText(acFull), "wxyz");
}

TEST(ValueZeroPad, PadsOnTheLeftToTheWidthInBytes) {
    // Widths count bytes, so a double-byte character counts two: the 3-byte DAI+"1" gets three
    // zeros to reach 6. A text already at or over the width is copied unchanged, for example
    // "1234567" stays seven bytes.
    struct {
        std::string strText;
        std::size_t lWidth;
        std::string strPadded;
    } const aCases[] = {
        {"12345", 6, "012345"},
        {"", 6, "000000"},
        {"1", 2, "01"},
        {"123456", 6, "123456"},
        {"1234567", 6, "1234567"},
        {std::string(DAI) + "1", 6, std::string("000") + DAI + "1"},
    };
    for (const auto& c : aCases) {
        // 16 bytes holds every padded result above with its terminator.
        char sz[16];
        ZeroPad(c.strText, c.lWidth, sz, sizeof sz);
        EXPECT_EQ(std::string(sz), c.strPadded) << c.strText;
    }
    char szSmall[4];
    // The padded text "000012" is cut to three bytes so the fourth can hold the NUL.
    ZeroPad("12", 6, szSmall, sizeof szSmall); // cut to the buffer, still terminated
    EXPECT_EQ(std::string(szSmall), "000");
}

TEST(ValueCodeChars, OnlyAsciiLettersAndDigitsPass) {
    // An empty code passes. Any byte outside ASCII letters and digits fails, including high bytes,
    // blanks and punctuation.
    for (const char* sz : {"", "ABC123", "abcxyz", "Z09a", "000000"})
        EXPECT_TRUE(CheckCodeChars(sz)) << sz;
    for (const char* sz : {"ABC-12", "AB C1", "+12",
                           "\xB1"
                           "123",
                           "12\x91\xE4", "a_b", "1.2"})
        EXPECT_FALSE(CheckCodeChars(sz)) << sz;
}

// Only the trailing run of non-digit bytes counts. In "1,234kg" the comma lies before digits, so
// the unit is 2 bytes. "10abcde" has five trailing letters but is capped at 4.
TEST(ValueQuantity, UnitIsTheTrailingNonDigitBytesAtMostFour) {
    struct {
        std::string strText;
        std::size_t lUnit;
    } const aCases[] = {
        {"12", 0},
        {std::string("3") + DAI, 2},
        {"1,234kg", 2},
        {"\x88\xEA\x8E\xAE", 4}, // 一式
        {"10abcde", 4},
        {std::string("1") + DAI + DAI + "a", 3}, // the fourth byte back is a trail byte
        {std::string("1 ") + DAI, 3},            // the blank belongs to the unit
        {"\x82\x50\x82\x51", 4},                 // full-width digits count as unit bytes
        {"", 0},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(QuantityUnitLength(c.strText), c.lUnit) << c.strText;
}

TEST(ValueQuantity, StripNumberDropsCommasAndBlanks) {
    char sz[16];
    // Commas and blanks are removed wherever they stand, while the decimal point is kept.
    StripNumber(" 1, 234 ,5.6", sz, sizeof sz);
    EXPECT_STREQ(sz, "12345.6");
    // A buffer of 4 keeps three digits and the terminator.
    StripNumber("123456789", sz, 4);
    EXPECT_STREQ(sz, "123");
}

// Bit for bit what strtod reads: texts at and beyond the limits of the fast reading, and
// a sweep of decimals with up to 15 digits.
TEST(ValueQuantity, NumberValueIsWhatStrtodReads) {
    // memcmp compares bit patterns, so a differing zero sign or a NaN counts as a mismatch where
    // == would not.
    const auto expectSame = [](const std::string& str) {
        const double x = std::strtod(str.c_str(), nullptr);
        const double y = NumberValue(str.c_str());
        EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << str << ": " << x << " " << y;
    };
    // The malformed, signed, exponent, hex, infinite and blank-led texts must come out however
    // strtod reads them, not just the well-formed decimals.
    for (const char* sz : {"0",
                           "0.1",
                           "1.005",
                           "2.345",
                           "12.",
                           ".5",
                           "0.000",
                           "123456789012345",
                           "1234567890123456",
                           "99999999999999.9",
                           "0.000000000000001",
                           "9007199254740993",
                           "00000000000000001.5",
                           "1e3",
                           "-1.5",
                           "+2",
                           "",
                           ".",
                           "1.2.3",
                           "0x10",
                           "inf",
                           " 7"})
        expectSame(sz);
    // A xorshift64 step with shifts 13, 7 and 17 from a fixed seed gives the same 20000 texts on
    // every run, so a failure repeats.
    std::uint64_t u = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        u ^= u << 13, u ^= u >> 7, u ^= u << 17;
        // Taking the value modulo 10^15 keeps it to at most 15 digits.
        std::string str = std::to_string(u % 1000000000000000ull);
        // The point's position runs from 0 to size inclusive, so it can lead, trail or split the
        // digits. For "123" the choices are ".123", "1.23", "12.3" and "123.".
        const std::size_t lPoint = (u >> 50) % (str.size() + 1);
        str.insert(lPoint, ".");
        expectSame(str);
    }
}

// Raw values carry four decimal places, as 12345678 giving "1234" below shows. The limits are
// 99,999,999,999 and -9,999,999,999 whole units, and one raw unit beyond either fails.
TEST(ValueAmount, LimitsCountTheFraction) {
    EXPECT_TRUE(AmountFits(tagCY{999999999990000}));
    EXPECT_FALSE(AmountFits(tagCY{999999999990001}));
    EXPECT_TRUE(AmountFits(tagCY{-99999999990000}));
    EXPECT_FALSE(AmountFits(tagCY{-99999999990001}));
    // The minimum is spelled as -9223372036854775807 - 1 because 9223372036854775808 does not fit
    // a signed 64-bit literal. IntegerText must print that value even though its magnitude cannot
    // be negated.
    EXPECT_EQ(IntegerText(-9223372036854775807 - 1).View(), "-9223372036854775808");
    EXPECT_EQ(IntegerText(0).View(), "0");
}

// The field is filled from a stale text: the new one ends at its own NUL.
TEST(ValueAmount, TextIsTheIntegerPartEmptyForZeroOrAsterisks) {
    // Zero gives an empty text, not "0". The fraction is dropped toward zero, so -0.5 gives "0"
    // and -1.5 gives "-1". Out-of-range values give twelve asterisks and FALSE.
    const struct {
        std::int64_t llRaw;
        const char* szText;
        BOOL bFits;
    } aCases[] = {
        {0, "", TRUE},
        {12345678, "1234", TRUE},
        {-5000, "0", TRUE}, // -0.5
        {-15000, "-1", TRUE},
        {999999999990000, "99999999999", TRUE},
        {-99999999990000, "-9999999999", TRUE},
        {999999999990001, "************", FALSE},
        {-9223372036854775807 - 1, "************", FALSE},
    };
    for (const auto& c : aCases) {
        char szField[AMOUNT_TEXT_SIZE];
        // Filling the field with '7's makes any byte left from before visible after the new
        // terminator.
        std::memset(szField, '7', sizeof szField);
        EXPECT_EQ(AmountText(tagCY{c.llRaw}, szField), c.bFits) << c.llRaw;
        EXPECT_STREQ(szField, c.szText) << c.llRaw;
    }
}

// Codes 0 to 11 index a fixed table in which only 2, 3 and 5 name a kind and 0 is empty. Codes
// outside 0 to 11 on either side give an empty text.
TEST(ValueTaxKind, KindsOfTheDepreciableAssetReturnByTypeCode) {
    const char* const aszKind[] = {"",         "申告なし",         "構築物",   "機械及び装置",
                                   "申告なし", "工具器具及び備品", "申告なし", "申告なし",
                                   "申告なし", "申告なし",         "申告なし", "申告なし"};
    for (long l = 0; l < 12; ++l)
        EXPECT_STREQ(TaxKindText(l), aszKind[l]) << l;
    EXPECT_STREQ(TaxKindText(12), "");
    EXPECT_STREQ(TaxKindText(-1), "");
}

TEST(ValueMessages, PlaceholdersAreFilledInOrderAndTheTextIsCut) {
    // 153 bytes are 152 bytes of message plus the terminator.
    char sz[153];
    // The arguments are typed and used in order: string_view for %s, long for %d, double for %.2f.
    ComposeMessage("a%sb%dc%.2fd", {std::string_view("X"), 42L, 1234567.0}, sz, sizeof sz);
    EXPECT_STREQ(sz, "aXb42c1234567.00d");
    // %08s pads a text with zeros on the left to eight bytes.
    ComposeMessage("[%08s][%s%s]",
                   {std::string_view("12"), std::string_view("ab"), std::string_view("cd")}, sz,
                   sizeof sz);
    EXPECT_STREQ(sz, "[00000012][abcd]");
    ComposeMessage("%.2f", {999999.97}, sz, sizeof sz);
    EXPECT_STREQ(sz, "999999.97");
    ComposeMessage("%d", {-123L}, sz, sizeof sz);
    EXPECT_STREQ(sz, "-123");
    // Texts need no terminator; the whole message keeps 152 bytes.
    const std::string strLong(200, 'n');
    // The return is the count of bytes kept: "<" and 151 n's, with ">" lost.
    EXPECT_EQ(ComposeMessage("<%s>", {std::string_view(strLong)}, sz, sizeof sz), 152u);
    EXPECT_EQ(std::string(sz), "<" + std::string(151, 'n'));
    // The exact expansion of the double nearest 10^300, cut with the message.
    ComposeMessage("%.2f", {1e300}, sz, sizeof sz);
    // The expansion alone is 152 digits, so even ".00" falls past the cut.
    EXPECT_STREQ(sz,
                 "1000000000000000052504760255204420248704468581108159154915854115511802457988"
                 "9081957863713750804478640437044438328838781769425232353604305756447921847867");
}

TEST(ValueMessages, CatalogueUsesHalfWidthBracketsAndDots) {
    // The expected catalogue text is spelled byte by byte, so the comparison is of raw bytes.
    EXPECT_STREQ(MSG_CODE_DUPLICATE,
                 "\n\x81\x83"
                 "ERROR\x81\x84\n\x8E\x91\x8E\x59\x83\x52\x81\x5B"
                 "\x83\x68\xA2%s\xA3\x82\xCD\x81\x41\x91\xBC\x82\xCC\x8E\x91"
                 "\x8E\x59\x83\x52\x81\x5B\x83\x68\x82\xC6\x8F\x64\x95\xA1\x82"
                 "\xB5\x82\xC4\x82\xB5\x82\xDC\x82\xA2\x82\xDC\x82\xB7\x81\x42");
    const std::string strDup = MSG_ITEM_CODE_DUPLICATE;
    EXPECT_NE(strDup.find("\x8E\x91\x8E\x59\x81\x45\x93\xE0\x96\xF3"),
              std::string::npos); // 資産・内訳
    EXPECT_NE(strDup.find("\x8E\x91\x8E\x59\xA5\x93\xE0\x96\xF3"), std::string::npos); // 資産･内訳
    // The too-long message uses an ASCII plus sign.
    EXPECT_NE(std::string(MSG_ITEM_CODE_TOO_LONG).find("+"), std::string::npos);
}

} // namespace

// Where the byte comparison of the whole-file tests says two byte strings first differ.
#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteDifference, NamesTheFirstDifferingOffsetLineAndColumn) {
    const struct {
        std::string_view svActual;
        std::string_view svExpected;
        const char* szDifference; // the start of the report; empty: the same bytes
    } aCases[] = {
        {"", "", ""},
        {"a\r\nb", "a\r\nb", ""},
        {"a\r\nbc", "a\r\nbd", "first difference at offset 4 (line 2, column 2) of 5 bytes, 5"},
        {"abc", "ab", "first difference at offset 2 (line 1, column 3) of 3 bytes, 2"},
        {"", "x", "first difference at offset 0 (line 1, column 1) of 0 bytes, 1"},
        // A CP932 character that differs in its trail byte only.
        {"\x95\x5C", "\x95\x5B", "first difference at offset 1 (line 1, column 2)"},
    };
    for (const auto& c : aCases) {
        const std::string strDifference = ByteDifference(c.svActual, c.svExpected);
        EXPECT_TRUE(strDifference.starts_with(c.szDifference)) << strDifference;
        EXPECT_EQ(strDifference.empty(), *c.szDifference == '\0') << strDifference;
    }
}

TEST(ByteDifference, ShowsTheBytesAroundTheDifferenceEscaped) {
    EXPECT_EQ(
        ByteDifference("0123456789abcdefghij\r\n\x82\xA0", "0123456789abcdefghij\r\n\x82\xA2"),
        "first difference at offset 23 (line 2, column 2) of 24 bytes, 24 expected, from "
        "offset 7:\n"
        "  actual   \"789abcdefghij\\x0D\\x0A\\x82\\xA0\"\n"
        "  expected \"789abcdefghij\\x0D\\x0A\\x82\\xA2\"");
}

} // namespace

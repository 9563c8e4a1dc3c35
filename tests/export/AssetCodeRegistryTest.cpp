// The duplicate-code registry: its three answers, and the table as it grows.
#include "export/AssetCodeRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

namespace {

TEST(AssetCodeRegistry, AnswersInTheOrderOfRegistration) {
    struct StCASE {
        std::string_view svCode;
        long lResult;
    };
    // A sub-item code (eight bytes) against its asset part (the first six), either first.
    static constexpr StCASE CASES[] = {
        {"000001", 0},   {"000001", 1},   {"00000101", 2}, {"00000101", 2},
        {"00000201", 0}, {"00000201", 1}, {"000002", 0},   {"00000201", 1},
        {"00000202", 2}, {"A", 0},        {"a", 0},        {"A", 1},
        {"0000030", 0},  {"000003", 0},   {"0000030", 1},  {"00000", 0},
    };
    ClAssetCodeRegistry codes;
    for (const StCASE& c : CASES)
        EXPECT_EQ(codes.CheckDupCode(c.svCode), c.lResult) << c.svCode;
}

// Every code stays found across the table's growth, six digits in the bitmap, others in the
// table: 125 KB for the bitmap, and eight bytes a slot with at least 3/8 of the slots used
// (just after a growth) keep the table within 22 bytes a code.
TEST(AssetCodeRegistry, KeepsEveryCodeAsTheTableGrows) {
    constexpr int nCodes = 100000;
    ClAssetCodeRegistry codes;
    char szCode[16];
    for (int i = 0; i < nCodes; ++i) {
        std::snprintf(szCode, sizeof szCode, "%06d", i);
        ASSERT_EQ(codes.CheckDupCode(szCode), 0) << szCode;
        std::snprintf(szCode, sizeof szCode, "%05dA", i);
        ASSERT_EQ(codes.CheckDupCode(szCode), 0) << szCode;
    }
    for (int i = 0; i < nCodes; i += 7) {
        std::snprintf(szCode, sizeof szCode, "%06d", i);
        EXPECT_EQ(codes.CheckDupCode(szCode), 1) << szCode;
        std::snprintf(szCode, sizeof szCode, "%05dA", i);
        EXPECT_EQ(codes.CheckDupCode(szCode), 1) << szCode;
        std::snprintf(szCode, sizeof szCode, "%06d%02d", i, i % 100);
        EXPECT_EQ(codes.CheckDupCode(szCode), 2) << szCode;
        std::snprintf(szCode, sizeof szCode, "%05dA%02d", i, i % 100);
        EXPECT_EQ(codes.CheckDupCode(szCode), 2) << szCode;
    }
    EXPECT_LE(codes.GetBytes(), 125000u + 22u * nCodes);
}

} // namespace

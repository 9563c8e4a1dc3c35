// The sample company data built beside the programs: it passes the start-up check and has
// what the export is meant to show on it.
#include "platform/Process.h"
#include "services/DataMgr.h"
#include "services/LinkMgr.h"
#include "services/RuleGenkashokyaku.h"
#include "tests/services/AccTestSupport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace {

using ::testing::HasSubstr;

// The folder of this test program, as the host names it.
std::filesystem::path ProgramFolder() {
#ifdef _WIN32
    // The program's full path goes into the zeroed buffer; its parent is the folder.
    char szProgram[MAX_PATH] = {};
    GetModuleFileName(szProgram, sizeof szProgram);
    return std::filesystem::path(szProgram).parent_path();
#else
    // /proc/self/exe links to the running program, so the parent of its target is the folder.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

// ACCSYS_DB names the sample database. Initiate and ExpSysLink must both return 0, and no message
// box may appear.
TEST_F(AccSysTest, SampleDatabaseLinksAndHoldsARealisticRegister) {
    SetEnv("ACCSYS_DB", GK_SAMPLE_DB);
    ASSERT_EQ(ClAccConnect::Inst()->Initiate(), 0);
    ASSERT_EQ(ClAccConnect::Inst()->ExpSysLink(), 0);
    EXPECT_TRUE(m_recorder.m_boxes.empty());

    const StDATAINFO* pInfo = ClDataMgr::Inst()->GetSetObject(5, 1)->GetSelectedInfo();
    EXPECT_STREQ(pInfo->szCompanyName, "株式会社サンプル");
    EXPECT_EQ(+pInfo->lPeriodStart, 20240401);
    EXPECT_EQ(+pInfo->lPeriodEnd, 20250331);
    // 99 is the kind that the past-results search at the end looks for; the selected data must
    // have another kind.
    EXPECT_NE(+pInfo->sDataKind, 99);

    ClRuleGenkashokyaku rule;
    rule.AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
    rule.SetCurDataID(pInfo->szDataID);
    rule.AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
    // Opens the asset list in position order without sums. GetCount and Move depend on it being
    // open, and MoveFinish closes it.
    ASSERT_EQ(
        rule.MoveReady(nullptr, ClRuleGenkashokyaku::SORT_POSITION, ClRuleGenkashokyaku::SUM_NONE),
        0);
    LONG lCount = 0;
    ASSERT_EQ(rule.GetCount(&lCount), 0);
    EXPECT_GE(lCount, 35);

    std::set<int> kinds;
    std::set<int> disposals;
    std::vector<LONG> bulkItems;
    std::map<std::string, int> codes;
    bool bLongCode = false, bLongName = false;
    for (long i = 0; i < lCount; ++i) {
        StKOTEISHISANINFO master;
        StKOTEINENINFO year;
        StKOTEITSUKIINFO month;
        ASSERT_EQ(rule.Move(i, &master, &year, &month), 0);
        kinds.insert(master.sMethodKind);
        disposals.insert(master.sDisposalKind);
        ++codes[master.szAssetCode];
        // The sample must hold at least one 7-character asset code and at least one name longer
        // than 32 bytes.
        bLongCode |= std::strlen(master.szAssetCode) == 7;
        bLongName |= std::strlen(master.szAssetName) > 32;
        // Method kind 4 assets have sub-items. They are read by the asset's abBulkKey between
        // MoveReadyIkkatsu and MoveFinishIkkatsu, while the main list stays open.
        if (master.sMethodKind == 4) {
            ASSERT_EQ(rule.MoveReadyIkkatsu(master.abBulkKey), 0);
            LONG lItems = 0;
            ASSERT_EQ(rule.GetIkkatsuCount(&lItems), 0);
            bulkItems.push_back(lItems);
            rule.MoveFinishIkkatsu();
        }
    }
    // All eight method kinds must appear, along with disposal kinds 4 and 5 and exactly two bulk
    // assets, one of them with over 99 items. At least one asset code must be shared by two or
    // more assets.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(disposals.count(4) && disposals.count(5));
    ASSERT_EQ(bulkItems.size(), 2u);
    EXPECT_GT(std::max(bulkItems[0], bulkItems[1]), 99);
    EXPECT_TRUE(bLongCode);
    EXPECT_TRUE(bLongName);
    EXPECT_TRUE(
        std::any_of(codes.begin(), codes.end(), [](const auto& c) { return c.second > 1; }));

    StSHISANKUBUNINFO* pTypes = nullptr;
    // The array comes back allocated and is freed with CoTaskMemFree. lCount is reused for its
    // length, and the 11 types carry codes 1 to 11 in order.
    ASSERT_EQ(rule.LoadShisanKubunInfo(&pTypes, &lCount), 0);
    ASSERT_EQ(lCount, 11);
    for (LONG i = 0; i < lCount; ++i)
        EXPECT_EQ(+pTypes[i].lCode, i + 1);
    CoTaskMemFree(pTypes);
    rule.MoveFinish();

    // The second user's selection is the past-results data.
    LONG lSelNo1 = 0, lDataNo = 0;
    // GetSelectedNo gives this user's data number. A walk over the set's data cursor then looks
    // for that number with kind 99, and the cursor is released afterwards.
    ASSERT_EQ(ClDataMgr::Inst()->GetSysUserObject()->GetSelectedNo("suzuki", &lSelNo1, &lDataNo),
              0);
    ClSetData* pSet = ClDataMgr::Inst()->GetSetObject(5, 1);
    long lCursor = 0;
    pSet->GetDatCursor(&lCursor);
    StDATAINFO data{};
    bool bPastFound = false;
    while (pSet->WalkDat(&data, lCursor) == 0)
        bPastFound |= data.lDataNo == lDataNo && data.sDataKind == 99;
    pSet->ReleaseDatCursor(lCursor);
    EXPECT_TRUE(bPastFound);
}

// Without ACCSYS_DB, Initiate must fail and show exactly one box that names sample.db in the
// program's folder. The test is skipped when that file exists, because it would be opened.
TEST_F(AccSysTest, WithoutAccsysDbTheDatabaseBesideTheProgramIsOpened) {
    UnsetEnv("ACCSYS_DB");
    const std::string strBeside = (ProgramFolder() / "sample.db").string();
    if (std::filesystem::exists(strBeside))
        GTEST_SKIP() << strBeside << " exists; this test needs it absent";
    EXPECT_NE(ClAccConnect::Inst()->Initiate(), 0);
    ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
    EXPECT_THAT(m_recorder.m_boxes[0].strText, HasSubstr(strBeside));
}

} // namespace

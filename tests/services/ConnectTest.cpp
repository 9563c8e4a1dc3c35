// Connecting: the start-up check of the database, linking to the user, the link library's
// message box and the folders of the file manager.
#include "services/DataMgr.h"
#include "services/FileMgr.h"
#include "services/sqlite/AccDb.h"
#include "tests/services/AccTestSupport.h"

#include <fstream>

namespace {

using ::testing::HasSubstr;

// One row of the parameterised refusal test: a name that also becomes the gtest case name, a step
// that damages an otherwise valid fixture database, and the texts the single message box must
// contain.
struct StBADCASE {
    const char* szName;
    // The captureless lambdas in the table convert to this plain function pointer, so the table
    // can stay a constant array.
    void (*pfnBreak)(ClFixtureDb&);
    std::vector<std::string> parts; // each must appear in the message
};

// Each entry breaks exactly one rule of the start-up check, so the message must name that table,
// row, column and rule, and nothing else may be refused first.
const StBADCASE S_BADCASES[] = {
    {"AssetCodeOf16Bytes",
     [](ClFixtureDb& db) {
         // Sixteen bytes is one more than the 15 the message allows;
         // InitiateAcceptsValuesAtTheirLimits stores exactly 15.
         db.Asset({{"szAssetCode", "1234567890123456"}});
     },
     {"表: assets\n", "行: szDataID=0001, position=0\n", "列: szAssetCode\n",
      "長すぎます（15バイトまで）。"}},
    {"Int16Holding40000",
     [](ClFixtureDb& db) {
         // The empty first asset takes position 0, so the faulty second one is reported at
         // position=1.
         db.Asset({}).Asset({{"sMethodKind", 40000}});
     },
     {"表: assets\n", "行: szDataID=0001, position=1\n", "列: sMethodKind\n",
      "範囲外の値です（-32768から32767まで）。"}},
    {"TextWithoutCp932Form",
     [](ClFixtureDb& db) {
         // The emoji added after the two kanji has no Shift-JIS form, so the conversion check
         // refuses the text.
         db.AssetType({{"szName", u8"建物\U0001F3E2"}});
     },
     {"表: asset_types\n", "列: szName\n", "シフトJISに変換できない文字を含んでいます。"}},
    {"TextThatIsNoUtf8",
     [](ClFixtureDb& db) {
         // These bytes are not valid UTF-8, so they are refused with the same conversion message
         // as a character missing from Shift-JIS.
         db.BulkItem({{"szItemName", ClFixtureValue::Utf8("\xff\xfe")}});
     },
     {"表: bulk_items\n", "列: szItemName\n", "シフトJISに変換できない"}},
    {"MissingTable",
     [](ClFixtureDb& db) { db.Sql("DROP TABLE bulk_items"); },
     {"会計データベースに表 bulk_items がありません。"}},
    {"MissingKeyColumn",
     [](ClFixtureDb& db) {
         // The table is recreated without its position column, which is part of the row key, so
         // the check stops at the missing column before reading any rows.
         db.Sql("DROP TABLE asset_types; CREATE TABLE asset_types (szDataID TEXT, lCode INTEGER)");
     },
     {"表 asset_types に列 position がありません。"}},
    {"TextInIntegerColumn",
     [](ClFixtureDb& db) {
         // A date stored as text in an integer column is refused, not parsed.
         db.Asset({{"lAcqDate", "2024/04/01"}});
     },
     {"列: lAcqDate\n", "整数ではありません。"}},
    {"FractionInInteger",
     [](ClFixtureDb& db) { db.Sql("UPDATE company_data SET lDataNo = 1.5"); },
     {"表: company_data\n", "行: position=1\n", "列: lDataNo\n", "整数ではありません。"}},
    {"BulkKeyOf17Bytes",
     [](ClFixtureDb& db) {
         // Seventeen bytes against a 16-byte limit; a 16-byte key is accepted in
         // InitiateAcceptsValuesAtTheirLimits.
         db.Asset({{"abBulkKey", ClFixtureValue::Blob("0123456789abcdefg")}});
     },
     {"列: abBulkKey\n", "長すぎます（16バイトまで）。"}},
    {"ByteHolding256",
     [](ClFixtureDb& db) {
         // The byte column takes 0 to 255, so 256 is out of range.
         db.Company({{"bCorpKind", 256}});
     },
     {"表: company_data\n", "列: bCorpKind\n", "範囲外の値です（0から255まで）。"}},
    {"FolderWithoutBackslash",
     [](ClFixtureDb& db) { db.System("output_folder", "C:\\out"); },
     {"表: system\n", "行: key=output_folder\n", "列: value\n",
      "フォルダーが \\ で終わっていません。"}},
    // 表 ends in the byte 0x5C, which is no separator there.
    {"FolderEndingInTrailByte",
     [](ClFixtureDb& db) { db.System("settings_folder", "C:\\表"); },
     {"行: key=settings_folder\n", "フォルダーが"}},
    {"UserIdOf65Bytes",
     [](ClFixtureDb& db) { db.System("current_user", std::string(65, 'u')); },
     {"行: key=current_user\n", "長すぎます（64バイトまで）。"}},
    {"OrderOf101Entries",
     [](ClFixtureDb& db) {
         // A text_orders row is identified by szDataID and szName rather than by position, as the
         // expected row text shows.
         db.TextOrder({{"szName", "G_SSC"}, {"sCount", 101}});
     },
     {"表: text_orders\n", "行: szDataID=0001, szName=G_SSC\n",
      "範囲外の値です（0から100まで）。"}},
    {"KeyShownAsHex",
     [](ClFixtureDb& db) {
         // A BLOB key is quoted in hex, and the 82-byte memo exceeds its 81-byte limit.
         db.Asset(
             {{"szDataID", ClFixtureValue::Blob("\x01\x02")}, {"szMemo", std::string(82, 'm')}});
     },
     {"行: szDataID=X'0102', position=0\n", "列: szMemo\n", "長すぎます（81バイトまで）。"}},
};

// Combines the fixture's per-test database and recorded boxes with one StBADCASE parameter.
class InitiateRefuses : public AccSysTest, public testing::WithParamInterface<StBADCASE> {};

// Each damaged database must make Initiate fail with exactly one exclamation box, captioned with
// the fixture's title, and leave neither the database object nor a folder path behind.
TEST_P(InitiateRefuses, WithItsOwnMessage) {
    ClFixtureDb db;
    GetParam().pfnBreak(db);
    EXPECT_NE(Connect(db), 0);
    ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
    const StSHOWNBOX& box = m_recorder.m_boxes[0];
    for (const std::string& strPart : GetParam().parts)
        EXPECT_THAT(box.strText, HasSubstr(strPart));
    EXPECT_EQ(box.strCaption, TEST_TITLE);
    EXPECT_EQ(box.uType, MB_ICONEXCLAMATION);
    // Nothing of the refused database is reachable.
    EXPECT_EQ(ClAccDb::Of(ClDataMgr::Inst()->GetSetMgr()), nullptr);
    // Folder paths come from the system table, so an empty path shows that the refused file was
    // not read into the file manager.
    EXPECT_STREQ(ClFileMgr::Inst()->GetAppFolderPath(0), "");
}

// The case name is taken from szName; gtest accepts only letters, digits and underscores there,
// which every name in the table keeps to.
INSTANTIATE_TEST_SUITE_P(Values, InitiateRefuses, testing::ValuesIn(S_BADCASES),
                         [](const auto& info) { return std::string(info.param.szName); });

// A large table is checked in two halves at once; the fault reported is still the first in
// rowid order, whichever half finds one first. Faulty positions of 20000 assets (rowid
// order is position order), and the one the message names.
struct StSPLITCASE {
    // Positions at which sMethodKind is set out of range.
    std::vector<int> faulty;
    // The position the message must name: the smallest of the faulty ones.
    int iReported;
};
// Same fixture as the other tests, parameterised by StSPLITCASE.
class LargeTableCheck : public AccSysTest, public testing::WithParamInterface<StSPLITCASE> {};

TEST_P(LargeTableCheck, ReportsTheFirstFaultyRow) {
    ClFixtureDb db;
    // The recursive query inserts 20000 assets at positions 0 to 19999, in that rowid order, each
    // with a six-digit zero-padded code, so the table is large enough to be checked in halves.
    db.Sql("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
           "INSERT INTO assets (szDataID, position, szAssetCode) "
           "SELECT '0001', i, printf('%06d', i) FROM n");
    // Each listed position gets 40000, which does not fit the int16 column.
    for (const int iPosition : GetParam().faulty)
        db.Sql("UPDATE assets SET sMethodKind = 40000 WHERE position = " +
               std::to_string(iPosition));
    // The whole row, column and line break are matched so that a position such as 3 cannot match
    // inside 30 or 3xxxx.
    EXPECT_NE(Connect(db), 0);
    ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
    EXPECT_THAT(m_recorder.m_boxes[0].strText,
                HasSubstr("行: szDataID=0001, position=" + std::to_string(GetParam().iReported) +
                          "\n列: sMethodKind\n"));
}

// In {19990, 3} the late fault may be found first, yet 3 must be named; in {15000, 10001, 19999},
// 10001; {9999, 10000} puts the faults on adjacent rows in the middle of the table; {0} checks the
// very first row.
INSTANTIATE_TEST_SUITE_P(Faults, LargeTableCheck,
                         testing::Values(StSPLITCASE{{19990, 3}, 3}, StSPLITCASE{{19990}, 19990},
                                         StSPLITCASE{{15000, 10001, 19999}, 10001},
                                         StSPLITCASE{{9999, 10000}, 9999}, StSPLITCASE{{0}, 0}));

// Every value sits exactly on the limit that S_BADCASES exceeds by one, so the checks must be
// inclusive at both ends.
TEST_F(AccSysTest, InitiateAcceptsValuesAtTheirLimits) {
    ClFixtureDb db;
    // The 13-byte szQuantity BLOB holds a NUL after eight bytes, and the check accepts it.
    db.Asset({{"szAssetCode", "123456789012345"},
              {"sMethodKind", 32767},
              {"sUsefulLife", -32768},
              {"lAcqDate", 2147483647},
              {"cyAcqCost", -9223372036854775807LL},
              {"abBulkKey", ClFixtureValue::Blob("0123456789abcdef")},
              {"szQuantity", ClFixtureValue::Blob(std::string("12345678\0tail", 13))},
              {"bLimitKind", 255}});
    // A folder ending in a backslash after a double-byte character passes, and an empty settings
    // folder is allowed.
    db.System("output_folder", "C:\\表\\").System("settings_folder", "");
    // 64 bytes is the user-ID limit; the matching users row keeps the database usable for linking.
    db.System("current_user", std::string(64, 'u')).User({{"user_id", std::string(64, 'u')}});
    EXPECT_EQ(Connect(db), 0);
    EXPECT_TRUE(m_recorder.m_boxes.empty());
}

// A stored key quoted in a message is cut on a whole character to a readable length, with
// "…" where it was cut: after "G" a 表 (two bytes) would end at byte 101, and the hex text
// of a BLOB stops at 100 bytes.
TEST_F(AccSysTest, QuotedTextsAreCutOnAWholeCharacter) {
    // strCut is "G" plus 49 double-byte characters: 1 + 98 = 99 bytes, since a 50th would end at
    // byte 101. strHexCut is "X'" plus 49 byte pairs: 2 + 98 = 100 characters.
    std::string strName = "G", strCut = "G", strHexCut = "X'";
    for (int i = 0; i < 100000; ++i)
        strName += "表";
    for (int i = 0; i < 49; ++i) {
        strCut += "表";
        strHexCut += "01";
    }
    // Two keys: a 100000-character text and a 100000-byte BLOB, each with the prefix the message
    // is expected to keep.
    struct {
        ClFixtureValue key;
        std::string strShown;
    } const aCase[] = {
        {strName, strCut},
        {ClFixtureValue::Blob(std::string(100000, '\x01')), strHexCut},
    };
    for (const auto& c : aCase) {
        ClFixtureDb db;
        // A count of 101 makes the row faulty, so its key is quoted in the message.
        db.TextOrder({{"szName", c.key}, {"sCount", 101}});
        // Each case checks its own single box.
        m_recorder.m_boxes.clear();
        EXPECT_NE(Connect(db), 0);
        ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
        const std::string& strText = m_recorder.m_boxes[0].strText;
        // However long the stored key, the message stays short.
        EXPECT_LT(strText.size(), 300u);
        EXPECT_THAT(strText, HasSubstr("行: szDataID=0001, szName=" + c.strShown + "…\n"));
    }
}

// The caption is read from the connection object's first member when the box is shown, not from
// the fixture's earlier assignment. The test writes a new title straight into that first member,
// then expects it as the caption.
TEST_F(AccSysTest, CaptionIsWhatTheProgramStoredInTheFirstMember) {
    *reinterpret_cast<const char**>(ClAccConnect::Inst()) = "会計連動";
    ClFixtureDb db;
    // Dropping users is enough to make Initiate refuse and show a box.
    db.Sql("DROP TABLE users");
    EXPECT_NE(Connect(db), 0);
    ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
    EXPECT_EQ(m_recorder.m_boxes[0].strCaption, "会計連動");
}

// Two ways for Initiate to fail before any table check: a path that does not exist, and a file
// that is not a database.
TEST_F(AccSysTest, InitiateRefusesAMissingOrForeignFile) {
    // ACCSYS_DB selects the file Initiate opens; this path is never created.
    SetEnv("ACCSYS_DB", DbPath() + ".absent");
    EXPECT_NE(ClAccConnect::Inst()->Initiate(), 0);
    // The temporary stream is closed at the end of the statement, so all 4096 bytes are on disk
    // before Initiate runs.
    std::ofstream(DbPath(), std::ios::binary) << std::string(4096, 'x');
    SetEnv("ACCSYS_DB", DbPath());
    EXPECT_NE(ClAccConnect::Inst()->Initiate(), 0);
    ASSERT_EQ(m_recorder.m_boxes.size(), 2u);
    EXPECT_THAT(m_recorder.m_boxes[0].strText, HasSubstr("会計データベースを開けません。"));
    // The box for an unopenable file quotes its path.
    EXPECT_THAT(m_recorder.m_boxes[0].strText, HasSubstr(".db.absent"));
    EXPECT_THAT(m_recorder.m_boxes[1].strText, HasSubstr("会計データベースを読み込めません。"));
}

// Four ways the current user can fail to resolve. Each database passes the start-up check, so
// Initiate succeeds and only ExpSysLink fails.
TEST_F(AccSysTest, ExpSysLinkNeedsTheCurrentUsersRow) {
    // Each case owns its ClFixtureDb, which is moved out of the temporary built by the chained
    // calls.
    struct {
        ClFixtureDb db;
        const char* szMessagePart;
    } cases[] = {
        {std::move(ClFixtureDb().Sql("DELETE FROM users")),
         "ユーザー「user01」は会計データベースの表 users に登録されていません。"},
        {std::move(ClFixtureDb().User({{"user_id", "someone"}})), "ユーザー「user01」"},
        {std::move(ClFixtureDb().System("current_user", nullptr)),
         "ログイン中のユーザーが会計データベースに設定されていません。"},
        {std::move(ClFixtureDb().System("current_user", "")), "ログイン中のユーザーが"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.szMessagePart);
        // Each case must show exactly one box of its own.
        m_recorder.m_boxes.clear();
        // Connect installs this case's file at the same DbPath, which requires the previous case's
        // connection to be closed.
        ASSERT_EQ(Connect(c.db), 0);
        EXPECT_NE(ClAccConnect::Inst()->ExpSysLink(), 0);
        // A failed link leaves the connection unlinked.
        EXPECT_FALSE(ClAccConnect::Inst()->IsLinked());
        ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
        EXPECT_THAT(m_recorder.m_boxes[0].strText, HasSubstr(c.szMessagePart));
        EXPECT_EQ(m_recorder.m_boxes[0].strCaption, TEST_TITLE);
        // Closed before the next case replaces the file: Windows removes no open file.
        ClAccConnect::Inst()->Terminate();
    }
}

// With no Initiate, ExpSysLink fails and reports this in a box rather than silently.
TEST_F(AccSysTest, ExpSysLinkWithoutConnectionFails) {
    EXPECT_NE(ClAccConnect::Inst()->ExpSysLink(), 0);
    ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
    EXPECT_THAT(m_recorder.m_boxes[0].strText, HasSubstr("接続されていません"));
}

// The app type and data type set before linking must survive it, and LogOut, Terminate and Release
// must each return 0 even when repeated. TearDown then calls them all once more.
TEST_F(AccSysTest, LinkSucceedsAndClosingCallsMayRepeat) {
    ClAccConnect* pConn = ClAccConnect::Inst();
    pConn->SetAppType(ClSysEnvMgr::APP_MILTRACE);
    pConn->SetUseDataType(3);
    Link(ClFixtureDb());
    EXPECT_TRUE(pConn->IsLinked());
    // The app type and data type are read back after linking.
    EXPECT_EQ(pConn->GetAppType(), ClSysEnvMgr::APP_MILTRACE);
    EXPECT_EQ(pConn->GetUseDataType(), 3);
    EXPECT_EQ(pConn->LogOut(), 0);
    EXPECT_EQ(pConn->Terminate(), 0);
    // A second Terminate on a closed connection still returns 0.
    EXPECT_EQ(pConn->Terminate(), 0);
    EXPECT_EQ(pConn->Release(), 0);
    EXPECT_FALSE(pConn->IsLinked());
    // After Release the set manager no longer carries a database.
    EXPECT_EQ(ClAccDb::Of(ClDataMgr::Inst()->GetSetMgr()), nullptr);
}

// Each occurrence of ES_APRPACKAGENAME is replaced by the system table's package_name, and the
// caption, type and the recorder's IDOK pass through unchanged.
TEST_F(AccSysTest, DispMsgPutsInThePackageName) {
    Link(ClFixtureDb().System("package_name", "会計大将"));
    ClAccConnect* pConn = ClAccConnect::Inst();
    EXPECT_EQ(pConn->DispMsg(nullptr, "ES_APRPACKAGENAMEが見つかりません。\nES_APRPACKAGENAMEを",
                             "題", MB_ICONINFORMATION),
              IDOK);
    // ウ is 0x83 0x45: its trail byte is an E but starts no placeholder.
    pConn->DispMsg(nullptr, "ウS_APRPACKAGENAME ES_APRPACKAGENAM", "題", MB_ICONEXCLAMATION);
    ASSERT_EQ(m_recorder.m_boxes.size(), 2u);
    EXPECT_EQ(m_recorder.m_boxes[0].strText, "会計大将が見つかりません。\n会計大将を");
    EXPECT_EQ(m_recorder.m_boxes[0].strCaption, "題");
    EXPECT_EQ(m_recorder.m_boxes[0].uType, MB_ICONINFORMATION);
    // The text comes back byte for byte.
    EXPECT_EQ(m_recorder.m_boxes[1].strText, "ウS_APRPACKAGENAME ES_APRPACKAGENAM");
}

TEST_F(AccSysTest, DispMsgWithoutPackageNameDropsThePlaceholder) {
    // With a NULL package_name the placeholder is removed, not left in place.
    Link(ClFixtureDb().System("package_name", nullptr));
    ClAccConnect::Inst()->DispMsg(nullptr, "[ES_APRPACKAGENAME]", "題", MB_ICONEXCLAMATION);
    ASSERT_EQ(m_recorder.m_boxes.size(), 1u);
    EXPECT_EQ(m_recorder.m_boxes[0].strText, "[]");
}

// FOLDER_OUTPUT and FOLDER_SETTINGS map to the output_folder and settings_folder rows. Any other
// index, including 2 and -1, gives an empty string.
TEST_F(AccSysTest, FileMgrGivesTheTwoFoldersOfTheSystemTable) {
    Link(ClFixtureDb()
             .System("output_folder", "D:\\出力\\")
             .System("settings_folder", ClFixtureValue::Blob("\\\\srv\\\x95\x5c\\")));
    ClFileMgr* pFiles = ClFileMgr::Inst();
    EXPECT_STREQ(pFiles->GetAppFolderPath(ClFileMgr::FOLDER_OUTPUT), "D:\\出力\\");
    EXPECT_STREQ(pFiles->GetAppFolderPath(ClFileMgr::FOLDER_SETTINGS), "\\\\srv\\表\\");
    EXPECT_STREQ(pFiles->GetAppFolderPath(2), "");
    EXPECT_STREQ(pFiles->GetAppFolderPath(-1), "");
    // Release of the file manager returns 0.
    EXPECT_EQ(pFiles->Release(), 0);
}

TEST_F(AccSysTest, FileMgrGivesEmptyForAnAbsentFolder) {
    // A NULL folder and an empty one both read back as "".
    Link(ClFixtureDb().System("output_folder", nullptr).System("settings_folder", ""));
    EXPECT_STREQ(ClFileMgr::Inst()->GetAppFolderPath(0), "");
    EXPECT_STREQ(ClFileMgr::Inst()->GetAppFolderPath(1), "");
}

} // namespace

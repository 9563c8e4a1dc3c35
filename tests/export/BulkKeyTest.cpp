// Sub-items of bulk assets through whole export runs: every byte form a key may be stored
// in (TEXT, BLOB, a BLOB without text form, zero padding, NULL) finds the same sub-items
// and no other, whatever came before it, also over generated registers.
#include "platform/CodePage.h"
#include "services/DataMgr.h"
#include "tests/export/DriverSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using StringPair = std::pair<std::string, std::string>;

// The stored forms of the key whose bytes before the zero padding are strCore.
std::vector<ClFixtureValue> KeyForms(const std::string& strCore) {
    std::vector<ClFixtureValue> forms = {ClFixtureValue::Blob(strCore)};
    for (std::size_t n = strCore.size() + 1; n <= 16; n += 5)
        forms.push_back(ClFixtureValue::Blob(strCore + std::string(n - strCore.size(), '\0')));
    std::string strUtf8;
    if (strCore.find('\0') == std::string::npos && Cp932ToUtf8(strCore, strUtf8))
        forms.push_back(ClFixtureValue(strCore)); // TEXT
    if (strCore.empty())
        forms.push_back(nullptr);
    return forms;
}

std::string Two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

class BulkKey : public DriverTest {
protected:
    // Exports the register to C:\out\assets.csv and gives the file.
    std::string Export(const ClFixtureDb& db) {
        DriverTest::TearDown();
        m_folder = gk_test::FreshFolder("out");
        Connect(db);
        RunExport(*ClDataMgr::Inst()->GetSetObject(5, 1)->GetSelectedInfo());
        return AssetFile();
    }
    // Code and name (columns 0 and 9) of every data row.
    std::vector<StringPair> Rows() const {
        std::vector<StringPair> rows;
        const std::vector<std::string> lines = Lines(AssetFile());
        for (std::size_t i = 7; i < lines.size(); ++i) {
            std::vector<std::string> fields;
            for (std::size_t nStart = 0;;) {
                const std::size_t nComma = lines[i].find(',', nStart);
                fields.push_back(lines[i].substr(nStart, nComma - nStart));
                if (nComma == std::string::npos)
                    break;
                nStart = nComma + 1;
            }
            rows.emplace_back(fields.at(0), fields.at(9));
        }
        return rows;
    }
};

// The smallest case: a key without text form must not find the items of the TEXT key
// looked up before it.
TEST_F(BulkKey, KeyWithoutTextFormDoesNotInheritTheKeyBeforeIt) {
    Export(ClFixtureDb()
               .Asset({{"szAssetCode", "111111"}, {"sMethodKind", 4}, {"abBulkKey", "A"}})
               .Asset({{"szAssetCode", "222222"},
                       {"sMethodKind", 4},
                       {"abBulkKey", ClFixtureValue::Blob("\xFF")}})
               .BulkItem({{"abBulkKey", "A"}, {"szItemName", "机"}}));
    EXPECT_THAT(Rows(), ElementsAre(StringPair{"11111101", "机"}));
}

// Two bulk assets, each key kind before and after each other kind: the file equals the
// one of the same register with every key stored as its plain bytes.
TEST_F(BulkKey, EveryKeyFormBeforeAndAfterEveryOtherGivesTheSameFile) {
    const std::vector<std::pair<const char*, std::string>> kinds = {
        {"TEXT", "A"},
        {"BLOB", "BB"},
        {"NOTEXT", "\xFF\x81"},
        {"PADDED", std::string("C\0D", 3)},
        {"NULL", ""}};
    for (const auto& [szFirst, strFirst] : kinds) {
        for (const auto& [szSecond, strSecond] : kinds) {
            if (strFirst == strSecond)
                continue;
            SCOPED_TRACE(std::string(szFirst) + " then " + szSecond);
            // bStored: the keys in their varied forms; else all as their plain bytes.
            auto registerOf = [&](bool bStored) {
                ClFixtureDb db;
                std::vector<StringPair> expected;
                int nAsset = 0;
                for (const std::string& strCore : {strFirst, strSecond}) {
                    const std::vector<ClFixtureValue> forms = KeyForms(strCore);
                    const std::string strCode = std::to_string(++nAsset * 111111);
                    db.Asset(
                        {{"szAssetCode", strCode},
                         {"sMethodKind", 4},
                         {"abBulkKey", bStored ? forms.back() : ClFixtureValue::Blob(strCore)}});
                    db.Asset({{"szAssetCode", std::to_string(nAsset * 100)}});
                    expected.emplace_back(strCode == "111111" ? "000100" : "000200", "");
                    // One sub-item per form, stored against position order.
                    for (std::size_t i = 0; i < forms.size(); ++i) {
                        const int nPos = static_cast<int>(forms.size() - i);
                        db.BulkItem(
                            {{"abBulkKey", bStored ? forms[i] : ClFixtureValue::Blob(strCore)},
                             {"position", nPos},
                             {"szItemName", strCode + "-" + std::to_string(nPos)}});
                    }
                    for (std::size_t n = 1; n <= forms.size(); ++n)
                        expected.insert(expected.end() - 1, {strCode + Two(static_cast<int>(n)),
                                                             strCode + "-" + std::to_string(n)});
                }
                // Keys that only begin or end alike, and another data's items, belong to none.
                db.BulkItem({{"abBulkKey", ClFixtureValue::Blob(strFirst + "X")}});
                db.BulkItem({{"abBulkKey", ClFixtureValue::Blob("X" + strSecond)}});
                db.BulkItem({{"szDataID", "0002"}, {"abBulkKey", ClFixtureValue::Blob(strFirst)}});
                return std::make_pair(db, expected);
            };
            const auto [dbStored, expected] = registerOf(true);
            const std::string strFile = Export(dbStored);
            EXPECT_THAT(Rows(), ElementsAreArray(expected));
            EXPECT_EQ(strFile, Export(registerOf(false).first));
        }
    }
}

// Generated registers: bulk assets share a few keys in random forms, with sub-items in
// random forms and positions. Every sub-item row carries exactly the items of its own
// asset's key, in position order.
TEST_F(BulkKey, GeneratedRegistersGiveEachAssetTheItemsOfItsKey) {
    const std::vector<std::string> cores = {
        "A", "AB", "\xFF", "\x81", "", "0123456789ABCDEF", std::string("P\0Q", 3), "机"};
    std::mt19937 rng(20261212);
    auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    for (int nRound = 0; nRound < 25; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        ClFixtureDb db;
        // Item names of each key, by position.
        std::map<std::string, std::map<int, std::string>> mapItems;
        for (std::size_t k = 0; k < cores.size(); ++k) {
            const std::vector<ClFixtureValue> forms = KeyForms(cores[k]);
            std::vector<int> positions(20);
            for (int i = 0; i < 20; ++i)
                positions[i] = i * 3;
            std::shuffle(positions.begin(), positions.end(), rng);
            const std::size_t nItems = pick(5);
            for (std::size_t i = 0; i < nItems; ++i) {
                const std::string strName =
                    "k" + std::to_string(k) + "p" + std::to_string(positions[i]);
                db.BulkItem({{"abBulkKey", forms[pick(forms.size())]},
                             {"position", positions[i]},
                             {"szItemName", strName}});
                mapItems[cores[k]][positions[i]] = strName;
            }
        }
        std::vector<StringPair> expected;
        const std::size_t nAssets = 3 + pick(10);
        for (std::size_t a = 0; a < nAssets; ++a) {
            const std::string strNumber = std::to_string(a + 1);
            const std::string strNo = std::string(6 - strNumber.size(), '0') + strNumber;
            if (pick(3) == 0) {
                db.Asset({{"szAssetCode", strNo}});
                expected.emplace_back(strNo, "");
                continue;
            }
            const std::string& strCore = cores[pick(cores.size())];
            const std::vector<ClFixtureValue> forms = KeyForms(strCore);
            db.Asset({{"szAssetCode", strNo},
                      {"sMethodKind", 4},
                      {"abBulkKey", forms[pick(forms.size())]}});
            int n = 0;
            for (const auto& [nPos, strName] : mapItems[strCore])
                expected.emplace_back(strNo + Two(++n), strName);
        }
        Export(db);
        EXPECT_THAT(Rows(), ElementsAreArray(expected));
    }
}

} // namespace

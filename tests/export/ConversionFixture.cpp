/*
 * Supports the conversion tests: Ordinary and Item build asset records, and ClConversion opens the
 * error log and asset outputs of one export file set, writes the header and passes each record to
 * WriteAssetRow. Rows and Log close both outputs and then read the written files back, so all
 * writing has to come before either is called. Line, OrdinaryFields, ItemFields and With build the
 * expected rows as text keyed by column number.
 */
#include "tests/export/ConversionFixture.h"

#include "services/DataMgr.h"
#include "tests/export/FileSetFixture.h"
#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace gk_conv {

namespace {

constexpr const char* PATH = "C:\\conv\\assets.csv";
constexpr int HEADER_LINES = 7; // six header lines and the column header line

} // namespace

StASSET Ordinary(std::string_view svCode) {
    StASSET asset;
    SetText(asset.master.szAssetCode, svCode);
    return asset;
}

StASSET Item(std::string_view svCode, int nNo) {
    StASSET asset = Ordinary(svCode);
    asset.master.sMethodKind = 4;
    SetText(asset.item.szItemNo, std::to_string(nNo));
    return asset;
}

ClConversion::ClConversion() {
    gk_test::FreshFolder("conv");
    m_pSet = std::make_unique<ClExportFileSet>(gk_test::EDITION);
    // Both outputs get the same path, and Log later reads the error log back as DovlogSysErr.txt
    // in the conv folder.
    EXPECT_TRUE(m_pSet->OpenOutput(ClExportFileSet::OUT_ERRLOG, PATH));
    EXPECT_TRUE(m_pSet->OpenOutput(ClExportFileSet::OUT_ASSET, PATH));
    // The header also puts the message accessor into comma mode.
    const StDATAINFO info = gk_test::MakeInfo("株式会社テスト", 20240401, 20250331, 0);
    m_pSet->WriteAssetHeader(&info);
}

void ClConversion::Write(const StASSET& asset) {
    EXPECT_EQ(m_pSet->WriteAssetRow(&asset.master, &asset.year, &asset.month, &asset.item), 1);
}

void ClConversion::_Close() {
    // The flag makes closing happen once, so Rows and Log may both be called, in either order.
    if (m_bClosed)
        return;
    m_pSet->CloseOutput(ClExportFileSet::OUT_ASSET);
    m_pSet->CloseOutput(ClExportFileSet::OUT_ERRLOG);
    EXPECT_FALSE(m_pSet->HasFailed(ClExportFileSet::OUT_ASSET));
    EXPECT_FALSE(m_pSet->HasFailed(ClExportFileSet::OUT_ERRLOG));
    m_bClosed = true;
}

std::vector<std::string> ClConversion::Rows() {
    _Close();
    const std::string strFile = ReadFileBytes(gk_test::DriveC() / "conv" / "assets.csv");
    std::vector<std::string> rows;
    std::size_t lPos = 0;
    // Splits at CRLF and keeps it on each line, and a last line without one runs to the end of the
    // file. With seven header lines, a file of ten lines gives three rows.
    for (int nLine = 0; lPos < strFile.size(); ++nLine) {
        std::size_t lEnd = strFile.find("\r\n", lPos);
        lEnd = lEnd == std::string::npos ? strFile.size() : lEnd + 2;
        if (nLine >= HEADER_LINES)
            rows.push_back(strFile.substr(lPos, lEnd - lPos));
        lPos = lEnd;
    }
    return rows;
}

std::string ClConversion::Log() {
    _Close();
    return ReadFileBytes(gk_test::DriveC() / "conv" / "DovlogSysErr.txt");
}

std::string Line(const Fields& fields) {
    std::string strLine;
    // Every column up to INFO_COLUMN_COUNT gets a comma before it except the first, and columns
    // absent from the map stay empty, so {0:"A", 2:"B"} starts "A,,B".
    for (int nCol = 0; nCol < INFO_COLUMN_COUNT; ++nCol) {
        if (nCol > 0)
            strLine += ',';
        if (auto it = fields.find(nCol); it != fields.end())
            strLine += it->second;
    }
    return strLine + "\r\n";
}

// Pads to six digits, so 42 gives "000042". The buffer holds seven characters and the terminator,
// and snprintf cuts anything longer.
std::string NumberedCode(int n) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%06d", n);
    return sz;
}

Fields OrdinaryFields(const std::string& strCode) {
    return {{0, strCode},   {2, "00"},      {12, "0"},      {13, "0.00"},
            {68, "100"},    {69, "0.00"},   {70, "100.00"}, {83, "0.00"},
            {84, "100.00"}, {86, "100.00"}, {87, "100.00"}};
}

Fields ItemFields(const std::string& strCode) {
    return {{0, strCode},   {4, "一括決算"}, {12, "0"},      {13, "0.00"},   {69, "0.00"},
            {70, "100.00"}, {83, "0.00"},    {84, "100.00"}, {86, "100.00"}, {87, "100.00"}};
}

Fields With(Fields fields, const Fields& changes) {
    // An empty text removes the column, so Line leaves it blank. Any other text sets or replaces
    // it.
    for (const auto& [nCol, strText] : changes) {
        if (strText.empty())
            fields.erase(nCol);
        else
            fields[nCol] = strText;
    }
    return fields;
}

std::string LogLine(std::string_view svMessage) {
    return std::string(svMessage.substr(0, 152)) + "\r\n";
}

} // namespace gk_conv

// The export driver.
#include "export/AssetExporter.h"
#include "platform/Process.h"
#include "platform/Progress.h"
#include "services/DataMgr.h"
#include "services/LinkMgr.h"
#include "services/RuleGenkashokyaku.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr std::int16_t METHOD_BULK = 4; // a bulk asset: its sub-items become the rows
// Sub-items handed to the conversion: 1 to 99 become rows, the hundredth its warning.
constexpr LONG MAX_ITEMS_HANDED = 100;

} // namespace

ClAssetExporter::ClAssetExporter(const StEDITION& edition) : m_fileSet(edition) {}

// The rule's enumeration ends only here; the file set then closes what is still open,
// and the rule goes last.
ClAssetExporter::~ClAssetExporter() {
    if (m_pRule)
        m_pRule->MoveFinish();
}

long ClAssetExporter::OpenAssetFile(const StDATAINFO* pInfo) {
    m_fileSet.OpenOutput(ClExportFileSet::OUT_ERRLOG, m_strPath.c_str());
    m_fileSet.OpenOutput(ClExportFileSet::OUT_ASSET, m_strPath.c_str());
    m_fileSet.WriteAssetHeader(pInfo);
    return 1;
}

BOOL ClAssetExporter::PrepareRule() {
    if (m_pRule)
        return TRUE;
    m_pRule.reset(new (std::nothrow) ClRuleGenkashokyaku);
    if (!m_pRule)
        return FALSE;
    ClDataMgr* pDataMgr = ClDataMgr::Inst();
    m_pRule->AttachSetMgr(pDataMgr->GetSetMgr());
    char szDataID[sizeof StDATAINFO::szDataID + 1] = {};
    ClSetData* pSetData = pDataMgr->GetSetObject(SET_KIND_DATA, SET_NO_DATA);
    if (const StDATAINFO* pSelected = pSetData ? pSetData->GetSelectedInfo() : nullptr)
        std::memcpy(szDataID, pSelected->szDataID, sizeof pSelected->szDataID);
    m_pRule->SetCurDataID(szDataID);
    m_pRule->AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
    return TRUE;
}

// The whole register or nothing: a call of the rule service that fails (a damaged or
// locked database, a walk that ends before its count) leaves the old files in place and
// the asset data file reported as failed, instead of a short file that looks complete.
long ClAssetExporter::ExportAssets() {
    if (!PrepareRule()) {
        m_fileSet.DiscardOutput(ClExportFileSet::OUT_ASSET);
        return 0;
    }
    StKOTEISHISANINFO master;
    StKOTEINENINFO year;
    StKOTEITSUKIINFO month;
    // Read by the conversion only for bulk sub-items; ordinary assets take it as it stands.
    StIKKATSUINFO item{};
    LONG lCount = 0;
    BOOL bWhole = m_pRule->MoveReady(nullptr, ClRuleGenkashokyaku::SORT_POSITION,
                                     ClRuleGenkashokyaku::SUM_NONE) == 0 &&
                  m_pRule->GetCount(&lCount) == 0;
    ReportProgress(0, lCount);
    for (LONG i = 0; bWhole && i < lCount; ++i) {
        std::memset(&master, 0, sizeof master);
        std::memset(&year, 0, sizeof year);
        std::memset(&month, 0, sizeof month);
        bWhole = m_pRule->Move(i, &master, &year, &month) == 0;
        if (bWhole && master.sMethodKind == METHOD_BULK)
            bWhole = _ExportBulkItems(master, year, month, item);
        else if (bWhole)
            m_fileSet.WriteAssetRow(&master, &year, &month, &item);
        ReportProgress(i + 1, lCount);
    }
    ReportProgress(lCount, lCount); // ends the run, also one that stopped early
    if (!bWhole)
        m_fileSet.DiscardOutput(ClExportFileSet::OUT_ASSET);
    m_fileSet.CloseOutput(ClExportFileSet::OUT_ASSET);
    m_fileSet.CloseOutput(ClExportFileSet::OUT_ERRLOG);
    return 1;
}

// The sub-items are numbered by the driver, whatever the rule service put there. The
// enumeration stops right after fetching the first one beyond the hundredth. FALSE when
// the rule service could not hand over every sub-item asked for.
BOOL ClAssetExporter::_ExportBulkItems(const StKOTEISHISANINFO& master, const StKOTEINENINFO& year,
                                       const StKOTEITSUKIINFO& month, StIKKATSUINFO& item) {
    BYTE abKey[sizeof master.abBulkKey];
    std::memcpy(abKey, master.abBulkKey, sizeof abKey);
    LONG lItems = 0;
    BOOL bWhole = m_pRule->MoveReadyIkkatsu(abKey) == 0 && m_pRule->GetIkkatsuCount(&lItems) == 0;
    for (LONG j = 0; bWhole && j < lItems; ++j) {
        std::memset(&item, 0, sizeof item);
        bWhole = m_pRule->MoveIkkatsu(j, &item) == 0;
        std::memset(item.szItemNo, 0, sizeof item.szItemNo);
        std::snprintf(item.szItemNo, sizeof item.szItemNo, "%d", static_cast<int>(j + 1));
        if (!bWhole || j >= MAX_ITEMS_HANDED)
            break;
        m_fileSet.WriteAssetRow(&master, &year, &month, &item);
    }
    m_pRule->MoveFinishIkkatsu();
    return bWhole;
}

long ClAssetExporter::ExportAssetTypes(const StDATAINFO* pInfo) {
    m_fileSet.OpenOutput(ClExportFileSet::OUT_ASSETTYPE, m_strPath.c_str());
    m_fileSet.WriteAssetTypeHeader(pInfo);
    if (!PrepareRule()) {
        m_fileSet.DiscardOutput(ClExportFileSet::OUT_ASSETTYPE);
        return 0;
    }
    // Nothing is read for a file that is not written (its asset data file failed).
    if (m_fileSet.HasFailed(ClExportFileSet::OUT_ASSETTYPE)) {
        m_fileSet.CloseOutput(ClExportFileSet::OUT_ASSETTYPE);
        return 1;
    }
    StSHISANKUBUNINFO* pTypes = nullptr;
    LONG lCount = 0;
    // Asset types that could not all be read leave the old file in place.
    if (m_pRule->LoadShisanKubunInfo(&pTypes, &lCount) != 0)
        m_fileSet.DiscardOutput(ClExportFileSet::OUT_ASSETTYPE);
    for (LONG i = 0; pTypes != nullptr && i < lCount; ++i)
        m_fileSet.WriteAssetTypeRow(&pTypes[i]);
    m_fileSet.CloseOutput(ClExportFileSet::OUT_ASSETTYPE);
    if (pTypes != nullptr)
        CoTaskMemFree(pTypes);
    return 1;
}

// The export driver.
#include "export/AssetExporter.h"
#include "export/AssetReader.h"
#include "platform/Process.h"
#include "platform/Progress.h"
#include "services/DataMgr.h"
#include "services/LinkMgr.h"
#include "services/RuleGenkashokyaku.h"

#include <cstring>
#include <new>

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
    LONG lCount = 0;
    BOOL bWhole = m_pRule->MoveReady(nullptr, ClRuleGenkashokyaku::SORT_POSITION,
                                     ClRuleGenkashokyaku::SUM_NONE) == 0 &&
                  m_pRule->GetCount(&lCount) == 0;
    ReportProgress(0, lCount);
    if (bWhole)
        bWhole = _WriteAssets(lCount);
    ReportProgress(lCount, lCount); // ends the run, also one that stopped early
    if (!bWhole)
        m_fileSet.DiscardOutput(ClExportFileSet::OUT_ASSET);
    m_fileSet.CloseOutput(ClExportFileSet::OUT_ASSET);
    m_fileSet.CloseOutput(ClExportFileSet::OUT_ERRLOG);
    return 1;
}

// The rows in register order while the reader reads on: one core reads the database, the
// other converts and writes. The monthly values are not read by the conversion.
BOOL ClAssetExporter::_WriteAssets(LONG lCount) {
    ClAssetReader reader(*m_pRule, lCount);
    reader.Start();
    while (const StASSETRECORD* pRec = reader.Next()) {
        if (pRec->bRow)
            m_fileSet.WriteAssetRow(&pRec->master, &pRec->year, nullptr, &pRec->item);
        if (pRec->lDone > 0)
            ReportProgress(pRec->lDone, lCount);
    }
    return reader.Finish();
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

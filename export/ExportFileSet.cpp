// The output file set: construction, the file names beside the asset data file, opening
// and closing by kind, what failed on the way, and the data row of one asset.
#include "export/ExportFileSet.h"
#include "platform/CodePage.h"
#include "services/Edition.h"

#include <cstring>

// The conversion composes its messages as wide as an error log line.
static_assert(MESSAGE_WIDTH == HEADER_TEXT_WIDTH);

ClExportFileSet::ClExportFileSet(const StEDITION& edition)
    : m_rEdition(edition), m_aszOutputName{}, m_abFailed{} {}

ClExportFileSet::~ClExportFileSet() = default;

ClTextFile* ClExportFileSet::_File(short sKind) {
    switch (sKind) {
    case OUT_ASSET:
        return &m_fileAsset;
    case OUT_ASSETTYPE:
        return &m_fileAssetType;
    case OUT_ERRLOG:
        return &m_fileErrLog;
    default:
        return nullptr;
    }
}

void ClExportFileSet::_Track(short sKind, long lResult) {
    if (lResult != 0)
        m_abFailed[sKind] = TRUE;
}

namespace {

// Appends szText to the name of nLen bytes as far as MAX_PATH allows; FALSE when cut.
BOOL _Append(char* szName, std::size_t& nLen, const char* szText, std::size_t nText) {
    std::size_t nCopy = nText <= MAX_PATH - nLen ? nText : MAX_PATH - nLen;
    std::memcpy(szName + nLen, szText, nCopy);
    nLen += nCopy;
    return nCopy == nText;
}

} // namespace

BOOL ClExportFileSet::OpenOutput(short sKind, const char* szPath) {
    ClTextFile* pFile = _File(sKind);
    if (pFile == nullptr)
        return FALSE;
    char* szName = m_aszOutputName[sKind];
    std::memset(szName, 0, MAX_PATH + 1);
    std::size_t nLen = 0;
    BOOL bFits;
    if (sKind == OUT_ASSET) {
        bFits = _Append(szName, nLen, szPath, std::strlen(szPath));
    } else {
        const char* szFile = sKind == OUT_ERRLOG ? m_rEdition.szErrLogFile : SZ_ASSETTYPE_FILE;
        // The folder part up to its last backslash; npos + 1 is 0 when there is none.
        bFits = _Append(szName, nLen, szPath, Cp932FindLast(szPath, BACKSLASH) + 1) &&
                _Append(szName, nLen, szFile, std::strlen(szFile));
    }
    // The asset type file of an export whose asset data file failed is not written.
    m_abFailed[sKind] = !bFits || _Abandoned(sKind) ||
                        pFile->Open(szName, ClTextFile::TF_WRITE | ClTextFile::TF_REPLACE) != 0;
    if (sKind == OUT_ASSET && !m_abFailed[sKind]) {
        // The data rows' accessor writes to this file, comma-separated, for the whole export.
        m_fileAsset.Attach(&m_accInfo);
        m_accInfo.SetMode(ClTextAccessor::DELIM_COMMA, ClTextAccessor::QUOTE_NONE);
    }
    return !m_abFailed[sKind];
}

// A file is put in place only when it is complete, and the error log only with the asset
// data file it belongs to.
BOOL ClExportFileSet::CloseOutput(short sKind) {
    ClTextFile* pFile = _File(sKind);
    if (pFile == nullptr)
        return TRUE;
    if (_Abandoned(sKind)) {
        pFile->Discard();
        m_abFailed[sKind] = TRUE;
    } else {
        _Track(sKind, pFile->Close());
    }
    return TRUE;
}

void ClExportFileSet::DiscardOutput(short sKind) {
    if (ClTextFile* pFile = _File(sKind)) {
        pFile->Discard();
        m_abFailed[sKind] = TRUE;
    }
}

BOOL ClExportFileSet::_Abandoned(short sKind) const {
    return sKind != OUT_ASSET && m_abFailed[OUT_ASSET];
}

BOOL ClExportFileSet::HasFailed(_OutputKind eKind) const {
    return eKind >= 0 && eKind < OUTPUT_KIND_COUNT && m_abFailed[eKind];
}

const char* ClExportFileSet::GetOutputName(_OutputKind eKind) const {
    return eKind >= 0 && eKind < OUTPUT_KIND_COUNT ? m_aszOutputName[eKind] : "";
}

long ClExportFileSet::WriteAssetRow(const StKOTEISHISANINFO* pMaster, const StKOTEINENINFO* pYear,
                                    const StKOTEITSUKIINFO* /*pMonth*/,
                                    const StIKKATSUINFO* pItem) {
    if (m_conversion.FillRow(*pMaster, pYear, pItem))
        _Track(OUT_ASSET, m_accInfo.Write());
    for (const StMESSAGETEXT& message : m_conversion.GetMessages())
        WriteErrorLine(message.szText);
    return 1;
}

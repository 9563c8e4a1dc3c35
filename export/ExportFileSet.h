// The output file set of one export: the asset data file, the asset type file and the
// error log, one record accessor per column table with its row buffer, and the asset
// record conversion that fills the data rows.
#pragma once

#include "export/AssetConversion.h"
#include "export/AssetRow.h"
#include "export/AssetType.h"
#include "platform/WinTypes.h"
#include "textio/TextFile.h"
#include "textio/textaccessor.h"

struct StDATAINFO;
struct StEDITION;
struct StKOTEISHISANINFO;
struct StKOTEINENINFO;
struct StKOTEITSUKIINFO;
struct StIKKATSUINFO;
struct StSHISANKUBUNINFO;

// The column header line of the asset data file: one text field per caption.
inline constexpr long HEAD_COLUMN_COUNT = 151;
inline constexpr long HEAD_ROW_SIZE = 3016;
extern const StTAFORMAT G_HEAD[HEAD_COLUMN_COUNT];

// Free text lines: header lines of both data files and the error log's messages.
inline constexpr long HEADER_COLUMN_COUNT = 1;
inline constexpr long HEADER_TEXT_WIDTH = 152;
extern const StTAFORMAT G_HEADER[HEADER_COLUMN_COUNT];

// Each accessor owns the row buffer it was built over; writers clear it before filling.
// The data row's accessor, ClInfoAccessor, is in AssetRow.h.
class ClHeadAccessor : public ClTextAccessor {
public:
    ClHeadAccessor();
    ~ClHeadAccessor() override;
    char m_acRow[HEAD_ROW_SIZE];
};

class ClHeaderAccessor : public ClTextAccessor {
public:
    ClHeaderAccessor();
    ~ClHeaderAccessor() override;
    char m_szText[HEADER_TEXT_WIDTH + 1];
};

class ClSscAccessor : public ClTextAccessor {
public:
    ClSscAccessor();
    ~ClSscAccessor() override;
    StASSETTYPEROW m_stRow;
};

class ClExportFileSet {
public:
    enum _OutputKind {
        OUT_ASSET = 0,
        OUT_ASSETTYPE = 1,
        OUT_ERRLOG = 2,
    };
    static constexpr int OUTPUT_KIND_COUNT = 3;

    // The edition names the error log.
    explicit ClExportFileSet(const StEDITION& edition);
    virtual ~ClExportFileSet();
    ClExportFileSet(const ClExportFileSet&) = delete;
    ClExportFileSet& operator=(const ClExportFileSet&) = delete;

    // Opens the kind's file for replacement: the asset data file at szPath, the other two
    // in its folder. Until its close the file stays as it was. FALSE when the name does
    // not fit MAX_PATH, the file does not open, or (the asset type file) the asset data
    // file has failed.
    BOOL OpenOutput(short sKind, const char* szPath);
    // Puts the kind's complete file in place of the old one. A file with a failed write,
    // and the error log of a failed asset data file, are dropped instead and count as
    // failed. Always TRUE; a failure is kept for HasFailed.
    BOOL CloseOutput(short sKind);
    // Drops the kind's file, which is incomplete: the old one stays. It counts as failed.
    void DiscardOutput(short sKind);

    // The asset data file: six header lines and the column header line.
    long WriteAssetHeader(const StDATAINFO* pInfo);
    // One data row per ordinary asset or bulk sub-item, with its messages in the error log.
    long WriteAssetRow(const StKOTEISHISANINFO* pMaster, const StKOTEINENINFO* pYear,
                       const StKOTEITSUKIINFO* pMonth, const StIKKATSUINFO* pItem);
    // The asset type file: seventeen header lines, then one row per asset type.
    long WriteAssetTypeHeader(const StDATAINFO* pInfo);
    long WriteAssetTypeRow(const StSHISANKUBUNINFO* pType);
    // One message of the error log, cut at 152 bytes.
    long WriteErrorLine(const char* szMessage);
    // Messages written to the error log so far: ＜ERROR＞ ones, or ＜WARNING＞ ones.
    long GetMessageCount(BOOL bErrors) const { return m_alMessages[bErrors ? 0 : 1]; }

    // TRUE when the kind's file did not open or a write, flush or close on it failed.
    BOOL HasFailed(_OutputKind eKind) const;
    // The Windows path the kind's file was (or would have been) opened under; an
    // over-long derived name as far as it was formed; empty before the first open.
    const char* GetOutputName(_OutputKind eKind) const;

private:
    // Corporate (1), individual (2) or neither (0), from the context's kind byte.
    static int _CorpKind(const StDATAINFO* pInfo);
    ClTextFile* _File(short sKind);
    // TRUE when the kind's file goes with the asset data file and that one failed.
    BOOL _Abandoned(short sKind) const;
    // Marks the kind's file as failed when a write or close reported a failure.
    void _Track(short sKind, long lResult);
    // Composes one free text line in m_accHeader's buffer (cut at 152 bytes) and writes
    // it to the kind's file.
    void _HeaderLine(short sKind, const char* szFormat, ...) __attribute__((format(printf, 3, 4)));
    void _WriteHeaderText(short sKind);

    ClInfoAccessor m_accInfo;
    ClHeadAccessor m_accHead;
    ClHeaderAccessor m_accHeader;
    ClSscAccessor m_accSsc;
    ClTextFile m_fileAsset;
    ClTextFile m_fileAssetType;
    ClTextFile m_fileErrLog;
    // Fills m_accInfo's row and keeps the asset codes written.
    ClAssetConversion m_conversion{m_accInfo};

    const StEDITION& m_rEdition;
    char m_aszOutputName[OUTPUT_KIND_COUNT][MAX_PATH + 1];
    BOOL m_abFailed[OUTPUT_KIND_COUNT];
    long m_alMessages[2] = {}; // ＜ERROR＞, ＜WARNING＞
};

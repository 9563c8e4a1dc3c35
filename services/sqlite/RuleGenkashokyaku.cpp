// The stand-in's depreciation rule: the register walked from the database into its records.
#include "services/RuleGenkashokyaku.h"

#include "platform/Process.h"
#include "services/DataMgr.h"
#include "services/sqlite/AccColumn.h"
#include "services/sqlite/AccDb.h"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A statement walked by index: the next index is one step, any other index queries again
// from there, so a walk in order costs one pass and holds one row.
class ClIndexedWalk {
public:
    BOOL Prepare(sqlite3* pDb, const std::string& strSql, int iOffsetParam) {
        m_iOffsetParam = iOffsetParam;
        m_lNext = -1;
        return m_stmt.Prepare(pDb, strSql);
    }
    ClAccStmt& Stmt() { return m_stmt; }
    // TRUE when the row at lIndex is current.
    BOOL Move(long lIndex) {
        if (lIndex < 0 || !m_stmt.IsPrepared())
            return FALSE;
        if (lIndex != m_lNext) {
            m_stmt.Reset();
            m_stmt.BindInt(m_iOffsetParam, lIndex);
        }
        if (m_stmt.Step() != SQLITE_ROW) {
            m_lNext = -1;
            return FALSE;
        }
        m_lNext = lIndex + 1;
        return TRUE;
    }

private:
    ClAccStmt m_stmt;
    int m_iOffsetParam = 0;
    long m_lNext = -1;
};

// The single number of a "SELECT count(*)" statement; -1 on failure.
long _Count(ClAccStmt& stmt) {
    if (stmt.Step() != SQLITE_ROW)
        return -1;
    const long long llCount = sqlite3_column_int64(stmt.Get(), 0);
    return llCount <= std::numeric_limits<LONG>::max() ? static_cast<long>(llCount) : -1;
}

constexpr std::size_t KEY_SIZE = 16;

// The bulk key a stored value stands for: its bytes (TEXT as CP932, NULL as none) padded
// with zeros to 16. FALSE for a value that is no key: it does not convert or is too long.
BOOL _BulkKey(sqlite3_stmt* pStmt, int iCol, std::string& strKey) {
    if (!AccColumnBytes(pStmt, iCol, StACCCOLUMN::KIND_KEY16, strKey) || strKey.size() > KEY_SIZE)
        return FALSE;
    strKey.resize(KEY_SIZE, '\0');
    return TRUE;
}

} // namespace

// The open enumerations of one rule object, on the database they were opened on.
class ClRuleCursor {
public:
    ClRuleCursor(const ClAccDb& db, const char* szDataID)
        : m_db(db), m_lSerial(db.Serial()), m_keyData(AccKey(szDataID)) {}

    BOOL IsValid() const { return ClAccDb::Current() == &m_db && m_db.Serial() == m_lSerial; }

    BOOL ReadyAssets() {
        // Counted in the table itself, not through the index the walk takes: rows that a
        // damaged index hides make the walk end before the count.
        ClAccStmt stmtCount;
        if (!stmtCount.Prepare(m_db.Handle(),
                               "SELECT count(*) FROM assets NOT INDEXED WHERE szDataID = ?1") ||
            !m_walkAssets.Prepare(m_db.Handle(),
                                  "SELECT acc_decode(?3, " + m_db.Columns(G_ACCASSETS) +
                                      ") FROM assets WHERE szDataID = ?1 ORDER BY position "
                                      "LIMIT -1 OFFSET ?2",
                                  2))
            return FALSE;
        AccBindDecode(m_walkAssets.Stmt().Get(), 3, &m_decodeAsset);
        // The walk goes through the key index, which needs the one form of the data ID
        // that the table holds: TEXT when any row has it, else BLOB.
        _BindDataID(stmtCount, TRUE);
        m_lAssets = _Count(stmtCount);
        const BOOL bText = m_keyData.bText && m_lAssets != 0;
        if (m_keyData.bText && m_lAssets == 0) {
            stmtCount.Reset();
            _BindDataID(stmtCount, FALSE);
            m_lAssets = _Count(stmtCount);
        }
        _BindDataID(m_walkAssets.Stmt(), bText);
        return m_lAssets >= 0;
    }
    long AssetCount() const { return m_lAssets; }
    // The image of the asset at lIndex, decoded as the walk stepped to it; null without one.
    const StASSETIMAGE* MoveAsset(long lIndex, StACCCOLUMN::_Fault& eFault) {
        if (!m_walkAssets.Move(lIndex))
            return nullptr;
        eFault = m_decodeAsset.eFault;
        return &m_imageAsset;
    }

    BOOL ReadyItems(const BYTE* pbKey) {
        m_pItems = nullptr;
        if (!m_bItemsLoaded && !_LoadItems())
            return FALSE;
        const auto it =
            m_mapItems.find(std::string(reinterpret_cast<const char*>(pbKey), KEY_SIZE));
        m_pItems = it != m_mapItems.end() ? &it->second : &m_noItems;
        return TRUE;
    }
    long ItemCount() const { return m_pItems ? static_cast<long>(m_pItems->size()) : -1; }
    BOOL MoveItem(long lIndex, StITEMIMAGE& image) {
        if (!m_pItems || lIndex < 0 || static_cast<std::size_t>(lIndex) >= m_pItems->size())
            return FALSE;
        m_stmtItem.Reset();
        m_stmtItem.BindInt(1, (*m_pItems)[static_cast<std::size_t>(lIndex)]);
        return m_stmtItem.Step() == SQLITE_ROW &&
               AccDecodeRow(m_stmtItem.Get(), G_ACCITEMS, reinterpret_cast<BYTE*>(&image)) ==
                   StACCCOLUMN::FAULT_NONE;
    }
    void FinishItems() { m_pItems = nullptr; }

private:
    // One pass over the data's sub-items groups them by the key they stand for, so that
    // every byte form of a key finds the same items, and each bulk asset costs a lookup.
    BOOL _LoadItems() {
        ClAccStmt stmtKeys;
        if (!stmtKeys.Prepare(m_db.Handle(), "SELECT rowid, abBulkKey FROM bulk_items WHERE "
                                             "szDataID IN (?1, ?2) ORDER BY position, rowid") ||
            !m_stmtItem.Prepare(m_db.Handle(), m_db.Select(G_ACCITEMS, "WHERE rowid = ?1")))
            return FALSE;
        BindAccKey(stmtKeys, 1, m_keyData);
        std::string strKey;
        int rc;
        while ((rc = stmtKeys.Step()) == SQLITE_ROW) {
            if (!_BulkKey(stmtKeys.Get(), 1, strKey))
                return FALSE;
            m_mapItems[strKey].push_back(sqlite3_column_int64(stmtKeys.Get(), 0));
        }
        m_bItemsLoaded = rc == SQLITE_DONE;
        return m_bItemsLoaded;
    }

    void _BindDataID(ClAccStmt& stmt, BOOL bText) {
        if (bText && m_keyData.bText)
            stmt.BindText(1, m_keyData.strUtf8);
        else
            stmt.BindBlob(1, m_keyData.strBytes);
    }

    const ClAccDb& m_db;
    long m_lSerial;
    StACCKEY m_keyData;
    ClIndexedWalk m_walkAssets;
    StASSETIMAGE m_imageAsset;
    StACCDECODE m_decodeAsset{&G_ACCASSETS, reinterpret_cast<BYTE*>(&m_imageAsset)};
    long m_lAssets = -1;
    // Row ids of the sub-items by key, in position order; m_pItems is the current list.
    std::unordered_map<std::string, std::vector<sqlite3_int64>> m_mapItems;
    BOOL m_bItemsLoaded = FALSE;
    const std::vector<sqlite3_int64> m_noItems;
    const std::vector<sqlite3_int64>* m_pItems = nullptr;
    ClAccStmt m_stmtItem;
};

ClRuleBase::~ClRuleBase() = default;

long ClRuleBase::AttachSetMgr(ClSetMgr* pSetMgr) {
    m_pSetMgr = pSetMgr;
    return pSetMgr ? 0 : -1;
}

long ClRuleBase::SetCurDataID(const char* szDataID) {
    std::memset(m_szDataID, 0, sizeof(m_szDataID));
    if (!szDataID || std::strlen(szDataID) >= sizeof(m_szDataID))
        return -1;
    std::strcpy(m_szDataID, szDataID);
    return 0;
}

long ClRuleBase::AttachOptLink(ClOptLink* pOptLink) {
    m_pOptLink = pOptLink;
    return 0;
}

ClRuleGenkashokyaku::~ClRuleGenkashokyaku() {
    delete m_pCursor;
}

long ClRuleGenkashokyaku::MoveReady(StFINDINFO* pFind, _RuleGenkashokyaku_SortType eSort,
                                    _RuleGenkashokyaku_MoveReady_SumType eSum) {
    MoveFinish();
    const ClAccDb* pDb = ClAccDb::Of(m_pSetMgr);
    if (pFind || eSort != SORT_POSITION || eSum != SUM_NONE || !pDb)
        return -1;
    m_pCursor = new ClRuleCursor(*pDb, m_szDataID);
    return m_pCursor->ReadyAssets() ? 0 : -1;
}

long ClRuleGenkashokyaku::GetCount(LONG* plCount) {
    if (!plCount || !m_pCursor || !m_pCursor->IsValid() || m_pCursor->AssetCount() < 0)
        return -1;
    *plCount = static_cast<LONG>(m_pCursor->AssetCount());
    return 0;
}

long ClRuleGenkashokyaku::Move(long lIndex, StKOTEISHISANINFO* pMaster, StKOTEINENINFO* pYear,
                               StKOTEITSUKIINFO* pMonth) {
    if (!pMaster || !pYear || !pMonth)
        return -1;
    std::memset(pMonth, 0, sizeof(*pMonth));
    StACCCOLUMN::_Fault eFault = StACCCOLUMN::FAULT_NONE;
    const StASSETIMAGE* pImage =
        m_pCursor && m_pCursor->IsValid() ? m_pCursor->MoveAsset(lIndex, eFault) : nullptr;
    if (!pImage) {
        std::memset(pMaster, 0, sizeof(*pMaster));
        std::memset(pYear, 0, sizeof(*pYear));
        return -1;
    }
    // The image's records are whole: a copy leaves nothing of what was there.
    std::memcpy(pMaster, &pImage->master, sizeof(*pMaster));
    std::memcpy(pYear, &pImage->year, sizeof(*pYear));
    return eFault == StACCCOLUMN::FAULT_NONE ? 0 : -1;
}

long ClRuleGenkashokyaku::MoveReadyIkkatsu(const BYTE* pbKey) {
    if (!pbKey || !m_pCursor || !m_pCursor->IsValid())
        return -1;
    return m_pCursor->ReadyItems(pbKey) ? 0 : -1;
}

long ClRuleGenkashokyaku::GetIkkatsuCount(LONG* plCount) {
    if (!plCount || !m_pCursor || !m_pCursor->IsValid() || m_pCursor->ItemCount() < 0)
        return -1;
    *plCount = static_cast<LONG>(m_pCursor->ItemCount());
    return 0;
}

long ClRuleGenkashokyaku::MoveIkkatsu(long lIndex, StIKKATSUINFO* pItem) {
    if (!pItem)
        return -1;
    std::memset(pItem, 0, sizeof(*pItem));
    if (!m_pCursor || !m_pCursor->IsValid())
        return -1;
    StITEMIMAGE image{};
    const BOOL bDone = m_pCursor->MoveItem(lIndex, image);
    std::memcpy(pItem, &image.item, sizeof(*pItem));
    return bDone ? 0 : -1;
}

long ClRuleGenkashokyaku::MoveFinishIkkatsu() {
    if (!m_pCursor)
        return -1;
    m_pCursor->FinishItems();
    return 0;
}

long ClRuleGenkashokyaku::LoadShisanKubunInfo(StSHISANKUBUNINFO** ppInfo, LONG* plCount) {
    if (!ppInfo || !plCount)
        return -1;
    *ppInfo = nullptr;
    *plCount = 0;
    const ClAccDb* pDb = ClAccDb::Of(m_pSetMgr);
    ClAccStmt stmtCount;
    ClAccStmt stmtTypes;
    if (!pDb ||
        !stmtCount.Prepare(
            pDb->Handle(),
            "SELECT count(*) FROM asset_types NOT INDEXED WHERE szDataID IN (?1, ?2)") ||
        !stmtTypes.Prepare(pDb->Handle(),
                           pDb->Select(G_ACCTYPES, "WHERE szDataID IN (?1, ?2) ORDER BY position")))
        return -1;
    const StACCKEY keyData = AccKey(m_szDataID);
    BindAccKey(stmtCount, 1, keyData);
    BindAccKey(stmtTypes, 1, keyData);
    const long lCount = _Count(stmtCount);
    if (lCount <= 0)
        return lCount == 0 ? 0 : -1;
    auto* pTypes =
        static_cast<StSHISANKUBUNINFO*>(CoTaskMemAlloc(lCount * sizeof(StSHISANKUBUNINFO)));
    if (!pTypes)
        return -1;
    std::memset(pTypes, 0, lCount * sizeof(StSHISANKUBUNINFO));
    long lFilled = 0;
    BOOL bClean = TRUE;
    StTYPEIMAGE image;
    // Never more than counted, even when the table changed in between.
    while (lFilled < lCount && stmtTypes.Step() == SQLITE_ROW) {
        bClean &= AccDecodeRow(stmtTypes.Get(), G_ACCTYPES, reinterpret_cast<BYTE*>(&image)) ==
                  StACCCOLUMN::FAULT_NONE;
        std::memcpy(&pTypes[lFilled++], &image.type, sizeof(StSHISANKUBUNINFO));
    }
    *ppInfo = pTypes;
    *plCount = static_cast<LONG>(lFilled);
    // Fewer than counted: the walk failed or ended early, which is no complete list.
    return bClean && lFilled == lCount ? 0 : -1;
}

long ClRuleGenkashokyaku::MoveFinish() {
    delete m_pCursor;
    m_pCursor = nullptr;
    return 0;
}

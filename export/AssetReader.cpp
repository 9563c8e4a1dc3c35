// The register's walk on its own thread and the ring that hands its records over.
#include "export/AssetReader.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

constexpr std::int16_t METHOD_BULK = 4; // a bulk asset: its sub-items become the rows
// Sub-items handed to the conversion: 1 to 99 become rows, the hundredth its warning.
constexpr LONG MAX_ITEMS_HANDED = 100;

} // namespace

static_assert(ClAssetReader::RING_SIZE % ClAssetReader::BATCH == 0);

ClAssetReader::ClAssetReader(ClRuleGenkashokyaku& rRule, LONG lCount)
    : m_rRule(rRule), m_lCount(lCount), m_pRing(std::make_unique<StASSETRECORD[]>(RING_SIZE)) {}

ClAssetReader::~ClAssetReader() {
    _Stop();
}

BOOL ClAssetReader::Start() {
    assert(!m_thread.joinable());
    try {
        m_thread = std::thread(&ClAssetReader::_Walk, this);
        return TRUE;
    } catch (const std::system_error&) {
        m_bEnd = true;
        return FALSE;
    }
}

// Records are taken back, and new ones learnt of, BATCH at a time; a thread that has run
// out waits until half the ring is ready for it, so that the threads seldom wake each other.
const StASSETRECORD* ClAssetReader::Next() {
    if (m_nTake == m_nTakeEnd || m_nTake % BATCH == 0) {
        std::unique_lock lock(m_mutex);
        m_nFreed = m_nTake; // the record handed out last is done with
        if (_ReaderMayGo())
            m_cv.notify_all();
        if (m_nTake == m_nFilled)
            m_cv.wait(lock, [this] { return _TakerMayGo(); });
        m_nTakeEnd = m_nFilled;
    }
    return m_nTake < m_nTakeEnd ? &m_pRing[m_nTake++ % RING_SIZE] : nullptr;
}

BOOL ClAssetReader::Finish() {
    _Stop();
    if (m_pError)
        std::rethrow_exception(std::exchange(m_pError, nullptr));
    return m_bWhole && m_nTake == m_nFilled;
}

void ClAssetReader::_Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
        m_cv.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

void ClAssetReader::_Walk() {
    BOOL bWhole = FALSE;
    std::exception_ptr pError;
    try {
        bWhole = _ReadAll();
    } catch (...) {
        pError = std::current_exception();
    }
    std::lock_guard lock(m_mutex);
    m_nFilled = m_nFill;
    m_bWhole = bWhole;
    m_pError = pError;
    m_bEnd = true;
    m_cv.notify_all();
}

// Every asset in register order, a bulk asset as its sub-items; the last record of an asset
// tells it done. An asset is read straight into the record to fill; a bulk asset's is kept
// aside, as its sub-items' records take that place. FALSE at the first read that fails, or
// when the taker has stopped.
BOOL ClAssetReader::_ReadAll() {
    for (LONG i = 0; i < m_lCount; ++i) {
        StASSETRECORD* pRec = _Slot();
        if (pRec == nullptr)
            return FALSE;
        // The rule service fills cleared records only.
        std::memset(&pRec->master, 0, sizeof pRec->master);
        std::memset(&pRec->year, 0, sizeof pRec->year);
        std::memset(&m_month, 0, sizeof m_month);
        BOOL bWhole = m_rRule.Move(i, &pRec->master, &pRec->year, &m_month) == 0;
        const bool bBulk = bWhole && pRec->master.sMethodKind == METHOD_BULK;
        if (bBulk) {
            std::memcpy(&m_master, &pRec->master, sizeof m_master);
            std::memcpy(&m_year, &pRec->year, sizeof m_year);
            bWhole = _ReadBulkItems();
            if ((pRec = _Slot()) == nullptr)
                return FALSE;
        }
        pRec->bRow = bWhole && !bBulk;
        pRec->lDone = i + 1;
        _Publish();
        if (!bWhole)
            return FALSE;
    }
    return TRUE;
}

// The sub-items are numbered here, whatever the rule service put there. The enumeration
// stops right after fetching the first one beyond the hundredth. FALSE when the rule service
// could not hand over every sub-item asked for, or when the taker has stopped.
BOOL ClAssetReader::_ReadBulkItems() {
    LONG lItems = 0;
    BOOL bWhole =
        m_rRule.MoveReadyIkkatsu(m_master.abBulkKey) == 0 && m_rRule.GetIkkatsuCount(&lItems) == 0;
    for (LONG j = 0; bWhole && j < lItems; ++j) {
        StASSETRECORD* pRec = _Slot();
        if (pRec == nullptr) {
            bWhole = FALSE;
            break;
        }
        StIKKATSUINFO& item = pRec->item;
        std::memset(&item, 0, sizeof item);
        bWhole = m_rRule.MoveIkkatsu(j, &item) == 0;
        std::memset(item.szItemNo, 0, sizeof item.szItemNo);
        std::snprintf(item.szItemNo, sizeof item.szItemNo, "%d", static_cast<int>(j + 1));
        if (!bWhole || j >= MAX_ITEMS_HANDED)
            break;
        std::memcpy(&pRec->master, &m_master, sizeof m_master);
        std::memcpy(&pRec->year, &m_year, sizeof m_year);
        pRec->bRow = TRUE;
        pRec->lDone = 0;
        _Publish();
    }
    m_rRule.MoveFinishIkkatsu();
    return bWhole;
}

// The record to fill next; null when the taker has stopped.
StASSETRECORD* ClAssetReader::_Slot() {
    if (m_nFill == m_nFillEnd && !m_bStopSeen)
        _Hand(true);
    return m_bStopSeen ? nullptr : &m_pRing[m_nFill % RING_SIZE];
}

void ClAssetReader::_Publish() {
    if (++m_nFill % BATCH == 0)
        _Hand(false);
}

// Hands over the records filled so far and learns how far the taker has come; with
// bWaitForRoom (the ring is full), first waits for room or for the taker to stop.
void ClAssetReader::_Hand(bool bWaitForRoom) {
    std::unique_lock lock(m_mutex);
    m_nFilled = m_nFill;
    if (_TakerMayGo())
        m_cv.notify_all();
    if (bWaitForRoom)
        m_cv.wait(lock, [this] { return _ReaderMayGo(); });
    m_nFillEnd = m_nFreed + RING_SIZE;
    m_bStopSeen = m_bStop;
}

bool ClAssetReader::_ReaderMayGo() const {
    return m_bStop || m_nFilled - m_nFreed <= RING_SIZE / 2;
}

bool ClAssetReader::_TakerMayGo() const {
    return m_bEnd || m_nFilled - m_nFreed >= RING_SIZE / 2;
}

// The register's walk on a thread of its own: the asset records and the sub-items of bulk
// assets read in order and handed to the writing thread through a small ring of records.
#pragma once

#include "platform/WinTypes.h"
#include "services/RuleGenkashokyaku.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

// One record of the walk: the row of an ordinary asset or of a bulk sub-item, or none.
struct StASSETRECORD {
    StKOTEISHISANINFO master;
    StKOTEINENINFO year;
    StIKKATSUINFO item; // a sub-item's row only
    BOOL bRow;          // FALSE: the record only tells the progress
    LONG lDone;         // assets done once this record is written; 0 while its asset goes on
};

// Reads the whole register on its thread while the caller writes what was read. The rule
// object is the reader's alone from Start to Finish (or the destructor), which join the
// thread: the database connection is used by one thread at a time.
class ClAssetReader {
public:
    // The enumeration of rRule is ready (MoveReady) and holds lCount assets.
    ClAssetReader(ClRuleGenkashokyaku& rRule, LONG lCount);
    // Stops the walk where it is and joins the thread.
    ~ClAssetReader();
    ClAssetReader(const ClAssetReader&) = delete;
    ClAssetReader& operator=(const ClAssetReader&) = delete;

    // FALSE when the thread cannot be started: the walk then ends at once, not whole.
    BOOL Start();
    // The next record in register order, valid until the next call; null at the end.
    const StASSETRECORD* Next();
    // Stops the walk if it still goes on and joins the thread. TRUE when every record was
    // read and taken; an exception of the walk is thrown again here.
    BOOL Finish();

    // Records in the ring, and how many are handed over at once in either direction.
    static constexpr std::size_t RING_SIZE = 256;
    static constexpr std::size_t BATCH = 32;

private:
    void _Walk();
    BOOL _ReadAll();
    BOOL _ReadBulkItems();
    StASSETRECORD* _Slot();
    void _Publish();
    void _Hand(bool bWaitForRoom);
    void _Stop();
    // Under m_mutex: a waiting thread may go on.
    bool _ReaderMayGo() const;
    bool _TakerMayGo() const;

    ClRuleGenkashokyaku& m_rRule;
    const LONG m_lCount;
    std::unique_ptr<StASSETRECORD[]> m_pRing;

    // Shared, under m_mutex: records before m_nFilled are written, those before m_nFreed
    // taken back; the walk has ended, the taker has stopped.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::size_t m_nFilled = 0;
    std::size_t m_nFreed = 0;
    bool m_bEnd = false;
    bool m_bStop = false;
    BOOL m_bWhole = FALSE;
    std::exception_ptr m_pError;

    // The reading thread's own: the next record to fill, the end of the room it may fill,
    // whether the taker was seen to stop, the records of the current bulk asset and the
    // monthly record that the export leaves unread.
    std::size_t m_nFill = 0;
    std::size_t m_nFillEnd = RING_SIZE;
    bool m_bStopSeen = false;
    StKOTEISHISANINFO m_master;
    StKOTEINENINFO m_year;
    StKOTEITSUKIINFO m_month;

    // The taking thread's own: the next record to take, the end of what it may take.
    std::size_t m_nTake = 0;
    std::size_t m_nTakeEnd = 0;

    std::thread m_thread;
};

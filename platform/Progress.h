// Progress of a long run the user waits for: the export reports how far it has come, and
// whoever shows it (the active user interface) listens. Nothing listens by default.
#pragma once

#include "platform/WinTypes.h"

class ClProgressSink {
public:
    virtual ~ClProgressSink() = default;
    // lDone of lTotal steps are done; lDone >= lTotal ends the run.
    virtual void Progress(LONG lDone, LONG lTotal) = 0;
};

// The listener; null: none.
void SetProgressSink(ClProgressSink* pSink);
// One step of a run, cheap enough for every asset: the listener hears of the first step,
// every PROGRESS_EVERY-th and the end.
void ReportProgress(LONG lDone, LONG lTotal);

inline constexpr LONG PROGRESS_EVERY = 256;

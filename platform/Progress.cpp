// The progress listener and the thinning of reports before they reach it.
#include "platform/Progress.h"

namespace {

ClProgressSink* g_pSink = nullptr;

} // namespace

void SetProgressSink(ClProgressSink* pSink) {
    g_pSink = pSink;
}

void ReportProgress(LONG lDone, LONG lTotal) {
    if (g_pSink && (lDone % PROGRESS_EVERY == 0 || lDone >= lTotal))
        g_pSink->Progress(lDone, lTotal);
}

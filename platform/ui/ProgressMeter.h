// When the user sees the progress of a run: not before it has taken half a second, then
// at most ten times a second, and no longer once it has ended.
#pragma once

#include "platform/Progress.h"

#include <functional>
#include <string>

class ClUiBackend;

class ClProgressMeter : public ClProgressSink {
public:
    static constexpr long long SHOW_AFTER_MS = 500;
    static constexpr long long UPDATE_EVERY_MS = 100;

    // fnClock: milliseconds of a monotonic clock; the steady clock when empty.
    explicit ClProgressMeter(ClUiBackend& rBackend, std::function<long long()> fnClock = {});

    void Progress(LONG lDone, LONG lTotal) override;

private:
    ClUiBackend& m_rBackend;
    std::function<long long()> m_fnClock;
    long long m_tStart = -1; // -1: no run under way
    long long m_tShown = -1; // -1: nothing shown yet
};

// What both backends show of a run (CP932): "資産データを出力しています  12345 / 1000000 件".
std::string ProgressText(LONG lDone, LONG lTotal);

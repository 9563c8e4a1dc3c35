// The progress meter between the reports of a run and the backend that shows them.
#include "platform/ui/ProgressMeter.h"

#include "platform/ui/UiBackend.h"

#include <ctime> // not <chrono>: it holds a text CP932 cannot hold

namespace {

long long _SteadyMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

ClProgressMeter::ClProgressMeter(ClUiBackend& rBackend, std::function<long long()> fnClock)
    : m_rBackend(rBackend), m_fnClock(fnClock ? std::move(fnClock) : _SteadyMs) {}

void ClProgressMeter::Progress(LONG lDone, LONG lTotal) {
    if (lDone >= lTotal) {
        if (m_tShown >= 0)
            m_rBackend.EndProgress();
        m_tStart = m_tShown = -1;
        return;
    }
    const long long tNow = m_fnClock();
    if (m_tStart < 0)
        m_tStart = tNow;
    if (tNow - m_tStart < SHOW_AFTER_MS || (m_tShown >= 0 && tNow - m_tShown < UPDATE_EVERY_MS))
        return;
    m_tShown = tNow;
    m_rBackend.ShowProgress(lDone, lTotal);
}

std::string ProgressText(LONG lDone, LONG lTotal) {
    return "資産データを出力しています  " + std::to_string(lDone) + " / " + std::to_string(lTotal) +
           " 件";
}

// The progress meter's pace: nothing in the first half second, then at most ten updates
// a second, and the end only of a run that was shown.
#include "platform/ui/ProgressMeter.h"
#include "platform/ui/UiBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A backend that records only the meter's calls, as "done/total" and "end", and answers the others
// with fixed values.
class ClRecordingBackend : public ClUiBackend {
public:
    void RunDialog(ClDialogWindow&) override {}
    BOOL SaveAs(const StOPENFILENAME&, std::string&) override { return FALSE; }
    int Show(HWND, const char*, const char*, UINT) override { return IDOK; }
    void ShowProgress(LONG lDone, LONG lTotal) override {
        m_vecCalls.push_back(std::to_string(lDone) + "/" + std::to_string(lTotal));
    }
    void EndProgress() override { m_vecCalls.push_back("end"); }

    std::vector<std::string> m_vecCalls;
};

struct StSTEP {
    long long tMs;
    LONG lDone;
};

std::vector<std::string> _Run(const std::vector<StSTEP>& vecSteps, LONG lTotal) {
    ClRecordingBackend backend;
    long long tNow = 0;
    // The clock lambda captures tNow by reference, so each step's time is what the meter reads at
    // that call.
    ClProgressMeter meter(backend, [&] { return tNow; });
    for (const StSTEP& step : vecSteps) {
        tNow = step.tMs;
        meter.Progress(step.lDone, lTotal);
    }
    return backend.m_vecCalls;
}

TEST(ProgressMeterTest, ShowsARunOnlyAfterHalfASecondAndThenAtMostTenTimesASecond) {
    // Trace: 0, 200 and 499 fall within the first half second. 500 shows 768, 550 is only 50 ms
    // later, 600 shows 1280, 650 is skipped and 800 shows 1792. At 900 the count reaches the
    // total, giving "end" rather than a last update.
    EXPECT_EQ(_Run({{0, 0},
                    {200, 256},
                    {499, 512},
                    {500, 768},
                    {550, 1024},
                    {600, 1280},
                    {650, 1536},
                    {800, 1792},
                    {900, 2000}},
                   2000),
              (std::vector<std::string>{"768/2000", "1280/2000", "1792/2000", "end"}));
}

TEST(ProgressMeterTest, AQuickRunShowsNothingAndANewRunWaitsAgain) {
    // The first run reaches its total at 400 ms before it was ever shown, so not even "end" is
    // recorded.
    EXPECT_EQ(_Run({{0, 0}, {300, 256}, {400, 300}}, 300), std::vector<std::string>{});
    EXPECT_EQ(_Run({{0, 0}, {0, 0}}, 0), std::vector<std::string>{}); // an empty register
    // The first run is shown at 600 and ended at 700. Done 0 at 1000 starts a new run, so 1200 is
    // only 200 ms into it and 1600, at 600 ms, is shown.
    EXPECT_EQ(_Run({{0, 0}, {600, 256}, {700, 300}, {1000, 0}, {1200, 100}, {1600, 200}}, 300),
              (std::vector<std::string>{"256/300", "end", "200/300"}));
}

} // namespace

#!/usr/bin/env bash
# Sets up, builds and runs every test: first in the default build, then under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a while.
# Each step runs even when one before it failed; the last line sums them all up
# ("total: N passed, M failed, K skipped"), and the status is non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh || exit

passed=0 failed=0 skipped=0

# count: adds the counts of the CTest JUnit report $report, whose first attributes of these
# names are the test suite's.
count() {
    attr() { grep -m1 -o "[[:space:]]$1=\"[0-9]*\"" "$report" | grep -o '[0-9]\+'; }
    local total fail skip
    total=$(attr tests) && fail=$(attr failures) && skip=$(attr skipped) ||
        { echo "test.sh: $report cannot be read" >&2; failed=$((failed + 1)); return; }
    passed=$((passed + total - fail - skip))
    failed=$((failed + fail))
    skipped=$((skipped + skip))
}

for preset in default asan; do
    report=$PWD/build/$preset/ctest-junit.xml
    rm -f "$report"
    if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset"; }; then
        echo "test.sh: the $preset build failed; its tests did not run" >&2
        failed=$((failed + 1))
        continue
    fi
    ctest --preset "$preset" --output-junit "$report"
    if [[ -f $report ]]; then
        count
    else
        echo "test.sh: ctest wrote no report for $preset" >&2
        failed=$((failed + 1))
    fi
done

# Fuzzing: each target runs GKLINK_FUZZ_SECONDS (default 60; 0 skips it) and counts as one
# test; a fuzz build that fails counts as one failure.
seconds=${GKLINK_FUZZ_SECONDS:-60}
if ((seconds > 0)); then
    log=$PWD/build/fuzz.log
    scripts/fuzz.sh "$seconds" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    findings=$(grep -c ': FINDING' "$log")
    targets=$(wc -l <build/fuzz/targets.txt 2>/dev/null || echo 0)
    passed=$((passed + targets - findings))
    failed=$((failed + findings))
    ((status == 0 || findings > 0)) || failed=$((failed + 1))
fi

echo "total: $passed passed, $failed failed, $skipped skipped"
((failed == 0))

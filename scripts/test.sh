#!/usr/bin/env bash
# Sets up, builds and runs every test: first in the default build, then under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build under Wine
# (scripts/test-windows.sh), then the fuzz targets for a while.
# Each step runs even when one before it failed; the last line sums them all up
# ("total: N passed, M failed, K skipped"), and the status is non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh || exit

source scripts/test-tally.sh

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
        count "$report"
    else
        echo "test.sh: ctest wrote no report for $preset" >&2
        failed=$((failed + 1))
    fi
done

# Windows: its own script, whose summary line joins the total.
log=$PWD/build/windows.log
mkdir -p build
scripts/test-windows.sh 2>&1 | tee "$log"
add_summary windows "$log"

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

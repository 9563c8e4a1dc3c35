#!/usr/bin/env bash
# The Windows part of the tests (scripts/test.sh runs it after the Linux presets): the
# windows preset built with mingw-w64, its tests run under Wine, and the Windows program's
# export compared byte for byte with the Linux program's (scripts/windows-compare.sh, one
# test; the Linux program is built here if the default build lacks it). The last line sums
# them up ("windows: N passed, M failed, K skipped"); a failed Windows build is one failure
# and runs nothing else. The status is non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit
scripts/install-packages.sh || exit
source scripts/test-tally.sh

report=$PWD/build/windows/ctest-junit.xml
rm -f "$report"
if { cmake --preset windows >/dev/null && cmake --build --preset windows; }; then
    ctest --preset windows --output-junit "$report"
    if [[ -f $report ]]; then
        count "$report"
    else
        echo "test-windows.sh: ctest wrote no report for windows" >&2
        failed=$((failed + 1))
    fi
    if ! { cmake --preset default >/dev/null && cmake --build --preset default --target Dovrane; }; then
        echo "test-windows.sh: the Linux program to compare with did not build" >&2
        failed=$((failed + 1))
    elif scripts/windows-compare.sh; then
        passed=$((passed + 1))
    else
        echo "test-windows.sh: windows-compare.sh failed" >&2
        failed=$((failed + 1))
    fi
else
    echo "test-windows.sh: the windows build failed; its tests did not run" >&2
    failed=$((failed + 1))
fi
# The Wine server the tests kept running goes with its processes: in CI they would outlive
# the pristine root.
WINEPREFIX=$PWD/build/windows/_wine wineserver -k 2>/dev/null || true

echo "windows: $passed passed, $failed failed, $skipped skipped"
((failed == 0))

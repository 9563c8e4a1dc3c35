#!/usr/bin/env bash
# Sets up, builds and runs every test: first in the default build, then under
# AddressSanitizer and UndefinedBehaviorSanitizer. Both presets run even when the first
# fails; the last line sums up both ("total: N passed, M failed, K skipped"), and the
# status is non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh || exit

passed=0 failed=0 skipped=0

# count: adds the counts of the CTest JUnit report $report, whose first attributes of these
# names are the test suite's.
count() {
    attr() { grep -m1 -o "$1=\"[0-9]*\"" "$report" | grep -o '[0-9]\+'; }
    local total fail skip
    total=$(attr tests) fail=$(attr failures) skip=$(attr skipped)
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

echo "total: $passed passed, $failed failed, $skipped skipped"
((failed == 0))

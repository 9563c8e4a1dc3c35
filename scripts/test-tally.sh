# Sourced by the test scripts: the running counts of passed, failed and skipped tests, and
# the two ways of adding to them, a CTest JUnit report and another script's summary line.
passed=0 failed=0 skipped=0

# count REPORT: adds the counts of the CTest JUnit report REPORT, whose first attributes of
# these names are the test suite's.
count() {
    local report=$1 total fail skip
    attr() { grep -m1 -o "[[:space:]]$1=\"[0-9]*\"" "$report" | grep -o '[0-9]\+'; }
    total=$(attr tests) && fail=$(attr failures) && skip=$(attr skipped) ||
        { echo "${0##*/}: $report cannot be read" >&2; failed=$((failed + 1)); return; }
    passed=$((passed + total - fail - skip))
    failed=$((failed + fail))
    skipped=$((skipped + skip))
}

# add_summary NAME LOG: adds the last line "NAME: N passed, M failed, K skipped" of LOG;
# a log without one counts as one failure.
add_summary() {
    local p f s
    read -r p f s < <(sed -n "s/^$1: \([0-9]*\) passed, \([0-9]*\) failed, \([0-9]*\) skipped\$/\1 \2 \3/p" \
        "$2" | tail -1)
    if [[ -z ${s:-} ]]; then
        echo "${0##*/}: $2 has no summary of $1" >&2
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + p))
    failed=$((failed + f))
    skipped=$((skipped + s))
}

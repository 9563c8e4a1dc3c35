#!/bin/bash
# The whole export's cost grows linearly and its memory does not grow: a CTest case that
# counts, not times. Instructions of the program (cachegrind, every thread) exporting
# generated registers of 200, 2000 and 20000 assets: the cost an asset adds between 2000
# and 20000 may exceed the cost one adds between 200 and 2000 by the tolerance at most, so
# a cost that grows with the register (a walk over what went before, say) fails. Peak RSS
# (GNU time) of exports of 20000 and 200000 assets: the larger within the bound and within
# the ratio of the smaller.
#
#   bench/export-scaling.sh --program PATH [--work DIR] [--max-rss-mb 64] [--rss-ratio 1.2]
#                           [--cost-ratio 1.1]
set -euo pipefail

source "$(dirname "$0")/bench-env.sh"
program=
work=${TMPDIR:-/tmp}/gk-export-scaling
max_rss_mb=64
rss_ratio=1.2
cost_ratio=1.1
while [ $# -gt 0 ]; do
    case $1 in
    --program) program=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --max-rss-mb) max_rss_mb=$2; shift 2 ;;
    --rss-ratio) rss_ratio=$2; shift 2 ;;
    --cost-ratio) cost_ratio=$2; shift 2 ;;
    -h | --help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
program=$(realpath "$program")
bench_setup "$work"

# Exports a register of $1 assets under COMMAND...; a failed export ends the test.
export_register() {
    local assets=$1
    shift
    local db=$work/mix-$assets.db
    bench_generate "$db" mix "$assets"
    rm -rf "$work/c/out"
    local status=0
    bench_run "$db" "$@" "$program" "${BENCH_EXPORT[@]}" >"$work/stdout.txt" \
        2>"$work/stderr.txt" || status=$?
    # 0 exported without messages, 1 with messages.
    if [ "$status" -gt 1 ]; then
        echo "the export of $assets assets failed with status $status:" >&2
        cat "$work/stderr.txt" >&2
        exit 1
    fi
}

instructions() {
    export_register "$1" valgrind --tool=cachegrind --cache-sim=no \
        --cachegrind-out-file=/dev/null --log-file="$work/cachegrind.txt"
    awk '/I *refs:/ { gsub(",", "", $NF); print $NF }' "$work/cachegrind.txt"
}

peak_kb() {
    export_register "$1" /usr/bin/time -f %M -o "$work/rss.txt"
    tail -n 1 "$work/rss.txt"
}

i200=$(instructions 200)
i2000=$(instructions 2000)
i20000=$(instructions 20000)
small=$(awk "BEGIN { print ($i2000 - $i200) / 1800 }")
large=$(awk "BEGIN { print ($i20000 - $i2000) / 18000 }")
printf 'instructions: %d (200 assets), %d (2000), %d (20000)\n' "$i200" "$i2000" "$i20000"
printf 'per asset: %.0f from 200 to 2000, %.0f from 2000 to 20000\n' "$small" "$large"
rss_small=$(peak_kb 20000)
rss_large=$(peak_kb 200000)
printf 'peak RSS: %.1f MB (20000 assets), %.1f MB (200000)\n' \
    "$(awk "BEGIN { print $rss_small / 1024 }")" "$(awk "BEGIN { print $rss_large / 1024 }")"

failed=0
if awk "BEGIN { exit !($large > $small * $cost_ratio) }"; then
    echo "FAIL: an asset costs more in the larger register (allowed: ${cost_ratio}x)" >&2
    failed=1
fi
if [ "$rss_large" -gt $((max_rss_mb * 1024)) ]; then
    echo "FAIL: peak RSS above $max_rss_mb MB" >&2
    failed=1
fi
if awk "BEGIN { exit !($rss_large > $rss_small * $rss_ratio) }"; then
    echo "FAIL: peak RSS grows with the register (allowed: ${rss_ratio}x)" >&2
    failed=1
fi
exit $failed

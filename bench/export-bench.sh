#!/bin/bash
# The whole-export benchmark, run by hand: times the program exporting generated registers
# (bench/register.sql) against `sqlite3 -csv DB 'select * from assets'` of the same table,
# and the time until the dialog is ready.
#
#   bench/export-bench.sh [--runs N] [--work DIR] [--program PATH] [REGISTER...]
#
# REGISTER is CODES:ASSETS with CODES mix, distinct or colliding (see register.sql);
# default: mix:10000 mix:100000 mix:1000000 distinct:100000 colliding:100000. The program
# defaults to build/default/bin/Dovrane. The three runs of each round follow each other,
# so that the load of a shared machine falls on all of them alike; medians are printed.
# Peak RSS is the maximum resident size that /usr/bin/time reports. The dialog time is a
# script-UI run whose script is empty: the program exits (status 3) as soon as the dialog
# waits for input. The digest of the output files tells a changed output byte.
set -euo pipefail

source "$(dirname "$0")/bench-env.sh"
runs=5
work=${TMPDIR:-/tmp}/gk-export-bench
program=$BENCH_SOURCE_DIR/build/default/bin/Dovrane
registers=()
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    *) registers+=("$1"); shift ;;
    esac
done
[ ${#registers[@]} -gt 0 ] ||
    registers=(mix:10000 mix:100000 mix:1000000 distinct:100000 colliding:100000)
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 2; }
program=$(realpath "$program") # the runs start in the work folder
bench_setup "$work"
: >"$work/empty.script"

# Runs a command with the environment of the benchmark; sets seconds, peak_kb and status.
seconds=0
peak_kb=0
status=0
timed() {
    local start=$EPOCHREALTIME
    status=0
    bench_run "$db" /usr/bin/time -f %M -o "$work/rss.txt" "$@" || status=$?
    seconds=$(awk "BEGIN { print $EPOCHREALTIME - $start }")
    peak_kb=$(tail -n 1 "$work/rss.txt")
    return 0
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

ratio() { awk "BEGIN { print $1 / $2 }"; }

printf '%-10s %8s %9s %9s %6s %9s %7s %8s %8s  %s\n' register assets export_s sqlite3_s \
    ratio dialog_s dlg/sql peak_MB dlg_MB output
declare -A export_median sqlite_median peak_median
for register in "${registers[@]}"; do
    codes=${register%%:*}
    assets=${register#*:}
    db=$work/$codes-$assets.db
    bench_generate "$db" "$codes" "$assets"
    export_times=() sqlite_times=() dialog_times=() peaks=() dialog_peaks=()
    for _ in $(seq "$runs"); do
        rm -rf "$work/c/out"
        timed "$program" "${BENCH_EXPORT[@]}" >"$work/stdout.txt" 2>"$work/stderr.txt"
        export_times+=("$seconds") peaks+=("$peak_kb")
        # 0 exported without messages, 1 with messages.
        if [ "$status" -gt 1 ]; then
            echo "$register: the export failed with status $status:" >&2
            cat "$work/stderr.txt" >&2
            exit 1
        fi
        timed sqlite3 -csv "$db" 'select * from assets' >"$work/sqlite.csv"
        sqlite_times+=("$seconds")
        timed env GKLINK_UI="script:$work/empty.script" GKLINK_TRANSCRIPT="$work/dialog.jsonl" \
            "$program"
        dialog_times+=("$seconds") dialog_peaks+=("$peak_kb")
        grep -q '"event":"dialog"' "$work/dialog.jsonl" ||
            { echo "$register: no dialog:" >&2; cat "$work/dialog.jsonl" >&2; exit 1; }
    done
    digest=$(cd "$work/c/out" && cat $(ls) | sha256sum | cut -c1-12)
    e=$(median "${export_times[@]}") s=$(median "${sqlite_times[@]}")
    d=$(median "${dialog_times[@]}") p=$(median "${peaks[@]}") dp=$(median "${dialog_peaks[@]}")
    export_median[$register]=$e sqlite_median[$register]=$s peak_median[$register]=$p
    printf '%-10s %8s %9.3f %9.3f %6.2f %9.3f %7.2f %8.1f %8.1f  %s\n' "$codes" "$assets" "$e" \
        "$s" "$(ratio "$e" "$s")" "$d" "$(ratio "$d" "$s")" "$(ratio "$p" 1024)" \
        "$(ratio "$dp" 1024)" "$digest"
done

# How the cost grows: the largest mix register against the one ten times smaller.
for register in "${registers[@]}"; do
    smaller=${register%%:*}:$((${register#*:} / 10))
    [ -n "${export_median[$smaller]:-}" ] || continue
    printf '%s / %s: export %.2f, sqlite3 %.2f, peak RSS %.2f\n' "$register" "$smaller" \
        "$(ratio "${export_median[$register]}" "${export_median[$smaller]}")" \
        "$(ratio "${sqlite_median[$register]}" "${sqlite_median[$smaller]}")" \
        "$(ratio "${peak_median[$register]}" "${peak_median[$smaller]}")"
done

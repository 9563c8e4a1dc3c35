#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build/fuzz and runs each over its
# corpus for SECONDS (default 60). Fails on any finding: a crash, a sanitizer report, a
# leak, a timeout or a broken expectation. New inputs stay in build/fuzz/work; a finding is
# saved as build/fuzz/findings/<target>-crash-...: once fixed, copy it into
# tests/fuzz/corpus/<target>/ so that every later run and the ordinary tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh
seconds=${1:-60}
build=build/fuzz

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

failed=()
while read -r target; do
    corpus=tests/fuzz/corpus/$target
    mkdir -p "$build/work/$target" "$build/findings"
    echo "== fuzz_$target: ${seconds} s over $corpus"
    status=0
    "$build/fuzz_$target" "$build/work/$target" "$corpus" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" >"$build/$target.log" 2>&1 || status=$?
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|Done [0-9]+ runs)' \
        "$build/$target.log" || true
    if ((status != 0)); then
        tail -n 40 "$build/$target.log"
        echo "== fuzz_$target: FINDING (exit $status), see $build/findings/"
        failed+=("$target")
    fi
done <"$build/targets.txt"

if ((${#failed[@]})); then
    echo "fuzzing found faults in: ${failed[*]}"
    exit 1
fi
echo "fuzzing: every target ran ${seconds} s without a finding"

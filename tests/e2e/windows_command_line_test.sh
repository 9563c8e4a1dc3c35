#!/usr/bin/env bash
# The Windows program on the command line under Wine: what a box would say reaches standard
# error instead (Wine without a display shows no box at all). A database that does not open
# is reported there, the exit status is 4 (start-up failed) and nothing is written.
#   windows_command_line_test.sh PROGRAM RUNNER ARGS...   (RUNNER ARGS: how to start PROGRAM)
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The Windows form of a host path, through Wine's drive Z: (the host root).
winpath() { printf 'Z:%s' "${1//\//\\}"; }

db=$(winpath "$work/missing.db")
status=0
ACCSYS_DB=$db "$@" "$program" --export "$(winpath "$work/out/a.csv")" --create-folders \
    >"$work/stdout" 2>"$work/stderr" || status=$?

# The CP932 text of the message, as the program prints it (UTF-8, CR LF on Windows).
printf '[減価償却] 会計データベースを開けません。\n%s\n' "$db" >"$work/expected"
failed=0
[[ $status == 4 ]] || { echo "exit status $status, not 4"; failed=1; }
[[ ! -s $work/stdout ]] || { echo "standard output is not empty:"; cat "$work/stdout"; failed=1; }
if ! diff <(tr -d '\r' <"$work/stderr") "$work/expected"; then
    echo "standard error is not the box's text"
    failed=1
fi
[[ ! -e $work/out ]] || { echo "the run wrote $work/out"; failed=1; }
exit $failed

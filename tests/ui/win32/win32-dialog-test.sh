#!/usr/bin/env bash
# The Windows build's native dialog end to end: Dovrane.exe under Wine on a display of its
# own (Xvfb), driven with xdotool as a user would.
#   1. Esc: the cancel box, Enter, the program ends with status 0.
#   2. A typed path and F12: the export; the viewer starts with the error log and the
#      program waits for it; once it is closed, the completion box, Enter, status 0. The
#      written register is the one the command line writes.
#   3. Browse (Alt+D): the save-as dialog takes an existing file, F12 asks before it is
#      replaced, No keeps it; Esc and Enter end the program.
# win32-dialog-test.sh WINDOWS_BUILD SOURCE_DIR [SHOT_DIR]: with SHOT_DIR, PNG pictures of
# the dialog and the cancel box go there. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$2")
shots=${3:-}
for tool in Xvfb xdotool winepath; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/packages.txt)"
        exit 77
    fi
done

work=$(mktemp -d /tmp/gk-win32-dialog.XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
    local status=$?
    [[ -z $app_pid ]] || kill "$app_pid" 2>/dev/null || true
    WINEPREFIX=$build/_wine wineserver -k 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# A display number the X server picks itself: no clash with another test's server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do
    [[ -s $work/display ]] && break
    sleep 0.2
done
[[ -s $work/display ]] || { echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
DISPLAY=:$(head -1 "$work/display")
export DISPLAY

wine=("$source_dir/scripts/windows-wine.sh" "$build/_wine")
# A Wine server that the tests before this one started without a display keeps a desktop
# that has none: this test's windows would never reach its X server. It starts its own
# server, and stops it again at the end, so that later runs do not meet this display.
WINEPREFIX=$build/_wine wineserver -k 2>/dev/null || true
winpath() { WINEPREFIX=$build/_wine winepath -w "$1" 2>/dev/null; }

# To standard error: a failure inside $( ) still shows in the test's output.
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# wait_window REGEX: the id of the first visible window whose name matches, within 60 s.
wait_window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        if [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.2
    done
    fail "no window named /$1/"
}

# wait_gone WINDOW: within 60 s.
wait_gone() {
    for _ in $(seq 300); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "window $1 stays"
}

# key WINDOW KEYS...: the keyboard focus to the window (no window manager here), then keys.
key() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key --delay 50 "$@"
}

shot() {
    [[ -n $shots ]] || return 0
    mkdir -p "$shots"
    import -window "$1" "$shots/$2"
}

start_app() {
    "${wine[@]}" "$build/bin/Dovrane.exe" >"$work/app.out" 2>&1 &
    app_pid=$!
}

# The program's status into $status, within 60 s; in this shell, whose child it is.
wait_app() {
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
    status=0
    wait "$app_pid" || status=$?
    app_pid=
}

dialog='^減価償却 - 集計条件$'
box='^減価償却$'

echo "1. Esc cancels"
start_app
id=$(wait_window "$dialog")
sleep 0.5 # the dialog draws itself
shot "$id" windows-dialog.png
key "$id" Escape
id=$(wait_window "$box")
sleep 0.5
shot "$id" windows-messagebox.png
key "$id" Return
wait_app
[[ $status == 0 ]] || fail "status $status after Esc ($(cat "$work/app.out"))"

echo "2. a typed path and F12 export, the viewer is waited for"
mkdir -p "$work/dialog" "$work/command"
start_app
id=$(wait_window "$dialog")
xdotool windowfocus --sync "$id"
xdotool type --delay 30 "$(winpath "$work/dialog/a.csv")"
key "$id" F12
viewer=$(wait_window 'DovlogSysErr.txt')
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program did not wait for the viewer"
[[ -z $(xdotool search --onlyvisible --name "$box" 2>/dev/null) ]] ||
    fail "the completion box came before the viewer was closed"
key "$viewer" alt+F4
id=$(wait_window "$box")
key "$id" Return
wait_app
[[ $status == 0 ]] || fail "status $status after the export ($(cat "$work/app.out"))"

"${wine[@]}" "$build/bin/Dovrane.exe" --export "$(winpath "$work/command/a.csv")" >/dev/null ||
    true # warnings in the log give status 1
for file in a.csv DovlogSysErr.txt; do
    cmp "$work/dialog/$file" "$work/command/$file" || fail "$file differs from the command line's"
done
# The path remembered from 2 names no file now: only the chosen one can raise the question.
rm "$work/dialog/a.csv"

echo "3. Browse takes an existing file, No to its replacement keeps it"
: >"$work/dialog/kept.csv"
start_app
id=$(wait_window "$dialog")
key "$id" alt+d
save=$(wait_window '^保存ファイルを指定$')
xdotool windowfocus --sync "$save"
xdotool type --delay 30 "$(winpath "$work/dialog/kept.csv")"
key "$save" Return
wait_gone "$save"
key "$id" F12
question=$(wait_window "$box")
key "$question" n
wait_gone "$question"
key "$id" Escape
key "$(wait_window "$box")" Return
wait_app
[[ $status == 0 ]] || fail "status $status after No ($(cat "$work/app.out"))"
[[ ! -s $work/dialog/kept.csv ]] || fail "kept.csv was replaced after No"
echo "passed"

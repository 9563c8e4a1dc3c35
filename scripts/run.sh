#!/usr/bin/env bash
# Builds the programs and starts Dovrane on the sample company data (ACCSYS_DB names
# another database): in a window when a display can be opened, else in the terminal,
# else as a scripted run on a fresh drive C: whose transcript goes to standard error.
# GKLINK_UI chooses the interface itself. After the run it says where drives C: and Z:
# are on this host and where the files of this run went.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default >/dev/null
bin=$PWD/build/default/bin
db=${ACCSYS_DB:-$bin/sample.db}
stamp=$(mktemp "${TMPDIR:-/tmp}/gklink-run.XXXXXX")
trap 'rm -f "$stamp"' EXIT

host_path() { "$bin/gk_viewer" --host-path "$1" 2>/dev/null; }

# The scripted demo: its own drive C:, with the viewer where WordPad would be.
demo_machine() {
    local machine accessories
    machine=$(mktemp -d "${TMPDIR:-/tmp}/gklink-demo.XXXXXX")
    accessories="$machine/C/Program Files/Windows NT/Accessories"
    mkdir -p "$accessories"
    ln -s "$bin/gk_viewer" "$accessories/Wordpad.exe"
    printf '%s\n' '[drives]' "C = fixed $machine/C" 'Z = fixed /' '[system]' \
        'windows = C:\WINDOWS' 'temp = C:\TEMP\' 'version = nt' >"$machine/drives.ini"
    export GKLINK_DRIVES=$machine/drives.ini
    export GKLINK_UI=script:$PWD/app/demo.script
}

choose_ui() {
    [[ -n ${GKLINK_UI:-} ]] && return
    if [[ -n ${WAYLAND_DISPLAY:-} ]] || { [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; }; then
        export GKLINK_UI=gui
        return
    fi
    [[ -n ${DISPLAY:-} ]] && echo "run.sh: the display $DISPLAY cannot be opened, so no window" >&2
    if [[ -t 0 && -t 1 ]]; then
        echo "run.sh: the dialog runs in this terminal" >&2
        export GKLINK_UI=tui
    else
        echo "run.sh: no display and no terminal: a scripted run on a fresh drive C:" >&2
        demo_machine
    fi
}

# Where this run's files went: the output path the program remembers after a completed
# export is the last line of its settings file, which this run has then rewritten.
report_files() {
    local folder settings line win host
    echo "Drive C: is $(host_path 'C:\')  Drive Z: is $(host_path 'Z:\')" >&2
    folder=$(sqlite3 "$db" "select value from system where key = 'settings_folder'" 2>/dev/null) || true
    settings=$([[ -n $folder ]] && host_path "${folder}Dovrane.env") || true
    if [[ -z $settings || ! $settings -nt $stamp ]]; then
        echo "No export was completed in this run." >&2
        return
    fi
    line=$(tail -n 1 "$settings" | iconv -f CP932 -t UTF-8)
    win=${line#*:}
    win=${win%\\*}\\
    host=$(host_path "$win")
    echo "The files of this run went to $win, on this host $host:" >&2
    find "$host" -maxdepth 1 -type f -newer "$stamp" -printf '  %f\n' | sort >&2
}

choose_ui
status=0
"$bin/Dovrane" "$@" || status=$?
report_files
exit "$status"

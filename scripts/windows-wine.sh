#!/usr/bin/env bash
# The Wine prefix the Windows tests run in, and the runner CTest starts them with
# (CMAKE_CROSSCOMPILING_EMULATOR of the windows preset):
#   windows-wine.sh PREFIX                  prepares PREFIX (once; later calls find it ready)
#   windows-wine.sh PREFIX PROGRAM ARGS...  prepares it if need be and runs PROGRAM there
# A Japanese Windows: the ANSI code page is 932, which Wine takes from the locale
# ja_JP.UTF-8 (built with localedef into the prefix, /usr/share/locale stays as it is).
# Window drawing is Wine's own under a bare X server, and the dialog's faces map to the
# IPA fonts. T: is a folder of the prefix for the tests. A persistent wineserver keeps each later start to a few milliseconds.
set -euo pipefail
prefix=$(realpath -m "$1")
shift

export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH=$prefix.locale

prepare() {
    [[ -f $prefix/.gk-ready ]] && return
    mkdir -p "$LOCPATH"
    [[ -d $LOCPATH/ja_JP.UTF-8 ]] ||
        localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" 2>/dev/null ||
        [[ -d $LOCPATH/ja_JP.UTF-8 ]] # localedef warns (status 1) yet writes the locale
    export LANG=ja_JP.UTF-8
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    local face
    for face in 'ＭＳ Ｐゴシック' 'MS PGothic'; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f \
            >/dev/null
    done
    # Wine draws the caption's buttons with Marlett, which it does not find in fonts-wine
    # by itself (the close box shows an "r").
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    # T: for the tests of the text files, as Linux maps it through GKLINK_DRIVES.
    mkdir -p "$prefix/drive_t"
    ln -sfn ../drive_t "$prefix/dosdevices/t:"
    wineserver -w
    touch "$prefix/.gk-ready"
}

mkdir -p "$(dirname "$prefix")"
{
    flock 9
    prepare
    # Kept running between the tests; a second call finds it there and leaves at once
    # (status 2). A server just started gets its system processes (services.exe and the
    # rest) here, from a program whose output goes nowhere: they live as long as the server
    # and keep whatever output the first program had open, which would keep CTest waiting.
    started=0
    wineserver -p </dev/null >/dev/null 2>&1 9>&- || started=$?
    if ((started == 0)); then
        LANG=ja_JP.UTF-8 wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
} 9>"$prefix.lock"

(($#)) || exit 0
export LANG=ja_JP.UTF-8
exec wine "$@"

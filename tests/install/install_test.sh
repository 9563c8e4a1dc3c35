#!/usr/bin/env bash
# The installed layout, as a user meets it after `cmake --install`: commands in bin that
# answer --help and --version without a dialog, and a Dovrane that finds its sample
# database and environment file and exports through the script interface.
#   install_test.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gklink-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
for f in bin/Dovrane bin/Miltrace bin/Tesselm bin/gk_viewer lib/gklink/sample.db \
    lib/gklink/WendmoorDef.ini share/applications/Dovrane.desktop share/man/man1/gklink.1 \
    share/man/man1/Tesselm.1; do
    [[ -e $prefix/$f ]] || fail "$f is not installed"
done

# --help and --version print and end at once, with no interface to show a dialog on.
unset DISPLAY WAYLAND_DISPLAY GKLINK_UI
for program in Dovrane Miltrace Tesselm; do
    out=$("$prefix/bin/$program" --help </dev/null) || fail "$program --help failed"
    [[ $out == "Usage: $program "* ]] || fail "$program --help printed: $out"
    out=$("$prefix/bin/$program" --version </dev/null) || fail "$program --version failed"
    [[ $out =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed: $out"
done
"$prefix/bin/gk_viewer" --version >/dev/null || fail "gk_viewer --version failed"
grep -q '^Exec=Miltrace$' "$prefix/share/applications/Miltrace.desktop" || fail "desktop entry"

# An export with the installed program on its own drive C: (Z: reaches its folder).
mkdir -p "$work/C"
printf '%s\n' '[drives]' "C = fixed $work/C" 'Z = fixed /' '[system]' 'windows = C:\WINDOWS' \
    'temp = C:\TEMP\' 'version = nt' >"$work/drives.ini"
export GKLINK_DRIVES=$work/drives.ini
[[ $("$prefix/bin/gk_viewer" --host-path 'C:\gklink\out' 2>&1) == "$work/C/gklink/out" ]] ||
    fail "gk_viewer --host-path does not map through GKLINK_DRIVES"
unset ACCSYS_DB
GKLINK_UI=script:$source/app/demo.script \
    GKLINK_TRANSCRIPT=$work/transcript.jsonl "$prefix/bin/Dovrane" </dev/null ||
    fail "the installed Dovrane failed: $(cat "$work/transcript.jsonl")"
grep -q '"event":"end","result":1005' "$work/transcript.jsonl" || fail "no export was run"
for f in assets.csv syurui.SSC; do
    [[ -s $work/C/gklink/out/$f ]] || fail "the export wrote no $f"
done

# The same from the command line, with no interface at all: the sample's register has
# messages in its error log (status 1), and its second company data is past-results data.
status=0
out=$("$prefix/bin/Dovrane" --all-data 'C:\gklink\all' --create-folders </dev/null) || status=$?
[[ $status == 1 ]] || fail "Dovrane --all-data ended with $status: $out"
[[ $out == *"total: 2 company data, 1 exported (1 with messages), 0 refused, 0 not written, 1 skipped; status 1" ]] ||
    fail "Dovrane --all-data printed: $out"
for f in 0001.csv syurui.SSC DovlogSysErr.txt; do
    [[ -s $work/C/gklink/all/0001/$f ]] || fail "the command line wrote no $f"
done
echo "install_test: the installed programs work"

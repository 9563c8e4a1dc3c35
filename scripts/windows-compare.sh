#!/usr/bin/env bash
# The Windows build's export against the Linux build's, byte for byte: the sample database
# and a generated register with bulk assets and error-log messages (bench/register.sql) in
# a folder with a Japanese name, each exported on the command line by the Linux program
# and by the Windows program under Wine. The asset type file's date line is masked (it holds the run date).
#   windows-compare.sh [LINUX_BUILD [WINDOWS_BUILD]]   (default build/default build/windows;
#   both built: cmake --build --preset default && cmake --build --preset windows)
# Exit status 0 when every file is the same, 1 with the differing files named.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "${1:-$source_dir/build/default}")
windows=$(realpath "${2:-$source_dir/build/windows}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Windows form of a host path, through Wine's drive Z: (the host root).
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# export NAME DB: both programs export DB (empty: the sample beside the program) into
# $work/NAME/{linux,windows}; their exit statuses must agree too.
export_both() {
    local name=$1 db=$2 rcl=0 rcw=0
    mkdir -p "$work/$name"
    # An empty ACCSYS_DB would name no file: the variable is left out instead.
    env XDG_DATA_HOME="$work/xdg" ${db:+ACCSYS_DB="$db"} "$linux/bin/Dovrane" \
        --export "$(winpath "$work/$name/linux/a.csv")" --create-folders >/dev/null || rcl=$?
    env ${db:+ACCSYS_DB="$(winpath "$db")"} "$source_dir/scripts/windows-wine.sh" "$windows/_wine" \
        "$windows/bin/Dovrane.exe" --export "$(winpath "$work/$name/windows/a.csv")" \
        --create-folders >/dev/null || rcw=$?
    if [[ $rcl != "$rcw" ]]; then
        echo "$name: exit status $rcl on Linux, $rcw on Windows"
        return 1
    fi
    local f status=0
    if [[ ! -f $work/$name/linux/a.csv ]]; then
        echo "$name: the Linux program wrote no asset data file"
        return 1
    fi
    for f in "$work/$name/linux"/*; do
        f=${f##*/}
        # ";日付" in CP932 opens the date line.
        if ! cmp -s <(LC_ALL=C sed $'/^;\x93\xfa\x95\x74/d' "$work/$name/linux/$f") \
            <(LC_ALL=C sed $'/^;\x93\xfa\x95\x74/d' "$work/$name/windows/$f" 2>/dev/null); then
            echo "$name: $f differs"
            status=1
        fi
    done
    [[ $status == 0 ]] && echo "$name: $(ls "$work/$name/linux" | wc -l) files the same"
    return $status
}

# The register lies in a folder with a Japanese name: the Windows program hands SQLite
# its CP932 path as UTF-8.
mkdir "$work/台帳"
sqlite3 -bail "$work/台帳/register.db" ".read $source_dir/services/sqlite/schema.sql" \
    "CREATE TEMP TABLE bench_param AS SELECT 1000 AS nAssets, 'mix' AS szCodes" \
    ".read $source_dir/bench/register.sql" >/dev/null

status=0
export_both sample "" || status=1
export_both register "$work/台帳/register.db" || status=1
exit $status

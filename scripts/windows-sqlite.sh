#!/usr/bin/env bash
# Prepares SQLite for the Windows build: Debian has no mingw-w64 package of it, so the
# source of the very version the Linux build links (libsqlite3-dev) comes from Debian's
# source archive and yields the amalgamation sqlite3.c and sqlite3.h in CACHE (default
# build/windows/_sqlite). Nothing of it is committed; a second run finds it in place.
# apt runs on a private configuration inside CACHE and leaves /etc and the system's
# package lists alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=$(realpath -m "${1:-build/windows/_sqlite}")
[[ -f $cache/sqlite3.c && -f $cache/sqlite3.h ]] && exit 0

version=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
mkdir -p "$cache/apt/parts" "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$cache/src"
# The system's Debian mirrors, as source entries: in sources.list's one-line form (as a
# root fresh from debootstrap has them) and in debian.sources's deb822 form (an installed
# system's).
sed -n 's/^deb\([[:space:]]\)/deb-src\1/p' /etc/apt/sources.list >"$cache/apt/sources.list" 2>/dev/null ||
    true
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >"$cache/apt/parts/debian-src.sources"
fi
apt_opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=$cache/apt/parts"
    -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt"
    -o "Dir::Cache::Archives=$cache/apt/archives" -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" -qq update
(cd "$cache/src" && apt-get "${apt_opts[@]}" -qq source "sqlite3=$version" >/dev/null)

tree=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
build="$cache/src/build"
mkdir -p "$build"
(cd "$build" && "$tree/configure" >/dev/null && make -s sqlite3.c >/dev/null)
cp "$build/sqlite3.c" "$build/sqlite3.h" "$cache/"
echo "windows-sqlite.sh: SQLite $version amalgamation in $cache"

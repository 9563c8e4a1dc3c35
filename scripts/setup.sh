#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt, then configures and builds the
# given presets (default when none is named). Safe to run again: it installs only what is
# missing and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh

presets=("$@")
((${#presets[@]})) || presets=(default)
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

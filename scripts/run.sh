#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and starts it. Documents named on the command line
# are taken relative to the folder this script was started in.
set -euo pipefail
start="$PWD"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build build --target quillmark
cd "$start"
exec "$root/build/app/quillmark" "$@"

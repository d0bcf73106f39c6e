#!/usr/bin/env bash
# Formats every C++ file of the tree in place with the style of .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(scripts/clang-format-tool.sh)
scripts/format-files.sh | xargs -0 -r -n 20 -P "$(nproc)" "$tool" -i --style=file

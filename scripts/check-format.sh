#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree differs from what .clang-format lays out.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(scripts/clang-format-tool.sh)
unformatted=$(scripts/format-files.sh |
  xargs -0 -r -n 1 -P "$(nproc)" sh -c '"$0" --dry-run -Werror --style=file "$1" >/dev/null 2>&1 || echo "$1"' "$tool" |
  sort)
if [ -n "$unformatted" ]; then
  echo "These files are not formatted as .clang-format says ($("$tool" --version)):"
  echo "$unformatted" | sed 's/^/  /'
  echo "Run scripts/format.sh to format them (or clang-format -i FILE), then commit the result."
  exit 1
fi
echo "All C++ files are formatted."

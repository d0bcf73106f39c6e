#!/usr/bin/env bash
# Prints, NUL-separated, the C++ files that scripts/format.sh formats and scripts/check-format.sh
# checks: every *.cpp and *.h of the repository, new files not yet added included, build folders and
# the string tables (resources/strings/*.inc, one text a line as the resource script has them) left out.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done
else
  find . -path './build*' -prune -o -path './.git' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -printf '%P\0' | sort -z
fi

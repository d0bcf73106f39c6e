#!/usr/bin/env bash
# Prints the clang-format to use: $CLANG_FORMAT, else clang-format-14 (Debian 12's, the version the
# style is checked with: other versions lay out some lines differently), else clang-format.
set -euo pipefail
if [ -n "${CLANG_FORMAT:-}" ]; then
  echo "$CLANG_FORMAT"
elif command -v clang-format-14 >/dev/null; then
  echo clang-format-14
elif command -v clang-format >/dev/null; then
  echo clang-format
else
  echo "clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

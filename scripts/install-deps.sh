#!/usr/bin/env bash
# Installs the Debian 12 packages Quillmark needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  # the keyboard lock states of the status bar (Xlib's keyboard extension)
  libx11-dev
  libpugixml-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # the code's layout (scripts/format.sh, scripts/check-format.sh)
  clang-format
  xvfb xauth
  # reading printed pages back in the printing tests, and a monospaced font to print them in
  poppler-utils fonts-dejavu-core
  # the C library locales that the locale tests run in, as the program runs in a user's
  locales-all
  # a spreadsheet that reads the Time Table's copied lines in the clipboard tests
  libreoffice-calc-nogui
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

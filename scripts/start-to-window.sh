#!/usr/bin/env bash
# From the program's start to its window showing a document of 10, 100,000 and 1,000,000
# records (made as bench/timetable_first_screen_bench makes them), under Xvfb: the best of three
# starts each, what each count adds to the 10-record start, and the memory a record takes (the
# program's resident size with the document open, less that with 10 records, over the count).
# Not run by CI: the largest document is 400 MB and the program then needs about 1.5 GB.
#   scripts/start-to-window.sh [build folder, default build-bench] [counts...]
# Needs Xvfb and xdotool; QM_DISPLAY picks the display number (default 97).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
shift || true
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(10 100000 1000000)
[ "${counts[0]}" = 10 ] || counts=(10 "${counts[@]}")
program=$build/app/quillmark
writer=$build/bench/timetable_first_screen_bench
[ -x "$program" ] && [ -x "$writer" ] || { echo "build $program and $writer first (scripts/bench.sh builds both)"; exit 1; }

work=$(mktemp -d)
display=:${QM_DISPLAY:-97}
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display TZ=America/New_York LANG=C.UTF-8 LC_ALL=C.UTF-8

mkdir -p "$work/run" && chmod 700 "$work/run"
for n in "${counts[@]}"; do
  XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen "$writer" --write-document="$work/doc$n.qk" --records="$n"
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One start: milliseconds until the window with the document is mapped, and the resident KB.
start_once() {
  local n=$1 profile
  profile=$(mktemp -d -p "$work")
  mkdir -p "$profile/config" "$profile/data" "$profile/run" && chmod 700 "$profile/run"
  local begin end pid rss
  begin=$(now_ms)
  XDG_CONFIG_HOME=$profile/config XDG_DATA_HOME=$profile/data XDG_RUNTIME_DIR=$profile/run \
    "$program" "$work/doc$n.qk" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "doc$n\\.qk - Quillmark" >/dev/null 2>&1; do
    kill -0 $pid 2>/dev/null || { echo "the program ended before its window showed" >&2; exit 1; }
    sleep 0.002
  done
  end=$(now_ms)
  sleep 0.5 # the first paint and the timers' first round
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill $pid
  wait $pid 2>/dev/null || true
  echo "$((end - begin)) $rss"
}

declare -A best rss
for n in "${counts[@]}"; do
  best[$n]=999999
  for _ in 1 2 3; do
    read -r ms kb < <(start_once "$n")
    if [ "$ms" -lt "${best[$n]}" ]; then best[$n]=$ms; rss[$n]=$kb; fi
  done
done

for n in "${counts[@]}"; do
  line="start to window, $n records: ${best[$n]} ms"
  if [ "$n" != 10 ]; then
    per=$(awk -v a="${rss[$n]}" -v b="${rss[10]}" -v n="$n" 'BEGIN { printf "%.3f", (a - b) / n }')
    goal=$([ "$n" -ge 1000000 ] && echo 1000 || echo 100)
    line="$line, +$(( best[$n] - best[10] )) ms over 10 records (goal: within $goal ms); $per KB a record"
  fi
  echo "$line"
done

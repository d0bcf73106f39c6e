#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (--quick: one short pass each, as CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
ls bench/*_bench.cpp >/dev/null 2>&1 || { echo "no benchmarks"; exit 0; }
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)"
args=()
[ "${1:-}" = "--quick" ] && args=(--benchmark_min_time=0.05)
export QT_QPA_PLATFORM=offscreen
for src in bench/*_bench.cpp; do
  name=$(basename "$src" .cpp)
  echo "-- $name"
  build-bench/bench/"$name" "${args[@]}"
done

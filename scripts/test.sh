#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# checks the code's format, runs a short fuzz run of each fuzz target, the benchmarks once, and
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== format"
scripts/check-format.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== build (sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"

echo "== fuzz (short runs)"
scripts/fuzz.sh 20

echo "== benchmarks"
scripts/bench.sh --quick

echo "== thread sanitizer (accounting and application tests: the worker thread and its calls)"
if [ "${QM_SKIP_TSAN:-0}" != 1 ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DQM_BUILD_BENCH=OFF >/dev/null
  cmake --build build-tsan -j "$jobs" --target test_accounting test_app ledgerhost quillmark_session_host
  scripts/tsan-tests.sh build-tsan
fi

# The test run comes last, so that its summary closes the output.
echo "== tests"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 300

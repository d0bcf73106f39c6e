#!/usr/bin/env bash
# Runs the accounting and application tests of a ThreadSanitizer build (cmake -DQM_TSAN=ON) in
# the environment ctest gives them; fails on any failed test or any report of a data race.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The tests start the stand-in server by fork and exec, which ThreadSanitizer refuses by default.
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp halt_on_error=1 die_after_fork=0 second_deadlock_stack=1"
export QT_QPA_PLATFORM=offscreen TZ=America/New_York LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
status=0
"$build/tests/accounting/test_accounting" >"$home/accounting.log" 2>&1 &
accounting=$!
"$build/tests/app/test_app" --gtest_filter='-UserLocaleTest.*' >"$home/app.log" 2>&1 &
app=$!
for job in "accounting:$accounting" "app:$app"; do
  name=${job%%:*}
  if ! wait "${job#*:}" || grep -q "WARNING: ThreadSanitizer" "$home/$name.log"; then
    status=1
    grep -E "WARNING: ThreadSanitizer|FAILED" -A30 "$home/$name.log" | head -200
  fi
  grep -E "^\[  (PASSED|FAILED)  \]" "$home/$name.log" | sed "s/^/$name: /"
done
exit $status

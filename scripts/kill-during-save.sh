#!/usr/bin/env bash
# Kills a process that saves a document over and over (SIGKILL, at random moments) many times.
# After each kill the document must open whole, with no fewer records than before, and opening
# it must leave no temporary file of a save beside it.
#   scripts/kill-during-save.sh [TOOL] [ITERATIONS]
# TOOL is the document_save_loop program (default: build-asan/tests/records/document_save_loop).
set -euo pipefail

tool=${1:-build-asan/tests/records/document_save_loop}
iterations=${2:-300}
[ -x "$tool" ] || { echo "no $tool: build it first" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
doc="$dir/week.qk"
: > "$doc"
last=0
mid_save=0
for ((i = 1; i <= iterations; i++)); do
    rm -f "$dir/ready"
    "$tool" save "$doc" "$dir/ready" &
    pid=$!
    while [ ! -e "$dir/ready" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "iteration $i: the saving process ended by itself" >&2; exit 1; }
        sleep 0.002
    done
    sleep "0.0$(printf '%02d' $((RANDOM % 60)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    if compgen -G "$dir/.week.qk.*.tmp" > /dev/null; then
        mid_save=$((mid_save + 1))
    fi
    if ! count=$("$tool" check "$doc"); then
        echo "iteration $i: the document does not open after a kill" >&2
        exit 1
    fi
    if compgen -G "$dir/.week.qk.*.tmp" > /dev/null; then
        echo "iteration $i: a temporary file is still there after the document was opened:" >&2
        ls -la "$dir" >&2
        exit 1
    fi
    if [ "$count" -lt "$last" ]; then
        echo "iteration $i: $count records, $last before the kill" >&2
        exit 1
    fi
    last=$count
done
echo "$iterations kills ($mid_save in the middle of a save): the document always opened whole, no temporary file left"

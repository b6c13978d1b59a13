#!/usr/bin/env bash
# Counts the instructions of the firefight benchmark's measured frames with callgrind (the
# level's loading and warm-up are not counted): the total and the mean per frame. Wall times on
# a shared machine swing by several times; these counts repeat exactly.
#   bench/count_frame.sh [build dir] [frames measured]
set -euo pipefail
build=${1:-build}
frames=${2:-100}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
LONGSHOT_BENCH_FRAMES=$frames LONGSHOT_BENCH_REPEATS=1 valgrind --tool=callgrind \
  --callgrind-out-file="$out/cg.out" --toggle-collect='*Firefight::Frame*' \
  "$build/bench/bench_shooting_frame" --benchmark_filter='BM_FirefightFrame/' >"$out/log" 2>&1 || true
# (the program exits non-zero when over its budget; the counts are still whole)
[[ -s "$out/cg.out" ]] || { cat "$out/log"; exit 1; }
total=$(callgrind_annotate "$out/cg.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
counted=$frames
echo "instructions: $total over $counted frames, $((total / counted)) per frame"
if [[ -n "${KEEP:-}" ]]; then cp "$out/cg.out" "$KEEP"; echo "profile kept in $KEEP"; fi

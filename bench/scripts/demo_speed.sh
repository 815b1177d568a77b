#!/bin/bash
# The demo headless, with screenshots and without: wall time of `brimwash --demo` (car 1, 1365 x
# 768) over RUNS runs, min and median, and the play's length in game seconds (its trace's last
# time) as a multiple of real time.
#   bench/scripts/demo_speed.sh build [RUNS]
build=${1:-build}
runs=${2:-3}
out=$(mktemp -d)
for mode in shots no-shots; do
  walls=()
  for _ in $(seq "$runs"); do
    rm -rf "$out/demo"
    options=(--demo --shots "$out/demo")
    [ "$mode" = no-shots ] && options+=(--no-shots)
    start=$(date +%s.%N)
    "$build/desktop/brimwash" "${options[@]}" > "$out/lines" 2>&1 || { echo "demo ($mode) failed: $(tail -1 "$out/lines")"; break; }
    walls+=("$(echo "$(date +%s.%N) - $start" | bc)")
  done
  game=$(python3 "$(dirname "$0")/trace_seconds.py" "$out/demo/demo-trace.jsonl")
  printf '%s\n' "${walls[@]}" | sort -n | awk -v mode="$mode" -v game="$game" '
    { w[NR] = $1 } END {
      med = (NR % 2) ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2
      printf "demo %-8s: %.2f / %.2f s (min / median of %d), %.0f s of play: %.0fx / %.0fx real time\n",
             mode, w[1], med, NR, game, game / w[1], game / med }'
done
rm -rf "$out"

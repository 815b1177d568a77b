#!/bin/bash
# Memory over the demo's chain: the resident size of `brimwash --demo` sampled every 20 ms, the
# largest sample within each screen (from its line to the next), and the run's peak.
#   bench/scripts/demo_memory.sh build [demo options...]
build=${1:-build}
shift
out=$(mktemp -d)
stdbuf -oL "$build/desktop/brimwash" --demo --shots "$out/shots" "$@" > "$out/lines" 2>&1 &
pid=$!
: > "$out/samples"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  screens=$(grep -c "^demo: screen" "$out/lines")
  [ -n "$rss" ] && echo "$screens $rss" >> "$out/samples"
  sleep 0.02
done
wait "$pid"
echo "exit $? ($(tail -1 "$out/lines" | cut -c1-70))"
awk '{ if ($2 > peak[$1]) peak[$1] = $2; if ($2 > all) all = $2 }
     END { for (s = 0; s in peak; ++s) printf "screen %2d: %4d MB\n", s, peak[s] / 1024; printf "peak: %d MB\n", all / 1024 }' "$out/samples"
grep "^demo: screen" "$out/lines" | cut -c1-60
rm -rf "$out"

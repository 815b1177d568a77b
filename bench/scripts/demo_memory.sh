#!/bin/bash
# Memory over the demo's chain: the resident size of `brimwash --demo` sampled every 20 ms, the
# largest sample within each screen (from its line to the next), and the run's peak: the kernel's
# high-water mark (VmHWM) at the last sample, which no 20 ms gap can miss.
#   bench/scripts/demo_memory.sh build [demo options...]
build=${1:-build}
shift
out=$(mktemp -d)
stdbuf -oL "$build/desktop/brimwash" --demo --shots "$out/shots" "$@" > "$out/lines" 2>&1 &
pid=$!
: > "$out/samples"
while kill -0 "$pid" 2>/dev/null; do
  read -r rss hwm < <(awk '/VmRSS/ {r = $2} /VmHWM/ {h = $2} END {print r, h}' "/proc/$pid/status" 2>/dev/null)
  screens=$(grep -c "^demo: screen" "$out/lines")
  [ -n "$rss" ] && echo "$screens $rss $hwm" >> "$out/samples"
  sleep 0.02
done
wait "$pid"
echo "exit $? ($(tail -1 "$out/lines" | cut -c1-70))"
awk '{ if ($2 > peak[$1]) peak[$1] = $2; if ($2 > all) all = $2; if ($3 > hwm) hwm = $3 }
     END { for (s = 0; s in peak; ++s) printf "screen %2d: %4d MB\n", s, peak[s] / 1024
           printf "peak: %d MB sampled, %d MB high-water mark\n", all / 1024, hwm / 1024 }' "$out/samples"
grep "^demo: screen" "$out/lines" | cut -c1-60
rm -rf "$out"

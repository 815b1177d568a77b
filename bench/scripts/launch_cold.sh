#!/bin/bash
# Launch to the first frame in the window, each launch in a fresh process as a player's is (the
# first in a process also loads and starts the GL driver): `WindowToTitle` run RUNS times under
# Xvfb, min and median of its launch, the window's opening and the first frame.
#   bench/scripts/launch_cold.sh build [RUNS]
build=${1:-build}
runs=${2:-5}
source "$(dirname "$0")/virtual_display.sh"
start_display 1920x1080x24 || exit 1
for _ in $(seq "$runs"); do
  "$build/bench/game/game_bench" --benchmark_filter=WindowToTitle --benchmark_format=json 2>/dev/null
done | python3 -c '
import json, re, statistics, sys
runs = [json.loads(doc) for doc in re.split(r"(?<=\n})\s*(?=\{)", sys.stdin.read().strip()) if doc]
values = {k: [b[k] for r in runs for b in r["benchmarks"] if k in b] for k in ("launch_ms", "open_ms", "first_frame_ms")}
print("launch to the first frame, fresh processes: " + ", ".join(
    f"{k} {min(v):.0f} / {statistics.median(v):.0f}" for k, v in values.items() if v) + f" (min / median of {len(runs)})")
'

#!/usr/bin/env python3
# The first frame of every screen after a change, with the picture loader on: first_frame_bench
# run five times over, min / median in ms per screen in the order played, car 1 and motorbike 1
# side by side (00-15 the first pass, every screen's first visit; 16 on the chain again):
#   first_frames.py BUILD [--save=FILE]
# --save writes {vehicle: {screen: [values]}} for run_figures.sh's summary.
import json, statistics, subprocess, sys
build = sys.argv[1]
save = next((a.split("=", 1)[1] for a in sys.argv[2:] if a.startswith("--save=")), None)
run = subprocess.run([f"{build}/bench/game/first_frame_bench", "--benchmark_filter=prefetch:1",
                      "--benchmark_repetitions=5", "--benchmark_format=json"], capture_output=True, text=True)
try:
    data = json.loads(run.stdout)
except json.JSONDecodeError:
    sys.exit(f"first_frame_bench: no figures ({run.stderr.strip()[-300:]})")
frames = {}  # vehicle -> screen -> values
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration" or b.get("error_occurred"): continue
    vehicle = b.get("label", "").split(",")[0]
    for name, value in b.items():
        if name[:2].isdigit() and name[2] == "_": frames.setdefault(vehicle, {}).setdefault(name, []).append(value)
vehicles = list(frames)
screens = sorted({s for v in frames.values() for s in v})
def pair(v): return f"{min(v):.3g} / {statistics.median(v):.3g}" if v else "-"
print("| first frame of | " + " | ".join(vehicles) + " |\n|---|" + "---|" * len(vehicles))
for s in screens: print(f"| {s} | " + " | ".join(pair(frames[v].get(s, [])) for v in vehicles) + " |")
if save:
    with open(save, "w") as f: json.dump(frames, f)

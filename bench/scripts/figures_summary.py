#!/usr/bin/env python3
# The figures against their goals, from what run_figures.sh saved in FOLDER: figures_summary.py FOLDER
import json, os, re, statistics, sys
folder = sys.argv[1]
def load(name):
    try: return json.load(open(os.path.join(folder, name)))
    except (OSError, ValueError): return {}
def text(name):
    try: return open(os.path.join(folder, name)).read()
    except OSError: return ""
def mm(v, unit="", digits=3):
    return f"{min(v):.{digits}g} / {statistics.median(v):.{digits}g}{unit}" if v else "-"
rows = []
completion = next(iter(load("completion.json").values()), {})
rows.append(("jigsaw completion (burst, fade), median / 95th percentile frame, min / median",
             f"{mm(completion.get('frame_median_ms', []), ' ms')}; {mm(completion.get('frame_p95_ms', []), ' ms')}; worst {mm(completion.get('frame_max_ms', []), ' ms')}",
             "every frame under 16.7 ms"))
screens = load("screens.json")
if screens:
    p95 = {s: min(v.get("frame_p95_ms", [0])) for s, v in screens.items()}
    worst = max(p95, key=p95.get)
    rows.append(("every screen's busiest frame, 95th percentile (min over runs), the worst screen",
                 f"{p95[worst]:.3g} ms ({worst}); median over runs {statistics.median(screens[worst].get('frame_p95_ms', [0])):.3g} ms",
                 "under 16.7 ms"))
sprites = next(iter(load("sprites.json").values()), {})
rows.append(("one frame of 10,000 animated sprites' logic", mm(sprites.get("time", []), " µs"), "under 1 ms"))
idle = re.search(r"([0-9.]+) % of one core", text("idle.txt"))
rows.append(("the idle title screen in the window (1365 x 768, Xvfb)", f"{idle.group(1)} % of one core" if idle else "-", "under 5 % of one core"))
launch = re.search(r"launch_ms (\d+ / \d+)", text("launch.txt"))
rows.append(("launch to the first frame in the window (Xvfb, fresh processes)", f"{launch.group(1)} ms" if launch else "-", "under 300 ms"))
memory = re.search(r"peak: (\d+) MB sampled, (\d+) MB high-water mark", text("memory.txt"))
screens_mb = [int(m) for m in re.findall(r"screen +\d+: +(\d+) MB", text("memory.txt"))]
rows.append(("peak memory over the demo's chain (shots taken)",
             f"{memory.group(2)} MB ({min(screens_mb)}-{max(screens_mb)} MB screen by screen)" if memory and screens_mb else "-",
             "under 150 MB, flat across the chain"))
speed = dict(re.findall(r"demo (shots|no-shots) *: .*?: (\d+x / \d+x) real time", text("speed.txt")))
rows.append(("the demo headless, with / without screenshots (min / median)",
             f"{speed.get('shots', '-')}; {speed.get('no-shots', '-')} real time", "1000x without screenshots"))
print("| what | now | goal |\n|---|---|---|")
for what, now, goal in rows: print(f"| {what} | {now} | {goal} |")

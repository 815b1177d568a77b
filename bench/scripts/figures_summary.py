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
first = load("first_frames.json")
if first:
    slowest = {v: max(frames, key=lambda s: statistics.median(frames[s])) for v, frames in first.items()}
    rows.append(("the first frame of a new screen, the slowest screen's, min / median",
                 "; ".join(f"{v}: {mm(first[v][s], ' ms')} ({s})" for v, s in slowest.items()),
                 "under 50 ms (no visible hitch)"))
sdl = load("sdl.json")
def median_of(prefix, tinted, key):
    name = next((n for n in sdl if n.startswith(f"{prefix}Renderer/grouped:1/tinted:{tinted}")), None)
    return statistics.median(sdl[name][key]) if name and sdl[name].get(key) else None
for tinted, kind in (("1", "tinted"), ("0", "untinted")):
    ours, theirs = median_of("our", tinted, "time"), median_of("sdl", tinted, "time")
    if ours and theirs:
        pixels = median_of("our", tinted, "pixels_filled"), median_of("sdl", tinted, "pixels_filled")
        rows.append((f"our renderer against SDL_Renderer (batching on), 2,000 sprites from 20 pictures, {kind}",
                     f"{ours / theirs:.2f} of SDL's time (medians {ours:.3g} / {theirs:.3g} ms; "
                     f"{pixels[0] / 1e6:.2f}M / {pixels[1] / 1e6:.2f}M pixels filled a frame)", "at most 0.5"))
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

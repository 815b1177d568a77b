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
def median(v): return statistics.median(v) if v else None
def fig(v, digits=3): return f"{v:.{digits}g}" if v is not None else "-"

# The frames against the fill floor, a column pair per rasteriser thread count.
THREADS = ("3", "default")
runs = {t: (load(f"screens-{t}.json"), load(f"stress-{t}.json")) for t in THREADS}
threads_note = text("threads.txt").strip()
print("## Frames against the fill floor, 1920 x 1080, min / median over 5 runs")
print(f"(to floor: the median frame over its mixed floor; {threads_note})\n")
print("| screen (busiest moment) | " + " | ".join(
    f"{t} threads: median / p95 / slowest frame; mixed floor, ms (medians) | {t}: to floor" for t in THREADS) + " |")
print("|---|" + "---|---|" * len(THREADS))
screen_names = list(dict.fromkeys(n for t in THREADS for n in runs[t][0]))
for name in screen_names:
    cells = []
    for t in THREADS:
        v = runs[t][0].get(name, {})
        times = " / ".join(fig(median(v.get(k, []))) for k in ("frame_median_ms", "frame_p95_ms", "frame_max_ms"))
        times += f"; {fig(median(v.get('floor_ms', [])))}"
        cells += [times, mm(v.get("to_floor", []), digits=3)]
    print(f"| {name} | " + " | ".join(cells) + " |")
for t in THREADS:
    for name, v in ((n, v) for n, v in runs[t][1].items() if n.startswith("our")):
        print(f"| stress scene, {name.split('/', 1)[1].replace('/real_time', '')} ({t} threads): "
              f"{mm(v.get('frame_median_ms', []), ' ms')} against a floor of {mm(v.get('floor_ms', []), ' ms')} | "
              f"to floor {mm(v.get('to_floor', []))} |")
for t in THREADS:
    floors = list(runs[t][1].values()) + list(runs[t][0].values())
    pick = lambda key: [x for v in floors for x in v.get(key, [])]
    print(f"| the floor ({t} threads), every run of both programs: blended {mm(pick('floor_blended_ns'), ' ns')}, "
          f"unblended {mm(pick('floor_unblended_ns'), ' ns')} a pixel; a frame drawing nothing "
          f"{mm(pick('floor_frame_ms'), ' ms')} | |")
print()

rows = []
for t in THREADS:
    screens_t, stress_t = runs[t]
    tinted = next((v for n, v in stress_t.items() if n.startswith("ourRenderer/grouped:1/tinted:1")), {})
    if tinted:
        rows.append((f"the stress scene against its floor ({t} threads), min / median",
                     mm(tinted.get("to_floor", [])), "at most 1.10"))
    if screens_t:
        ratio = {s: median(v.get("to_floor", [])) or 0 for s, v in screens_t.items()}
        worst = max(ratio, key=ratio.get)
        over = [s for s, r in ratio.items() if r > 1.25]
        rows.append((f"every screen's busiest frame against its mixed floor ({t} threads), the highest median",
                     f"{ratio[worst]:.3g} ({worst}); above 1.25: {', '.join(over) or 'none'}", "at most 1.25"))
        p95 = {s: median(v.get("frame_p95_ms", [])) or 0 for s, v in screens_t.items()}
        missing = [f"{s} {p95[s]:.3g} ms" for s in p95 if p95[s] >= 16.7]
        worst = max(p95, key=p95.get)
        rows.append((f"every screen's 95th percentile frame ({t} threads, medians), the worst",
                     f"{p95[worst]:.3g} ms ({worst}); missing 16.7 ms: {', '.join(missing) or 'none'}",
                     "under 16.7 ms"))
completion = next(iter(load("completion.json").values()), {})
rows.append(("jigsaw completion (burst, fade), median / 95th percentile frame, min / median",
             f"{mm(completion.get('frame_median_ms', []), ' ms')}; {mm(completion.get('frame_p95_ms', []), ' ms')}; worst {mm(completion.get('frame_max_ms', []), ' ms')}",
             "every frame under 16.7 ms"))
first = load("first_frames.json")
if first:
    slowest = {v: max(frames, key=lambda s: statistics.median(frames[s])) for v, frames in first.items()}
    over = [f"{v} {s}" for v, frames in first.items() for s in frames if statistics.median(frames[s]) >= 50]
    rows.append(("every first frame of a new screen, the slowest screen's, min / median",
                 "; ".join(f"{v}: {mm(first[v][s], ' ms')} ({s})" for v, s in slowest.items())
                 + f"; 50 ms or more: {', '.join(over) or 'none'}",
                 "under 50 ms (no visible hitch)"))
sdl = load("stress-default.json")  # ours and SDL_Renderer, side by side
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
idle = re.search(r"idle title CPU: ([0-9.]+) % of one core", text("idle.txt"))
rows.append(("the idle title screen in the window (1365 x 768, Xvfb, 3 rasteriser threads)",
             f"{idle.group(1)} % of one core" if idle else "-",
             "at most 60 % of one core (half of 117-124 % before); under 5 % in the end"))
minimised = re.search(r"idle title CPU, minimised \(([^)]*)\): ([0-9.]+) % of one core", text("idle.txt"))
rows.append(("the idle title, minimised (no window manager)",
             f"{minimised.group(2)} % of one core ({minimised.group(1)})" if minimised else "-", "under 1 % of one core"))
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

#!/usr/bin/env python3
# Runs a benchmark program with --benchmark_repetitions=5 and prints, per benchmark, the min and
# median over the repetitions of its real time and of each counter named with --counters:
#   counter_figures.py --counters=frame_median_ms,frame_p95_ms PROGRAM [benchmark options...]
# --label prints the benchmark's label (the screen's name) instead of its name; --save=FILE also
# writes the figures as JSON (name: {time or counter: [values]}) for run_figures.sh's summary.
import json, statistics, subprocess, sys
args = sys.argv[1:]
counters, label, save = [], False, None
while args and args[0].startswith("--") and not args[0].startswith("--benchmark"):
    if args[0].startswith("--counters="): counters = args[0].split("=", 1)[1].split(",")
    elif args[0] == "--label": label = True
    elif args[0].startswith("--save="): save = args[0].split("=", 1)[1]
    args = args[1:]
if not any(a.startswith("--benchmark_repetitions") for a in args):
    args.append("--benchmark_repetitions=5")
run = subprocess.run(args + ["--benchmark_format=json"], capture_output=True, text=True)
try:
    data = json.loads(run.stdout)
except json.JSONDecodeError:
    sys.exit(f"{args[0]}: no figures ({run.stderr.strip()[-300:]})")
rows = {}
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration": continue
    row = rows.setdefault(b["run_name"], {"label": b.get("label", ""), "unit": b["time_unit"], "skipped": b.get("error_message", ""), "values": {}})
    if b.get("error_occurred"): row["skipped"] = b.get("error_message", "skipped"); continue
    row["values"].setdefault("time", []).append(b["real_time"])
    for c in counters:
        if c in b: row["values"].setdefault(c, []).append(b[c])
def short(x): return f"{x / 1e6:.2f}M" if abs(x) >= 1e5 else f"{x:.3g}"
def pair(v): return f"{short(min(v))} / {short(statistics.median(v))}" if v else "-"
print("| " + " | ".join(["benchmark", "time (min / median)"] + [f"{c} (min / median)" for c in counters]) + " |")
print("|" + "---|" * (2 + len(counters)))
for name, row in rows.items():
    shown = row["label"] if label and row["label"] else name
    if not row["values"]:
        print(f"| {shown} | skipped: {row['skipped']} |"); continue
    cells = [pair(row["values"].get("time", [])) + " " + row["unit"]] + [pair(row["values"].get(c, [])) for c in counters]
    print("| " + " | ".join([shown] + cells) + " |")
if save:
    with open(save, "w") as f:
        json.dump({(r["label"] if label and r["label"] else n): r["values"] for n, r in rows.items()}, f)

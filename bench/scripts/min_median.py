#!/usr/bin/env python3
# Runs a benchmark program 5 times over and prints the min and median real time of each
# benchmark: min_median.py build/bench/engine/core/core_bench --benchmark_filter=...
import json, subprocess, sys, statistics
out = subprocess.run(sys.argv[1:] + ["--benchmark_repetitions=5", "--benchmark_format=json"], capture_output=True, text=True).stdout
data = json.loads(out)
runs = {}
units = {}
counters = {}
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration": continue
    runs.setdefault(b["run_name"], []).append(b["real_time"])
    units[b["run_name"]] = b["time_unit"]
    counters[b["run_name"]] = {k: v for k, v in b.items() if k not in ("name","run_name","run_type","repetitions","repetition_index","threads","iterations","real_time","cpu_time","time_unit","family_index","per_family_instance_index","aggregate_name","aggregate_unit")}
for n, v in runs.items():
    c = " ".join(f"{k}={val:.4g}" if isinstance(val,(int,float)) else "" for k, val in counters[n].items())
    print(f"{n:45s} min {min(v):9.3f} median {statistics.median(v):9.3f} {units[n]}  {c}")

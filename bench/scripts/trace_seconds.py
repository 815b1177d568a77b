#!/usr/bin/env python3
# The game time of a JSON Lines trace's last event ("t", in seconds): trace_seconds.py TRACE
import json, sys
last = 0.0
for line in open(sys.argv[1]):
    try: last = max(last, float(json.loads(line).get("t", 0)))
    except (ValueError, AttributeError): pass
print(f"{last:.1f}")

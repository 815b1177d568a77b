#!/usr/bin/env python3
# Inclusive instructions of a callgrind run collected inside one function (--toggle-collect),
# divided by the calls of that function: callgrind_per_call.py OUT FUNCTION
import re, sys
names = {}; calls = 0; total = 0; cur_cfn = None
for line in open(sys.argv[1]):
    m = re.match(r'cfn=\((\d+)\)(?: (.*))?', line)
    if m:
        if m.group(2): names[m.group(1)] = m.group(2)
        cur_cfn = names.get(m.group(1), '')
        continue
    m = re.match(r'fn=\((\d+)\)(?: (.*))?', line)
    if m and m.group(2): names[m.group(1)] = m.group(2)
    if line.startswith('calls=') and cur_cfn and sys.argv[2] in cur_cfn:
        calls += int(line.split('=')[1].split()[0])
    if line.startswith('summary:') or line.startswith('totals:'):
        total = int(line.split()[1])
print(f"{total} Ir / {calls} calls = {total // max(calls,1)} Ir per call")

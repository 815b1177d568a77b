#!/usr/bin/env python3
"""Writes the page's service worker with the build's name in it:

    write_worker.py TEMPLATE OUT VERSION FILE...

OUT is TEMPLATE with @BUILD@ replaced by VERSION and a hash of the FILEs (the page, its code and
the packs' index, which names every pack by its data's hash), so any change makes a new worker
and a new cache.
"""
import hashlib
import sys


def main():
    template, out, version, *files = sys.argv[1:]
    digest = hashlib.sha256()
    for name in files:
        with open(name, "rb") as f:
            digest.update(f.read())
    with open(template, encoding="utf-8") as f:
        text = f.read().replace("@BUILD@", f"{version}-{digest.hexdigest()[:12]}")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()

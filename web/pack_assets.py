#!/usr/bin/env python3
"""Packs the generated assets for the page by the asset packs' plan (tools/packs):

    pack_assets.py PLAN.json ASSETS_DIR OUT_DIR

writes OUT_DIR/packs/<pack>.<hash>.data (the pack's files one after another; the hash is of the
data, so a changed pack has a new name and a cached one is never mixed with a new build's) and
OUT_DIR/packs.json, what the page reads (web/packs.js):

    {"packs": {"start": {"url": "packs/start.1a2b3c4d.data", "bytes": 1410442, "needs": [],
                         "files": [["MUSIC.mp3", 0, 81234], ...]}, ...}}

A file of the plan that is missing from ASSETS_DIR stops the build, naming it.
"""
import hashlib
import json
import os
import sys


def main():
    plan_path, assets, out = sys.argv[1:4]
    with open(plan_path, encoding="utf-8") as f:
        plan = json.load(f)
    os.makedirs(os.path.join(out, "packs"), exist_ok=True)
    index = {}
    for pack in plan["packs"]:
        data = bytearray()
        files = []
        for name in pack["files"]:
            path = os.path.join(assets, name)
            if not os.path.isfile(path):
                sys.exit(f"pack_assets: {path} is missing (the plan puts it in {pack['name']})")
            with open(path, "rb") as f:
                content = f.read()
            files.append([name, len(data), len(content)])
            data += content
        url = f"packs/{pack['name']}.{hashlib.sha256(data).hexdigest()[:12]}.data"
        with open(os.path.join(out, url), "wb") as f:
            f.write(data)
        index[pack["name"]] = {"url": url, "bytes": len(data), "needs": pack["needs"], "files": files}
    # Packs of an earlier build are removed, so the served folder holds one build's.
    wanted = {os.path.basename(p["url"]) for p in index.values()}
    for old in os.listdir(os.path.join(out, "packs")):
        if old not in wanted:
            os.remove(os.path.join(out, "packs", old))
    with open(os.path.join(out, "packs.json"), "w", encoding="utf-8") as f:
        json.dump({"packs": index}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()

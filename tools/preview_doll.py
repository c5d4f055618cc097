#!/usr/bin/env python3
"""Composes a dressed doll from the rasterised pieces, placed by the manifests' bone offsets.

    python3 tools/preview_doll.py OUT.png [ITEM_ID ...] [--scale 0.5] [--overlay NAME ...]

Each listed item id (any part, any case) replaces that part's default look; the defaults are the
first starting look. --overlay adds a skin-care overlay on top (dirtyFace, foam, faceMask, or a
starting hair id for its dirty-hair overlay). Pieces are rasterised with rsvg-convert into /tmp/lumetta_preview and laid out
from pieces.json / items.json exactly as a rig would place them in its setup pose, so a wrong
offset shows up here. Python 3 standard library plus rsvg-convert.
"""

import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "art")
CACHE = "/tmp/lumetta_preview"

DEFAULT_LOOK = {0: "EY_NORMAL_0", 1: "EB0", 3: "MO_NORMAL_0", 4: "FH_NORMAL0_SAU", 5: "SH_NORMAL_0",
                6: "SK_NORMAL_0", 8: "S_NORMAL_0"}


def raster(rel):
    png = os.path.join(CACHE, os.path.splitext(rel)[0] + ".png")
    src = os.path.join(ART, rel)
    if not os.path.exists(png) or os.path.getmtime(png) < os.path.getmtime(src):
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "-o", png, src], check=True)
    return os.path.relpath(png, CACHE)


def main():
    args = sys.argv[1:]
    scale = 0.5
    if "--scale" in args:
        i = args.index("--scale")
        scale = float(args[i + 1])
        del args[i:i + 2]
    overlays = []
    while "--overlay" in args:
        i = args.index("--overlay")
        overlays.append(args[i + 1])
        del args[i:i + 2]
    out, ids = args[0], [a.upper() for a in args[1:]]
    care = json.load(open(os.path.join(ART, "skincare", "tools.json")))
    man = json.load(open(os.path.join(ART, "doll", "pieces.json")))
    items = json.load(open(os.path.join(ART, "items", "items.json")))["items"]
    by_id = {it["id"].upper(): it for it in items}
    look = dict(DEFAULT_LOOK)
    for iid in ids:
        it = by_id[iid]
        look[it["part"]] = iid
    if any("JS" in look.get(5, "") for _ in [0]):
        look.pop(6, None)
    pieces = list(man["pieces"])
    for part, iid in look.items():
        pieces += by_id[iid]["pieces"]
    order = {s["name"]: i for i, s in enumerate(man["slots"])}
    bones = {b["name"]: b for b in man["bones"]}
    pieces.sort(key=lambda p: order[p["slot"]])
    for name in overlays:
        rec = care["overlays"].get(name) or care["dirtyHair"][name]
        pieces.append(rec)
    root = bones["root"]
    w, h = man["frame"]["width"], man["frame"]["height"]
    parts = []
    for p in pieces:
        b = bones[p["bone"]]
        # bone origin in the frame, then the piece centre from the rig offset (y up)
        cx = b["frameX"] + p["offset"][0]
        cy = b["frameY"] - p["offset"][1]
        x = cx - p["size"][0] / 2.0
        y = cy - p["size"][1] / 2.0
        parts.append('<image x="%.1f" y="%.1f" width="%d" height="%d" xlink:href="%s"/>'
                     % (x, y, p["size"][0], p["size"][1], raster(p["file"])))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d"><rect width="%d" height="%d" fill="#f4eefa"/>%s</svg>'
           % (w * scale, h * scale, w, h, w, h, "".join(parts)))
    comp = os.path.join(CACHE, "compose.svg")
    with open(comp, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", out, comp], check=True)


if __name__ == "__main__":
    main()

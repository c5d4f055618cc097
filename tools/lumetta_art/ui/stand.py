"""The home screen's stand: a round pedestal that rises under the centred doll. Four pieces under
art/ui/ and the rig rigs/stand.json (the engine's JSON rig format, units = reference pixels, y up,
the root on the floor at the stand's centre):

  stand_base    the floor plate, on the root
  stand_column  the telescoping column, on the bone "column" (scaled up from the floor)
  stand_glow    a soft light around the top, shown while the stand is up
  stand_top     the round top the doll stands on; the bone "top" is the centre of its surface

Animations on track 0: "up" (RISE s, the top rises by LIFT px and glows) and "down" (back to rest,
the setup pose). The doll's own rise in the home screen matches LIFT and RISE.
"""

import json

from ..output import write_asset
from ..palette import LILAC, OUT, PINK, SHADE, SUN, light, line_of, mix
from .kit import P, Svg, fmt, heart_d, write

LIFT = 130          # px the top rises: the doll goes from y -250 to -120
RISE = 0.35         # s
COLUMN = 90         # px of column at rest
TOP_W, TOP_H = 400, 130
SURFACE_Y = 46      # the surface ellipse's centre, px from the top piece's upper edge


def draw_base():
    s = Svg(480, 110)
    s.ellipse(240, 62, 232, 44, SHADE, None, 0, 0.18)
    s.ellipse(240, 52, 226, 44, s.lin([(0, light(LILAC, 0.55)), (1, mix(LILAC, PINK, 0.4))]), line_of(LILAC), 6)
    s.ellipse(240, 46, 186, 30, s.lin([(0, "#ffffff"), (1, light(LILAC, 0.5))]), None, 0, 0.9)
    s.ellipse(240, 46, 186, 30, None, SUN, 5, 0.9, stroke_dasharray="3 18")
    write("stand_base", s)


def draw_column():
    # Plain vertical bands only: the column stretches upwards as the stand rises.
    s = Svg(300, COLUMN)
    s.rect(0, 0, 300, COLUMN, 0, s.lin([(0, mix(PINK, SHADE, 0.25)), (0.22, light(PINK, 0.35)), (0.5, light(PINK, 0.7)),
                                        (0.78, light(PINK, 0.35)), (1, mix(PINK, SHADE, 0.3))], 0, 0, 1, 0))
    for x in (60, 120, 180, 240):
        s.rect(x - 5, 0, 10, COLUMN, 0, "#ffffff", None, 0, 0.35)
    s.rect(0, 0, 5, COLUMN, 0, line_of(PINK))
    s.rect(295, 0, 5, COLUMN, 0, line_of(PINK))
    write("stand_column", s)


def draw_glow():
    s = Svg(460, 200)
    s.ellipse(230, 100, 228, 98, s.rad([(0, "#ffffff", 0.95), (0.55, "#ffe3f0", 0.6), (1, "#ffc4dc", 0)]))
    write("stand_glow", s)


def draw_top():
    s = Svg(TOP_W, TOP_H)
    cx, cy, rx, ry = 200, SURFACE_Y, 190, 40
    lip = P(("M", cx - rx, cy), ("L", cx - rx, cy + 40), ("A", rx, ry, 0, 0, 0, cx + rx, cy + 40), ("L", cx + rx, cy), ("Z",))
    s.path(lip, s.lin([(0, PINK), (1, mix(PINK, SHADE, 0.35))]), line_of(PINK), 6)
    s.path(P(("M", cx - rx + 8, cy + 22), ("A", rx - 8, ry, 0, 0, 0, cx + rx - 8, cy + 22)), None, SUN, 6, 0.9)
    s.ellipse(cx, cy, rx, ry, s.rad([(0, "#ffffff"), (0.7, "#ffe9f3"), (1, light(PINK, 0.45))], 0.5, 0.4, 0.6), line_of(PINK), 6)
    s.ellipse(cx, cy, rx - 34, ry - 10, None, "#ffffff", 5, 0.85, stroke_dasharray="2 16")
    for x in (cx - 120, cx + 120):
        s.path(heart_d(x, cy + 56, 11), "#ffffff", None, 0, 0.9)
    write("stand_top", s)


def _keys(kind, a, b):
    if kind == "scale":
        return [{"time": 0, "x": 1, "y": a}, {"time": RISE, "x": 1, "y": b}]
    if kind == "translate":
        return [{"time": 0, "x": 0, "y": a}, {"time": RISE, "x": 0, "y": b}]
    return [{"time": 0, "color": a}, {"time": RISE, "color": b}]


def _move(up):
    tall = (COLUMN + LIFT) / float(COLUMN)
    lo, hi = (1, tall) if up else (tall, 1)
    y0, y1 = (0, LIFT) if up else (LIFT, 0)
    c0, c1 = ("ffffff00", "ffffffff") if up else ("ffffffff", "ffffff00")
    return {
        "bones": {"column": {"scale": _keys("scale", lo, hi)}, "top": {"translate": _keys("translate", y0, y1)}},
        "slots": {"glow": {"color": _keys("color", c0, c1)}},
    }


def emit_stand():
    draw_base()
    draw_column()
    draw_glow()
    draw_top()
    rig = {
        "bones": [{"name": "root"}, {"name": "column", "parent": "root"}, {"name": "top", "parent": "root", "y": COLUMN}],
        "slots": [
            {"name": "base", "bone": "root", "attachment": "base"},
            {"name": "column", "bone": "column", "attachment": "column"},
            {"name": "glow", "bone": "top", "attachment": "glow", "color": "ffffff00"},
            {"name": "top", "bone": "top", "attachment": "top"},
        ],
        "attachments": {
            "base": {"sprite": "ui/stand_base", "y": -4, "width": 480, "height": 110},
            "column": {"sprite": "ui/stand_column", "y": COLUMN / 2.0, "width": 300, "height": COLUMN},
            "glow": {"sprite": "ui/stand_glow", "y": 6, "width": 460, "height": 200},
            "top": {"sprite": "ui/stand_top", "y": SURFACE_Y - TOP_H / 2.0, "width": TOP_W, "height": TOP_H},
        },
        "skins": {"default": {"base": "base", "column": "column", "glow": "glow", "top": "top"}},
        "animations": {"up": _move(True), "down": _move(False)},
    }
    write_asset("rigs/stand.json", json.dumps(rig, indent=1) + "\n")

"""Bottoms: skirts, shorts and trousers."""

from ..canvas import MIRROR, P, S, sym, transform_d
from ..doll import CX
from ..palette import WHITE, dark, light, line_of
from . import item, pair
from .fabric import garment, pattern_fill


def draw_skirt(c, color, waist_y=810, hem=1060, flare=60, kind="aline", pattern=None, pcolor=None, trim=None, layers=2):
    wx = 296
    if kind == "tutu":
        for k in range(layers, 0, -1):
            h = waist_y + (hem - waist_y) * (0.65 + 0.35 * k / layers)
            segs = [("L", wx, waist_y), ("C", wx - 40, waist_y + 50, 230 - flare * 0.6, h - 70, 224 - flare * 0.5, h - 20)]
            n = 6
            x0 = 224 - flare * 0.5
            for i in range(n):
                xa = x0 + (CX - x0) * i / n
                xb = x0 + (CX - x0) * (i + 1) / n
                segs.append(("Q", (xa + xb) / 2, h + 26, xb, h - (4 if i < n - 1 else 0)))
            d = sym((CX, waist_y), segs)
            col = color if k == 1 else light(color, 0.35)
            c.path(d, c.vgrad(col, 0.3, 0.1), line_of(color), 4, 0.95)
            if pattern and k == 1:
                c.path(d, pattern_fill(c, pattern, pcolor or WHITE), None, 0, 0.8)
        c.path(P(("M", wx - 6, waist_y - 10), ("Q", CX, waist_y + 4, 2 * CX - wx + 6, waist_y - 10), ("L", 2 * CX - wx + 6, waist_y + 12),
                 ("Q", CX, waist_y + 26, wx - 6, waist_y + 12), ("Z",)), dark(color, 0.15), line_of(color), 4)
        return
    x_hem = 250 - flare
    segs = [("L", wx, waist_y), ("C", wx - 10, waist_y + 60, x_hem + 24, hem - 100, x_hem, hem)]
    if kind == "scallop" or kind == "ruffle":
        n = 5
        for i in range(n):
            xa = x_hem + (CX - x_hem) * i / n
            xb = x_hem + (CX - x_hem) * (i + 1) / n
            segs.append(("Q", (xa + xb) / 2, hem + 30, xb, hem + 8))
    else:
        segs.append(("Q", 300, hem + 18, CX, hem + 20))
    d = sym((CX, waist_y), segs)
    garment(c, d, color, pattern, pcolor)
    if kind == "pleats":
        for x in (262, 300, 340, 380, 420, 458):
            xb = CX + (x - CX) * 1.35
            c.line(P(("M", CX + (x - CX) * 0.55, waist_y + 30), ("L", xb, hem + 6)), dark(color, 0.35), 3.5, 0.6)
    if kind == "ruffle":
        c.path(P(("M", x_hem + 10, hem - 30), ("Q", CX, hem - 6, 2 * CX - x_hem - 10, hem - 30)), None, trim or WHITE, 8)
    if trim and kind != "ruffle":
        c.line(P(("M", x_hem + 4, hem - 6), ("Q", 300, hem + 8, CX, hem + 10), ("Q", 420, hem + 8, 2 * CX - x_hem - 4, hem - 6)), trim, 8)
    c.line(P(("M", 300, waist_y + 60), ("Q", 290, waist_y + 140, 270, hem - 30)), light(color, 0.5), 6, 0.45)


def shorts_d(waist_y=808, hem=1010, wide=16):
    return sym((CX, waist_y), [("L", 294, waist_y), ("C", 284, waist_y + 60, 270 - wide, hem - 80, 268 - wide, hem),
                               ("Q", 300, hem + 12, 352, hem + 4), ("L", 360, hem - 70)])


PANT_LEG_D = ("M278 930 C276 1000 284 1100 290 1180 C292 1240 286 1300 292 1350 C296 1390 296 1412 294 1426 "
              "C308 1436 330 1436 342 1428 C340 1400 342 1360 346 1320 C352 1270 354 1230 352 1180 "
              "C356 1100 364 1000 364 930 Z")
PANT_LEG_D = transform_d(PANT_LEG_D, S(1.1, 1, 322, 0))


def bottom_item(iid, color, kind="skirt", pattern=None, pcolor=None, trim=None, hem=1060, flare=60, skirt_kind="aline",
                belt=None, **kw):
    pieces = []
    if kind == "skirt":
        def draw(c):
            draw_skirt(c, color, 806, hem, flare, skirt_kind, pattern, pcolor, trim)
            band = P(("M", 292, 796), ("Q", CX, 810, 428, 796), ("L", 430, 822), ("Q", CX, 836, 290, 822), ("Z",))
            garment(c, band, belt or dark(color, 0.15), None)
        pieces.append(("bottom", draw))
    elif kind in ("shorts", "pants"):
        def draw(c):
            if kind == "shorts":
                garment(c, shorts_d(806, 1010, 14), color, pattern, pcolor)
            else:
                # the seat of the trousers: outlined down its sides only, the legs carry on below
                garment(c, shorts_d(806, 1000, -10), color, pattern, pcolor, 0, span=(800, 1440))
                for m in (None, MIRROR):
                    c.open(m)
                    c.line("M294 806 C284 866 280 930 280 1000", line_of(color), 5)
                    c.close()
            band = P(("M", 292, 796), ("Q", CX, 810, 428, 796), ("L", 430, 824), ("Q", CX, 838, 290, 824), ("Z",))
            garment(c, band, belt or dark(color, 0.15), None)
            c.line("M360 836 L360 930", dark(color, 0.4), 3, 0.6)
            if kind == "shorts" and trim:
                c.line("M258 996 Q300 1012 350 1006 M370 1006 Q420 1012 462 996", trim, 7)
            c.line("M306 842 Q320 870 346 866 M414 842 Q400 870 374 866", dark(color, 0.4), 3, 0.6)
        pieces.append(("bottom", draw))
        if kind == "pants":
            def leg(c):
                garment(c, PANT_LEG_D, color, pattern, pcolor, span=(800, 1440))
                c.line("M300 1180 Q320 1190 344 1180", dark(color, 0.35), 3, 0.5)
                if trim:
                    c.line("M296 1418 Q318 1428 340 1420", trim, 7)
            left, right = pair(leg)
            pieces += [("bottom_leg_L", left), ("bottom_leg_R", right)]
    return item(6, iid, pieces, **kw)

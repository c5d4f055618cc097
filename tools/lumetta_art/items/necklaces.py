"""Necklaces."""

import math

from ..canvas import P
from ..palette import dark, light, line_of
from ..svg import star_d
from . import item
from .fabric import garment
from .motifs import draw_shell, draw_strawberry, flower_d, heart_d


def necklace_item(iid, kind, color, accent=None, **kw):
    accent = accent or "#ffd45e"

    def draw(c):
        chain = "M318 626 C322 664 340 684 360 686 C380 684 398 664 402 626"
        if kind == "pearls":
            for i in range(13):
                t = i / 12.0
                x = 318 + 84 * t
                y = 626 + 60 * math.sin(math.pi * t)
                c.circle(x, y, 7, c.rad("#ffffff", color, 0.35, 0.35, 0.7), line_of(color), 2)
            return
        if kind == "choker":
            c.path("M332 598 C346 608 374 608 388 598 L388 614 C374 624 346 624 332 614 Z", color, line_of(color), 3)
            c.circle(360, 626, 9, accent, line_of(accent), 2.5)
            return
        if kind == "scarf":
            d = ("M300 610 C320 650 400 650 420 610 C440 620 446 640 436 656 C400 690 320 690 284 656 C274 640 280 620 300 610 Z")
            garment(c, d, color, "hstripes", accent, 5, 0.8)
            tail = "M392 664 C402 700 404 760 396 800 L436 796 C440 752 432 700 420 656 Z"
            garment(c, tail, color, "hstripes", accent, 5, 0.8)
            c.path("M396 800 L392 816 M408 800 L406 818 M420 798 L420 816 M432 796 L434 814", None, line_of(color), 4)
            return
        if kind == "lei":
            for i in range(9):
                t = i / 8.0
                x = 306 + 108 * t
                y = 630 + 70 * math.sin(math.pi * t)
                col = [color, accent, "#ffffff"][i % 3]
                c.path(flower_d(x, y, 14), col, line_of(col), 2.5)
            return
        c.line(chain, dark(accent, 0.2), 4)
        c.line(chain, accent, 2)
        y = 700
        if kind == "heart":
            c.path(heart_d(360, y, 18), c.vgrad(color), line_of(color), 3.5)
        elif kind == "star":
            c.path(star_d(360, y, 22, 10), c.vgrad(color), line_of(color), 3.5)
        elif kind == "strawberry":
            draw_strawberry(c, 360, y, 20)
        elif kind == "shell":
            draw_shell(c, 360, y - 2, 20, color)
            for k in (-1, 1):
                c.circle(360 + 28 * k, 680, 6, "#fff6fa", line_of("#e8d6ff"), 2)
        elif kind == "gem":
            c.path(P(("M", 342, y - 10), ("L", 352, y - 22), ("L", 368, y - 22), ("L", 378, y - 10), ("L", 360, y + 20), ("Z",)),
                   c.lin(light(color, 0.6), color), line_of(color), 3.5)
            c.line("M342 690 L378 690", light(color, 0.7), 2)
        elif kind == "key":
            c.circle(360, y - 6, 12, None, accent, 5)
            c.line("M360 706 L360 730 M360 722 L370 722 M360 730 L368 730", accent, 5)
        elif kind == "locket":
            c.circle(360, y, 18, c.lin(light(accent, 0.5), dark(accent, 0.2)), line_of(accent), 3.5)
            c.path(heart_d(360, y, 8), color, None, 0)
    return item(12, iid, [("necklace", draw)], **kw)

"""Head accessories."""

import math

from ..canvas import MIRROR
from ..palette import WHITE, dark, light, line_of
from ..svg import star_d
from . import item
from .fabric import pattern_fill
from .motifs import draw_bow, draw_crown, draw_flake, draw_shell, flower_d, heart_d


def headwear_item(iid, kind, color, accent=None, **kw):
    accent = accent or WHITE

    def draw(c):
        if kind == "bow":
            draw_bow(c, 478, 118, 58, color)
        elif kind == "flowers":
            c.line("M150 250 C170 120 260 62 360 60 C460 62 550 120 570 250", "#6cc27a", 8)
            for i, (x, y) in enumerate(((164, 220), (204, 146), (268, 94), (360, 74), (452, 94), (516, 146), (556, 220))):
                col = [color, accent, "#ffe07a"][i % 3]
                c.path(flower_d(x, y, 24), c.rad(light(col, 0.5), col, 0.5, 0.5, 0.6), line_of(col), 3)
                c.circle(x, y, 7, "#ffd45e", line_of("#ffd45e"), 2)
        elif kind == "catears":
            c.line("M150 260 C170 120 260 66 360 64 C460 66 550 120 570 260", dark(color, 0.2), 10)
            for m in (False, True):
                c.open(MIRROR if m else None)
                c.path("M196 150 L196 40 C210 40 260 80 276 106 Z", c.vgrad(color), line_of(color), 5)
                c.path("M210 128 L212 72 C222 76 244 96 254 108 Z", accent, None, 0)
                c.close()
        elif kind == "beret":
            c.path("M200 150 C190 80 300 26 420 34 C530 42 586 90 560 150 C500 170 270 176 200 150 Z", c.vgrad(color), line_of(color), 5)
            c.path("M206 146 C280 166 480 166 556 146 L552 166 C480 186 280 186 210 166 Z", dark(color, 0.25), line_of(color), 4)
            c.line("M400 36 Q404 20 418 14", line_of(color), 6)
            if accent == "seeds":
                c.path("M200 150 C190 80 300 26 420 34 C530 42 586 90 560 150 C500 170 270 176 200 150 Z", pattern_fill(c, "seeds", "#fff0a8"), None, 0)
                c.path("M404 34 C380 6 350 14 340 26 C360 30 380 34 404 34 Z M414 34 C440 4 470 12 478 26 C456 30 436 34 414 34 Z",
                       "#5ec76a", line_of("#5ec76a"), 3)
        elif kind == "clips":
            for (x, y, r) in ((488, 150, 26), (528, 196, 20), (548, 250, 16)):
                c.path(star_d(x, y, r, r * 0.45), c.vgrad(color), line_of(color), 3.5)
            c.path(heart_d(446, 124, 18), c.vgrad(accent), line_of(accent), 3.5)
        elif kind == "shells":
            draw_shell(c, 500, 150, 40, color)
            c.path(star_d(540, 214, 26, 11), c.vgrad("#ff9c7a"), line_of("#ff9c7a"), 4)
            for i in range(6):
                c.circle(430 + i * 14, 118 - i * 6 + (i * i) * 0.8, 7, "#fff6fa", line_of("#e8d6ff"), 2)
        elif kind == "earmuffs":
            c.line("M150 300 C150 110 250 50 360 50 C470 50 570 110 570 300", dark(color, 0.3), 14)
            c.line("M150 300 C150 110 250 50 360 50 C470 50 570 110 570 300", color, 8)
            for x in (146, 574):
                c.circle(x, 360, 54, c.rad("#ffffff", accent, 0.45, 0.4, 0.65), line_of(accent), 5)
                for k in range(8):
                    a = k * math.pi / 4
                    c.circle(x + 48 * math.cos(a), 360 + 48 * math.sin(a), 12, "#ffffff", None, 0)
                draw_flake(c, x, 360, 20, "#ffffff")
        elif kind == "tiara":
            c.line("M190 150 C240 110 300 96 360 96 C420 96 480 110 530 150", dark(color, 0.2), 9)
            draw_crown(c, 360, 104, 130, color, accent)
        elif kind == "hat":
            c.path("M140 190 C140 150 580 150 580 190 C580 214 140 214 140 190 Z", c.vgrad(color), line_of(color), 5)
            c.path("M230 176 C226 80 270 40 360 40 C450 40 494 80 490 176 Z", c.vgrad(color), line_of(color), 5)
            c.path("M232 150 C300 162 420 162 488 150 L490 176 C420 188 300 188 230 176 Z", accent, line_of(accent), 4)
            c.path(flower_d(450, 164, 22), "#fff2a8", line_of("#ffd45e"), 3)
        elif kind == "headband":
            c.line("M152 260 C170 120 260 66 360 64 C460 66 550 120 568 260", color, 16)
            c.line("M152 260 C170 120 260 66 360 64 C460 66 550 120 568 260", light(color, 0.4), 6)
            draw_bow(c, 250, 106, 30, accent)
    return item(9, iid, [("headwear", draw)], **kw)

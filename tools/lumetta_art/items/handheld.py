"""Hand-held accessories."""

import math

from ..canvas import P, R, S, mat_mul
from ..palette import OUT, dark, light, line_of
from ..svg import star_d
from . import item
from .fabric import garment, pattern_fill
from .motifs import draw_bow, draw_shell, draw_strawberry, heart_d


HX, HY = 484, 966   # the screen-right hand


HELD_TILT = {"lollipop": 22, "wand": 22, "icecream": 34, "balloon": 10}
HELD_SCALE = {"icecream": 1.35, "balloon": 1.0, "fan": 1.0}


def handheld_item(iid, kind, color, accent=None, **kw):
    accent = accent or "#ffffff"

    def draw(c):
        # sticks are held tilted away from the body, so the forearm never hides them; bags hang
        c.open(mat_mul(R(HELD_TILT.get(kind, 0), HX, HY), S(HELD_SCALE.get(kind, 1.15), None, HX, HY)))
        held(c)
        c.close()

    def held(c):
        x, y = HX, HY
        lc = line_of(color)
        if kind == "lollipop":
            c.rect(x - 5, y - 120, 10, 150, 4, "#ffffff", OUT, 3.5)
            c.circle(x, y - 160, 52, c.rad(light(color, 0.5), color, 0.4, 0.4, 0.7), lc, 5)
            c.path(P(("M", x, y - 160), ("C", x + 30, y - 190, x + 40, y - 130, x, y - 130), ("C", x - 40, y - 130, x - 40, y - 200, x + 6, y - 196)),
                   None, accent, 7)
            draw_bow(c, x, y - 100, 16, "#8fd8ff")
        elif kind == "teddy":
            bx, by = x + 34, y + 56
            for ex in (-28, 28):
                c.circle(bx + ex, by - 64, 16, c.vgrad(color), lc, 4)
            c.ellipse(bx, by + 30, 42, 46, c.vgrad(color), lc, 5)
            c.circle(bx, by - 34, 40, c.vgrad(color), lc, 5)
            c.ellipse(bx, by - 24, 16, 12, light(color, 0.5), lc, 3)
            c.circle(bx - 14, by - 40, 4.5, OUT, None, 0)
            c.circle(bx + 14, by - 40, 4.5, OUT, None, 0)
            c.ellipse(bx, by - 28, 5, 4, OUT, None, 0)
            draw_bow(c, bx, by - 4, 14, accent)
        elif kind == "balloon":
            # the string rises from the fist to a heart floating beside her head
            c.line(P(("M", x, y), ("C", x + 30, y - 150, x - 10, y - 300, x + 40, y - 440)), OUT, 3)
            c.path(heart_d(x + 40, y - 490, 62), c.rad(light(color, 0.5), color, 0.35, 0.35, 0.75), lc, 5)
            c.ellipse(x + 14, y - 520, 12, 18, "#ffffff", None, 0, 0.6)
        elif kind == "bag":
            c.path(P(("M", x - 26, y + 20), ("C", x - 26, y - 40, x + 26, y - 40, x + 26, y + 20)), None, dark(color, 0.3), 7)
            d = P(("M", x - 50, y + 20), ("L", x + 50, y + 20), ("L", x + 44, y + 100), ("C", x + 40, y + 112, x - 40, y + 112, x - 44, y + 100), ("Z",))
            garment(c, d, color)
            c.path(P(("M", x - 50, y + 20), ("L", x + 50, y + 20), ("L", x + 48, y + 48), ("Q", x, y + 64, x - 48, y + 48), ("Z",)),
                   dark(color, 0.15), lc, 4)
            c.circle(x, y + 54, 8, accent, line_of(accent), 3)
        elif kind == "icecream":
            c.path(P(("M", x - 30, y - 40), ("L", x + 30, y - 40), ("L", x, y + 40), ("Z",)), c.vgrad("#f3c27a"), line_of("#f3c27a"), 4)
            c.path(P(("M", x - 30, y - 40), ("L", x + 30, y - 40), ("L", x, y + 40), ("Z",)),
                   pattern_fill(c, "check", "#c98c4a", 0.4), None, 0, 0.6)
            c.circle(x, y - 62, 34, c.rad(light(color, 0.5), color, 0.4, 0.4, 0.7), lc, 4)
            c.circle(x - 4, y - 112, 26, c.rad(light(accent, 0.5), accent, 0.4, 0.4, 0.7), line_of(accent), 4)
            c.circle(x + 2, y - 142, 9, "#ff4f6d", line_of("#ff4f6d"), 3)
        elif kind == "basket":
            c.path(P(("M", x - 40, y + 10), ("C", x - 40, y - 70, x + 40, y - 70, x + 40, y + 10)), None, "#c98c4a", 8)
            d = P(("M", x - 56, y + 10), ("L", x + 56, y + 10), ("L", x + 44, y + 80), ("C", x + 40, y + 90, x - 40, y + 90, x - 44, y + 80), ("Z",))
            for sx, sy in ((-30, 4), (0, -8), (28, 4)):
                draw_strawberry(c, x + sx, y + sy, 20)
            c.path(d, c.vgrad("#f3c27a"), line_of("#c98c4a"), 4)
            c.path(d, pattern_fill(c, "check", "#c98c4a", 0.4), None, 0, 0.5)
            c.rect(x - 58, y + 4, 116, 16, 8, "#ff5d73", line_of("#ff5d73"), 3)
        elif kind == "wand":
            c.rect(x - 5, y - 130, 10, 170, 5, c.lin("#ffffff", "#e8d6ff", 0, 0, 1, 0), OUT, 3.5)
            c.path(star_d(x, y - 164, 48, 22), c.rad("#fffbe0", color, 0.45, 0.45, 0.7), line_of(color), 5)
            c.path(star_d(x - 48, y - 210, 12, 4, 4), "#ffffff", None, 0)
            c.path(star_d(x + 44, y - 118, 10, 3, 4), "#ffffff", None, 0)
            draw_bow(c, x, y - 118, 16, accent)
        elif kind == "snowglobe":
            c.circle(x, y - 60, 56, c.rad("#ffffff", "#bfe3ff", 0.35, 0.35, 0.7), line_of("#8fb8e8"), 5)
            c.path(P(("M", x - 24, y - 30), ("Q", x, y - 50, x + 24, y - 30), ("Z",)), "#ffffff", None, 0)
            c.circle(x, y - 70, 14, "#ffffff", line_of("#bfe3ff"), 3)
            c.circle(x, y - 44, 18, "#ffffff", line_of("#bfe3ff"), 3)
            for sx, sy in ((-30, -90), (26, -96), (-14, -104), (34, -64)):
                c.circle(x + sx, y + sy, 3.5, "#ffffff", None, 0)
            c.path(P(("M", x - 44, y - 10), ("L", x + 44, y - 10), ("L", x + 50, y + 28), ("L", x - 50, y + 28), ("Z",)), c.vgrad(color), lc, 5)
        elif kind == "shellpurse":
            c.path(P(("M", x - 20, y + 10), ("C", x - 20, y - 40, x + 20, y - 40, x + 20, y + 10)), None, "#fff6fa", 6)
            draw_shell(c, x, y + 50, 50, color)
            c.circle(x, y + 74, 9, "#fff6fa", line_of("#e8d6ff"), 2.5)
        elif kind == "fan":
            for k in range(7):
                a = math.radians(-150 + k * 20)
                c.path(P(("M", x, y), ("L", x + 110 * math.cos(a - 0.17), y + 110 * math.sin(a - 0.17)),
                         ("Q", x + 118 * math.cos(a), y + 118 * math.sin(a), x + 110 * math.cos(a + 0.17), y + 110 * math.sin(a + 0.17)), ("Z",)),
                       [color, accent][k % 2], lc, 3.5)
            c.circle(x, y, 8, "#ffd45e", line_of("#ffd45e"), 2.5)
    return item(13, iid, [("handheld", draw)], **kw)

"""Earrings."""

import math

from ..canvas import P
from ..palette import dark, light, line_of
from ..svg import star_d
from . import item, pair
from .motifs import draw_crown, draw_flake, draw_shell, draw_strawberry, flower_d, heart_d


def earring_item(iid, kind, color, accent=None, **kw):
    accent = accent or "#ffffff"

    def one(c):
        x, y = 150, 404
        lc = line_of(color)
        if kind == "stud":
            c.circle(x, y + 4, 13, c.rad("#ffffff", "#e6cfe6", 0.35, 0.35, 0.75), line_of("#d8b8d8"), 3)
            c.circle(x - 4, y, 4, "#ffffff", None, 0)
            return
        if kind == "hoop":
            c.circle(x, y + 30, 26, None, dark(color, 0.3), 9)
            c.circle(x, y + 30, 26, None, color, 5)
            c.circle(x - 8, y + 8, 3, "#ffffff", None, 0)
            return
        c.circle(x, y, 6, "#ffd45e", line_of("#ffd45e"), 2.5)
        c.line(P(("M", x, y + 4), ("L", x, y + 22)), "#e0b040", 3)
        cy = y + 40
        if kind == "heart":
            c.path(heart_d(x, cy, 18), c.vgrad(color), lc, 3)
        elif kind == "star":
            c.path(star_d(x, cy, 22, 10), c.vgrad(color), lc, 3)
        elif kind == "cherry":
            c.line(P(("M", x, y + 20), ("Q", x - 16, cy - 4, x - 12, cy + 8)), "#5ec76a", 3)
            c.line(P(("M", x, y + 20), ("Q", x + 14, cy - 4, x + 12, cy + 8)), "#5ec76a", 3)
            c.circle(x - 12, cy + 12, 11, c.vgrad(color), lc, 3)
            c.circle(x + 12, cy + 12, 11, c.vgrad(color), lc, 3)
        elif kind == "moon":
            c.path(P(("M", x + 4, cy - 22), ("C", x - 26, cy - 18, x - 26, cy + 22, x + 4, cy + 22),
                     ("C", x - 10, cy + 10, x - 10, cy - 10, x + 4, cy - 22), ("Z",)), c.vgrad(color), lc, 3)
        elif kind == "flower":
            c.path(flower_d(x, cy, 18), c.vgrad(color), lc, 3)
            c.circle(x, cy, 6, accent, line_of(accent), 2)
        elif kind == "drop":
            c.path(P(("M", x, cy - 22), ("C", x + 20, cy, x + 16, cy + 22, x, cy + 22), ("C", x - 16, cy + 22, x - 20, cy, x, cy - 22), ("Z",)),
                   c.lin(light(color, 0.6), color), lc, 3)
            c.ellipse(x - 5, cy + 6, 4, 6, "#ffffff", None, 0, 0.8)
        elif kind == "strawberry":
            draw_strawberry(c, x, cy, 20)
        elif kind == "orange":
            c.circle(x, cy, 20, "#ffe9a8", line_of("#ffa75e"), 3)
            c.circle(x, cy, 15, "#ffb45e", None, 0)
            for k in range(6):
                a = k * math.pi / 3
                c.line(P(("M", x, cy), ("L", x + 15 * math.cos(a), cy + 15 * math.sin(a))), "#ffe9a8", 2)
        elif kind == "shell":
            draw_shell(c, x, cy, 20, color)
            c.circle(x, cy + 26, 7, "#fff6fa", line_of("#e8d6ff"), 2)
        elif kind == "flake":
            draw_flake(c, x, cy, 20, "#ffffff")
        elif kind == "gem":
            c.path(P(("M", x - 16, cy - 8), ("L", x - 8, cy - 18), ("L", x + 8, cy - 18), ("L", x + 16, cy - 8), ("L", x, cy + 20), ("Z",)),
                   c.lin(light(color, 0.6), color), lc, 3)
            c.line(P(("M", x - 16, cy - 8), ("L", x + 16, cy - 8)), light(color, 0.7), 2)
            draw_crown(c, x, y + 18, 18, "#ffd45e", color)
        elif kind == "pearl":
            for k in range(3):
                c.circle(x, y + 16 + k * 16, 8 - k, "#fff6fa", line_of("#e8d6ff"), 2)
    left, right = pair(one)
    return item(11, iid, [("earring_L", left), ("earring_R", right)], **kw)

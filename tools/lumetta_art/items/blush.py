"""Blush."""

from ..canvas import MIRROR, P
from ..palette import dark, light, line_of
from ..svg import star_d
from . import item
from .motifs import heart_d


CHEEK_X, CHEEK_Y = 246, 466


def blush_item(iid, color, marks="soft", accent=None, **kw):
    accent = accent or dark(color, 0.3)

    def one(c):
        x, y = CHEEK_X, CHEEK_Y
        g = c.rad(color, color, stops=[(0, color, 0.85), (0.6, color, 0.5), (1, color, 0)])
        if marks != "freckles":
            c.ellipse(x, y, 50, 30, g, None, 0)
        if marks == "lines":
            for i in range(3):
                c.line(P(("M", x - 22 + i * 16, y + 10), ("L", x - 12 + i * 16, y - 10)), accent, 4)
        elif marks == "hearts":
            c.path(heart_d(x - 8, y - 2, 12), light(accent, 0.2), line_of(accent), 2.5)
            c.path(heart_d(x + 20, y + 8, 7), light(accent, 0.3), line_of(accent), 2)
        elif marks == "stars":
            c.path(star_d(x - 6, y, 14, 6), light(accent, 0.4), line_of(accent), 2.5)
            c.path(star_d(x + 22, y - 12, 7, 3), light(accent, 0.5), None, 0)
        elif marks == "freckles":
            c.ellipse(x, y, 44, 24, g, None, 0, 0.6)
            for dx, dy in ((-20, -4), (-4, 6), (12, -6), (26, 6), (-12, 14), (6, -16)):
                c.circle(x + dx, y + dy, 3.2, accent, None, 0)
        elif marks == "sparkle":
            c.path(star_d(x + 18, y - 14, 12, 3, 4), "#ffffff", None, 0, 0.95)
            c.path(star_d(x - 16, y + 8, 7, 2, 4), "#ffffff", None, 0, 0.9)
        elif marks == "dots":
            for dx, dy in ((-18, -2), (0, 6), (18, -2)):
                c.circle(x + dx, y + dy, 4.5, "#ffffff", None, 0, 0.8)
        elif marks == "strawberry":
            c.path(P(("M", x + 4, y - 14), ("C", x + 22, y - 14, x + 24, y + 6, x + 4, y + 18),
                     ("C", x - 16, y + 6, x - 14, y - 14, x + 4, y - 14), ("Z",)), "#ff5a6e", line_of("#ff5a6e"), 2.5)
            c.path(P(("M", x - 6, y - 14), ("L", x + 4, y - 20), ("L", x + 14, y - 14), ("L", x + 4, y - 10), ("Z",)),
                   "#5cc46a", line_of("#5cc46a"), 2)
            for dx, dy in ((-2, -4), (8, -2), (2, 6)):
                c.circle(x + dx, y + dy, 1.6, "#fff3c0", None, 0)
        elif marks == "bubbles":
            for dx, dy, r in ((-14, -4, 7), (8, 6, 5), (22, -10, 4)):
                c.circle(x + dx, y + dy, r, light(accent, 0.6), "#ffffff", 2, 0.85)
        elif marks == "flakes":
            for dx, dy, r in ((-10, -2, 10), (20, 8, 6)):
                c.path(star_d(x + dx, y + dy, r, r * 0.25, 6), "#ffffff", None, 0, 0.95)
        elif marks == "sun":
            for dx, dy in ((-18, 4), (2, -6), (20, 6)):
                c.path(star_d(x + dx, y + dy, 6, 3, 8), "#ffd66b", None, 0)

    def draw(c):
        one(c)
        c.open(MIRROR)
        one(c)
        c.close()
    return item(2, iid, [("blush", draw)], **kw)

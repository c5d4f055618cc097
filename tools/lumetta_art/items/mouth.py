"""Mouths."""

from ..canvas import P
from ..doll import CX
from ..palette import OUT, dark, light, line_of
from . import item
from .motifs import heart_d


MOUTH_Y = 492


def mouth_item(iid, style, color="#ff7f96", **kw):
    def draw(c):
        x, y = CX, MOUTH_Y
        if style == "smile":
            c.line(P(("M", x - 20, y - 4), ("Q", x, y + 14, x + 20, y - 4)), OUT, 5)
        elif style == "open":
            d = P(("M", x - 26, y - 8), ("Q", x, y - 2, x + 26, y - 8), ("Q", x + 22, y + 30, x, y + 30),
                  ("Q", x - 22, y + 30, x - 26, y - 8), ("Z",))
            c.path(d, "#a8384e", OUT, 4)
            clip = c.clip(d)
            c.open(clip=clip)
            c.ellipse(x, y + 28, 16, 12, color, None, 0)
            c.rect(x - 24, y - 10, 48, 9, 0, "#ffffff", None, 0)
            c.close()
            c.path(d, None, OUT, 4)
        elif style == "cat":
            c.line(P(("M", x - 24, y - 6), ("Q", x - 12, y + 10, x, y - 2), ("Q", x + 12, y + 10, x + 24, y - 6)), OUT, 5)
        elif style == "pout":
            c.path(P(("M", x - 22, y), ("C", x - 14, y - 14, x - 4, y - 8, x, y - 4),
                     ("C", x + 4, y - 8, x + 14, y - 14, x + 22, y), ("C", x + 14, y + 16, x - 14, y + 16, x - 22, y), ("Z",)),
                   c.lin(light(color, 0.2), dark(color, 0.2)), line_of(color), 3.5)
            c.line(P(("M", x - 18, y), ("Q", x, y + 4, x + 18, y)), line_of(color), 2.5)
            c.ellipse(x - 8, y + 6, 6, 3, "#ffffff", None, 0, 0.8)
        elif style == "grin":
            d = P(("M", x - 30, y - 8), ("Q", x, y + 2, x + 30, y - 8), ("Q", x + 20, y + 26, x, y + 26),
                  ("Q", x - 20, y + 26, x - 30, y - 8), ("Z",))
            c.path(d, "#ffffff", OUT, 4)
            c.line(P(("M", x - 26, y - 2), ("Q", x, y + 8, x + 26, y - 2)), "#e9d6d6", 2)
        elif style == "o":
            c.ellipse(x, y + 4, 12, 14, "#a8384e", OUT, 4)
            c.ellipse(x, y + 10, 7, 5, color, None, 0)
        elif style == "heart":
            c.path(heart_d(x, y + 2, 15), c.lin(light(color, 0.25), dark(color, 0.15)), line_of(color), 3.5)
            c.ellipse(x - 7, y - 3, 4, 2.5, "#ffffff", None, 0, 0.85)
        elif style == "fang":
            c.line(P(("M", x - 22, y - 4), ("Q", x, y + 14, x + 22, y - 4)), OUT, 5)
            c.path(P(("M", x + 6, y + 4), ("L", x + 10, y + 13), ("L", x + 14, y + 2)), "#ffffff", OUT, 2.5)
        elif style == "lips":
            c.path(P(("M", x - 24, y - 2), ("C", x - 14, y - 14, x - 4, y - 10, x, y - 6),
                     ("C", x + 4, y - 10, x + 14, y - 14, x + 24, y - 2), ("C", x + 14, y + 14, x - 14, y + 14, x - 24, y - 2), ("Z",)),
                   c.lin(light(color, 0.15), dark(color, 0.2)), line_of(color), 3.5)
            c.line(P(("M", x - 22, y - 2), ("Q", x, y + 6, x + 22, y - 2)), dark(color, 0.5), 3)
            c.ellipse(x + 8, y + 5, 5, 2.5, "#ffffff", None, 0, 0.85)
        elif style == "tongue":
            d = P(("M", x - 22, y - 6), ("Q", x, y - 2, x + 22, y - 6), ("Q", x + 18, y + 22, x, y + 22),
                  ("Q", x - 18, y + 22, x - 22, y - 6), ("Z",))
            c.path(d, "#a8384e", OUT, 4)
            c.path(P(("M", x - 4, y + 8), ("Q", x + 10, y + 4, x + 16, y + 14), ("Q", x + 14, y + 30, x + 2, y + 26),
                     ("Q", x - 8, y + 20, x - 4, y + 8), ("Z",)), "#ff8aa0", OUT, 3)
    return item(3, iid, [("mouth", draw)], **kw)

"""Eye accessories."""

from ..canvas import P, ellipse_d
from ..doll import CX, EYE_DX, EYE_Y
from ..palette import dark, light, line_of
from ..svg import star_d
from . import item
from .motifs import draw_flake, draw_strawberry, heart_d


def eyewear_item(iid, kind, color, lens="#bfe6ff", lens_op=0.35, **kw):
    def lens_shape(cx, cy):
        if kind in ("round", "strawberry"):
            return P(("M", cx - 52, cy), ("C", cx - 52, cy - 70, cx + 52, cy - 70, cx + 52, cy),
                     ("C", cx + 52, cy + 70, cx - 52, cy + 70, cx - 52, cy), ("Z",))
        if kind == "heart":
            return heart_d(cx, cy + 4, 40)
        if kind == "star":
            return star_d(cx, cy + 2, 62, 32)
        if kind == "cat":
            return P(("M", cx - 58, cy - 30), ("C", cx - 20, cy - 44, cx + 30, cy - 40, cx + 54, cy - 22),
                     ("C", cx + 56, cy + 30, cx + 20, cy + 48, cx - 6, cy + 48), ("C", cx - 40, cy + 48, cx - 56, cy + 10, cx - 58, cy - 30), ("Z",))
        if kind in ("oval", "goggles"):
            return P(("M", cx - 56, cy), ("C", cx - 56, cy - 56, cx + 56, cy - 56, cx + 56, cy),
                     ("C", cx + 56, cy + 56, cx - 56, cy + 56, cx - 56, cy), ("Z",))
        if kind == "mask":
            return P(("M", cx - 66, cy - 30), ("C", cx - 30, cy - 58, cx + 40, cy - 50, cx + 66, cy - 20),
                     ("C", cx + 60, cy + 40, cx - 20, cy + 46, cx - 60, cy + 24), ("C", cx - 74, cy + 10, cx - 72, cy - 14, cx - 66, cy - 30), ("Z",))
        if kind == "visor":
            return P(("M", cx - 60, cy - 34), ("L", cx + 60, cy - 34), ("C", cx + 62, cy + 40, cx - 62, cy + 40, cx - 60, cy - 34), ("Z",))
        raise ValueError(kind)

    def draw(c):
        xs = (CX - EYE_DX, CX + EYE_DX)
        y = EYE_Y + 2
        if kind == "mask":
            d = P(("M", 180, 360), ("C", 230, 310, 330, 320, 360, 360), ("C", 390, 320, 490, 310, 540, 360),
                  ("C", 560, 420, 500, 460, 440, 452), ("C", 400, 448, 380, 430, 360, 420), ("C", 340, 430, 320, 448, 280, 452),
                  ("C", 220, 460, 160, 420, 180, 360), ("Z",))
            holes = " ".join(ellipse_d(cx, y, 44, 34) for cx in xs)
            c.path(d + " " + holes, c.lin(light(color, 0.5), dark(color, 0.2)), line_of(color), 5, extra='fill-rule="evenodd"')
            for cx in xs:
                c.ellipse(cx, y, 44, 34, None, "#ffe9a0", 4)
            c.path(star_d(360, 360, 16, 7), "#ff6fa8", line_of("#ff6fa8"), 3)
            for k in (-1, 1):
                c.path(P(("M", 360 + k * 176, 352), ("Q", 360 + k * 210, 300, 360 + k * 230, 280)), None, "#ffd45e", 6)
            return
        for cx in xs:
            d = lens_shape(cx, y)
            c.path(d, lens, None, 0, lens_op)
            c.path(P(("M", cx - 30, y - 20), ("L", cx - 10, y - 34)), None, "#ffffff", 6, 0.7)
            c.path(d, None, dark(color, 0.3), 12)
            c.path(d, None, color, 7)
        if kind == "goggles":
            c.line("M150 396 L208 398 M512 398 L570 396", dark(color, 0.2), 14)
        c.line(P(("M", xs[0] + 50, y - 12), ("Q", CX, y - 34, xs[1] - 50, y - 12)), dark(color, 0.3), 10)
        c.line(P(("M", xs[0] + 50, y - 12), ("Q", CX, y - 34, xs[1] - 50, y - 12)), color, 5)
        if kind == "strawberry":
            draw_strawberry(c, CX, y - 30, 16)
        if kind == "goggles":
            draw_flake(c, CX, y - 30, 14, "#ffffff")
    return item(10, iid, [("eyewear", draw)], **kw)

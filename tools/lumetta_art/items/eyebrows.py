"""Eyebrows."""

from ..canvas import MIRROR, P
from ..doll import CX, EYE_DX
from ..palette import light, line_of
from . import item


def draw_brow(c, color, thick=9, arch=12, tilt=0, length=66, y=322, style="arc"):
    cx = CX - EYE_DX
    x0, x1 = cx - length * 0.55, cx + length * 0.45
    y0, y1 = y + 6 - tilt, y + 4 + tilt
    if style == "dots":
        c.ellipse(cx + 8, y + 2, 16, 9, color, line_of(color), 3, extra='transform="rotate(-8 %s %s)"' % (cx + 8, y + 2))
        return
    d = P(("M", x0, y0), ("Q", (x0 + x1) / 2, y - arch, x1, y1),
          ("Q", x1 + 2, y1 + thick * 0.7, x1 - 6, y1 + thick * 0.6),
          ("Q", (x0 + x1) / 2, y - arch + thick * 1.6, x0 + 2, y0 + 3), ("Z",))
    c.path(d, c.lin(light(color, 0.15), color, 0, 0, 1, 0), line_of(color), 2.5)


def brows_item(iid, color, **kw):
    opts = {k: kw.pop(k) for k in list(kw) if k in ("thick", "arch", "tilt", "length", "y", "style")}

    def draw(c):
        draw_brow(c, color, **opts)
        c.open(MIRROR)
        draw_brow(c, color, **opts)
        c.close()
    return item(1, iid, [("eyebrows", draw)], **kw)

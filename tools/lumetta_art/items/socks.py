"""Socks."""

from ..doll import LEG_L_D
from ..palette import WHITE, dark, light, line_of
from . import item, pair
from .fabric import pattern_fill
from .motifs import draw_bow


def sock_item(iid, color, top=1260, pattern=None, pcolor=None, cuff=None, frill=False, bow=None, **kw):
    def sock(c):
        clip = c.clip("M200 %s L420 %s L420 1520 L200 1520 Z" % (top, top))
        c.open(clip=clip)
        c.path(LEG_L_D, c.lin(light(color, 0.3), dark(color, 0.1), 0, 0, 1, 0), None, 0, track=False)
        if pattern:
            c.path(LEG_L_D, pattern_fill(c, pattern, pcolor or WHITE, 0.7), None, 0, 0.9, track=False)
        c.path(LEG_L_D, None, line_of(color), 5, track=False)
        c.close()
        # the part of the leg the sock covers (for the cut-out box)
        c.grow([(280, top - 12), (352, 1506)])
        xl, xr = leg_span(top)
        if frill:
            for i in range(5):
                x = xl - 4 + (xr - xl + 8) * i / 4.0
                c.circle(x, top + 2, 10, cuff or WHITE, line_of(cuff or WHITE), 3)
        else:
            c.rect(xl - 4, top - 8, xr - xl + 8, 20, 8, c.vgrad(cuff or light(color, 0.2)), line_of(color), 4)
        if bow:
            draw_bow(c, (xl + xr) / 2, top + 4, 16, bow)
    left, right = pair(sock)
    return item(7, iid, [("sock_L", left), ("sock_R", right)], **kw)


def leg_span(y):
    """Approximate left and right edges of the screen-left leg at height y."""
    table = [(872, 282, 360), (1000, 285, 356), (1100, 288, 351), (1180, 294, 347), (1260, 292, 346),
             (1340, 296, 341), (1400, 302, 334), (1430, 303, 331)]
    for (y0, a0, b0), (y1, a1, b1) in zip(table, table[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / float(y1 - y0)
            a, b = a0 + (a1 - a0) * t, b0 + (b1 - b0) * t
            return 322 + (a - 322) * 1.1, 322 + (b - 322) * 1.1
    return 322 + (table[-1][1] - 322) * 1.1, 322 + (table[-1][2] - 322) * 1.1

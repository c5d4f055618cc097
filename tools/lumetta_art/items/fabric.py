"""Fabric patterns and the garment fill shared by clothes and accessories."""

from ..palette import dark, light, line_of
from ..svg import fmt, star_d
from .motifs import heart_d


def pattern_fill(c, kind, color, scale=1.0):
    """A tile pattern over a garment (drawn on top of its gradient fill)."""
    s = scale
    if kind == "stripes":
        return c.pattern(36 * s, 36 * s, '<rect width="%s" height="%s" fill="%s" opacity="0.85"/>' % (fmt(36 * s), fmt(14 * s), color))
    if kind == "hstripes":
        return c.pattern(30 * s, 30 * s, '<rect width="%s" height="%s" fill="%s" opacity="0.9"/>' % (fmt(30 * s), fmt(13 * s), color))
    if kind == "dots":
        return c.pattern(34 * s, 34 * s, '<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                         % (fmt(8 * s), fmt(8 * s), fmt(5 * s), color, fmt(25 * s), fmt(25 * s), fmt(5 * s), color))
    if kind == "hearts":
        return c.pattern(48 * s, 48 * s, '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>'
                         % (heart_d(12 * s, 12 * s, 7 * s), color, heart_d(36 * s, 36 * s, 7 * s), color))
    if kind == "stars":
        return c.pattern(50 * s, 50 * s, '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>'
                         % (star_d(12 * s, 13 * s, 9 * s, 4 * s), color, star_d(37 * s, 38 * s, 7 * s, 3 * s), color))
    if kind == "check":
        return c.pattern(40 * s, 40 * s, '<rect width="%s" height="%s" fill="%s" opacity="0.45"/><rect y="%s" width="%s" height="%s" fill="%s" opacity="0.45"/>'
                         % (fmt(20 * s), fmt(40 * s), color, fmt(20 * s), fmt(40 * s), fmt(20 * s), color))
    if kind == "flakes":
        return c.pattern(56 * s, 56 * s, '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>'
                         % (star_d(14 * s, 14 * s, 9 * s, 2.5 * s, 6), color, star_d(42 * s, 42 * s, 6 * s, 2 * s, 6), color))
    if kind == "seeds":
        return c.pattern(30 * s, 30 * s, '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                         % (fmt(7 * s), fmt(7 * s), fmt(2.2 * s), fmt(3.4 * s), color, fmt(22 * s), fmt(22 * s), fmt(2.2 * s), fmt(3.4 * s), color))
    if kind == "scales":
        return c.pattern(36 * s, 24 * s, '<path d="M0 %s Q%s %s %s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                         % (fmt(12 * s), fmt(9 * s), fmt(0), fmt(18 * s), fmt(12 * s), fmt(27 * s), fmt(0), fmt(36 * s), fmt(12 * s), color, fmt(3 * s)))
    raise ValueError(kind)


def garment(c, d, color, pattern=None, pcolor=None, sw=5, pscale=1.0, span=None):
    """Fills a garment shape: gradient, optional pattern, outline (none when sw is 0). span
    (y0, y1) lays the gradient over those frame heights, so pieces of one garment match."""
    if span:
        c.path(d, c.lin(light(color, 0.32), dark(color, 0.2), 0, span[0], 0, span[1], user=True), None, 0)
    else:
        c.path(d, c.vgrad(color, 0.32, 0.2), None, 0)
    if pattern:
        c.path(d, pattern_fill(c, pattern, pcolor or light(color, 0.6), pscale), None, 0, 0.9)
    if sw:
        c.path(d, None, line_of(color), sw)

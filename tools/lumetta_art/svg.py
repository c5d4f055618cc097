"""SVG text helpers shared by every kind of art: numbers, path strings, gradient stops, pattern
tiles and the simple shapes both the doll frame and the interface draw.

Two number formats exist because the two families of art were tuned with them: the doll frame
writes one decimal (`fmt`), the interface two (`fmt_fine`). Helpers that print numbers take the
format as `num`, so each family keeps its own output to the byte."""

import math


def fmt(v):
    """A number with one decimal, without a trailing ".0" (the doll frame's format)."""
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def fmt_fine(v):
    """A number with up to two decimals, trailing zeros dropped (the interface's format)."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def path_d(segs, num=fmt):
    """A path string from segments: ('M', x, y), ('L', x, y), ('C', x1, y1, x2, y2, x, y),
    ('Q', x1, y1, x, y), ('A', rx, ry, rot, large, sweep, x, y), ('Z',)."""
    return " ".join(s[0] + " ".join(num(v) for v in s[1:]) for s in segs)


def stops_xml(stops, num=fmt):
    """Gradient stops from (offset, colour[, opacity]) tuples."""
    out = []
    for st in stops:
        o, c = st[0], st[1]
        a = st[2] if len(st) > 2 else 1
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (
            num(o), c, "" if a == 1 else ' stop-opacity="%s"' % num(a)))
    return "".join(out)


def pattern_xml(pid, w, h, content, transform=None, num=fmt):
    """A pattern tile in user space, optionally transformed."""
    tr = ' patternTransform="%s"' % transform if transform else ""
    return ('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse"%s>%s</pattern>'
            % (pid, num(w), num(h), tr, content))


def star_d(cx, cy, ro, ri, n=5, rot=-90, num=fmt):
    """An n-pointed star with outer radius ro and inner radius ri, the first point at angle rot."""
    segs = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + 180.0 * i / n)
        segs.append(("M" if i == 0 else "L", cx + r * math.cos(a), cy + r * math.sin(a)))
    segs.append(("Z",))
    return path_d(segs, num)


def cloud_d(x, y, r, num=fmt):
    """A three-lobed cloud about 2.9r wide, its flat base at y + 0.4r."""
    return path_d([("M", x - r, y + r * 0.4),
                   ("C", x - r * 1.4, y + r * 0.4, x - r * 1.3, y - r * 0.5, x - r * 0.7, y - r * 0.35),
                   ("C", x - r * 0.6, y - r * 1.0, x + r * 0.3, y - r * 1.0, x + r * 0.4, y - r * 0.45),
                   ("C", x + r * 1.2, y - r * 0.8, x + r * 1.5, y + r * 0.4, x + r * 0.9, y + r * 0.4), ("Z",)], num)

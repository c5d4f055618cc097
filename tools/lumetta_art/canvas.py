"""The doll frame's drawing surface: paths given as strings of absolute commands, affine matrices,
and `Canvas`, an SVG body that tracks the bounding box of what is drawn so a piece can be cut out
of the shared frame by its own box."""

import math
import re

from .palette import OUT, dark, light
from .svg import fmt, path_d, pattern_xml, stops_xml


_NUM = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_CMD = re.compile(r"([MLCQZmlcqzHVhv])([^MLCQZmlcqzHVhv]*)")


def path_points(d):
    """The absolute points (end and control points) of a path made of M L C Q H V Z."""
    pts = []
    cur = (0.0, 0.0)
    for cmd, args in _CMD.findall(d):
        nums = [float(n) for n in _NUM.findall(args)]
        if cmd in "MLCQ":
            for i in range(0, len(nums) - 1, 2):
                cur = (nums[i], nums[i + 1])
                pts.append(cur)
        elif cmd == "H":
            for n in nums:
                cur = (n, cur[1])
                pts.append(cur)
        elif cmd == "V":
            for n in nums:
                cur = (cur[0], n)
                pts.append(cur)
        elif cmd in "mlcqhv":
            raise ValueError("relative path commands are not supported: " + d[:40])
    return pts


def mirror_d(d, axis=360.0):
    """The path mirrored left to right about x = axis."""
    out = []
    for cmd, args in _CMD.findall(d):
        nums = [float(n) for n in _NUM.findall(args)]
        if cmd in "MLCQ":
            for i in range(0, len(nums), 2):
                nums[i] = 2 * axis - nums[i]
        elif cmd == "H":
            nums = [2 * axis - n for n in nums]
        out.append(cmd + " ".join(fmt(n) for n in nums))
    return " ".join(out)


def transform_d(d, m):
    """The path with every point mapped through the affine matrix m."""
    out = []
    for cmd, args in _CMD.findall(d):
        nums = [float(n) for n in _NUM.findall(args)]
        if cmd in "MLCQ":
            pts = []
            for i in range(0, len(nums), 2):
                pts += list(mat_apply(m, (nums[i], nums[i + 1])))
            nums = pts
        elif cmd in "HV":
            raise ValueError("H/V cannot be transformed")
        out.append(cmd + " ".join(fmt(n) for n in nums))
    return " ".join(out)


def ellipse_d(cx, cy, rx, ry):
    """An ellipse as a path (for holes with the even-odd rule)."""
    k = 0.5523
    return P(("M", cx - rx, cy), ("C", cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry),
             ("C", cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy),
             ("C", cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry),
             ("C", cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy), ("Z",))


def P(*segs):
    """Builds a path string from segments: ('M', x, y), ('L', x, y), ('C', x1, y1, x2, y2, x, y),
    ('Q', x1, y1, x, y), ('Z',)."""
    return path_d(segs)


def sym(start, segs, axis=360.0):
    """A closed path symmetric about x = axis. start is a point on the axis (top), segs the left
    half down to the bottom point on the axis: ('L', x, y) / ('C', x1, y1, x2, y2, x, y) /
    ('Q', x1, y1, x, y). The right half is the mirror image walked back up."""
    m = lambda x: 2 * axis - x
    out = [("M",) + tuple(start)]
    prev = tuple(start)
    pts_chain = [prev]
    for s in segs:
        out.append(s)
        pts_chain.append((s[-2], s[-1]))
    # walk back: each segment reversed and mirrored
    for i in range(len(segs) - 1, -1, -1):
        s = segs[i]
        p0 = pts_chain[i]
        if s[0] == "L":
            out.append(("L", m(p0[0]), p0[1]))
        elif s[0] == "C":
            out.append(("C", m(s[3]), s[4], m(s[1]), s[2], m(p0[0]), p0[1]))
        elif s[0] == "Q":
            out.append(("Q", m(s[1]), s[2], m(p0[0]), p0[1]))
    out.append(("Z",))
    return P(*out)


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def mat_apply(m, p):
    return (m[0] * p[0] + m[2] * p[1] + m[4], m[1] * p[0] + m[3] * p[1] + m[5])


IDENT = (1, 0, 0, 1, 0, 0)


def T(x, y):
    return (1, 0, 0, 1, x, y)


def S(sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return (sx, 0, 0, sy, cx - sx * cx, cy - sy * cy)


def R(deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)


MIRROR = (-1, 0, 0, 1, 720, 0)


class Canvas:
    """An SVG body and its defs, tracking the bounding box of what is drawn (in frame
    coordinates, through the group transforms)."""

    _serial = 0

    def __init__(self):
        self.defs = []
        self.body = []
        self.bb = [math.inf, math.inf, -math.inf, -math.inf]
        self._mats = [IDENT]
        Canvas._serial += 1
        self._pfx = "i%d_" % Canvas._serial
        self._n = 0

    # -- bookkeeping
    def uid(self, kind="g"):
        self._n += 1
        return "%s%s%d" % (self._pfx, kind, self._n)

    def grow(self, pts, pad=0.0):
        m = self._mats[-1]
        for p in pts:
            for dx, dy in ((-pad, -pad), (pad, -pad), (-pad, pad), (pad, pad)):
                x, y = mat_apply(m, (p[0] + dx, p[1] + dy))
                self.bb[0] = min(self.bb[0], x)
                self.bb[1] = min(self.bb[1], y)
                self.bb[2] = max(self.bb[2], x)
                self.bb[3] = max(self.bb[3], y)

    def empty(self):
        return self.bb[0] == math.inf

    # -- paint servers
    def lin(self, c1, c2, x1=0, y1=0, x2=0, y2=1, stops=None, user=False):
        gid = self.uid("l")
        st = stops or [(0, c1, 1), (1, c2, 1)]
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = stops_xml(st)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, s))
        return "url(#%s)" % gid

    def rad(self, c1, c2, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, stops=None, user=False):
        gid = self.uid("r")
        st = stops or [(0, c1, 1), (1, c2, 1)]
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = stops_xml(st)
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), f, units, s))
        return "url(#%s)" % gid

    def vgrad(self, c, top=0.3, bottom=0.18):
        """The house fill: a vertical gradient from a lit top to a slightly shaded bottom."""
        return self.lin(light(c, top), dark(c, bottom))

    def pattern(self, w, h, content, transform=None):
        pid = self.uid("p")
        self.defs.append(pattern_xml(pid, w, h, content, transform))
        return "url(#%s)" % pid

    def clip(self, d, evenodd=False):
        cid = self.uid("c")
        rule = ' clip-rule="evenodd"' if evenodd else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, d, rule))
        return "url(#%s)" % cid

    # -- shapes
    @staticmethod
    def _style(fill, stroke, sw, opacity, extra):
        s = ' fill="%s"' % (fill or "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, fmt(sw))
        if opacity is not None and opacity != 1:
            s += ' opacity="%s"' % fmt(opacity)
        if extra:
            s += " " + extra
        return s

    def path(self, d, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.body.append('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, opacity, extra)))
        if track:
            self.grow(path_points(d), (sw or 0) / 2 + 1)

    def line(self, d, stroke=OUT, sw=4, opacity=None, extra="", track=True):
        self.path(d, None, stroke, sw, opacity, extra, track)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), self._style(fill, stroke, sw, opacity, extra)))
        if track:
            self.grow([(cx - rx, cy - ry), (cx + rx, cy + ry), (cx - rx, cy + ry), (cx + rx, cy - ry)],
                      (sw or 0) / 2 + 1)

    def circle(self, cx, cy, r, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, opacity, extra, track)

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), self._style(fill, stroke, sw, opacity, extra)))
        if track:
            self.grow([(x, y), (x + w, y + h), (x, y + h), (x + w, y)], (sw or 0) / 2 + 1)

    def raw(self, s, pts=(), pad=0):
        self.body.append(s)
        self.grow(pts, pad)

    # -- groups
    def open(self, transform=None, opacity=None, clip=None, extra=""):
        attrs = ""
        if transform is not None:
            attrs += ' transform="matrix(%s)"' % " ".join("%.4f" % v for v in transform)
            self._mats.append(mat_mul(self._mats[-1], transform))
        else:
            self._mats.append(self._mats[-1])
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(opacity)
        if clip:
            attrs += ' clip-path="%s"' % clip
        if extra:
            attrs += " " + extra
        self.body.append("<g%s>" % attrs)

    def close(self):
        self._mats.pop()
        self.body.append("</g>")

    def embed(self, other, transform=None, opacity=None):
        """Draws another canvas's content into this one (its defs come along)."""
        self.defs.extend(other.defs)
        self.open(transform, opacity)
        self.body.extend(other.body)
        if not other.empty():
            b = other.bb
            self.grow([(b[0], b[1]), (b[2], b[3]), (b[0], b[3]), (b[2], b[1])])
        self.close()

    # -- output
    def svg(self, box=None, pad=3, size=None):
        """The document; box (x0, y0, x1, y1) defaults to what was drawn, padded and snapped to
        whole pixels; size (w, h) scales the box to another pixel size."""
        if box is None:
            b = self.bb
            box = (math.floor(b[0] - pad), math.floor(b[1] - pad), math.ceil(b[2] + pad), math.ceil(b[3] + pad))
        x0, y0, x1, y1 = box
        w, h = size or (x1 - x0, y1 - y0)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s%s</svg>\n'
                % (w, h, fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0), defs, "".join(self.body))), box

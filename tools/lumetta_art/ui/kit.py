"""The interface art's toolkit: `Svg`, a document of a fixed pixel size on the 1080 x 1920
reference frame, the shape paths the plates and icons are built from, and the shared recipes
(rounded outlines, gloss, shine, soft shadows, glossy plates)."""

import math

from ..output import write as write_art
from ..palette import LILAC, MINT, OUT, PINK, SHADE, SUN, dark, light
from ..svg import cloud_d as shared_cloud_d, fmt_fine, path_d, pattern_xml, star_d as shared_star_d, stops_xml


fmt = fmt_fine     # the interface writes its numbers with up to two decimals


def _attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append('%s="%s"' % (k, v))
    return (" " + " ".join(out)) if out else ""


class Svg:
    """One SVG document of a fixed pixel size: defs (paint servers, clips, filters) and a body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    # -- paint servers and helpers in defs
    def _stops(self, stops):
        return stops_xml(stops, fmt)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """A linear gradient; stops are (offset, colour[, opacity]). Coordinates are fractions of
        the shape's box unless user is set (then they are pixels)."""
        gid = self.uid("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, transform=None):
        gid = self.uid("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy)) if fx is not None else ""
        tr = ' gradientTransform="%s"' % transform if transform else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s%s>%s</radialGradient>' % (
            gid, fmt(cx), fmt(cy), fmt(r), f, units, tr, self._stops(stops)))
        return "url(#%s)" % gid

    def vgrad(self, c, top=0.35, bottom=0.2):
        """The house fill: a lit top running down to a slightly shaded bottom."""
        return self.lin([(0, light(c, top)), (1, dark(c, bottom))])

    def pattern(self, w, h, content, transform=None):
        pid = self.uid("p")
        self.defs.append(pattern_xml(pid, w, h, content, transform, fmt))
        return "url(#%s)" % pid

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def mask(self, content):
        mid = self.uid("m")
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s</mask>'
                         % (mid, self.w, self.h, content))
        return "url(#%s)" % mid

    def blur(self, std):
        """A plain Gaussian blur; only for small pieces."""
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(std)))
        return "url(#%s)" % fid

    def define(self, content):
        self.defs.append(content)

    # -- shapes
    def add(self, s):
        self.body.append(s)

    def el(self, tag, **a):
        self.body.append("<%s%s/>" % (tag, _attrs(a)))

    @staticmethod
    def _paint(fill, stroke, sw, opacity):
        a = {"fill": fill or "none"}
        if stroke:
            a.update(stroke=stroke, stroke_width=float(sw), stroke_linejoin="round", stroke_linecap="round")
        if opacity is not None and opacity != 1:
            a["opacity"] = float(opacity)
        return a

    def path(self, d, fill=None, stroke=None, sw=0, opacity=None, **extra):
        a = {"d": d}
        a.update(self._paint(fill, stroke, sw, opacity))
        a.update(extra)
        self.el("path", **a)

    def line(self, d, stroke=OUT, sw=4, opacity=None, **extra):
        self.path(d, None, stroke, sw, opacity, **extra)

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=0, opacity=None, **extra):
        a = {"x": float(x), "y": float(y), "width": float(w), "height": float(h)}
        if rx:
            a["rx"] = float(rx)
        a.update(self._paint(fill, stroke, sw, opacity))
        a.update(extra)
        self.el("rect", **a)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=0, opacity=None, **extra):
        a = {"cx": float(cx), "cy": float(cy), "rx": float(rx), "ry": float(ry)}
        a.update(self._paint(fill, stroke, sw, opacity))
        a.update(extra)
        self.el("ellipse", **a)

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=0, opacity=None, **extra):
        a = {"cx": float(cx), "cy": float(cy), "r": float(r)}
        a.update(self._paint(fill, stroke, sw, opacity))
        a.update(extra)
        self.el("circle", **a)

    def open(self, transform=None, opacity=None, clip=None, mask=None, filter=None):
        a = {"transform": transform, "clip-path": clip, "mask": mask, "filter": filter}
        if opacity is not None:
            a["opacity"] = float(opacity)
        self.body.append("<g%s>" % "".join(' %s="%s"' % (k, v if not isinstance(v, float) else fmt(v))
                                          for k, v in a.items() if v is not None))

    def close(self):
        self.body.append("</g>")

    def text(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (self.w, self.h, self.w, self.h, defs, "".join(self.body)))


# ----------------------------------------------------------------------------------------------
# Shape paths
# ----------------------------------------------------------------------------------------------

def P(*segs):
    """A path from segments: ('M', x, y), ('L', x, y), ('C', x1, y1, x2, y2, x, y), ('Q', ...),
    ('A', rx, ry, rot, large, sweep, x, y), ('Z',)."""
    return path_d(segs, fmt)


def rrect_d(x, y, w, h, r, top=True, bottom=True):
    """A rounded rectangle; top / bottom switch the rounding of that pair of corners."""
    rt = r if top else 0
    rb = r if bottom else 0
    segs = [("M", x + rt, y), ("L", x + w - rt, y)]
    if rt:
        segs.append(("A", rt, rt, 0, 0, 1, x + w, y + rt))
    segs.append(("L", x + w, y + h - rb))
    if rb:
        segs.append(("A", rb, rb, 0, 0, 1, x + w - rb, y + h))
    segs.append(("L", x + rb, y + h))
    if rb:
        segs.append(("A", rb, rb, 0, 0, 1, x, y + h - rb))
    segs.append(("L", x, y + rt))
    if rt:
        segs.append(("A", rt, rt, 0, 0, 1, x + rt, y))
    segs.append(("Z",))
    return P(*segs)


def pill_d(x, y, w, h):
    return rrect_d(x, y, w, h, min(w, h) / 2.0)


def circle_d(cx, cy, r):
    return P(("M", cx + r, cy), ("A", r, r, 0, 1, 1, cx - r, cy), ("A", r, r, 0, 1, 1, cx + r, cy), ("Z",))


def heart_d(cx, cy, s):
    """A chubby heart about 2s wide and 1.8s tall, centred near (cx, cy)."""
    pts = [(0, 0.95), (-0.35, 0.7), (-1, 0.25), (-1, -0.28), (-1, -0.65), (-0.75, -0.88), (-0.48, -0.88),
           (-0.22, -0.88), (-0.06, -0.72), (0, -0.52), (0.06, -0.72), (0.22, -0.88), (0.48, -0.88),
           (0.75, -0.88), (1, -0.65), (1, -0.28), (1, 0.25), (0.35, 0.7), (0, 0.95)]
    q = [(cx + px * s, cy + py * s) for px, py in pts]
    segs = [("M",) + q[0]]
    for i in range(1, len(q), 3):
        segs.append(("C",) + q[i] + q[i + 1] + q[i + 2])
    segs.append(("Z",))
    return P(*segs)


def star_d(cx, cy, ro, ri, n=5, rot=-90):
    return shared_star_d(cx, cy, ro, ri, n, rot, fmt)


def sparkle_d(cx, cy, r, k=0.14, ry=None):
    """A four-point sparkle with concave sides; k sets how thin the points are."""
    ry = ry or r
    kx, ky = r * k, ry * k
    return P(("M", cx, cy - ry), ("Q", cx + kx, cy - ky, cx + r, cy), ("Q", cx + kx, cy + ky, cx, cy + ry),
             ("Q", cx - kx, cy + ky, cx - r, cy), ("Q", cx - kx, cy - ky, cx, cy - ry), ("Z",))


def cloud_d(x, y, r):
    return shared_cloud_d(x, y, r, fmt)


def poly_d(pts, closed=True):
    segs = [("M",) + tuple(pts[0])] + [("L",) + tuple(p) for p in pts[1:]]
    if closed:
        segs.append(("Z",))
    return P(*segs)


def scallop_d(x0, x1, y, n, depth, top=0):
    """A valance: straight top at y=top, scalloped bottom edge of n bumps hanging to y + depth."""
    w = (x1 - x0) / float(n)
    segs = [("M", x0, top), ("L", x1, top), ("L", x1, y)]
    for i in range(n):
        xa = x1 - i * w
        segs.append(("Q", xa - w / 2, y + depth * 2, xa - w, y))
    segs.append(("Z",))
    return P(*segs)


# ----------------------------------------------------------------------------------------------
# Shared drawing recipes
# ----------------------------------------------------------------------------------------------

def rounded_poly(s, d, fill, outline=OUT, round_r=5, sw=6, opacity=None):
    """A polygon with rounded corners and an outline: the outline is the shape stroked wide in the
    outline colour, the body the same shape stroked a little narrower in the fill."""
    s.path(d, outline, outline, 2 * round_r + 2 * sw, opacity)
    s.path(d, fill, fill, 2 * round_r, opacity)


def gloss_band(s, x, y, w, h, opacity=0.75, fade=0.12):
    """The glassy highlight across the top of a plate: a pill of white fading downwards."""
    g = s.lin([(0, "#ffffff", opacity), (1, "#ffffff", fade)])
    s.path(pill_d(x, y, w, h), g)


def shine(s, x, y, r, angle=-35, opacity=0.9):
    """A short white dash and a dot: the specular glint at the top left of glossy things."""
    s.ellipse(x, y, r, r * 0.42, "#ffffff", None, 0, opacity, transform="rotate(%s %s %s)" % (fmt(angle), fmt(x), fmt(y)))
    a = math.radians(angle)
    s.circle(x + math.cos(a) * r * 1.75, y + math.sin(a) * r * 1.75, r * 0.32, "#ffffff", None, 0, opacity)


def soft_shadow_shape(s, d, std, opacity=0.3, color=SHADE, dy=0):
    """A blurred copy of a shape below it (small pieces only)."""
    f = s.blur(std)
    s.path(d, color, None, 0, opacity, filter=f, transform="translate(0 %s)" % fmt(dy) if dy else None)


def layered_shadow(s, d_fn, steps, color=SHADE, opacity=0.28):
    """A cheap soft shadow for big pieces: the shape grown in steps at low opacity. d_fn(k) returns
    the path grown by k (0..1)."""
    for i in range(steps):
        s.path(d_fn((i + 1) / float(steps)), color, None, 0, opacity / steps)


# The darker, more saturated shade of a plate's lip for the main plate colours.
LIPS = {PINK: "#e0568f", LILAC: "#8f6fd8", MINT: "#3fae8a", "#8ccbff": "#5a9fdc", SUN: "#e6a52e"}


def glossy_plate(s, d_body, d_lip, box, color, sw=7, lip_color=None, gloss=True, rim=True):
    """A chunky glossy plate: a darker lip below, the lit body, an inner rim light and the glossy
    band across its top. box is the body's (x, y, w, h)."""
    x, y, w, h = box
    lip = lip_color or LIPS.get(color) or dark(color, 0.45)
    s.path(d_lip, lip, OUT, sw)
    s.path(d_body, s.lin([(0, light(color, 0.45)), (0.5, color), (1, dark(color, 0.12))]), OUT, sw)
    if rim:
        s.open(clip=s.clip(d_body))
        s.path(d_body, None, "#ffffff", 7, 0.28, transform="translate(0 3)")
        s.close()
    if gloss:
        r = min(w, h) / 2.0
        gloss_band(s, x + r * 0.45, y + h * 0.08, w - r * 0.9, h * 0.4)


def write(name, svg):
    write_art("ui/%s.svg" % name, svg.text())

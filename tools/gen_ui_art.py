#!/usr/bin/env python3
"""Generates Lumetta's interface art (SVG) under assets/art/ui/.

    python3 tools/gen_ui_art.py              # rewrites every file
    python3 tools/gen_ui_art.py heart logo   # rewrites only the named files

Buttons, plates, panels, icons, particles and the three full-screen backdrops (loading, home, play)
are drawn in code so they share the wardrobe's palette: soft pinks, lilacs and mint, the same warm
dark outline, rounded shapes lit from the top with a glossy highlight. Each SVG declares its pixel
size on the 1080 x 1920 reference frame; the build rasterises it at exactly that size.

Stretchable pieces keep everything that must not stretch inside their borders:
  panel, panel_pink     300 x 300, 9-slice with 60 px borders on every side
  bar_fill              800 x 56, horizontal 3-slice with 28 px ends
  bar_frame             840 x 90, horizontal 3-slice with 50 px ends
  btn_play, btn_wide    horizontal 3-slice with 110 px / 90 px ends
  step_bar              1000 x 150, horizontal 3-slice with 75 px ends
  heart_bar             360 x 110, horizontal 3-slice with a 130 px left end and a 55 px right end
The rest (list_panel and complete_panel included) are meant to be drawn at their own size.
Large areas never carry blur filters (they are slow to rasterise): soft shadows there are made of
translucent shapes and gradients. Python 3 standard library only.
"""

import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI = os.path.join(ROOT, "assets", "art", "ui")

# ----------------------------------------------------------------------------------------------
# Palette (shared with the wardrobe art)
# ----------------------------------------------------------------------------------------------

OUT = "#5b3a3c"          # the warm dark outline of every shape
SHADE = "#8a4f6a"        # the warm purple that shadows are mixed towards
WHITE = "#fffaf6"
PINK = "#ff7fb0"
HOT = "#ff5f9e"
LILAC = "#b394f2"
MINT = "#6fd8b4"
SKY = "#8fd0ff"
SUN = "#ffd45e"
PEACH = "#ffc7a8"


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(v):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x)))) for x in v)


def mix(a, b, t):
    """Colour a moved by t (0..1) towards b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.25):
    return mix(c, SHADE, t)


def line_of(c):
    """Outline colour for a fill: the common outline, nudged a little towards the fill."""
    return mix(OUT, dark(c, 0.5), 0.25)


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ----------------------------------------------------------------------------------------------
# A small SVG document builder
# ----------------------------------------------------------------------------------------------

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
        s = []
        for st in stops:
            o, c = st[0], st[1]
            a = st[2] if len(st) > 2 else 1
            s.append('<stop offset="%s" stop-color="%s"%s/>' % (
                fmt(o), c, "" if a == 1 else ' stop-opacity="%s"' % fmt(a)))
        return "".join(s)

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
        tr = ' patternTransform="%s"' % transform if transform else ""
        self.defs.append('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse"%s>%s</pattern>'
                         % (pid, fmt(w), fmt(h), tr, content))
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
    return " ".join(s[0] + " ".join(fmt(v) for v in s[1:]) for s in segs)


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
    segs = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + 180.0 * i / n)
        segs.append(("M" if i == 0 else "L", cx + r * math.cos(a), cy + r * math.sin(a)))
    segs.append(("Z",))
    return P(*segs)


def sparkle_d(cx, cy, r, k=0.14, ry=None):
    """A four-point sparkle with concave sides; k sets how thin the points are."""
    ry = ry or r
    kx, ky = r * k, ry * k
    return P(("M", cx, cy - ry), ("Q", cx + kx, cy - ky, cx + r, cy), ("Q", cx + kx, cy + ky, cx, cy + ry),
             ("Q", cx - kx, cy + ky, cx - r, cy), ("Q", cx - kx, cy - ky, cx, cy - ry), ("Z",))


def cloud_d(x, y, r):
    return P(("M", x - r, y + r * 0.4), ("C", x - r * 1.4, y + r * 0.4, x - r * 1.3, y - r * 0.5, x - r * 0.7, y - r * 0.35),
             ("C", x - r * 0.6, y - r * 1.0, x + r * 0.3, y - r * 1.0, x + r * 0.4, y - r * 0.45),
             ("C", x + r * 1.2, y - r * 0.8, x + r * 1.5, y + r * 0.4, x + r * 0.9, y + r * 0.4), ("Z",))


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
LIPS = {PINK: "#e0568f", LILAC: "#8f6fd8", "#8ccbff": "#5a9fdc", SUN: "#e6a52e"}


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
    os.makedirs(UI, exist_ok=True)
    with open(os.path.join(UI, name + ".svg"), "w") as f:
        f.write(svg.text())


# ----------------------------------------------------------------------------------------------
# Loading screen: backdrop, logo, progress bar
# ----------------------------------------------------------------------------------------------

def sparkle_heart_pattern(s, size, color="#ffffff", opacity=0.55):
    """A tile of small hearts and sparkles, offset in rows, for dreamy backdrops."""
    h = size
    items = []
    items.append('<path d="%s" fill="%s" opacity="%s"/>' % (heart_d(h * 0.25, h * 0.25, h * 0.07), color, fmt(opacity)))
    items.append('<path d="%s" fill="%s" opacity="%s"/>' % (sparkle_d(h * 0.75, h * 0.75, h * 0.08, 0.18), color, fmt(opacity)))
    items.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
        fmt(h * 0.75), fmt(h * 0.22), fmt(h * 0.018), color, fmt(opacity * 0.8)))
    items.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
        fmt(h * 0.2), fmt(h * 0.78), fmt(h * 0.024), color, fmt(opacity * 0.8)))
    return s.pattern(h, h, "".join(items), transform="rotate(-12)")


def bokeh(s, rnd, n, x0, y0, x1, y1, rmin, rmax, colors, opmax=0.5):
    for _ in range(n):
        x, y, r = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax)
        c = rnd.choice(colors)
        g = s.rad([(0, c, opmax), (0.7, c, opmax * 0.5), (1, c, 0)])
        s.circle(x, y, r, g)


def draw_loading_bg():
    s = Svg(1080, 1920)
    s.rect(0, 0, 1080, 1920, 0, s.lin([(0, "#ffd3e6"), (0.35, "#f6d4f4"), (0.7, "#dcd3ff"), (1, "#cdeff0")]))
    # a warm glow behind the logo and a cool one at the bottom
    s.circle(540, 640, 700, s.rad([(0, "#fff4f9", 0.95), (0.5, "#ffe9f3", 0.5), (1, "#ffe9f3", 0)]))
    s.circle(540, 1900, 620, s.rad([(0, "#f3fffb", 0.8), (1, "#f3fffb", 0)]))
    s.rect(0, 0, 1080, 1920, 0, sparkle_heart_pattern(s, 150, "#ffffff", 0.5))
    rnd = random.Random(7)
    bokeh(s, rnd, 14, 0, 0, 1080, 1920, 40, 120, ("#ffffff", "#ffc2dc", "#d9c7ff"), 0.45)
    # curly ribbons of light
    for y, amp, col, op, w in ((1150, 50, "#ffffff", 0.5, 14), (1190, 44, "#ffd0e6", 0.45, 8), (1226, 38, "#ffffff", 0.35, 5)):
        s.line(P(("M", -40, y), ("C", 260, y - amp * 3, 420, y + amp * 2, 600, y),
                 ("C", 780, y - amp * 2, 900, y + amp, 1120, y - amp)), col, w, op)
    # fluffy cloud bank at the bottom
    for x, y, r in ((60, 1800, 170), (300, 1850, 150), (560, 1820, 190), (820, 1860, 150), (1060, 1790, 180)):
        s.path(cloud_d(x, y, r), "#ffffff", None, 0, 0.55)
    for x, y, r in ((160, 1900, 150), (440, 1930, 160), (740, 1920, 170), (1000, 1930, 150)):
        s.path(cloud_d(x, y, r), "#ffffff", None, 0, 0.8)
    s.rect(0, 1880, 1080, 40, 0, "#ffffff", None, 0, 0.85)
    # big twinkles
    for x, y, r, c in ((150, 260, 34, "#ffffff"), (930, 200, 26, "#ffffff"), (880, 1000, 30, "#fff3b0"),
                       (120, 1060, 22, "#ffffff"), (980, 1480, 24, "#ffffff"), (90, 1500, 30, "#fff3b0"),
                       (540, 150, 18, "#ffffff")):
        s.circle(x, y, r * 1.6, s.rad([(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
        s.path(sparkle_d(x, y, r, 0.12), c)
    for x, y, r, c in ((240, 420, 24, "#ff9fc4"), (860, 380, 20, "#c9a8ff"), (960, 780, 18, "#ff9fc4"),
                       (200, 1320, 20, "#c9a8ff"), (860, 1640, 22, "#ff9fc4")):
        s.path(heart_d(x, y, r), c, None, 0, 0.75, transform="rotate(%d %d %d)" % (rnd.choice((-16, 12, -8, 18)), x, y))
    write("loading_bg", s)


# The logo's letters are centre lines stroked wide with round ends, so they come out as soft
# rounded "bubble" letters. Coordinates: baseline y = 0, x-height at -120, cap height at -215.
LW = 38          # stroke width of a letter


def logo_letters():
    xt, cap = -118, -212
    out = []
    x = 0
    # L
    out.append(P(("M", x, cap), ("L", x, 0), ("L", x + 84, 0)))
    x += 84 + LW + 12
    # u
    r = 40
    out.append(P(("M", x, xt), ("L", x, -r), ("A", r, r, 0, 0, 0, x + 2 * r, -r), ("L", x + 2 * r, xt),
                 ("M", x + 2 * r, -r), ("L", x + 2 * r, 0)))
    x += 2 * r + LW + 14
    # m
    r = 36
    out.append(P(("M", x, xt), ("L", x, 0), ("M", x, xt + r), ("A", r, r, 0, 0, 1, x + 2 * r, xt + r), ("L", x + 2 * r, 0),
                 ("M", x + 2 * r, xt + r), ("A", r, r, 0, 0, 1, x + 4 * r, xt + r), ("L", x + 4 * r, 0)))
    x += 4 * r + LW + 14
    # e
    R = 62
    cx, cy = x + R, xt / 2.0
    a = math.radians(42)
    out.append(P(("M", cx - R + 4, cy), ("L", cx + R, cy), ("A", R, R, 0, 1, 0, cx + R * math.cos(a), cy + R * math.sin(a))))
    x += 2 * R + LW + 2
    # t, t
    for _ in range(2):
        tx = x + 34
        out.append(P(("M", tx, -188), ("L", tx, -34), ("Q", tx, 0, tx + 34, 0), ("M", x, xt), ("L", x + 68, xt)))
        x += 68 + LW - 2
    x += 8
    # a
    R = 58
    cx, cy = x + R, xt / 2.0 + 1
    out.append(circle_d(cx, cy, R) + " " + P(("M", cx + R, xt), ("L", cx + R, -20), ("Q", cx + R, 0, cx + R + 22, 0)))
    x += 2 * R + 22
    return out, x


def draw_crown(s, x, y, w, color=SUN, gem="#ff6fa8", sw=6):
    """A little crown standing on (x, y), w wide."""
    h = w * 0.62
    d = P(("M", x - w / 2, y), ("L", x - w / 2 - 6, y - h), ("L", x - w / 4, y - h * 0.5), ("L", x, y - h * 1.12),
          ("L", x + w / 4, y - h * 0.5), ("L", x + w / 2 + 6, y - h), ("L", x + w / 2, y), ("Z",))
    rounded_poly(s, d, s.lin([(0, light(color, 0.55)), (0.55, color), (1, dark(color, 0.15))]), OUT, 3, sw)
    s.path(pill_d(x - w / 2 - 4, y - h * 0.22, w + 8, h * 0.3), s.lin([(0, light(color, 0.3)), (1, dark(color, 0.25))]), OUT, sw)
    s.circle(x, y - h * 0.07, w * 0.09, s.rad([(0, light(gem, 0.6)), (1, gem)], 0.35, 0.3, 0.7), OUT, sw * 0.6)
    for k in (-1, 1):
        s.circle(x + k * w * 0.3, y - h * 0.07, w * 0.06, "#8fd8ff", OUT, sw * 0.5)
    for px, py in ((x - w / 2 - 6, y - h), (x, y - h * 1.12), (x + w / 2 + 6, y - h)):
        s.circle(px, py - w * 0.05, w * 0.075, "#ffffff", OUT, sw * 0.6)
    s.path(P(("M", x - w * 0.32, y - h * 0.55), ("L", x - w * 0.2, y - h * 0.38)), None, "#ffffff", sw * 0.9, 0.8)


def draw_logo():
    s = Svg(860, 360)
    letters, width = logo_letters()
    # letters bounce a little: each one nudged up or down and tilted
    bounce = [(0, -4), (6, 2), (-4, -2), (5, 3), (-3, -3), (6, 2), (-4, -2)]
    glyphs = []
    for i, d in enumerate(letters):
        dy, rot = bounce[i]
        glyphs.append('<path d="%s" transform="translate(0 %d) rotate(%d %d -60)"/>' % (d, dy, rot, 0))
    scale = 760.0 / (width + LW + 60)
    ox = (860 - (width * scale)) / 2.0 + 6
    oy = 292
    word_id = s.uid("word")
    s.define('<g id="%s">%s</g>' % (word_id, "".join(glyphs)))
    tr = "translate(%s %s) scale(%s)" % (fmt(ox), fmt(oy), fmt(scale))

    def use(stroke, width_, extra=""):
        return ('<use href="#%s" xlink:href="#%s" fill="none" stroke="%s" stroke-width="%s" '
                'stroke-linecap="round" stroke-linejoin="round"%s/>' % (word_id, word_id, stroke, fmt(width_), extra))

    fill = s.lin([(0, "#ffd9ea"), (0.58, "#ff9ecb"), (0.6, "#ff7db5"), (1, "#ec4b8f")], 0, -230, 0, 20, user=True)
    rim_fill = s.lin([(0, "#ffffff"), (1, "#ffe6f1")], 0, -260, 0, 50, user=True)
    s.open(transform=tr)
    # drop shadow, outer outline, white sticker rim, inner outline, the glossy body
    s.add('<g transform="translate(0 14)" opacity="0.3">%s</g>' % use(SHADE, LW + 62))
    s.add(use(OUT, LW + 62))
    s.add(use(rim_fill, LW + 48))
    s.add(use("#c8457f", LW + 10))
    s.add(use(fill, LW))
    # a highlight tube along the upper left of every stroke, kept inside the letters by a mask
    m = s.mask('<g transform="%s">%s</g>' % (tr, use("#ffffff", LW - 8)))
    s.close()
    s.open(mask=m)
    s.open(transform=tr)
    s.add('<g transform="translate(-7 -10)" opacity="0.6">%s</g>' % use("#ffffff", LW * 0.2))
    s.close()
    s.close()
    # crown on the L, sparkles round the word
    s.open(transform="rotate(-16 102 86)")
    draw_crown(s, 102, 96, 92)
    s.close()
    for x, y, r, op in ((800, 92, 30, 1), (760, 40, 14, 0.9), (40, 300, 18, 0.9), (470, 60, 16, 0.9)):
        s.path(sparkle_d(x, y, r + 5, 0.2), OUT, None, 0, op)
        s.path(sparkle_d(x, y, r, 0.16), "#fff6b0", None, 0, op)
        s.path(sparkle_d(x, y, r * 0.45, 0.16), "#ffffff", None, 0, op)
    s.path(heart_d(820, 250, 20), s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 5, transform="rotate(14 820 250)")
    s.ellipse(812, 240, 6, 3.5, "#ffffff", opacity=0.9, transform="rotate(-35 812 240)")
    write("logo", s)


def draw_bar_frame():
    s = Svg(840, 90)
    s.path(pill_d(4, 4, 832, 82), s.lin([(0, "#ffffff"), (1, "#ffe3ef")]), OUT, 6)
    s.path(pill_d(17, 14, 806, 62), s.lin([(0, "#d9a3c3"), (0.35, "#ecc5d9"), (1, "#f8e4ee")]), line_of("#d9a3c3"), 3)
    # a thin lit edge at the bottom of the groove and a glint on the plate's top
    s.path(P(("M", 50, 72.5), ("L", 790, 72.5)), None, "#ffffff", 3, 0.7)
    s.path(pill_d(46, 7.5, 748, 4.5), "#ffffff", None, 0, 0.9)
    write("bar_frame", s)


def draw_bar_fill():
    s = Svg(800, 56)
    body = pill_d(1.5, 1.5, 797, 53)
    s.path(body, s.lin([(0, "#ffc0da"), (0.45, "#ff86b9"), (0.55, "#ff6aa6"), (1, "#e9478b")]), "#c8457f", 3)
    s.path(pill_d(14, 6, 772, 17), s.lin([(0, "#ffffff", 0.85), (1, "#ffffff", 0.25)]))
    s.path(pill_d(24, 42, 752, 5), "#ffffff", None, 0, 0.3)
    write("bar_fill", s)


# ----------------------------------------------------------------------------------------------
# Buttons and icons
# ----------------------------------------------------------------------------------------------

def pill_button(name, w, h, color, depth, sw=7):
    s = Svg(w, h)
    m = sw / 2.0 + 2
    bh = h - depth - 2 * m - 6            # body height
    x, y, bw = m, m, w - 2 * m
    shadow = pill_d(x + 8, y + depth + 10, bw - 16, bh - 4)
    soft_shadow_shape(s, shadow, 3.5, 0.3)
    glossy_plate(s, pill_d(x, y, bw, bh), pill_d(x, y, bw, bh + depth), (x, y, bw, bh), color, sw)
    shine(s, x + bh * 0.42, y + bh * 0.3, bh * 0.09)
    write(name, s)


def draw_btn_round():
    s = Svg(180, 180)
    soft_shadow_shape(s, circle_d(90, 100, 76), 3.5, 0.3)
    body, lip = circle_d(90, 82, 78), circle_d(90, 93, 78)
    glossy_plate(s, body, lip, (12, 4, 156, 156), PINK, 7, gloss=False)
    s.ellipse(90, 46, 56, 32, s.lin([(0, "#ffffff", 0.8), (1, "#ffffff", 0.12)]))
    shine(s, 46, 46, 9)
    write("btn_round", s)


def arrow_d(flip=False):
    pts = [(16, 39), (48, 39), (48, 18), (82, 50), (48, 82), (48, 61), (16, 61)]
    if flip:
        pts = [(100 - x, y) for x, y in pts]
    return poly_d(pts)


def icon_fill(s):
    return s.lin([(0, "#ffffff"), (0.6, "#fffafc"), (1, "#ffdbea")])


def draw_icon_arrow(name, flip):
    s = Svg(100, 100)
    d = arrow_d(flip)
    s.open(transform="translate(0 4)", opacity=0.3)
    s.path(d, SHADE, SHADE, 2 * 5 + 12)
    s.close()
    rounded_poly(s, d, icon_fill(s), OUT, 5, 6)
    write(name, s)


def draw_icon_check():
    s = Svg(100, 100)
    d = P(("M", 20, 52), ("L", 41, 72), ("L", 80, 28))
    s.line(d, SHADE, 30, 0.3, transform="translate(0 4)")
    s.line(d, OUT, 30)
    s.line(d, icon_fill(s), 18)
    write("icon_check", s)


def gear_d(cx, cy, ro, ri, n=8, tooth=0.42):
    pts = []
    step = 2 * math.pi / n
    for i in range(n):
        a = i * step - math.pi / 2
        for da, r in ((-step * tooth * 0.62, ri), (-step * tooth * 0.38, ro), (step * tooth * 0.38, ro), (step * tooth * 0.62, ri)):
            pts.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    return poly_d(pts)


def draw_icon_settings():
    s = Svg(120, 120)
    d = gear_d(60, 60, 44, 34, 8, 0.5)
    s.open(transform="translate(0 4)", opacity=0.3)
    s.path(d, SHADE, SHADE, 2 * 4 + 12)
    s.close()
    rounded_poly(s, d, icon_fill(s), OUT, 4, 6)
    s.circle(60, 60, 15, s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 6)
    s.circle(55, 55, 4, "#ffffff", opacity=0.9)
    write("icon_settings", s)


def draw_icon_gallery():
    s = Svg(120, 120)
    # a photo behind, tilted
    s.open(transform="rotate(-14 60 60)")
    s.rect(18, 22, 72, 72, 10, s.lin([(0, "#efe4ff"), (1, "#d2bdfb")]), OUT, 6)
    s.close()
    # the photo in front: white frame, sky, a hill, a sun and a little heart
    s.rect(36, 32, 72, 76, 10, SHADE, None, 0, 0.3, transform="translate(0 4)")
    s.rect(36, 32, 72, 76, 10, icon_fill(s), OUT, 6)
    inner = rrect_d(46, 42, 52, 44, 5)
    s.path(inner, s.lin([(0, "#a9dcff"), (1, "#dff2ff")]))
    s.open(clip=s.clip(inner))
    s.path(P(("M", 40, 90), ("Q", 62, 60, 82, 76), ("Q", 92, 70, 104, 78), ("L", 104, 92), ("Z",)), "#8fe0b8", OUT, 3)
    s.circle(88, 54, 7, SUN, OUT, 3)
    s.close()
    s.path(inner, None, OUT, 3)
    s.path(heart_d(58, 56, 8), HOT, OUT, 2.5)
    write("icon_gallery", s)


def draw_icon_home():
    s = Svg(120, 120)
    house = poly_d([(60, 16), (104, 56), (92, 56), (92, 100), (28, 100), (28, 56), (16, 56)])
    s.open(transform="translate(0 4)", opacity=0.3)
    s.path(house, SHADE, SHADE, 2 * 5 + 12)
    s.close()
    s.rect(78, 22, 14, 30, 4, icon_fill(s), OUT, 6)
    rounded_poly(s, house, icon_fill(s), OUT, 5, 6)
    s.path(P(("M", 24, 56), ("L", 60, 24), ("L", 96, 56)), None, "#ffd0e2", 5, 0.9)
    door = P(("M", 50, 101), ("L", 50, 80), ("A", 10, 10, 0, 0, 1, 70, 80), ("L", 70, 101), ("Z",))
    s.path(door, s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 5)
    s.path(heart_d(60, 60, 7), HOT, OUT, 2.5)
    write("icon_home", s)


# ----------------------------------------------------------------------------------------------
# Panels
# ----------------------------------------------------------------------------------------------

PANEL_EDGE = mix(OUT, "#e07aa6", 0.3)


def draw_panel(name, pink):
    # Every curve sits inside the 60 px borders, so the card 9-slices cleanly to any size.
    s = Svg(300, 300)
    card = rrect_d(12, 10, 276, 270, 40)
    soft_shadow_shape(s, rrect_d(14, 16, 272, 270, 40), 4.5, 0.3)
    s.path(card, s.lin([(0, "#ffffff"), (1, "#fff3f8")]))
    if pink:
        s.open(clip=s.clip(card))
        s.rect(0, 0, 300, 56, 0, s.lin([(0, "#ffb6d3"), (0.6, "#ff8ebe"), (1, "#ff78b0")]))
        s.rect(0, 55, 300, 4, 0, "#e0609a")
        s.close()
        s.path(pill_d(44, 17, 212, 11), "#ffffff", None, 0, 0.55)
        inner = P(("M", 24, 59), ("L", 24, 240), ("A", 30, 30, 0, 0, 0, 54, 270), ("L", 246, 270),
                  ("A", 30, 30, 0, 0, 0, 276, 240), ("L", 276, 59))
        s.path(inner, None, "#ffd4e5", 3, 0.9)
    else:
        s.path(rrect_d(24, 22, 252, 248, 30), None, "#ffd4e5", 3, 0.9)
    s.path(card, None, PANEL_EDGE, 5)
    write(name, s)


def draw_list_panel():
    s = Svg(1080, 760)
    top = 44
    r = 70
    body = rrect_d(3, top, 1074, 800 - top, r, bottom=False)
    # soft shadow above the drawer: the drawer's outline grown upwards at low opacity
    for i in range(8):
        k = i + 1
        s.path(rrect_d(-k * 2, top - k * 4, 1080 + k * 4, 760, r + k * 3, bottom=False), SHADE, None, 0, 0.045)
    s.path(body, s.lin([(0, "#fff6fa"), (0.3, "#ffeef6"), (1, "#f8e6fb")]))
    s.open(clip=s.clip(body))
    # the rim along the top and the tray the cells sit in
    s.rect(0, top, 1080, 86, 0, s.lin([(0, "#ffc2da"), (1, "#ff9cc6")]))
    s.rect(0, top + 84, 1080, 6, 0, "#e77fae")
    s.path(pill_d(100, top + 12, 880, 14), "#ffffff", None, 0, 0.45)
    s.close()
    s.path(pill_d(470, top + 28, 140, 20), "#ffffff", line_of(PINK), 4, 0.95)
    tray = rrect_d(28, top + 118, 1024, 800, 44, bottom=False)
    dots = s.pattern(60, 60, '<circle cx="15" cy="15" r="5" fill="#ffffff"/><circle cx="45" cy="45" r="5" fill="#ffffff"/>')
    s.path(tray, s.lin([(0, "#fde6f2"), (1, "#efe0fb")]))
    s.path(tray, dots, None, 0, 0.7)
    s.path(tray, None, "#f3c6dc", 4)
    s.path(body, None, OUT, 6)
    write("list_panel", s)


# ----------------------------------------------------------------------------------------------
# Heart, particles, counters
# ----------------------------------------------------------------------------------------------

def glossy_heart(s, cx, cy, size, sw=6):
    d = heart_d(cx, cy, size)
    s.path(d, s.rad([(0, "#ffb8d2"), (0.55, "#ff5f94"), (1, "#e3336f")], 0.38, 0.3, 0.75), OUT, sw)
    # a lighter lobe light and the glossy glints
    s.path(P(("M", cx - size * 0.75, cy - size * 0.3), ("C", cx - size * 0.75, cy - size * 0.68, cx - size * 0.3, cy - size * 0.78,
                                                        cx - size * 0.12, cy - size * 0.5),
             ("C", cx - size * 0.35, cy - size * 0.5, cx - size * 0.62, cy - size * 0.4, cx - size * 0.75, cy - size * 0.3), ("Z",)),
           "#ffffff", None, 0, 0.8)
    s.circle(cx + size * 0.5, cy - size * 0.5, size * 0.08, "#ffffff", None, 0, 0.9)
    s.path(P(("M", cx + size * 0.55, cy + size * 0.1), ("Q", cx + size * 0.35, cy + size * 0.45, cx + size * 0.05, cy + size * 0.62)),
           None, "#ffffff", size * 0.07, 0.35)


def draw_heart():
    s = Svg(120, 120)
    soft_shadow_shape(s, heart_d(60, 66, 50), 3, 0.3)
    glossy_heart(s, 60, 60, 51)
    write("heart", s)


def draw_heart_bar():
    s = Svg(360, 110)
    soft_shadow_shape(s, pill_d(10, 22, 340, 82), 3.5, 0.28)
    s.path(pill_d(6, 12, 348, 84), s.lin([(0, "#ffffff"), (1, "#ffe6f0")]), OUT, 6)
    s.path(pill_d(96, 26, 240, 56), s.lin([(0, "#e7a8c8"), (0.4, "#f4c8dc"), (1, "#fbe4ee")]), line_of("#e7a8c8"), 3)
    s.path(P(("M", 120, 77), ("L", 312, 77)), None, "#ffffff", 3, 0.7)
    s.path(pill_d(100, 18, 210, 7), "#ffffff", None, 0, 0.9)
    # the socket the heart icon sits in
    s.circle(54, 54, 38, s.rad([(0, "#ffffff"), (1, "#ffd9e8")]), "#f2bcd3", 3)
    write("heart_bar", s)


def draw_star():
    s = Svg(80, 80)
    d = star_d(40, 43, 29, 14.5)
    s.open(transform="translate(0 3)", opacity=0.3)
    s.path(d, SHADE, SHADE, 2 * 4 + 10)
    s.close()
    rounded_poly(s, d, s.rad([(0, "#fffbd8"), (0.5, "#ffdf6e"), (1, "#ffb43d")], 0.42, 0.35, 0.7), OUT, 4, 5)
    s.ellipse(33, 33, 6, 3, "#ffffff", opacity=0.9, transform="rotate(-40 33 33)")
    s.circle(40, 22, 2.2, "#ffffff", opacity=0.9)
    write("star", s)


def draw_sparkle():
    s = Svg(64, 64)
    s.circle(32, 32, 30, s.rad([(0, "#ffffff", 0.75), (0.35, "#ffffff", 0.3), (1, "#ffffff", 0)]))
    s.path(sparkle_d(32, 32, 31, 0.12), "#ffffff")
    s.circle(32, 32, 5, "#ffffff")
    write("sparkle", s)


def draw_circle_soft():
    s = Svg(64, 64)
    s.circle(32, 32, 32, s.rad([(0, "#ffffff", 1), (0.35, "#ffffff", 0.85), (0.7, "#ffffff", 0.3), (1, "#ffffff", 0)]))
    write("circle_soft", s)


# ----------------------------------------------------------------------------------------------
# Step strip
# ----------------------------------------------------------------------------------------------

def draw_step_bar():
    s = Svg(1000, 150)
    plate = rrect_d(8, 8, 984, 124, 62)
    soft_shadow_shape(s, rrect_d(12, 18, 976, 124, 62), 4, 0.28)
    s.path(plate, s.lin([(0, "#ffffff", 0.97), (1, "#fff0f7", 0.95)]))
    s.path(rrect_d(22, 22, 956, 96, 48), s.lin([(0, "#fbe3ef"), (1, "#fff4f9")]), "#f5cade", 3)
    s.path(pill_d(70, 13, 860, 7), "#ffffff", None, 0, 0.9)
    s.path(plate, None, PANEL_EDGE, 6)
    write("step_bar", s)


def step_cell(name, color):
    s = Svg(120, 120)
    soft_shadow_shape(s, rrect_d(12, 20, 96, 96, 30), 3, 0.3)
    glossy_plate(s, rrect_d(8, 6, 104, 98, 32), rrect_d(8, 6, 104, 106, 32), (8, 6, 104, 98), color, 5, gloss=False)
    s.path(rrect_d(18, 12, 84, 40, 20), s.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0.1)]))
    shine(s, 26, 26, 6)
    write(name, s)


def draw_step_done():
    s = Svg(80, 80)
    soft_shadow_shape(s, circle_d(40, 44, 33), 2.5, 0.3)
    s.path(circle_d(40, 40, 34), s.rad([(0, "#c8fbe6"), (0.6, MINT), (1, "#3fb88e")], 0.4, 0.3, 0.75), OUT, 5)
    s.path(P(("M", 16, 30), ("A", 26, 16, 0, 0, 1, 64, 30), ("A", 30, 12, 0, 0, 1, 16, 30), ("Z",)),
           s.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0.05)]))
    tick = P(("M", 24, 41), ("L", 35, 52), ("L", 56, 29))
    s.line(tick, OUT, 17)
    s.line(tick, "#ffffff", 9)
    write("step_done", s)


# ----------------------------------------------------------------------------------------------
# Step complete card
# ----------------------------------------------------------------------------------------------

def draw_complete_panel():
    s = Svg(900, 700)
    card = rrect_d(70, 150, 760, 520, 64)
    # flat offset shadow (no blur over a big area)
    for k in (16, 11, 6):
        s.path(rrect_d(70 - k * 0.3, 150 + k, 760 + k * 0.6, 520, 64 + k * 0.2), SHADE, None, 0, 0.12)
    s.path(card, s.lin([(0, "#ffffff"), (1, "#fff0f6")]))
    s.path(rrect_d(90, 170, 720, 480, 48), None, "#ffd0e3", 4)
    # confetti dots and little hearts in the lower corners, away from the text and the button
    for x, y, col in ((120, 608, "#c9b3ff"), (158, 630, "#ffe07a"), (780, 608, "#a8ecd4"), (742, 632, "#ffb3d1"),
                      (116, 300, "#a8ecd4"), (784, 300, "#ffe07a")):
        s.circle(x, y, 9, col, None, 0, 0.9)
    for x, y, r, c in ((130, 565, 16, "#ffb3d1"), (770, 565, 16, "#c9b3ff")):
        s.path(heart_d(x, y, r), c, None, 0, 0.9)
    s.path(card, None, PANEL_EDGE, 7)

    # the ribbon banner across the top: a curved band, two notched tails behind it, and the dark
    # folds where the band turns back into the tails
    bx0, bx1, top, bottom, sag, drop = 110, 790, 96, 216, 34, 40
    for sx in (-1, 1):
        ex = bx0 if sx < 0 else bx1
        inner = ex - sx * 40
        outer = ex + sx * 90
        tail = poly_d([(inner, top + drop), (outer, top + drop), (outer - sx * 38, (top + bottom) / 2.0 + drop),
                       (outer, bottom + drop), (inner, bottom + drop)])
        rounded_poly(s, tail, s.lin([(0, "#ff9cc6"), (1, "#e0568f")]), OUT, 3, 6)
        s.path(poly_d([(ex, bottom), (inner, bottom + drop), (inner, bottom)]), "#b43d72", OUT, 6)
    band = P(("M", bx0, top), ("Q", 450, top - 2 * sag, bx1, top), ("L", bx1, bottom), ("Q", 450, bottom - 2 * sag, bx0, bottom), ("Z",))
    s.path(band, s.lin([(0, "#ffb8d6"), (0.5, "#ff86ba"), (1, "#f2609e")]), OUT, 7)
    s.open(clip=s.clip(band))
    s.path(P(("M", bx0, top), ("Q", 450, top - 2 * sag, bx1, top), ("L", bx1, top + 40), ("Q", 450, top + 40 - 2 * sag, bx0, top + 40), ("Z",)),
           "#ffffff", None, 0, 0.32)
    s.close()
    for off in (14, 106):
        s.line(P(("M", bx0 + 18, top + off), ("Q", 450, top + off - 2 * sag, bx1 - 18, top + off)), "#ffffff", 4, 0.75,
               stroke_dasharray="14 12")
    # stars on the band's ends and sparkles above it
    for x, y, r, rot in ((104, 84, 36, -14), (796, 84, 36, 14)):
        d = star_d(x, y, r, r * 0.5, rot=-90 + rot)
        rounded_poly(s, d, s.rad([(0, "#fffbd8"), (0.5, "#ffdf6e"), (1, "#ffb43d")], 0.42, 0.35, 0.7), OUT, 4, 6)
        s.ellipse(x - 8, y - 9, 7, 3.5, "#ffffff", opacity=0.9, transform="rotate(-40 %d %d)" % (x - 8, y - 9))
    for x, y, r in ((215, 36, 20), (690, 34, 17), (450, 16, 11)):
        s.path(sparkle_d(x, y, r + 4, 0.2), OUT)
        s.path(sparkle_d(x, y, r, 0.16), "#fff6b0")
    write("complete_panel", s)


# ----------------------------------------------------------------------------------------------
# Full-screen backdrops
# ----------------------------------------------------------------------------------------------

def draw_dress(s, x, y, color, kind=0, scale=1.0):
    """A little dress on a hanger hanging from a rail at (x, y)."""
    k = scale
    s.line(P(("M", x, y), ("Q", x + 10 * k, y - 14 * k, x, y - 20 * k)), "#b08a78", 4 * k)
    s.line(P(("M", x - 34 * k, y + 18 * k), ("L", x, y), ("L", x + 34 * k, y + 18 * k)), "#b08a78", 5 * k)
    top, waist, hem = y + 16 * k, y + 80 * k, y + (200 if kind != 2 else 160) * k
    flare = (60 if kind == 0 else 44 if kind == 1 else 70) * k
    d = P(("M", x - 22 * k, top), ("Q", x, top + 12 * k, x + 22 * k, top), ("L", x + 30 * k, waist - 30 * k),
          ("L", x + 22 * k, waist), ("Q", x + flare * 0.8, hem - 40 * k, x + flare, hem),
          ("Q", x, hem + 16 * k, x - flare, hem), ("Q", x - flare * 0.8, hem - 40 * k, x - 22 * k, waist),
          ("L", x - 30 * k, waist - 30 * k), ("Z",))
    s.path(d, s.vgrad(color), line_of(color), 4 * k)
    s.line(P(("M", x - 24 * k, waist), ("Q", x, waist + 8 * k, x + 24 * k, waist)), light(color, 0.6), 6 * k)
    s.path(P(("M", x - 14 * k, top + 14 * k), ("L", x - 20 * k, waist - 30 * k)), None, "#ffffff", 4 * k, 0.6)


def draw_home_bg():
    s = Svg(1080, 1920)
    # wallpaper: blush stripes with a tiny heart print
    s.rect(0, 0, 1080, 1920, 0, s.lin([(0, "#ffeaf2"), (1, "#ffdbe9")]))
    s.rect(0, 0, 1080, 1400, 0, s.pattern(120, 120, '<rect width="60" height="120" fill="#ffffff" opacity="0.45"/>'
                                                     '<path d="%s" fill="#ffc4da" opacity="0.7"/>' % heart_d(90, 60, 7)))
    # arched back wall niche, where the dolls stand, with soft light streaks
    nx0, nx1, ny = 292, 788, 700
    nr = (nx1 - nx0) / 2.0
    niche = P(("M", nx0, 1400), ("L", nx0, ny), ("A", nr, nr, 0, 0, 1, nx1, ny), ("L", nx1, 1400), ("Z",))
    s.path(niche, s.lin([(0, "#fdf4ff"), (1, "#f1e2ff")]))
    s.open(clip=s.clip(niche))
    s.path(niche, s.pattern(64, 64, '<path d="M32 20 L36 32 L32 44 L28 32 Z" fill="#ffffff" opacity="0.9"/>'), opacity=0.8)
    for x0, w in ((340, 70), (440, 26), (640, 54)):
        s.path(poly_d([(x0, 400), (x0 + w, 400), (x0 + w - 220, 1400), (x0 - 220, 1400)]), "#ffffff", None, 0, 0.35)
    s.close()
    s.path(niche, None, mix(OUT, "#e0a8d0", 0.45), 9)
    s.path(P(("M", nx0 + 24, 1400), ("L", nx0 + 24, ny), ("A", nr - 24, nr - 24, 0, 0, 1, nx1 - 24, ny), ("L", nx1 - 24, 1400)),
           None, "#ffffff", 8, 0.85)
    # a heart keystone on the arch
    s.path(heart_d(540, ny - nr + 6, 34), s.rad([(0, "#ffc4dc"), (1, HOT)], 0.4, 0.35, 0.7), OUT, 6)
    s.ellipse(526, ny - nr - 6, 8, 4, "#ffffff", opacity=0.9, transform="rotate(-35 526 %s)" % fmt(ny - nr - 6))
    # the boutique's awning, with its scalloped edge
    stripes = s.pattern(120, 300, '<rect width="60" height="300" fill="#ff8fbd"/><rect x="60" width="60" height="300" fill="#ffffff"/>')
    aw = scallop_d(-10, 1090, 210, 9, 34)
    s.path(aw, stripes)
    s.path(aw, s.lin([(0, "#ffffff", 0), (1, SHADE, 0.12)]))
    s.path(aw, None, line_of(PINK), 6)
    s.rect(-10, 0, 1100, 40, 0, s.lin([(0, "#ff9cc6"), (1, "#f27fb0")]), line_of(PINK), 6)
    # string of tiny lights under the awning: two swags, a bulb every so often along each
    wire = mix(OUT, "#ffb3d1", 0.4)
    for x0 in (0, 540):
        p0, p1, p2 = (x0, 300), (x0 + 270, 400), (x0 + 540, 300)
        s.line(P(("M",) + p0, ("Q",) + p1 + p2), wire, 4)
        for i in range(7):
            t = i / 6.0
            if x0 and i == 0:
                continue
            x = (1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * p1[1] + t * t * p2[1]
            col = ("#fff0a0", "#ffc4dc", "#cfe9ff")[(i + (3 if x0 else 0)) % 3]
            s.circle(x, y + 14, 24, s.rad([(0, "#ffffff", 0.8), (1, col, 0)]))
            s.rect(x - 5, y, 10, 10, 3, wire)
            s.circle(x, y + 17, 10, col, line_of(col), 3)
    # clothes rails at both sides, partly cut by the screen edge
    for side in (-1, 1):
        rx0, rx1 = (-40, 262) if side < 0 else (818, 1120)
        post_x = 262 if side < 0 else 818
        s.rect(post_x - 8, 548, 16, 852, 8, s.lin([(0, "#f0cdb8"), (1, "#d9b4a0")], 0, 0, 1, 0), line_of("#d9b4a0"), 4)
        s.circle(post_x, 548, 13, "#f0cdb8", line_of("#d9b4a0"), 4)
        s.line(P(("M", rx0, 564), ("L", rx1, 564)), line_of("#d9b4a0"), 14)
        s.line(P(("M", rx0, 564), ("L", rx1, 564)), "#f0cdb8", 8)
        cols = (("#ffb3d1", 0), ("#c9b3ff", 1), ("#a8ecd4", 2), ("#ffe3a0", 0)) if side < 0 else \
               (("#ffe3a0", 1), ("#9fd0ff", 2), ("#ffb3d1", 0), ("#c9b3ff", 1))
        for i, (col, kind) in enumerate(cols):
            x = (4 + i * 64) if side < 0 else (884 + i * 64)
            draw_dress(s, x, 566, col, kind, 0.88)
    # shelves with shoes and bags over the rails
    for side in (-1, 1):
        x0 = -20 if side < 0 else 820
        s.rect(x0, 470, 280, 20, 8, "#f0cdb8", line_of("#d9b4a0"), 4)
        if side < 0:
            s.path(P(("M", 40, 466), ("L", 40, 420), ("Q", 80, 400, 96, 430), ("L", 120, 440), ("Q", 140, 450, 140, 466), ("Z",)),
                   s.vgrad("#ff8fbd"), line_of("#ff8fbd"), 4)
            s.rect(170, 400, 70, 66, 14, s.vgrad(LILAC), line_of(LILAC), 4)
            s.line(P(("M", 184, 402), ("Q", 205, 366, 226, 402)), line_of(LILAC), 5)
        else:
            s.path(heart_d(900, 430, 30), s.vgrad("#ff9fb0"), line_of("#ff9fb0"), 4)
            s.rect(960, 396, 80, 70, 12, s.vgrad("#a8ecd4"), line_of("#a8ecd4"), 4)
            s.line(P(("M", 976, 398), ("Q", 1000, 362, 1024, 398)), line_of("#a8ecd4"), 5)
    # the floor: soft boards, a round rug in the middle for the stand
    s.rect(0, 1400, 1080, 520, 0, s.lin([(0, "#f7dccb"), (1, "#eec3ad")]))
    s.rect(0, 1400, 1080, 520, 0, s.pattern(270, 90, '<rect width="270" height="90" fill="none" stroke="#e0a88c" stroke-width="3" opacity="0.45"/>'))
    s.rect(-10, 1386, 1100, 26, 0, "#fff4f8", line_of("#f0b8cc"), 5)
    s.ellipse(540, 1690, 470, 150, SHADE, None, 0, 0.08)
    s.ellipse(540, 1670, 460, 140, s.rad([(0, "#ffffff"), (0.6, "#ffe4f0"), (1, "#ffc9e0")]), line_of("#ffb3d1"), 6)
    s.ellipse(540, 1670, 380, 104, None, "#ffffff", 8, 0.8, stroke_dasharray="2 22")
    # potted plants at the corners of the floor
    for px in (90, 990):
        s.ellipse(px, 1480, 60, 14, SHADE, None, 0, 0.15)
        for a in (-50, -20, 10, 40):
            rad = math.radians(a - 90)
            lx, ly = px + 80 * math.cos(rad), 1330 + 80 * math.sin(rad) + 40
            s.ellipse(lx, ly, 24, 56, s.vgrad("#8fdca0"), line_of("#5cb878"), 4, transform="rotate(%d %s %s)" % (a, fmt(lx), fmt(ly)))
        s.path(P(("M", px - 56, 1370), ("L", px + 56, 1370), ("L", px + 42, 1480), ("L", px - 42, 1480), ("Z",)),
               s.vgrad("#ffb3c9"), line_of("#ffb3c9"), 5)
        s.rect(px - 62, 1360, 124, 24, 10, s.vgrad("#ffc4d6"), line_of("#ffb3c9"), 5)
    # a few sparkles in the air
    rnd = random.Random(11)
    for _ in range(16):
        x, y, r = rnd.uniform(40, 1040), rnd.uniform(620, 1350), rnd.uniform(6, 16)
        s.path(sparkle_d(x, y, r, 0.16), "#ffffff", None, 0, rnd.uniform(0.6, 1))
    write("home_bg", s)


def draw_play_bg():
    s = Svg(1080, 1920)
    # upper wall: pale peach-pink with a faint dotted print, soft light from the top
    s.rect(0, 0, 1080, 1920, 0, s.lin([(0, "#fff1f3"), (1, "#ffe6ec")]))
    s.rect(0, 0, 1080, 1100, 0, s.pattern(80, 80, '<circle cx="20" cy="20" r="4" fill="#ffd2de"/><circle cx="60" cy="60" r="4" fill="#ffd2de"/>'), opacity=0.7)
    s.ellipse(540, 260, 700, 620, s.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)]))
    # lower wall: mint tiles, their grout and a chair rail
    tile = s.pattern(120, 120, '<rect width="120" height="120" fill="#d9f4ea"/>'
                                '<rect x="4" y="4" width="112" height="112" rx="14" fill="#e6faf2"/>'
                                '<rect x="12" y="10" width="40" height="10" rx="5" fill="#ffffff" opacity="0.5"/>')
    s.rect(0, 1100, 1080, 820, 0, tile)
    s.rect(0, 1100, 1080, 820, 0, s.lin([(0, "#ffffff", 0.3), (1, "#ffffff", 0)]))
    s.rect(-10, 1082, 1100, 34, 10, s.lin([(0, "#ffffff"), (1, "#ffe0ea")]), line_of("#ffc4d6"), 5)
    # a round window with soft daylight, top left
    s.circle(180, 380, 132, s.lin([(0, "#cdeaff"), (1, "#eef8ff")]), "#f0bcd0", 18)
    s.path(cloud_d(150, 400, 52), "#ffffff", None, 0, 0.95)
    s.path(cloud_d(236, 330, 30), "#ffffff", None, 0, 0.9)
    s.line(P(("M", 180, 248), ("L", 180, 512), ("M", 48, 380), ("L", 312, 380)), "#f0bcd0", 10)
    s.circle(180, 380, 132, None, line_of("#f0bcd0"), 4)
    # a little shelf on the right with bottles and a rolled towel stack
    s.rect(800, 720, 260, 22, 8, s.vgrad("#f7dccb"), line_of("#e0b49c"), 4)
    for x, w, h, col in ((830, 44, 90, "#ffb3d1"), (888, 36, 66, "#c9b3ff"), (936, 50, 110, "#a8ecd4")):
        s.rect(x, 720 - h, w, h, 12, s.vgrad(col), line_of(col), 4)
        s.rect(x + w * 0.25, 720 - h - 18, w * 0.5, 20, 5, "#ffffff", line_of(col), 4)
        s.rect(x + 8, 720 - h + 14, 6, h * 0.5, 3, "#ffffff", None, 0, 0.6)
    s.circle(1020, 690, 26, s.vgrad("#ffe3a0"), line_of("#ffe3a0"), 4)
    s.circle(1020, 690, 10, None, line_of("#ffe3a0"), 3)
    # towels hanging on a rail, left
    s.line(P(("M", 40, 820), ("L", 280, 820)), "#c9a08a", 10)
    for x, w, col in ((60, 100, "#ffc4da"), (170, 90, "#c9e6ff")):
        s.path(rrect_d(x, 812, w, 210, 16, top=False), s.vgrad(col), line_of(col), 4)
        for y in (960, 980):
            s.line(P(("M", x + 6, y), ("L", x + w - 6, y)), "#ffffff", 5, 0.8)
    # a hanging plant, right: a tuft on the pot's rim and trailing stems spilling over it
    s.line(P(("M", 940, 226), ("L", 980, 120), ("L", 1020, 226)), "#c9a08a", 3)
    s.line(P(("M", 980, 0), ("L", 980, 120)), "#c9a08a", 4)
    leaf = lambda x, y, a: s.ellipse(x, y, 13, 7.5, s.vgrad("#8fdca0"), line_of("#5cb878"), 3,
                                     transform="rotate(%d %s %s)" % (a, fmt(x), fmt(y)))
    for x, a in ((948, -60), (966, -100), (992, -80), (1012, -120)):
        leaf(x, 212, a)
    s.path(P(("M", 930, 220), ("L", 1030, 220), ("Q", 1024, 290, 980, 296), ("Q", 936, 290, 930, 220), ("Z",)),
           s.vgrad("#ffb3c9"), line_of("#ffb3c9"), 4)
    s.rect(924, 214, 112, 16, 8, s.vgrad("#ffc4d6"), line_of("#ffb3c9"), 4)
    for x, bend, ln in ((934, -26, 200), (1026, 22, 270), (960, -10, 140)):
        pts = []
        for k in range(6):
            t = k / 5.0
            pts.append((x + bend * math.sin(t * 2.2), 222 + ln * t))
        s.line(P(("M",) + pts[0], *[("L",) + q for q in pts[1:]]), "#6cc27a", 4)
        for k in range(1, 6):
            px, py = pts[k]
            leaf(px + (9 if k % 2 else -9), py - 6, 35 if k % 2 else -35)
    # the vanity counter along the bottom: a marble top, a pink front, a soap dish and a candle
    s.rect(0, 1640, 1080, 280, 0, s.lin([(0, "#ffd3e2"), (1, "#ffc0d6")]))
    s.rect(0, 1640, 1080, 280, 0, s.pattern(270, 280, '<rect x="20" y="40" width="230" height="200" rx="26" fill="none" '
                                                       'stroke="#ffffff" stroke-width="6" opacity="0.6"/>'))
    s.line(P(("M", -10, 1640), ("L", 1090, 1640)), line_of("#ffc0d6"), 5)
    s.rect(-10, 1590, 1100, 56, 18, s.lin([(0, "#ffffff"), (1, "#f3eef4")]), line_of("#e8c8d6"), 5)
    s.line(P(("M", 60, 1606), ("Q", 200, 1596, 300, 1620), ("M", 700, 1604), ("Q", 860, 1626, 1000, 1608)), "#e7dbe6", 3)
    s.ellipse(150, 1590, 70, 14, "#ffffff", line_of("#c9e6ff"), 4)
    s.ellipse(150, 1576, 44, 18, s.vgrad("#ffc4da"), line_of("#ffc4da"), 4)
    s.ellipse(138, 1568, 14, 5, "#ffffff", opacity=0.8)
    s.rect(900, 1520, 64, 72, 12, s.vgrad("#fff3d6"), line_of("#ffe3a0"), 4)
    s.line(P(("M", 932, 1520), ("L", 932, 1504)), OUT, 3)
    s.path(P(("M", 932, 1470), ("Q", 946, 1492, 932, 1504), ("Q", 918, 1492, 932, 1470), ("Z",)), "#ffd45e", line_of("#ffd45e"), 3)
    s.circle(932, 1494, 34, s.rad([(0, "#fff3b0", 0.6), (1, "#fff3b0", 0)]))
    # soap bubbles drifting up
    rnd = random.Random(5)
    for _ in range(12):
        x, y, r = rnd.uniform(60, 1020), rnd.uniform(500, 1450), rnd.uniform(12, 34)
        s.circle(x, y, r, s.rad([(0, "#ffffff", 0.1), (0.8, "#ffffff", 0.25), (1, "#c9e6ff", 0.6)]), "#ffffff", 2.5, 0.8)
        s.ellipse(x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.12, "#ffffff", opacity=0.9,
                  transform="rotate(-35 %s %s)" % (fmt(x - r * 0.35), fmt(y - r * 0.4)))
    write("play_bg", s)


# ----------------------------------------------------------------------------------------------

DRAW = {
    "loading_bg": draw_loading_bg,
    "logo": draw_logo,
    "bar_frame": draw_bar_frame,
    "bar_fill": draw_bar_fill,
    "home_bg": draw_home_bg,
    "btn_play": lambda: pill_button("btn_play", 560, 220, PINK, 24),
    "btn_wide": lambda: pill_button("btn_wide", 440, 160, LILAC, 18),
    "btn_round": draw_btn_round,
    "icon_next": lambda: draw_icon_arrow("icon_next", False),
    "icon_prev": lambda: draw_icon_arrow("icon_prev", True),
    "icon_check": draw_icon_check,
    "icon_settings": draw_icon_settings,
    "icon_gallery": draw_icon_gallery,
    "icon_home": draw_icon_home,
    "panel": lambda: draw_panel("panel", False),
    "panel_pink": lambda: draw_panel("panel_pink", True),
    "list_panel": draw_list_panel,
    "heart": draw_heart,
    "heart_bar": draw_heart_bar,
    "star": draw_star,
    "sparkle": draw_sparkle,
    "circle_soft": draw_circle_soft,
    "step_bar": draw_step_bar,
    "step_cell_blue": lambda: step_cell("step_cell_blue", "#8ccbff"),
    "step_cell_yellow": lambda: step_cell("step_cell_yellow", SUN),
    "step_done": draw_step_done,
    "complete_panel": draw_complete_panel,
    "play_bg": draw_play_bg,
}


def main():
    names = sys.argv[1:] or list(DRAW)
    for n in names:
        if n not in DRAW:
            sys.exit("unknown UI art: %s (known: %s)" % (n, ", ".join(DRAW)))
        DRAW[n]()
    print("wrote %d files to %s" % (len(names), os.path.relpath(UI, ROOT)))


if __name__ == "__main__":
    main()

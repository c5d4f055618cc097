"""Loading screen: backdrop, logo, progress bar."""

import math
import random

from ..palette import HOT, OUT, SHADE, SUN, dark, light, line_of
from .kit import P, Svg, circle_d, cloud_d, fmt, heart_d, pill_d, rounded_poly, sparkle_d, write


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

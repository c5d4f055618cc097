"""Little motifs several parts (and the icons) share: hearts, flowers, bows, fruit, shells,
flakes, crowns."""

import math

from ..canvas import P
from ..palette import dark, light, line_of


def heart_d(cx, cy, r):
    return P(("M", cx, cy + r), ("C", cx - r * 1.9, cy - r * 0.2, cx - r * 0.9, cy - r * 1.6, cx, cy - r * 0.55),
             ("C", cx + r * 0.9, cy - r * 1.6, cx + r * 1.9, cy - r * 0.2, cx, cy + r), ("Z",))


def flower_d(cx, cy, r, n=5):
    segs = []
    for i in range(n):
        a0 = math.radians(-90 + 360.0 * i / n)
        a1 = math.radians(-90 + 360.0 * (i + 1) / n)
        am = (a0 + a1) / 2
        p0 = (cx + r * 0.45 * math.cos(a0), cy + r * 0.45 * math.sin(a0))
        p1 = (cx + r * 0.45 * math.cos(a1), cy + r * 0.45 * math.sin(a1))
        k = (cx + r * 1.25 * math.cos(am - 0.45), cy + r * 1.25 * math.sin(am - 0.45))
        k2 = (cx + r * 1.25 * math.cos(am + 0.45), cy + r * 1.25 * math.sin(am + 0.45))
        if i == 0:
            segs.append(("M",) + p0)
        segs.append(("C",) + k + k2 + p1)
    segs.append(("Z",))
    return P(*segs)


def draw_bow(c, x, y, r, color):
    lc = line_of(color)
    c.path(P(("M", x, y), ("C", x - r * 0.6, y - r * 0.9, x - r * 1.5, y - r * 0.8, x - r * 1.4, y),
             ("C", x - r * 1.5, y + r * 0.8, x - r * 0.6, y + r * 0.9, x, y), ("Z",)), c.vgrad(color), lc, max(2.5, r * 0.12))
    c.path(P(("M", x, y), ("C", x + r * 0.6, y - r * 0.9, x + r * 1.5, y - r * 0.8, x + r * 1.4, y),
             ("C", x + r * 1.5, y + r * 0.8, x + r * 0.6, y + r * 0.9, x, y), ("Z",)), c.vgrad(color), lc, max(2.5, r * 0.12))
    c.path(P(("M", x - r * 0.2, y + r * 0.2), ("L", x - r * 0.6, y + r * 1.2), ("L", x - r * 0.2, y + r * 1.0), ("Z",)), color, lc, max(2, r * 0.1))
    c.path(P(("M", x + r * 0.2, y + r * 0.2), ("L", x + r * 0.6, y + r * 1.2), ("L", x + r * 0.2, y + r * 1.0), ("Z",)), color, lc, max(2, r * 0.1))
    c.ellipse(x, y, r * 0.32, r * 0.38, light(color, 0.2), lc, max(2, r * 0.1))


def draw_strawberry(c, x, y, r):
    d = P(("M", x, y - r * 0.7), ("C", x + r * 1.1, y - r * 0.9, x + r * 1.1, y + r * 0.3, x, y + r),
          ("C", x - r * 1.1, y + r * 0.3, x - r * 1.1, y - r * 0.9, x, y - r * 0.7), ("Z",))
    c.path(d, c.lin("#ff8a9a", "#e8304f"), line_of("#e8304f"), max(2.5, r * 0.1))
    for dx, dy in ((-0.4, -0.2), (0.3, -0.3), (0, 0.15), (-0.3, 0.45), (0.35, 0.35), (0.05, -0.45)):
        c.ellipse(x + dx * r, y + dy * r, r * 0.06, r * 0.09, "#fff0a8", None, 0)
    c.path(P(("M", x - r * 0.55, y - r * 0.7), ("L", x - r * 0.2, y - r * 1.0), ("L", x, y - r * 0.8), ("L", x + r * 0.2, y - r * 1.0),
             ("L", x + r * 0.55, y - r * 0.7), ("L", x, y - r * 0.5), ("Z",)), "#5ec76a", line_of("#5ec76a"), max(2, r * 0.08))
    c.ellipse(x - r * 0.35, y - r * 0.3, r * 0.18, r * 0.12, "#ffffff", None, 0, 0.6)


def draw_shell(c, x, y, r, color):
    d = P(("M", x - r, y + r * 0.3), ("C", x - r * 1.1, y - r * 0.9, x + r * 1.1, y - r * 0.9, x + r, y + r * 0.3),
          ("L", x + r * 0.3, y + r * 0.6), ("L", x - r * 0.3, y + r * 0.6), ("Z",))
    c.path(d, c.vgrad(color), line_of(color), max(2.5, r * 0.1))
    for k in (-0.6, -0.2, 0.2, 0.6):
        c.line(P(("M", x + k * r * 0.4, y + r * 0.55), ("L", x + k * r * 1.1, y - r * 0.45)), dark(color, 0.35), max(2, r * 0.07))


def draw_flake(c, x, y, r, color):
    lc = line_of("#bcd8ff")
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        c.line(P(("M", x - dx, y - dy), ("L", x + dx, y + dy)), lc, max(4, r * 0.28))
        c.line(P(("M", x - dx, y - dy), ("L", x + dx, y + dy)), color, max(2, r * 0.16))
    c.circle(x, y, r * 0.22, color, lc, 2)


def draw_crown(c, x, y, w, color="#ffd45e", gem="#ff6fa8"):
    h = w * 0.55
    d = P(("M", x - w / 2, y), ("L", x - w / 2 - 4, y - h), ("L", x - w / 4, y - h * 0.55), ("L", x, y - h * 1.15),
          ("L", x + w / 4, y - h * 0.55), ("L", x + w / 2 + 4, y - h), ("L", x + w / 2, y), ("Z",))
    c.path(d, c.lin(light(color, 0.5), dark(color, 0.2)), line_of(color), 4)
    c.circle(x, y - h * 0.3, w * 0.09, gem, line_of(gem), 2.5)
    for k in (-1, 1):
        c.circle(x + k * w * 0.28, y - h * 0.22, w * 0.06, "#8fd8ff", line_of("#8fd8ff"), 2)
    for px, py in ((x - w / 2 - 4, y - h), (x, y - h * 1.15), (x + w / 2 + 4, y - h)):
        c.circle(px, py, w * 0.06, "#ffffff", line_of(color), 2)

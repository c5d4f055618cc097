"""The home and play backdrops."""

import math
import random

from ..palette import HOT, LILAC, OUT, PINK, SHADE, light, line_of, mix
from .kit import P, Svg, cloud_d, fmt, heart_d, poly_d, rrect_d, scallop_d, sparkle_d, write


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

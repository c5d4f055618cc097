"""Backgrounds (1080 x 1920) and their list thumbnails (200 x 300)."""

import math
import random

from .canvas import Canvas, P, T
from .items import AD, H
from .items.motifs import draw_flake, draw_shell, draw_strawberry, flower_d, heart_d
from .output import write
from .palette import OUT, dark, light, line_of
from .svg import cloud_d, fmt, star_d


BW, BH = 1080, 1920


def bg_cloud(c, x, y, r, color="#ffffff", op=0.95):
    c.path(cloud_d(x, y, r), color, None, 0, op)


def bg_sparkles(c, rnd, n, color="#ffffff", y0=0, y1=1200, rmax=14):
    for _ in range(n):
        x, y, r = rnd.uniform(20, BW - 20), rnd.uniform(y0, y1), rnd.uniform(4, rmax)
        c.path(star_d(x, y, r, r * 0.3, 4), color, None, 0, rnd.uniform(0.5, 1))


def bg_bedroom(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#ffe3ec", "#ffd0de"), None, 0)
    c.rect(0, 0, BW, 1160, 0, c.pattern(90, 90, '<rect width="45" height="90" fill="#ffffff" opacity="0.35"/>'), None, 0)
    # window with curtains
    c.rect(120, 220, 420, 520, 40, c.lin("#bfe6ff", "#e8f6ff"), "#c98ca0", 14)
    bg_cloud(c, 260, 420, 60)
    bg_cloud(c, 420, 560, 44)
    c.line("M330 226 L330 734 M126 480 L534 480", "#c98ca0", 10)
    for x0, s in ((100, 1), (560, -1)):
        c.path("M%d 190 C%d 360 %d 600 %d 800 L%d 800 C%d 600 %d 360 %d 190 Z" % (
            x0, x0 + 40 * s, x0 - 10 * s, x0 + 10 * s, x0 + 110 * s, x0 + 90 * s, x0 + 70 * s, x0 + 90 * s),
            c.lin("#ff9fbf", "#ff7fa6"), line_of("#ff7fa6"), 5)
    c.rect(80, 180, 520, 28, 14, "#e8b0c0", line_of("#e8b0c0"), 4)
    # shelf with a plush and books
    c.rect(700, 520, 300, 22, 8, "#d9a070", line_of("#d9a070"), 4)
    for i, col in enumerate(("#9fd0ff", "#ffd36a", "#b9a1f2", "#9fe0c8")):
        c.rect(720 + i * 34, 410 + (i % 2) * 14, 30, 110 - (i % 2) * 14, 6, col, line_of(col), 4)
    c.circle(920, 460, 46, "#f3c9a0", line_of("#d9a070"), 5)
    c.circle(890, 420, 16, "#f3c9a0", line_of("#d9a070"), 4)
    c.circle(950, 420, 16, "#f3c9a0", line_of("#d9a070"), 4)
    c.circle(905, 455, 5, OUT, None, 0)
    c.circle(935, 455, 5, OUT, None, 0)
    # framed heart and string lights
    c.rect(740, 580, 200, 160, 16, "#fffaf6", "#d9a070", 10)
    c.path(heart_d(840, 660, 40), "#ff7fa6", line_of("#ff7fa6"), 4)
    c.path("M0 90 Q270 190 540 100 Q810 190 1080 90", None, "#c98ca0", 4)
    for i in range(13):
        t = i / 12.0
        x = t * 1080
        y = 90 + 80 * math.sin(math.pi * ((t * 2) % 1))
        c.circle(x, y + 12, 14, ["#ffe07a", "#9fd0ff", "#ffb3c9"][i % 3], OUT, 3, 0.95)
    # floor, rug and bed; the floor's far edge runs above the ground line, where she stands
    c.rect(0, 1160, BW, 760, 0, c.lin("#f0c9a4", "#d9a47a"), None, 0)
    c.rect(0, 1160, BW, 760, 0, c.pattern(180, 60, '<rect width="180" height="60" fill="none" stroke="#c98c5a" stroke-width="4" opacity="0.5"/>'), None, 0)
    c.rect(0, 1146, BW, 24, 0, "#fff0f4", line_of("#e8b0c0"), 4)
    c.ellipse(540, 1460, 420, 150, c.rad("#ffffff", "#c9b3ff", 0.5, 0.5, 0.6), line_of("#c9b3ff"), 6)
    c.ellipse(540, 1460, 330, 110, None, "#ffffff", 8, 0.7)
    c.path("M820 780 L1080 780 L1080 1200 L820 1200 Z", "#fff6fa", line_of("#e8b0c0"), 6)
    c.path("M800 900 C900 870 1000 880 1080 890 L1080 1220 L800 1220 Z", c.lin("#b9e3ff", "#8fc8f0"), line_of("#8fc8f0"), 6)
    c.ellipse(930, 840, 90, 44, "#ffffff", line_of("#e8b0c0"), 5)


def bg_garden(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#8fd3ff", "#e6f7ff"), None, 0)
    c.circle(860, 260, 110, c.rad("#fffbe0", "#ffe07a", 0.5, 0.5, 0.5), None, 0)
    c.circle(860, 260, 170, "#fff2a8", None, 0, 0.25)
    for x, y, r in ((200, 260, 80), (520, 420, 60), (980, 560, 50), (120, 640, 40)):
        bg_cloud(c, x, y, r)
    c.path("M0 900 C240 780 480 830 620 910 C780 810 960 790 1080 850 L1080 1920 L0 1920 Z", c.lin("#9fe08a", "#6cc27a"), None, 0)
    c.path("M0 1050 C300 960 700 980 1080 1050 L1080 1920 L0 1920 Z", c.lin("#8fd870", "#5ab860"), None, 0)
    # fence, behind the ground line
    for x in range(0, BW + 1, 90):
        c.path("M%d 980 L%d 940 L%d 980 L%d 1140 L%d 1140 Z" % (x - 30, x, x + 30, x + 30, x - 30), "#ffffff", line_of("#e0d0d0"), 4)
    c.rect(0, 1000, BW, 22, 6, "#ffffff", line_of("#e0d0d0"), 4)
    c.rect(0, 1080, BW, 22, 6, "#ffffff", line_of("#e0d0d0"), 4)
    # path
    c.path("M440 1920 C470 1680 500 1440 520 1180 L560 1180 C580 1440 610 1680 640 1920 Z", c.lin("#f7e0b8", "#efcf9a"), None, 0)
    # strawberry bushes
    for bx, by in ((140, 1420), (900, 1440), (240, 1720), (860, 1760)):
        for dx, dy, r in ((-70, 10, 80), (60, 0, 90), (0, -40, 96)):
            c.circle(bx + dx, by + dy, r, c.rad("#7fd07a", "#4aa85a", 0.4, 0.35, 0.7), line_of("#4aa85a"), 5)
        for _ in range(5):
            draw_strawberry(c, bx + rnd.uniform(-110, 110), by + rnd.uniform(-70, 50), 22)
    for _ in range(40):
        x, y = rnd.uniform(0, BW), rnd.uniform(1160, 1900)
        col = rnd.choice(("#ffffff", "#ffb3c9", "#ffe07a"))
        c.path(flower_d(x, y, 12), col, line_of(col), 2)
        c.circle(x, y, 4, "#ffd45e", None, 0)


def bg_beach(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#6fc4ff", "#ffe9d0", stops=[(0, "#6fc4ff", 1), (0.55, "#bfe6ff", 1), (1, "#ffe9d0", 1)]), None, 0)
    c.circle(760, 380, 120, c.rad("#fffbe0", "#ffd36a", 0.5, 0.5, 0.5), None, 0)
    for x, y, r in ((220, 300, 70), (560, 200, 46), (960, 560, 56)):
        bg_cloud(c, x, y, r)
    c.rect(0, 900, BW, 300, 0, c.lin("#4fb8e8", "#2f8fd0"), None, 0)
    for i in range(5):
        y = 940 + i * 45
        c.line("M0 %d Q90 %d 180 %d T360 %d T540 %d T720 %d T900 %d T1080 %d" % (y, y - 16, y, y, y, y, y, y), "#ffffff", 5, 0.45)
    c.path("M0 1170 C200 1120 400 1160 560 1140 C760 1110 920 1150 1080 1130 L1080 1920 L0 1920 Z", c.lin("#ffe6b0", "#f7cf8a"), None, 0)
    c.path("M0 1170 C200 1120 400 1160 560 1140 C760 1110 920 1150 1080 1130", None, "#ffffff", 12, 0.8)
    # palm tree
    c.open(T(0, -100))
    c.path("M150 1400 C170 1200 190 900 260 700 L290 710 C230 900 210 1200 200 1400 Z", c.lin("#c98c5a", "#a86a3a"), line_of("#a86a3a"), 5)
    for a in (-160, -120, -70, -30, 10):
        rad = math.radians(a)
        ex, ey = 275 + 260 * math.cos(rad), 700 + 160 * math.sin(rad) + 60
        c.path("M275 700 Q%s %s %s %s Q%s %s 275 700 Z" % (fmt(275 + 150 * math.cos(rad)), fmt(640 + 120 * math.sin(rad)), fmt(ex), fmt(ey),
                                                         fmt(275 + 120 * math.cos(rad)), fmt(720 + 140 * math.sin(rad))), "#5cc46a", line_of("#3a9a4a"), 5)
    c.close()
    # umbrella
    c.line("M860 1560 L800 1140", "#ffffff", 10)
    c.path("M620 1180 C660 1040 940 980 1040 1100 Z", c.lin("#ff8fa3", "#ff5d73"), line_of("#ff5d73"), 6)
    c.path("M700 1140 C740 1060 800 1030 830 1040 C820 1080 790 1110 760 1130 Z", "#ffffff", None, 0, 0.9)
    for _ in range(8):
        x, y = rnd.uniform(60, 1020), rnd.uniform(1420, 1880)
        if rnd.random() < 0.5:
            draw_shell(c, x, y, 22, "#ffd9e6")
        else:
            c.path(star_d(x, y, 26, 11), "#ff9c7a", line_of("#ff9c7a"), 4)


def bg_sea(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#7fe0f0", "#1f6fb0"), None, 0)
    for x in (160, 460, 760):
        c.path("M%d 0 L%d 0 L%d 1400 L%d 1400 Z" % (x, x + 120, x + 320, x + 80), "#ffffff", None, 0, 0.12)
    c.path("M0 1240 C260 1180 520 1220 720 1190 C900 1160 1000 1190 1080 1180 L1080 1920 L0 1920 Z", c.lin("#ffe6b0", "#e8c48a"), None, 0)
    c.open(T(0, -260))
    for x, h, col in ((80, 520, "#5cc46a"), (180, 400, "#3aa870"), (930, 560, "#5cc46a"), (1010, 380, "#3aa870")):
        c.path("M%d 1560 C%d %d %d %d %d %d C%d %d %d %d %d 1560 Z" % (
            x - 20, x - 60, 1560 - h * 0.5, x + 40, 1560 - h * 0.7, x, 1560 - h, x + 60, 1560 - h * 0.6, x - 20, 1560 - h * 0.4, x + 24),
            col, line_of(col), 5)
    for x, col in ((300, "#ff8f9a"), (800, "#ffa07a")):
        for a in (-60, -30, 0, 30, 60):
            rad = math.radians(a - 90)
            c.line("M%d 1560 L%s %s" % (x, fmt(x + 140 * math.cos(rad)), fmt(1560 + 160 * math.sin(rad))), col, 26)
        c.ellipse(x, 1560, 60, 24, col, None, 0)
    c.close()
    for _ in range(40):
        x, y, r = rnd.uniform(0, BW), rnd.uniform(100, 1500), rnd.uniform(6, 26)
        c.circle(x, y, r, "#ffffff", "#ffffff", 3, 0.35)
        c.circle(x - r * 0.3, y - r * 0.3, r * 0.25, "#ffffff", None, 0, 0.8)
    for x, y, col, s in ((220, 700, "#ffd36a", 1), (860, 500, "#ff8fab", -1), (700, 1100, "#b9a1f2", 1)):
        c.path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (x - 60 * s, y, x - 20 * s, y - 50, x + 40 * s, y - 40, x + 60 * s, y,
                                                                 x + 40 * s, y + 40, x - 20 * s, y + 50, x - 60 * s, y), col, line_of(col), 5)
        c.path("M%d %d L%d %d L%d %d Z" % (x + 56 * s, y, x + 100 * s, y - 36, x + 100 * s, y + 36), col, line_of(col), 5)
        c.circle(x - 30 * s, y - 8, 7, OUT, None, 0)
    for _ in range(6):
        draw_shell(c, rnd.uniform(60, 1020), rnd.uniform(1620, 1880), 24, "#ffd9e6")


def bg_snow(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#9fb8f0", "#f0f4ff"), None, 0)
    c.circle(820, 300, 90, "#ffffff", None, 0, 0.7)
    c.path("M0 1100 C260 1000 520 1060 700 1100 C860 1040 980 1020 1080 1060 L1080 1920 L0 1920 Z", c.lin("#ffffff", "#e0ecff"), "#c8d8f8", 6)
    c.path("M0 1320 C300 1260 700 1280 1080 1330 L1080 1920 L0 1920 Z", c.lin("#ffffff", "#dfe9ff"), "#c8d8f8", 6)
    for x, y, k in ((120, 1150, 1.0), (300, 1100, 0.8), (860, 1120, 1.1), (1010, 1180, 0.8)):
        for i in range(3):
            w, top = 170 * k - i * 40 * k, y - 140 * k * (i + 1)
            c.path("M%s %s L%s %s L%s %s Z" % (fmt(x - w / 2), fmt(top + 180 * k), fmt(x), fmt(top), fmt(x + w / 2), fmt(top + 180 * k)),
                   "#4aa87a", line_of("#2f8a5e"), 5)
            c.path("M%s %s Q%s %s %s %s L%s %s Z" % (fmt(x - w / 4), fmt(top + 60 * k), fmt(x), fmt(top + 80 * k), fmt(x + w / 4), fmt(top + 60 * k), fmt(x), fmt(top)),
                   "#ffffff", None, 0)
        c.rect(x - 14 * k, y + 40 * k - 10, 28 * k, 50 * k, 4, "#a86a3a", None, 0)
    # snowman
    c.circle(820, 1500, 110, c.rad("#ffffff", "#dfe9ff", 0.4, 0.35, 0.7), "#b8c8f0", 6)
    c.circle(820, 1350, 76, c.rad("#ffffff", "#dfe9ff", 0.4, 0.35, 0.7), "#b8c8f0", 6)
    c.circle(796, 1336, 7, OUT, None, 0)
    c.circle(844, 1336, 7, OUT, None, 0)
    c.path("M820 1356 L866 1366 L820 1370 Z", "#ff9c4a", line_of("#ff9c4a"), 3)
    c.path("M752 1410 C790 1430 850 1430 888 1410 L892 1432 C850 1450 790 1450 748 1432 Z", "#ff6f86", line_of("#ff6f86"), 4)
    c.rect(770, 1250, 100, 30, 6, "#5872b8", line_of("#5872b8"), 4)
    c.rect(790, 1190, 60, 66, 8, "#5872b8", line_of("#5872b8"), 4)
    # lamp post
    c.rect(180, 1000, 18, 520, 6, "#5872b8", None, 0)
    c.circle(189, 990, 40, "#fff2a8", "#5872b8", 8)
    c.circle(189, 990, 110, "#fff2a8", None, 0, 0.25)
    for _ in range(90):
        x, y, r = rnd.uniform(0, BW), rnd.uniform(0, BH), rnd.uniform(3, 10)
        c.circle(x, y, r, "#ffffff", None, 0, rnd.uniform(0.6, 1))
    for _ in range(10):
        draw_flake(c, rnd.uniform(40, 1040), rnd.uniform(60, 1000), rnd.uniform(12, 24), "#ffffff")


def bg_castle(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#c9b3ff", "#ffd6e8", stops=[(0, "#b9a1f2", 1), (0.6, "#ffc8e0", 1), (1, "#ffe6f0", 1)]), None, 0)
    bg_sparkles(c, rnd, 26, "#ffffff", 40, 700)
    for x, y, r in ((160, 520, 70), (940, 400, 60), (560, 760, 50)):
        bg_cloud(c, x, y, r, "#fff6fb")
    wall = "#ffe0ef"
    for x, w, top in ((240, 130, 560), (710, 130, 560), (420, 240, 640)):
        c.rect(x, top, w, 1190 - top, 6, c.lin(light(wall, 0.4), dark(wall, 0.15)), line_of("#e8a0c0"), 6)
    for x, w, top in ((240, 130, 560), (710, 130, 560)):
        c.path("M%d %d L%d %d L%d %d Z" % (x - 24, top, x + w / 2, top - 230, x + w + 24, top), c.lin("#9fb8ff", "#6f8fe8"), line_of("#6f8fe8"), 6)
        c.line("M%d %d L%d %d" % (x + w / 2, top - 230, x + w / 2, top - 300), OUT, 4)
        c.path("M%d %d L%d %d L%d %d Z" % (x + w / 2, top - 300, x + w / 2 + 50, top - 282, x + w / 2, top - 264), "#ff6f91", line_of("#ff6f91"), 3)
        c.rect(x + w / 2 - 24, top + 100, 48, 80, 24, "#fff2a8", line_of("#e8a0c0"), 5)
    c.path("M396 640 L540 420 L684 640 Z", c.lin("#ffb3d9", "#ff8fc0"), line_of("#ff8fc0"), 6)
    c.path("M540 420 L540 350", None, OUT, 4)
    c.path(star_d(540, 340, 22, 10), "#ffd45e", line_of("#ffd45e"), 3)
    for x in range(420, 661, 40):
        c.rect(x, 620, 26, 30, 4, wall, line_of("#e8a0c0"), 4)
    c.path("M480 1190 L480 1010 C480 950 600 950 600 1010 L600 1190 Z", "#c98ca0", line_of("#a86a80"), 6)
    for x, y in ((460, 760), (580, 760), (460, 880), (580, 880)):
        c.rect(x, y, 40, 60, 20, "#fff2a8", line_of("#e8a0c0"), 4)
    c.path("M0 1150 C300 1110 780 1110 1080 1150 L1080 1920 L0 1920 Z", c.lin("#aee8a0", "#7fd07a"), None, 0)
    c.path("M480 1190 L600 1190 L760 1920 L320 1920 Z", c.lin("#fff0f6", "#ffd6e8"), line_of("#f0b8d0"), 5)
    for x in (60, 190, 890, 1020):
        c.circle(x, 1220, 90, c.rad("#9fe08a", "#5ab860", 0.4, 0.35, 0.7), line_of("#4aa85a"), 5)
        for _ in range(3):
            c.path(flower_d(x + rnd.uniform(-50, 50), 1210 + rnd.uniform(-50, 40), 14), "#ffb3d9", line_of("#ff8fc0"), 2)


def bg_city(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#1f2250", "#8a5ab8", stops=[(0, "#1c1f4a", 1), (0.65, "#5a3f90", 1), (1, "#c07ab8", 1)]), None, 0)
    for _ in range(60):
        x, y, r = rnd.uniform(0, BW), rnd.uniform(0, 900), rnd.uniform(1.5, 4)
        c.circle(x, y, r, "#ffffff", None, 0, rnd.uniform(0.4, 1))
    c.circle(820, 260, 80, "#fff6d0", None, 0)
    c.circle(850, 240, 70, "#24265a", None, 0, 0.0)
    c.circle(820, 260, 140, "#fff6d0", None, 0, 0.12)
    x = -20
    while x < BW:
        w, h = rnd.uniform(110, 200), rnd.uniform(400, 900)
        col = rnd.choice(("#3a3570", "#463f82", "#2f2c60"))
        c.rect(x, 1160 - h, w, h + 100, 8, col, "#1c1a40", 4)
        for wy in range(int(1160 - h + 30), 1120, 56):
            for wx in range(int(x + 18), int(x + w - 30), 40):
                if rnd.random() < 0.55:
                    c.rect(wx, wy, 22, 30, 4, rnd.choice(("#ffe07a", "#fff2a8", "#ffb3c9")), None, 0, 0.9)
        x += w + rnd.uniform(-10, 20)
    c.rect(0, 1160, BW, 760, 0, c.lin("#4a4272", "#2f2a50"), None, 0)
    c.rect(0, 1150, BW, 26, 0, "#8a7ab8", None, 0)
    for i in range(6):
        c.rect(60 + i * 190, 1450, 110, 18, 9, "#fff2a8", None, 0, 0.6)
    for x in (140, 940):
        c.rect(x - 8, 820, 16, 380, 6, "#1c1a40", None, 0)
        c.circle(x, 810, 30, "#fff2a8", "#1c1a40", 6)
        c.circle(x, 810, 120, "#fff2a8", None, 0, 0.18)


def bg_cafe(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#fff3e0", "#ffe0c4"), None, 0)
    c.rect(0, 0, BW, 300, 0, c.pattern(120, 300, '<path d="M0 0 L60 0 L60 220 Q30 260 0 220 Z" fill="#ff9fb0"/><path d="M60 0 L120 0 L120 220 Q90 260 60 220 Z" fill="#ffffff"/>'), None, 0)
    c.line("M0 250 Q30 290 60 250 Q90 290 120 250 Q150 290 180 250 Q210 290 240 250 Q270 290 300 250 Q330 290 360 250 Q390 290 420 250 Q450 290 480 250 Q510 290 540 250 Q570 290 600 250 Q630 290 660 250 Q690 290 720 250 Q750 290 780 250 Q810 290 840 250 Q870 290 900 250 Q930 290 960 250 Q990 290 1020 250 Q1050 290 1080 250", line_of("#ff9fb0"), 4)
    # menu board and shelf of cups
    c.rect(100, 420, 380, 300, 20, "#4a5a50", "#a86a3a", 14)
    for i, w in enumerate((260, 200, 240, 180)):
        c.rect(150, 480 + i * 56, w, 14, 7, "#ffffff", None, 0, 0.8)
    c.path(heart_d(420, 660, 22), "#ff9fb0", None, 0)
    c.rect(600, 560, 380, 20, 6, "#c98c5a", line_of("#c98c5a"), 4)
    for i, col in enumerate(("#ffb3c9", "#9fd0ff", "#ffe07a", "#b9f0d8", "#c9b3ff")):
        x = 630 + i * 70
        c.path("M%d 500 L%d 500 L%d 556 L%d 556 Z" % (x, x + 46, x + 40, x + 6), col, line_of(col), 4)
        c.circle(x + 50, 524, 12, None, line_of(col), 5)
    for x in (300, 780):
        c.line("M%d 0 L%d 300" % (x, x), OUT, 4)
        c.path("M%d 300 L%d 300 L%d 360 L%d 360 Z" % (x - 30, x + 30, x + 70, x - 70), "#ffe07a", line_of("#e0b040"), 5)
        c.ellipse(x, 372, 80, 20, "#fff6c8", None, 0, 0.6)
    # counter with cakes
    c.rect(0, 800, BW, 60, 10, "#ffffff", line_of("#e0c0a0"), 5)
    c.rect(20, 850, BW - 40, 300, 10, c.lin("#ffcfb0", "#f0a880"), line_of("#d08860"), 5)
    c.rect(60, 880, BW - 120, 190, 20, "#fff6ee", line_of("#d08860"), 4, 0.8)
    for i, (col, top) in enumerate((("#ffb3c9", "#ff5d73"), ("#fff0d0", "#8a5a3c"), ("#c9b3ff", "#ffffff"), ("#b9f0d8", "#ff8fab"))):
        x = 160 + i * 240
        c.rect(x - 70, 980, 140, 70, 10, col, line_of(col), 4)
        c.path("M%d 980 Q%d 950 %d 980" % (x - 70, x, x + 70), top, line_of(col), 4)
        c.circle(x, 952, 14, "#ff4f6d", line_of("#ff4f6d"), 3)
    c.rect(0, 1150, BW, 770, 0, c.pattern(120, 120, '<rect width="120" height="120" fill="#fff6ee"/><rect width="60" height="60" fill="#f0c9a4"/><rect x="60" y="60" width="60" height="60" fill="#f0c9a4"/>'), None, 0)
    c.rect(0, 1150, BW, 770, 0, c.lin("#ffffff", "#c98c5a", stops=[(0, "#ffffff", 0.0), (1, "#a86a3a", 0.25)]), None, 0)
    c.open(T(0, -180))
    c.ellipse(960, 1500, 60, 20, "#a86a3a", None, 0, 0.3)
    c.path("M910 1500 L1010 1500 L990 1400 L930 1400 Z", "#ff9f8a", line_of("#ff9f8a"), 4)
    for a in (-40, -10, 20, 50):
        rad = math.radians(a - 90)
        c.ellipse(960 + 70 * math.cos(rad), 1330 + 70 * math.sin(rad) + 30, 24, 50, "#6cc27a", line_of("#4aa85a"), 4,
                  extra='transform="rotate(%d %s %s)"' % (a, fmt(960 + 70 * math.cos(rad)), fmt(1360 + 70 * math.sin(rad))))
    c.close()


def bg_stage(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#3a1f50", "#6a2f70"), None, 0)
    for x, a in ((200, 20), (540, 0), (880, -20)):
        c.path("M%d 0 L%d 0 L%d 1160 L%d 1160 Z" % (x - 40, x + 40, x + 260 * math.sin(math.radians(-a)) + 200, x + 260 * math.sin(math.radians(-a)) - 200),
               "#fff6c8", None, 0, 0.16)
    bg_sparkles(c, rnd, 30, "#ffe07a", 100, 1200, 18)
    for i in range(7):
        c.path(star_d(140 + i * 135, 420 + (i % 2) * 60, 30, 13), "#ffd45e", line_of("#e0a030"), 4, 0.9)
    for s in (1, -1):
        x0 = 0 if s == 1 else BW
        c.path("M%d 0 L%d 0 C%d 400 %d 800 %d 1160 L%d 1160 Z" % (x0, x0 + 260 * s, x0 + 180 * s, x0 + 240 * s, x0 + 150 * s, x0),
               c.lin("#e0405a", "#a0203a", 0, 0, 1, 0), line_of("#a0203a"), 6)
        for k in (80, 160):
            c.line("M%d 0 C%d 400 %d 800 %d 1160" % (x0 + k * s, x0 + (k - 20) * s, x0 + (k + 20) * s, x0 + (k - 30) * s), "#a0203a", 6, 0.5)
    c.path("M0 0 L1080 0 L1080 160 Q945 240 810 160 Q675 240 540 160 Q405 240 270 160 Q135 240 0 160 Z", c.lin("#f05a70", "#c0304a"), line_of("#a0203a"), 6)
    c.path("M0 150 Q135 230 270 150 Q405 230 540 150 Q675 230 810 150 Q945 230 1080 150", None, "#ffd45e", 10)
    c.path("M0 1160 L1080 1160 L1080 1920 L0 1920 Z", c.lin("#d9a070", "#a86a3a"), None, 0)
    for y in (1240, 1340, 1460, 1600, 1760):
        c.line("M0 %d L1080 %d" % (y, y), "#8a5a3c", 3, 0.5)
    c.rect(0, 1150, BW, 30, 0, "#ffd45e", line_of("#e0a030"), 4)
    c.ellipse(540, 1340, 360, 90, "#fff6c8", None, 0, 0.25)


# The ground line of each picture: the height (pixels from the top) where the soles of a figure
# standing in the middle of the scenery go, on its floor, shore or lawn just in front of what
# stands behind her. The game stands the doll there, above the list panel that covers the
# picture's lower third, so every picture's ground comes up to about y = 1230.
BACKGROUNDS = [
    # id, draw, unlock, price, pack, ground
    ("BG_ROOM", bg_bedroom, 0, 0, 0, 1240),
    ("BG_GARDEN", bg_garden, 0, 0, 1, 1230),
    ("BG_BEACH", bg_beach, 0, 0, 2, 1230),
    ("BG_SEA", bg_sea, AD, 0, 3, 1240),
    ("BG_SNOW", bg_snow, H, 100, 4, 1230),
    ("BG_CASTLE", bg_castle, AD, 0, 5, 1235),
    ("BG_CITY", bg_city, H, 80, 0, 1220),
    ("BG_CAFE", bg_cafe, 0, 0, 0, 1240),
    ("BG_STAGE", bg_stage, H, 120, 0, 1245),
]


def emit_backgrounds():
    for i, (bid, fn, _, _, _, _) in enumerate(BACKGROUNDS):
        c = Canvas()
        fn(c, random.Random(1000 + i))
        text, _ = c.svg((0, 0, BW, BH))
        write("backgrounds/%s.svg" % bid, text)
        # the thumbnail: the picture at the list's 260 x 450 box (its width fills the box, a few
        # pixels cut off at the top and bottom) on a rounded card, so it is shown in proportion
        TW, TH = 260, 450
        t = Canvas()
        k = float(TW) / BW
        y0 = (BH * k - TH) / 2.0
        clip = t.clip(P(("M", 16, 0), ("L", TW - 16, 0), ("Q", TW, 0, TW, 16), ("L", TW, TH - 16), ("Q", TW, TH, TW - 16, TH),
                        ("L", 16, TH), ("Q", 0, TH, 0, TH - 16), ("L", 0, 16), ("Q", 0, 0, 16, 0), ("Z",)))
        t.open(clip=clip)
        t.embed(c, (k, 0, 0, k, 0, -y0))
        t.close()
        t.rect(3, 3, TW - 6, TH - 6, 14, None, "#ffffff", 6)
        text, _ = t.svg((0, 0, TW, TH))
        write("backgrounds/thumbs/%s.svg" % bid, text)

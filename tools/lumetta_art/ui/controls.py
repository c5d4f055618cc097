"""Buttons, icons and panels."""

import math

from ..palette import HOT, OUT, PINK, SHADE, SUN, line_of, mix
from .kit import (P, Svg, circle_d, glossy_plate, heart_d, pill_d, poly_d, rounded_poly, rrect_d, shine,
    soft_shadow_shape, write)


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
    # 930 px tall: a 9:16 screen shows its top 680 px, from the screen's bottom edge up to just
    # above the rows the player scrolls, and a taller one more of the tray; the cells sit in the
    # tray from y = 162 down.
    h = 930
    s = Svg(1080, h)
    top = 44
    r = 70
    body = rrect_d(3, top, 1074, h + 40 - top, r, bottom=False)
    # soft shadow above the drawer: the drawer's outline grown upwards at low opacity
    for i in range(8):
        k = i + 1
        s.path(rrect_d(-k * 2, top - k * 4, 1080 + k * 4, h, r + k * 3, bottom=False), SHADE, None, 0, 0.045)
    s.path(body, s.lin([(0, "#fff6fa"), (0.3, "#ffeef6"), (1, "#f8e6fb")]))
    s.open(clip=s.clip(body))
    # the rim along the top and the tray the cells sit in
    s.rect(0, top, 1080, 86, 0, s.lin([(0, "#ffc2da"), (1, "#ff9cc6")]))
    s.rect(0, top + 84, 1080, 6, 0, "#e77fae")
    s.path(pill_d(100, top + 12, 880, 14), "#ffffff", None, 0, 0.45)
    s.close()
    s.path(pill_d(470, top + 28, 140, 20), "#ffffff", line_of(PINK), 4, 0.95)
    tray = rrect_d(28, top + 118, 1024, h, 44, bottom=False)
    dots = s.pattern(60, 60, '<circle cx="15" cy="15" r="5" fill="#ffffff"/><circle cx="45" cy="45" r="5" fill="#ffffff"/>')
    s.path(tray, s.lin([(0, "#fde6f2"), (1, "#efe0fb")]))
    s.path(tray, dots, None, 0, 0.7)
    s.path(tray, None, "#f3c6dc", 4)
    s.path(body, None, OUT, 6)
    write("list_panel", s)


# ----------------------------------------------------------------------------------------------
# Wardrobe cells
# ----------------------------------------------------------------------------------------------

def draw_cell_selected():
    # The worn item's frame: a hot-pink card with a thick glowing rim, unmistakable next to the
    # white cards. 300 x 300, every curve inside the 60 px borders (9-slice).
    s = Svg(300, 300)
    card = rrect_d(12, 10, 276, 270, 40)
    for i in range(4):
        k = i + 1
        s.path(rrect_d(12 - k * 2.5, 10 - k * 2.5, 276 + k * 5, 270 + k * 5, 40 + k * 2.5), HOT, None, 0, 0.08)
    s.path(card, s.lin([(0, "#ffe3ef"), (1, "#ffc6de")]))
    s.path(rrect_d(28, 26, 244, 238, 28), None, "#ffffff", 4, 0.8)
    s.path(card, None, HOT, 12)
    s.path(card, None, OUT, 3, 0.5)
    write("cell_selected", s)


def draw_badge_bonus():
    # The plate of a bonus mark on a button's corner (the video reward's five times): a glossy
    # hot-pink pill; the game writes the mark over it.
    s = Svg(156, 96)
    s.path(pill_d(7, 14, 142, 76), SHADE, None, 0, 0.3)
    s.path(pill_d(5, 5, 142, 76), s.lin([(0, "#ff9cc6"), (1, HOT)]), OUT, 4.5)
    s.path(pill_d(24, 14, 70, 16), "#ffffff", None, 0, 0.6)
    write("badge_bonus", s)


def draw_frame_chosen():
    # The chosen background's frame, laid over the edge of its thumbnail: a thick glowing hot-pink
    # rim with a white inner line and nothing inside, so the picture shows through. 120 x 120,
    # every curve inside the 40 px borders (9-slice).
    s = Svg(120, 120)
    for i in range(4):
        k = i + 1
        s.path(rrect_d(10 - k * 2, 10 - k * 2, 100 + k * 4, 100 + k * 4, 26 + k * 2), None, HOT, 4, 0.12)
    s.path(rrect_d(10, 10, 100, 100, 26), None, HOT, 14)
    s.path(rrect_d(18, 18, 84, 84, 19), None, "#ffffff", 4, 0.9)
    s.path(rrect_d(3, 3, 114, 114, 33), None, OUT, 3, 0.5)
    write("frame_chosen", s)


def draw_badge_heart():
    # The price badge of a heart item: a small plate with a heart on its left; the price is
    # written over the right part (from x = 50 to 120) by the game.
    s = Svg(124, 56)
    s.path(pill_d(4, 6, 116, 46), SHADE, None, 0, 0.25)
    s.path(pill_d(2, 2, 116, 46), s.lin([(0, "#ffffff"), (1, "#ffe6f0")]), HOT, 4)
    s.path(heart_d(28, 26, 15), s.lin([(0, "#ff9cc6"), (1, HOT)]), OUT, 2.5)
    s.path(pill_d(18, 14, 12, 6), "#ffffff", None, 0, 0.8)
    write("badge_heart", s)


def draw_badge_lock():
    # The mark of a background the player cannot choose: a padlock on a round white plate.
    s = Svg(84, 84)
    soft_shadow_shape(s, circle_d(42, 46, 36), 2.5, 0.3)
    s.path(circle_d(42, 42, 37), s.lin([(0, "#ffffff"), (1, "#efe6f7")]), OUT, 4)
    s.path(P(("M", 29, 40), ("L", 29, 31), ("A", 13, 13, 0, 0, 1, 55, 31), ("L", 55, 40)), None, "#8a7aa8", 7,
           stroke_linecap="round")
    s.path(rrect_d(21, 37, 42, 31, 8), s.lin([(0, "#c9b8ef"), (1, "#9a84d8")]), OUT, 3.5)
    s.path(circle_d(42, 49, 5), OUT)
    s.path(rrect_d(40, 50, 4, 10, 2), OUT)
    s.path(pill_d(26, 41, 14, 5), "#ffffff", None, 0, 0.7)
    write("badge_lock", s)


def draw_badge_video():
    # The mark of an item granted for watching a video: a small camera-screen with a play sign.
    s = Svg(72, 56)
    s.path(pill_d(4, 6, 66, 46), SHADE, None, 0, 0.25)
    s.path(rrect_d(2, 2, 66, 46, 14), s.lin([(0, "#b9a6ff"), (1, "#8f76f0")]), OUT, 3.5)
    s.path(poly_d([(27, 13), (27, 37), (47, 25)]), "#ffffff", None, 0)
    write("badge_video", s)

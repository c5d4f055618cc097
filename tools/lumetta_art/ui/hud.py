"""Heart, particles, counters, the step strip and the step complete card."""

from ..palette import MINT, OUT, SHADE, line_of
from .controls import PANEL_EDGE
from .kit import (P, Svg, circle_d, glossy_plate, heart_d, pill_d, poly_d, rounded_poly, rrect_d, shine,
    soft_shadow_shape, sparkle_d, star_d, write)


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
    """A cell of the strip, 104 x 104: the plate behind a step icon."""
    s = Svg(104, 104)
    soft_shadow_shape(s, rrect_d(10, 16, 84, 84, 26), 3, 0.3)
    glossy_plate(s, rrect_d(6, 4, 92, 88, 28), rrect_d(6, 4, 92, 94, 28), (6, 4, 92, 88), color, 5, gloss=False)
    s.path(rrect_d(15, 10, 74, 34, 17), s.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0.1)]))
    shine(s, 22, 22, 5)
    write(name, s)


def draw_step_done():
    s = Svg(72, 72)
    soft_shadow_shape(s, circle_d(36, 40, 30), 2.5, 0.3)
    s.path(circle_d(36, 36, 30), s.rad([(0, "#c8fbe6"), (0.6, MINT), (1, "#3fb88e")], 0.4, 0.3, 0.75), OUT, 5)
    s.path(P(("M", 15, 27), ("A", 23, 14, 0, 0, 1, 57, 27), ("A", 26, 11, 0, 0, 1, 15, 27), ("Z",)),
           s.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0.05)]))
    tick = P(("M", 22, 37), ("L", 32, 47), ("L", 51, 26))
    s.line(tick, OUT, 15)
    s.line(tick, "#ffffff", 8)
    write("step_done", s)


def draw_steps_completed():
    """The plate that replaces the strip once the dressing is done: a pink ribbon with a star at
    each end and a tick, leaving the middle free for its label."""
    s = Svg(870, 150)
    plate = rrect_d(8, 10, 854, 122, 61)
    soft_shadow_shape(s, rrect_d(12, 20, 846, 122, 61), 4, 0.28)
    s.path(plate, s.lin([(0, "#ffb8d6"), (0.5, "#ff86ba"), (1, "#f2609e")]))
    s.path(rrect_d(24, 22, 822, 40, 20), "#ffffff", None, 0, 0.3)
    s.line(P(("M", 96, 30), ("L", 774, 30)), "#ffffff", 4, 0.7, stroke_dasharray="14 12")
    s.line(P(("M", 96, 112), ("L", 774, 112)), "#ffffff", 4, 0.7, stroke_dasharray="14 12")
    s.path(plate, None, OUT, 6)
    for x, rot in ((66, -14), (804, 14)):
        d = star_d(x, 71, 40, 20, rot=-90 + rot)
        rounded_poly(s, d, s.rad([(0, "#fffbd8"), (0.5, "#ffdf6e"), (1, "#ffb43d")], 0.42, 0.35, 0.7), OUT, 4, 5)
        s.ellipse(x - 8, 60, 7, 3.5, "#ffffff", opacity=0.9, transform="rotate(-40 %d 60)" % (x - 8))
    write("steps_completed", s)


# ----------------------------------------------------------------------------------------------
# Step complete card
# ----------------------------------------------------------------------------------------------

def draw_complete_panel():
    # A compact card under a ribbon, low on the screen so that she stays in view above it: the
    # game writes the title on the ribbon (its middle at y 122) and two lines on the card (from
    # y 256 to 420); the okay button sits over the card's lower edge.
    s = Svg(900, 480)
    ch = 310
    card = rrect_d(70, 150, 760, ch, 56)
    # flat offset shadow (no blur over a big area)
    for k in (16, 11, 6):
        s.path(rrect_d(70 - k * 0.3, 150 + k, 760 + k * 0.6, ch, 56 + k * 0.2), SHADE, None, 0, 0.12)
    s.path(card, s.lin([(0, "#ffffff"), (1, "#fff0f6")]))
    s.path(rrect_d(90, 170, 720, ch - 40, 42), None, "#ffd0e3", 4)
    # confetti dots and little hearts in the lower corners, away from the text and the button
    for x, y, col in ((120, 400, "#c9b3ff"), (158, 422, "#ffe07a"), (780, 400, "#a8ecd4"), (742, 424, "#ffb3d1"),
                      (116, 290, "#a8ecd4"), (784, 290, "#ffe07a")):
        s.circle(x, y, 9, col, None, 0, 0.9)
    for x, y, r, c in ((130, 356, 16, "#ffb3d1"), (770, 356, 16, "#c9b3ff")):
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

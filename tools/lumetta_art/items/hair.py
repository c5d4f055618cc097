"""Hair, front and back."""

from ..canvas import P, T, path_points, sym
from ..doll import CX, FACE_D
from ..palette import OUT, SKIN_SHADE, dark, light, line_of, mix
from . import item


HAIR_COLORS = {
    "brown": "#9a6243", "choco": "#6e4331", "blonde": "#f4c96e", "black": "#4a4262", "pink": "#ff9cc6",
    "lavender": "#b9a1f2", "auburn": "#d2693f", "mint": "#86dcc5", "silver": "#dfe8f6", "gold": "#ffd36a",
    "strawberry": "#ff7f9f", "aqua": "#5fd0e6", "red": "#e0574f", "lilac": "#d9a8ee",
}


def hair_scheme(name, messy=False):
    base = HAIR_COLORS.get(name, name)
    if messy:
        base = mix(base, "#9b8f8a", 0.28)
    return {"base": base, "light": light(base, 0.4), "dark": dark(base, 0.35),
            "line": mix(OUT, dark(base, 0.6), 0.3), "shine": light(base, 0.65)}


HAIR_CAP_D = ("M128 296 C132 150 236 64 360 64 C484 64 588 150 592 296 C566 252 528 218 476 206 "
              "C424 196 296 196 244 206 C192 218 154 252 128 296 Z")

# bang strands: (root x, root y, tip x, tip y, width), drawn in order (later ones on top)
BANG_STYLES = {
    "straight": [(246, 176, 226, 302, 96), (474, 176, 494, 302, 96), (304, 160, 292, 320, 100),
                 (416, 160, 428, 320, 100), (360, 150, 360, 330, 100)],
    "swept": [(506, 176, 530, 286, 80), (444, 156, 484, 306, 100), (224, 186, 240, 306, 90),
              (374, 148, 420, 322, 104), (296, 156, 334, 326, 104)],
    "parted": [(236, 180, 214, 300, 92), (484, 180, 506, 300, 92), (300, 150, 262, 310, 96),
               (420, 150, 458, 310, 96)],
    "wispy": [(222, 186, 210, 296, 70), (498, 186, 510, 296, 70), (270, 168, 262, 318, 74),
              (450, 168, 458, 318, 74), (316, 158, 312, 302, 74), (404, 158, 408, 302, 74),
              (360, 150, 360, 324, 76)],
    "short": [(250, 176, 236, 284, 100), (470, 176, 484, 284, 100), (310, 160, 302, 294, 104),
              (410, 160, 418, 294, 104), (360, 150, 360, 300, 100)],
}


def petal_d(x0, y0, xt, yt, w):
    """One strand of hair: full at the root, curving to a pointed tip."""
    L = yt - y0
    dx = xt - x0
    return P(("M", x0 - w / 2, y0),
             ("C", x0 - w / 2 + dx * 0.1, y0 + L * 0.5, xt - w * 0.2, yt - L * 0.28, xt, yt),
             ("C", xt + w * 0.24, yt - L * 0.34, x0 + w / 2 + dx * 0.1, y0 + L * 0.45, x0 + w / 2, y0),
             ("Q", x0, y0 - 26, x0 - w / 2, y0), ("Z",))


def front_hair_shapes(style, lock_l, lock_r):
    """The front hair as outlined shapes, back to front: cap, side locks, bang strands."""
    shapes = [HAIR_CAP_D]
    if lock_l:
        shapes.append(petal_d(164, 190, 150, lock_l, 60))
    if lock_r:
        shapes.append(petal_d(556, 190, 570, lock_r, 60))
    shapes += [petal_d(*st) for st in BANG_STYLES[style]]
    return shapes


def hair_strands(c, hs, lines, sw=3, opacity=0.55):
    for d in lines:
        c.line(d, hs["dark"], sw, opacity)


def angel_ring(c, hs, y=150, opacity=0.9):
    for x0, x1, dy in ((196, 250, 26), (268, 330, 6), (382, 446, 6), (468, 526, 26)):
        c.line(P(("M", x0, y + dy + (4 if x0 < 360 else -4)), ("Q", (x0 + x1) / 2, y + dy - 10 + (dy > 10) * 4, x1, y + dy - (4 if x0 < 360 else -4))),
               hs["shine"], 9, opacity)


def flyaways(c, hs):
    """Frizz of uncombed hair: loose curls and stray wisps off the outline."""
    for d in ("M178 150 C150 128 118 140 126 164 C132 180 156 172 150 156",
              "M318 74 C300 40 268 46 276 70 C282 86 304 80 296 64",
              "M410 72 C424 36 458 38 454 64 C450 82 428 78 436 62",
              "M560 168 C590 146 620 162 608 186 C600 200 580 190 590 176",
              "M132 300 C100 296 92 326 112 332 C128 336 132 318 118 314",
              "M592 300 C624 298 630 328 610 334 C594 338 590 320 604 316"):
        c.line(d, hs["line"], 7)
        c.line(d, hs["base"], 3.5)
    for d in ("M230 110 Q262 96 290 112 Q318 96 336 104", "M400 96 Q436 86 456 104 Q476 92 500 108",
              "M160 262 Q146 232 170 210", "M560 262 Q574 232 550 210"):
        c.line(d, hs["dark"], 3, 0.75)


def draw_hair_front(c, hs, style, lock_l=520, lock_r=520, messy=False, extra=None):
    shapes = front_hair_shapes(style, lock_l, lock_r)
    # the bangs' soft shadow on the forehead
    c.open(T(0, 14), clip=c.clip(FACE_D))
    for d in shapes:
        c.path(d, SKIN_SHADE, None, 0, 0.5, track=False)
    c.close()
    fill = c.lin(hs["light"], hs["dark"], 0, 70, 0, 520, user=True,
                 stops=[(0, hs["light"], 1), (0.35, hs["base"], 1), (1, dark(hs["base"], 0.2), 1)])
    for i, d in enumerate(shapes):
        if i == 0:
            c.path(d, fill, hs["line"], 5)
            continue
        # a strand: filled whole, outlined along its sides only, so its root melts into the cap
        c.path(d, fill, None, 0)
        c.line(d[:d.rindex("Q")], hs["line"], 5)
        if True:
            pts = path_points(d)
            (rx, ry), (tx, ty) = pts[0], pts[3]
            mx = (rx + tx) / 2 + 8
            c.line(P(("M", mx + 10, ry + 30), ("Q", mx, (ry + ty) / 2 + 10, tx + (rx - tx) * 0.2 + 14, ty - 30)), hs["dark"], 3, 0.45)
    hair_strands(c, hs, ["M300 96 Q272 140 262 190", "M420 96 Q448 140 458 190", "M360 78 Q358 130 356 180"])
    if not messy:
        angel_ring(c, hs)
    else:
        flyaways(c, hs)
    if extra:
        extra(c, hs)


def wavy_edge(x0, y0, x1, y1, n, amp):
    segs = []
    for i in range(n):
        ya = y0 + (y1 - y0) * i / n
        yb = y0 + (y1 - y0) * (i + 1) / n
        xa = x0 + (x1 - x0) * i / n
        xb = x0 + (x1 - x0) * (i + 1) / n
        s = amp if i % 2 == 0 else -amp
        segs.append(("C", xa - s, ya + (yb - ya) * 0.3, xb - s, ya + (yb - ya) * 0.7, xb, yb))
    return segs


def tips_edge(xl, yl, n, drop=26, rise=18):
    """Strand tips along the bottom from (xl, yl) to the middle line."""
    segs = []
    step = (CX - xl) / n
    for i in range(n):
        xa = xl + step * i
        tip = (xa + step * 0.55, yl + drop * (0.6 + 0.4 * ((i * 7) % 3) / 2.0))
        valley = (xa + step, yl - rise + (i % 2) * 6)
        segs.append(("Q", xa + step * 0.2, yl + drop * 0.5, tip[0], tip[1]))
        segs.append(("Q", xa + step * 0.75, yl, valley[0], valley[1] if i < n - 1 else yl))
    return segs


def back_long(length=860, width=118, wave=0, n_tips=4):
    segs = [("C", 210, 64, 128, 150, 124, 290)]
    if wave:
        segs += [("C", 120, 380, width + 4, 420, width, 470)] + wavy_edge(width, 470, width - 6, length, 4, wave)
    else:
        segs += [("C", 120, 450, width, length - 200, width - 6, length)]
    segs += tips_edge(width - 6, length, n_tips)
    return sym((360, 62), segs)


def back_bob(length=560):
    return sym((360, 62), [("C", 200, 62, 120, 150, 118, 300), ("C", 116, 420, 126, length - 40, 150, length),
                           ("Q", 180, length + 18, 220, length - 6), ("Q", 260, length - 20, 300, length - 30),
                           ("L", 360, length - 34)])


def tail_d(x_root, y_root, length, side, curl=40, width=70):
    """One hanging tail (twin tail, ponytail) on the screen-left side, from its root downwards."""
    s = -1 if side == "L" else 1
    x = x_root
    return P(("M", x + s * 10, y_root - 20),
             ("C", x + s * (width + 30), y_root - 10, x + s * (width + 40), y_root + length * 0.35, x + s * (width + curl * 0.3), y_root + length * 0.6),
             ("C", x + s * (width + curl * 0.1), y_root + length * 0.8, x + s * (curl + 20), y_root + length * 0.95, x + s * curl, y_root + length),
             ("Q", x + s * (curl - 6), y_root + length * 0.9, x + s * (curl - 20), y_root + length * 0.93),
             ("C", x + s * 0, y_root + length * 0.7, x - s * 6, y_root + length * 0.4, x - s * 20, y_root + 40),
             ("C", x - s * 26, y_root + 10, x - s * 10, y_root - 22, x + s * 10, y_root - 20), ("Z",))


def draw_hair_back(c, hs, kind, messy=False, tie=None):
    fill = c.lin(hs["base"], dark(hs["base"], 0.3))
    if kind in ("long", "wavy", "curly"):
        d = back_long(880 if kind != "curly" else 820, 116 if kind == "long" else 108,
                      0 if kind == "long" else (16 if kind == "wavy" else 24), 4)
        c.path(d, fill, hs["line"], 5)
        hair_strands(c, hs, ["M170 420 Q160 620 170 820", "M550 420 Q560 620 550 820",
                             "M210 600 Q206 720 214 840", "M510 600 Q514 720 506 840"], 4, 0.5)
    elif kind == "bob":
        c.path(back_bob(), fill, hs["line"], 5)
        hair_strands(c, hs, ["M160 380 Q160 460 176 540", "M560 380 Q560 460 544 540"], 4, 0.5)
    elif kind == "medium":
        c.path(back_long(680, 126, 10, 4), fill, hs["line"], 5)
        hair_strands(c, hs, ["M170 420 Q166 540 176 650", "M550 420 Q554 540 544 650"], 4, 0.5)
    elif kind in ("twintails", "twincurls"):
        c.path(back_bob(480), fill, hs["line"], 5)
        for side, x in (("L", 150), ("R", 570)):
            length = 560 if kind == "twintails" else 480
            d = tail_d(x, 250, length, side, 50 if kind == "twintails" else 70)
            c.path(d, fill, hs["line"], 5)
            s = -1 if side == "L" else 1
            hair_strands(c, hs, [P(("M", x + s * 30, 300), ("Q", x + s * 80, 250 + length * 0.45, x + s * 50, 250 + length * 0.78))], 4, 0.5)
        if tie:
            for x in (150, 570):
                c.ellipse(x, 236, 26, 22, c.vgrad(tie), line_of(tie), 4)
    elif kind == "ponytail":
        c.path(back_bob(500), fill, hs["line"], 5)
        c.path(P(("M", 320, 420), ("C", 260, 560, 300, 760, 360, 860), ("C", 420, 760, 460, 560, 400, 420), ("Z",)),
               fill, hs["line"], 5)
        c.path(P(("M", 300, 64), ("C", 300, 10, 420, 10, 420, 64), ("Z",)), fill, hs["line"], 5)
        if tie:
            c.ellipse(360, 40, 30, 18, c.vgrad(tie), line_of(tie), 4)
    elif kind == "buns":
        c.path(back_bob(470), fill, hs["line"], 5)
        for x in (196, 524):
            c.circle(x, 118, 78, c.rad(hs["light"], hs["base"], 0.4, 0.35, 0.7), hs["line"], 5)
            c.line(P(("M", x - 40, 100), ("Q", x, 70, x + 40, 110)), hs["dark"], 4, 0.6)
            c.line(P(("M", x - 46, 140), ("Q", x, 110, x + 46, 150)), hs["dark"], 4, 0.6)
    elif kind == "updo":
        c.path(back_long(900, 104, 22, 5), fill, hs["line"], 5)
        c.circle(360, 70, 84, c.rad(hs["light"], hs["base"], 0.45, 0.35, 0.7), hs["line"], 5)
        c.line("M300 60 Q360 20 420 60 M296 100 Q360 70 424 100", hs["dark"], 4, 0.6)
    elif kind in ("short", "braid"):
        c.path(back_bob(470 if kind == "short" else 520), fill, hs["line"], 5)


def braid_front(c, hs, x=180, y0=420, n=7):
    """A braid hanging over one shoulder: lobes leaning left and right in turn."""
    for i in range(n):
        y = y0 + i * 50
        w = 40 - i * 2.2
        k = -1 if i % 2 == 0 else 1
        d = P(("M", x - k * w, y - 6), ("C", x - k * w * 1.1, y + 30, x + k * w * 0.2, y + 58, x + k * w * 0.9, y + 56),
              ("C", x + k * w * 1.1, y + 40, x + k * w * 0.6, y + 10, x - k * w * 0.2, y - 10), ("Z",))
        c.path(d, c.lin(hs["light"], hs["base"]), hs["line"], 4)
        c.line(P(("M", x - k * w * 0.5, y + 8), ("Q", x, y + 36, x + k * w * 0.6, y + 46)), hs["dark"], 3, 0.6)
    y = y0 + n * 50
    c.path(P(("M", x - 18, y), ("Q", x - 28, y + 50, x - 8, y + 74), ("Q", x + 2, y + 52, x + 8, y + 78),
             ("Q", x + 28, y + 50, x + 18, y), ("Z",)), hs["base"], hs["line"], 4)
    c.ellipse(x, y + 2, 24, 12, "#bfe6ff", line_of("#bfe6ff"), 4)


def hair_item(iid, color, back, bangs, locks=(520, 520), tie=None, messy=False, extra_front=None, extra_back=None, **kw):
    def front(c):
        hs = hair_scheme(color, messy)
        draw_hair_front(c, hs, bangs, locks[0], locks[1], messy, extra_front)

    def back_fn(c):
        hs = hair_scheme(color, messy)
        draw_hair_back(c, hs, back, messy, tie)
        if extra_back:
            extra_back(c, hs)
    return item(4, iid, [("hair_back", back_fn), ("hair_front", front)], **kw)

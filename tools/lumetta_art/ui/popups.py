"""The small popups' pieces: the close cross, the video, music, sound and vibration icons, the
on / off switch, the mint claim button, the popups' title plate, and the shop's offer card with its heap of hearts."""

from ..palette import HOT, LILAC, MINT, OUT, PINK, SHADE, SUN
from .controls import PANEL_EDGE, icon_fill, pill_button
from .hud import glossy_heart
from .kit import P, Svg, circle_d, pill_d, poly_d, rounded_poly, rrect_d, shine, soft_shadow_shape, write


def draw_icon_close():
    # a pink coin with a white cross
    s = Svg(120, 120)
    soft_shadow_shape(s, circle_d(60, 66, 50), 3, 0.3)
    s.circle(60, 60, 50, s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 6)
    s.ellipse(60, 36, 32, 16, "#ffffff", None, 0, 0.45)
    d = P(("M", 40, 40), ("L", 80, 80), ("M", 80, 40), ("L", 40, 80))
    s.line(d, OUT, 26)
    s.line(d, icon_fill(s), 14)
    write("icon_close", s)


def draw_icon_video():
    # a film camera: a rounded white body with a pink play mark and a lens cone
    s = Svg(120, 120)
    body = rrect_d(12, 30, 66, 60, 14)
    cone = poly_d([(78, 52), (108, 34), (108, 86), (78, 68)])
    s.open(transform="translate(0 4)", opacity=0.3)
    s.path(body, SHADE, SHADE, 12)
    s.path(cone, SHADE, SHADE, 12)
    s.close()
    rounded_poly(s, cone, icon_fill(s), OUT, 4, 6)
    s.path(body, icon_fill(s), OUT, 6)
    s.path(poly_d([(36, 46), (58, 60), (36, 74)]), HOT, OUT, 4)
    shine(s, 26, 42, 6)
    write("icon_video", s)


def draw_icon_music():
    s = Svg(120, 120)
    stem = P(("M", 46, 86), ("L", 46, 26), ("L", 96, 16), ("L", 96, 76))
    s.line(stem, OUT, 18)
    s.line(stem, icon_fill(s), 7)
    s.path(P(("M", 46, 26), ("L", 96, 16), ("L", 96, 32), ("L", 46, 42), ("Z",)), icon_fill(s), OUT, 5)
    for cx, cy in ((34, 88), (84, 78)):
        s.ellipse(cx, cy, 17, 13, s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 6, transform="rotate(-20 %d %d)" % (cx, cy))
    write("icon_music", s)


def draw_icon_sound():
    s = Svg(120, 120)
    speaker = poly_d([(14, 46), (34, 46), (60, 22), (60, 98), (34, 74), (14, 74)])
    rounded_poly(s, speaker, s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 4, 6)
    for r, w in ((18, 7), (34, 7)):
        arc = P(("M", 70, 60 - r), ("A", r, r, 0, 0, 1, 70, 60 + r))
        s.line(arc, OUT, w + 10, transform="translate(4 0)")
        s.line(arc, icon_fill(s), w, transform="translate(4 0)")
    write("icon_sound", s)


def draw_icon_vibrate():
    s = Svg(120, 120)
    s.rect(38, 14, 44, 92, 12, s.lin([(0, "#d8c8fb"), (1, LILAC)]), OUT, 6)
    s.rect(45, 24, 30, 62, 5, icon_fill(s), OUT, 3)
    s.circle(60, 96, 4, "#ffffff")
    for side in (-1, 1):
        x = 60 + side * 36
        d = P(("M", x, 36), ("L", x + side * 8, 46), ("L", x, 56), ("L", x + side * 8, 66), ("L", x, 76))
        s.line(d, OUT, 12)
        s.line(d, SUN, 5)
    write("icon_vibrate", s)


def draw_toggle(name, on):
    # a pill track with a round knob: mint and knob right when on, grey and knob left when off
    s = Svg(200, 110)
    track = pill_d(8, 12, 184, 86)
    soft_shadow_shape(s, pill_d(10, 18, 180, 86), 3, 0.25)
    fill = s.lin([(0, "#9ff0d0"), (1, MINT)]) if on else s.lin([(0, "#e9e1e6"), (1, "#c9bcc4")])
    s.path(track, fill, OUT, 6)
    s.path(pill_d(30, 20, 110, 14), "#ffffff", None, 0, 0.45)
    cx = 147 if on else 53
    s.circle(cx, 55, 36, s.lin([(0, "#ffffff"), (1, "#ffe6f0")]), OUT, 6)
    shine(s, cx - 14, 40, 6)
    write(name, s)


def draw_shop_hearts():
    # a heap of glossy hearts on a soft glow, the shop's offer
    s = Svg(360, 300)
    s.circle(180, 160, 140, s.rad([(0, "#fff1c7", 0.95), (1, "#fff1c7", 0)]))
    for cx, cy, size in ((92, 200, 58), (268, 200, 58), (180, 120, 74), (130, 236, 50), (230, 236, 50), (180, 220, 62)):
        glossy_heart(s, cx, cy, size, 6)
    write("shop_hearts", s)


def draw_shop_offer():
    # the card of the free-hearts offer: soft pink with a dotted band at the top
    s = Svg(720, 760)
    card = rrect_d(10, 10, 700, 736, 48)
    s.path(rrect_d(14, 20, 696, 736, 48), SHADE, None, 0, 0.12)
    s.path(card, s.lin([(0, "#fff7fb"), (1, "#ffe4f0")]))
    s.open(clip=s.clip(card))
    dots = s.pattern(48, 48, '<circle cx="12" cy="12" r="5" fill="#ffffff"/><circle cx="36" cy="36" r="5" fill="#ffffff"/>')
    s.rect(0, 0, 720, 120, 0, s.lin([(0, "#ffc2da"), (1, "#ff9cc6")]))
    s.rect(0, 0, 720, 120, 0, dots, None, 0, 0.5)
    s.rect(0, 118, 720, 6, 0, "#e77fae")
    s.close()
    s.path(rrect_d(30, 142, 660, 584, 34), None, "#ffd4e5", 4, 0.9)
    s.path(card, None, PANEL_EDGE, 6)
    write("shop_offer", s)


DRAW = {
    "icon_close": draw_icon_close,
    "icon_video": draw_icon_video,
    "icon_music": draw_icon_music,
    "icon_sound": draw_icon_sound,
    "icon_vibrate": draw_icon_vibrate,
    "toggle_on": lambda: draw_toggle("toggle_on", True),
    "toggle_off": lambda: draw_toggle("toggle_off", False),
    "btn_green": lambda: pill_button("btn_green", 440, 160, MINT, 18),
    "title_plate": lambda: pill_button("title_plate", 560, 130, PINK, 14),
    "shop_hearts": draw_shop_hearts,
    "shop_offer": draw_shop_offer,
}

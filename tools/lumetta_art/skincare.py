"""Skin care: tools, blemishes, overlays, washing hands, soap bar, icons, brush textures,
and skincare/tools.json with their tips, sizes and placements."""

import json
import math
import random
import re

from .canvas import Canvas, P, R, S, T, ellipse_d, mat_apply, mat_mul, path_points, transform_d
from .doll import BONE_POS, CX, EYE_DX, EYE_Y, FACE_D, HEAD_DY, rig_offset
from .items import ITEMS
from .items.motifs import heart_d
from .items.mouth import MOUTH_Y
from .output import write
from .palette import OUT, SKIN, SKIN_MID, SKIN_SHADE, dark, light, line_of


SKINCARE = {"tools": {}, "faceDots": {}, "overlays": {}, "dirtyHair": {}, "hands": {}, "soapBar": {}, "icons": [], "brushes": {}}


def emit_tool(name, draw, tip, angle, collider):
    """A tool drawn upright around (0, 0) with its working point at tip, then tilted."""
    c = Canvas()
    m = R(angle)
    c.open(m)
    draw(c)
    c.close()
    text, box = c.svg(pad=6)
    write("skincare/%s.svg" % name, text)
    tx, ty = mat_apply(m, tip)
    w, h = box[2] - box[0], box[3] - box[1]
    px, py = tx - box[0], ty - box[1]
    SKINCARE["tools"][name] = {
        "file": "skincare/%s.svg" % name, "size": [w, h],
        "tip": [round(px, 1), round(py, 1)],
        "tipFromCenter": [round(px - w / 2.0, 1), round(h / 2.0 - py, 1)],
        "colliderRadius": collider}


def tool_needle(c):
    c.rect(-34, -150, 68, 18, 9, c.vgrad("#ff9fbf"), line_of("#ff9fbf"), 5)
    c.rect(-8, -136, 16, 40, 4, "#ffffff", OUT, 4)
    c.rect(-30, -100, 60, 150, 20, c.lin("#ffffff", "#dff3ff", 0, 0, 1, 0), line_of("#9fc8e8"), 5)
    c.rect(-22, -30, 44, 72, 14, c.lin("#ffc2d6", "#ff7fa6"), None, 0, 0.9)
    for y in (-70, -50, -30, -10, 10):
        c.line("M-30 %d L-16 %d" % (y, y), line_of("#9fc8e8"), 3)
    c.rect(-42, -104, 84, 14, 7, c.vgrad("#8fd8ff"), line_of("#8fd8ff"), 4)
    c.path("M-14 50 L14 50 L8 74 L-8 74 Z", c.vgrad("#8fd8ff"), line_of("#8fd8ff"), 4)
    c.path("M-3 72 L3 72 L1 148 L-1 148 Z", c.lin("#ffffff", "#b8c4d8", 0, 0, 1, 0), "#8a94a8", 2.5)
    c.ellipse(-14, -60, 5, 26, "#ffffff", None, 0, 0.8)
    c.path(heart_d(0, 8, 10), "#ffffff", None, 0, 0.9)


def tool_cream(c):
    d = "M-56 -150 L56 -150 L60 -136 C56 -60 44 20 30 60 L-30 60 C-44 20 -56 -60 -60 -136 Z"
    c.path(d, c.lin("#ffffff", "#ffe0ea", 0, 0, 1, 0), line_of("#ffb3c9"), 5)
    c.path("M-60 -150 L60 -150 L60 -128 L-60 -128 Z", c.vgrad("#ff9fbf"), line_of("#ff9fbf"), 5)
    for x in range(-48, 56, 12):
        c.line("M%d -148 L%d -130" % (x, x), dark("#ff9fbf", 0.3), 2.5, 0.6)
    c.path(heart_d(0, -60, 26), c.vgrad("#ff7fa6"), line_of("#ff7fa6"), 4)
    c.ellipse(-30, -80, 7, 30, "#ffffff", None, 0, 0.8)
    c.rect(-30, 56, 60, 30, 8, c.vgrad("#8fd8ff"), line_of("#8fd8ff"), 5)
    c.path("M-14 84 L14 84 L8 118 L-8 118 Z", c.vgrad("#8fd8ff"), line_of("#8fd8ff"), 4)
    c.ellipse(0, 126, 10, 10, "#ffffff", line_of("#ffe0ea"), 3)


def tool_sponge(c):
    d = "M-110 -60 C-110 -84 -90 -96 -60 -94 L70 -86 C100 -84 114 -66 112 -40 L106 50 C104 76 86 90 60 88 L-64 84 C-94 82 -112 66 -112 40 Z"
    c.path(d, c.rad("#fff6b0", "#ffd36a", 0.4, 0.3, 0.8), line_of("#e8b040"), 6)
    c.path("M-112 30 C-112 66 -94 82 -64 84 L60 88 C86 90 104 76 106 50 L108 20 C80 40 -80 36 -112 16 Z", "#ff9fbf", line_of("#ff7fa6"), 5)
    for x, y, r in ((-70, -50, 10), (-30, -30, 7), (10, -60, 9), (50, -36, 6), (80, -60, 7), (-80, -10, 6), (-20, 0, 8), (40, -2, 9), (76, -10, 5)):
        c.ellipse(x, y, r, r * 0.8, "#f0b850", None, 0, 0.7)
    c.circle(-90, -98, 14, "#ffffff", "#bfe6ff", 3, 0.9)
    c.circle(-66, -112, 9, "#ffffff", "#bfe6ff", 3, 0.9)


def tool_brush(c):
    c.rect(-16, -170, 32, 170, 16, c.lin("#ffb3c9", "#ff8fab", 0, 0, 1, 0), line_of("#ff8fab"), 5)
    c.circle(0, -150, 6, "#ffffff", None, 0, 0.9)
    c.rect(-30, -10, 60, 44, 8, c.lin("#ffffff", "#c8d0e0", 0, 0, 1, 0), "#8a94a8", 4)
    c.line("M-30 4 L30 4 M-30 18 L30 18", "#a8b0c4", 3)
    d = "M-32 32 L32 32 C40 80 30 120 12 140 L-12 140 C-30 120 -40 80 -32 32 Z"
    c.path(d, c.lin("#fff6e8", "#f0dcc0"), line_of("#d8b890"), 4)
    c.path("M-36 92 C-20 96 20 96 36 92 C34 114 26 130 12 140 L-12 140 C-26 130 -34 114 -36 92 Z", c.vgrad("#8fdca0"), line_of("#5ab870"), 4)
    for x in (-16, 0, 16):
        c.line("M%d 40 L%d 90" % (x, x * 0.9), "#e0c8a0", 2.5, 0.8)


def tool_comb(c):
    d = "M-140 -40 C-140 -64 -120 -70 -100 -70 L120 -70 C136 -70 144 -58 142 -40 L140 -10 L-138 -10 Z"
    teeth = []
    for i in range(18):
        x = -128 + i * 15
        teeth.append("M%d -12 L%d 56 C%d 64 %d 64 %d 56 L%d -12 Z" % (x, x, x + 2, x + 8, x + 10, x + 10))
    for t in teeth:
        c.path(t, c.lin("#ffb3d9", "#ff8fc0"), line_of("#ff8fc0"), 3)
    c.path(d, c.vgrad("#ffb3d9"), line_of("#ff8fc0"), 5)
    c.ellipse(-90, -50, 30, 7, "#ffffff", None, 0, 0.7)
    c.path(heart_d(100, -42, 12), "#ffffff", None, 0, 0.9)


def emit_tools():
    emit_tool("needle", tool_needle, (0, 148), -24, 14)
    emit_tool("cream", tool_cream, (0, 136), -24, 18)
    emit_tool("sponge", tool_sponge, (0, 80), -12, 60)
    emit_tool("brush", tool_brush, (0, 140), -24, 40)
    emit_tool("comb", tool_comb, (0, 60), -12, 70)


FACE_DOT_SPOTS = [(236, 484), (484, 486), (360, 414), (300, 510), (420, 510), (360, 344)]   # nominal head coords


def emit_face_dots():
    parts = {}
    c = Canvas()
    c.circle(0, 0, 33, None, "#ffffff", 9)
    c.circle(0, 0, 33, None, "#6fd0ff", 5, extra='stroke-dasharray="12 8.7"')
    parts["circle"] = c
    c = Canvas()
    c.rect(-14, -14, 28, 28, 14, c.rad("#fffbe8", "#ffe79a", 0.4, 0.35, 0.7), "#e8c060", 3)
    parts["fill"] = c
    c = Canvas()
    c.path("M-30 8 C-38 -10 -20 -28 0 -24 C14 -36 36 -24 30 -6 C44 4 34 26 14 24 C2 34 -22 30 -24 18 C-34 18 -36 12 -30 8 Z",
           c.rad("#ffffff", "#f0f4ff", 0.4, 0.35, 0.7), "#d8e0f0", 3)
    c.path("M-12 -8 C-4 -16 10 -14 12 -4 C14 6 2 10 -4 4", None, "#e0e8f8", 4)
    parts["cream"] = c
    c = Canvas()
    c.circle(0, 0, 18, c.rad("#ffb0a0", "#f07070", 0.4, 0.35, 0.7), "#d85a5a", 3)
    c.circle(-5, -6, 5, "#ffffff", None, 0, 0.55)
    parts["acne"] = c
    c = Canvas()
    c.circle(0, 0, 26, c.rad("#ff9090", "#ff9090", stops=[(0, "#ff8080", 0.0), (0.6, "#ff8080", 0.35), (1, "#ff8080", 0)]), None, 0)
    c.circle(0, 0, 21, None, "#f07a7a", 3, 0.8)
    parts["border"] = c
    for name, cv in parts.items():
        text, box = cv.svg(pad=3)
        write("skincare/facedot_%s.svg" % name, text)
        SKINCARE["faceDots"][name] = {"file": "skincare/facedot_%s.svg" % name, "size": [box[2] - box[0], box[3] - box[1]]}
    SKINCARE["faceDots"]["fill"]["slice"] = {"left": 14, "right": 14, "top": 14, "bottom": 14}
    hx, hy = BONE_POS["head"]
    SKINCARE["faceDots"]["spots"] = [[x - hx, hy - (y + HEAD_DY)] for x, y in FACE_DOT_SPOTS]


def face_overlay_canvas():
    c = Canvas()
    c.open(T(0, HEAD_DY))
    return c


def emit_overlay(name, c, rel=None):
    c.close()
    text, box = c.svg(pad=4)
    rel = rel or "skincare/%s.svg" % name
    write(rel, text)
    return {"file": rel, "size": [box[2] - box[0], box[3] - box[1]], "bone": "head", "offset": rig_offset(box, "head"),
            "frameRect": [box[0], box[1], box[2] - box[0], box[3] - box[1]]}


def emit_face_overlays(rnd):
    # dirt on the face
    c = face_overlay_canvas()
    clip = c.clip(FACE_D)
    c.open(clip=clip)
    for _ in range(16):
        x, y, r = rnd.uniform(190, 530), rnd.uniform(180, 530), rnd.uniform(18, 46)
        c.ellipse(x, y, r, r * rnd.uniform(0.6, 1.0), c.rad("#8a6a50", "#8a6a50", stops=[(0, "#8a6a50", 0.45), (1, "#8a6a50", 0)]), None, 0)
    for _ in range(40):
        c.circle(rnd.uniform(180, 540), rnd.uniform(170, 540), rnd.uniform(2, 5), "#7a5a44", None, 0, rnd.uniform(0.3, 0.7))
    for x, y in ((250, 250), (470, 230), (300, 520)):
        c.path(P(("M", x - 30, y), ("Q", x, y - 16, x + 30, y + 4)), None, "#8a6a50", 8, 0.35)
    c.close()
    c.grow(path_points(FACE_D))
    SKINCARE["overlays"]["dirtyFace"] = emit_overlay("dirty_face", c)
    # foam: a near-opaque bubbly mask over the face, soft at the rim
    c = face_overlay_canvas()
    big = transform_d(FACE_D, S(1.06, 1.04, 360, 330))
    c.path(big, c.rad("#ffffff", "#eef6ff", 0.5, 0.45, 0.65), "#d8e8f8", 5)
    for _ in range(60):
        ang = rnd.uniform(0, 2 * math.pi)
        x = 360 + 214 * math.cos(ang) * rnd.uniform(0.92, 1.02)
        y = 330 + 222 * math.sin(ang) * rnd.uniform(0.92, 1.02)
        r = rnd.uniform(14, 30)
        c.circle(x, y, r, c.rad("#ffffff", "#e8f2ff", 0.4, 0.35, 0.7), "#d0e0f4", 3)
    for _ in range(26):
        x, y, r = rnd.uniform(200, 520), rnd.uniform(170, 520), rnd.uniform(8, 22)
        c.circle(x, y, r, None, "#c8dcf4", 3, 0.8)
        c.circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#ffffff", None, 0)
    SKINCARE["overlays"]["foam"] = emit_overlay("foam", c)
    # the face mask: green clay with holes for the eyes and the mouth
    c = face_overlay_canvas()
    holes = " ".join([ellipse_d(CX - EYE_DX, EYE_Y, 56, 46), ellipse_d(CX + EYE_DX, EYE_Y, 56, 46), ellipse_d(CX, MOUTH_Y + 6, 36, 24)])
    mask = transform_d(FACE_D, S(0.96, 0.95, 360, 340))
    c.path(mask + " " + holes, c.rad("#c8f0c0", "#8fd8a0", 0.5, 0.45, 0.65), "#6cc27a", 4, extra='fill-rule="evenodd"')
    for _ in range(14):
        x, y = rnd.uniform(220, 500), rnd.uniform(180, 300)
        c.circle(x, y, rnd.uniform(3, 7), "#ffffff", None, 0, 0.35)
    c.ellipse(250, 470, 30, 14, "#ffffff", None, 0, 0.2)
    SKINCARE["overlays"]["faceMask"] = emit_overlay("face_mask", c)


def emit_dirty_hair(rnd):
    body_hole = "M0 0 L720 0 L720 1520 L0 1520 Z M226 %d L494 %d L494 1200 L226 1200 Z" % (600, 600)
    face_hole = "M0 0 L720 0 L720 1520 L0 1520 Z " + FACE_D
    for it in ITEMS:
        if "TRUOC" not in it["id"]:
            continue
        probe = {}
        for slot, fn in it["pieces"]:
            pc = Canvas()
            fn(pc)
            probe[slot] = pc
        c = face_overlay_canvas()
        back = probe["hair_back"].bb
        front = probe["hair_front"].bb
        def grime(x0, y0, x1, y1, n):
            for _ in range(n):
                x, y, r = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(20, 50)
                c.ellipse(x, y, r, r * rnd.uniform(0.5, 0.9), c.rad("#6a5040", "#6a5040", stops=[(0, "#6a5040", 0.55), (1, "#6a5040", 0.1)]), None, 0)
            for _ in range(n * 2):
                c.circle(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(3, 7), "#5a4034", None, 0, 0.7)
            for _ in range(n // 3):
                x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
                c.path(P(("M", x - 20, y), ("C", x - 10, y - 24, x + 14, y - 10, x, y + 4), ("C", x - 14, y + 16, x + 24, y + 20, x + 20, y - 4)), None, "#7a6a60", 3, 0.8)
            for _ in range(2):
                x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
                c.path(P(("M", x, y), ("Q", x + 16, y - 16, x + 30, y), ("Q", x + 16, y + 12, x, y), ("Z",)), "#9ab060", "#6a8040", 2.5)
        # the front hair, then the back hair where it shows beside the face and body
        c.open(clip=c.clip(_shape_of(it, "hair_front")))
        grime(front[0], front[1], front[2], front[3], 22)
        c.close()
        c.open(clip=c.clip(_shape_of(it, "hair_back")))
        c.open(clip=c.clip(face_hole, True))
        c.open(clip=c.clip(body_hole, True))
        grime(back[0], back[1], back[2], back[3], 18)
        c.close()
        c.close()
        c.close()
        c.bb = [min(back[0], front[0]), min(back[1], front[1]) + HEAD_DY, max(back[2], front[2]), max(back[3], front[3]) + HEAD_DY]
        rec = emit_overlay(it["id"], c, "skincare/dirtyhair/%s.svg" % it["id"])
        SKINCARE["dirtyHair"][it["id"]] = rec


def _shape_of(it, slot):
    """The silhouette of one hair piece: the fill paths it draws, as a single clip path."""
    c = Canvas()
    for s, fn in it["pieces"]:
        if s == slot:
            fn(c)
    ds = re.findall(r'<path d="([^"]+)" fill="url\(#[^"]+\)" stroke="[^"]+" stroke-width="5"', "".join(c.body))
    return " ".join(ds)


def draw_hand(c, x, y, ang, flip):
    """One soapy hand, fingers up, its wrist cuff at the bottom, around (x, y)."""
    c.open(mat_mul(T(x, y), mat_mul(R(ang), S(-1 if flip else 1, 1))))
    d = ("M-40 60 C-52 20 -56 -30 -48 -70 C-44 -88 -24 -88 -22 -70 L-18 -40 L-16 -96 C-14 -114 8 -114 8 -96 L8 -44 "
         "L14 -100 C16 -118 38 -116 36 -98 L32 -40 L40 -84 C44 -100 62 -96 60 -80 L52 -10 C66 -30 84 -26 82 -8 "
         "C70 20 56 44 44 64 Z")
    c.path(d, c.lin(light(SKIN, 0.3), SKIN_MID), OUT, 5)
    c.line("M-20 -10 Q0 0 20 -8", SKIN_SHADE, 3, 0.8)
    c.rect(-44, 56, 92, 40, 16, c.vgrad("#8fd8ff"), line_of("#8fd8ff"), 5)
    c.close()


def emit_hands():
    """The soapy washing hands: each hand alone, and three frames of them rubbing."""
    hand = draw_hand

    def bubbles(c, rnd, n, cx, cy, spread):
        for _ in range(n):
            x, y, r = cx + rnd.uniform(-spread, spread), cy + rnd.uniform(-spread * 0.6, spread * 0.6), rnd.uniform(10, 28)
            c.circle(x, y, r, c.rad("#ffffff", "#e0f0ff", 0.4, 0.35, 0.7), "#bcd8f0", 3, 0.95)
            c.circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#ffffff", None, 0)

    for name, flip in (("hand_left", False), ("hand_right", True)):
        c = Canvas()
        hand(c, 0, 0, 0, flip)
        bubbles(c, random.Random(7 if flip else 8), 6, 0, -60, 50)
        text, box = c.svg(pad=6)
        write("skincare/%s.svg" % name, text)
        SKINCARE["hands"][name] = {"file": "skincare/%s.svg" % name, "size": [box[2] - box[0], box[3] - box[1]]}
    frames = []
    for i, (dx, ang) in enumerate(((0, 0), (26, 10), (-22, -10))):
        c = Canvas()
        c.rect(0, 0, 520, 360, 0, None, None, 0, track=True)
        hand(c, 190 + dx, 200, 18 + ang, False)
        hand(c, 330 + dx * 0.5, 200, -18 + ang, True)
        bubbles(c, random.Random(20 + i), 14, 260 + dx, 110, 150)
        text, _ = c.svg((0, 0, 520, 360))
        write("skincare/wash_hands_%d.svg" % i, text)
        frames.append("skincare/wash_hands_%d.svg" % i)
    SKINCARE["hands"]["frames"] = frames
    SKINCARE["hands"]["frameSize"] = [520, 360]
    SKINCARE["hands"]["frameRate"] = 8


def emit_hint_hand():
    """The first-time hint: a pointing hand, its index fingertip at the top, leaning left, with a
    white halo so that it reads on skin, hair and foam alike."""
    def hand(c, fill, stroke, width):
        # Index finger up, the other fingers curled into the palm, the thumb along the left.
        d = ("M-14 -118 C-14 -134 14 -134 14 -118 L14 -30 C22 -40 42 -38 44 -22 C52 -30 70 -26 70 -8 "
             "C80 -12 94 -4 92 12 L88 58 C84 92 60 112 26 112 L-8 112 C-34 112 -50 94 -56 72 L-72 22 "
             "C-78 4 -56 -6 -44 8 L-14 40 Z")
        c.path(d, fill, stroke, width)

    # Drawn off the shared serial, so that adding it renamed no gradient of the art drawn after it.
    serial = Canvas._serial
    c = Canvas()
    Canvas._serial = serial
    c._pfx = "hint_"
    m = R(-24)
    c.open(m)
    hand(c, "#ffffff", "#ffffff", 22)
    hand(c, c.lin(light(SKIN, 0.35), SKIN_MID), OUT, 5)
    c.line("M14 -30 C14 -18 14 -6 12 4", SKIN_SHADE, 3, 0.8)
    c.line("M44 -22 L42 4", SKIN_SHADE, 3, 0.8)
    c.line("M70 -8 L68 14", SKIN_SHADE, 3, 0.8)
    c.ellipse(0, -112, 7, 9, "#ffffff", None, 0, 0.7)
    c.rect(-40, 104, 100, 34, 14, c.vgrad("#ff9fbf"), line_of("#ff9fbf"), 5)
    c.close()
    text, box = c.svg(pad=8)
    write("skincare/hint_hand.svg", text)
    tx, ty = mat_apply(m, (0, -134))
    SKINCARE["hint"] = {"file": "skincare/hint_hand.svg", "size": [box[2] - box[0], box[3] - box[1]],
                        "tip": [round(tx - box[0], 1), round(ty - box[1], 1)]}


def emit_soap_bar():
    c = Canvas()
    c.rect(4, 4, 640, 60, 30, c.lin("#ffffff", "#e8f2ff"), "#9fc8e8", 6)
    c.rect(16, 14, 616, 40, 20, "#dfeaf6", None, 0)
    text, _ = c.svg((0, 0, 648, 68))
    write("skincare/soap_bar_bg.svg", text)
    c = Canvas()
    c.rect(2, 2, 60, 36, 18, c.lin("#bff0ff", "#5fc8f0"), "#3fa8d8", 3)
    c.rect(12, 7, 40, 8, 4, "#ffffff", None, 0, 0.6)
    text, _ = c.svg((0, 0, 64, 40))
    write("skincare/soap_bar_fill.svg", text)
    c = Canvas()
    c.rect(10, 30, 84, 56, 22, c.vgrad("#ffb3d9"), line_of("#ff8fc0"), 5)
    c.path(heart_d(52, 58, 12), "#ffffff", None, 0, 0.9)
    for x, y, r in ((26, 24, 12), (48, 16, 9), (72, 22, 11)):
        c.circle(x, y, r, c.rad("#ffffff", "#e0f0ff", 0.4, 0.35, 0.7), "#bcd8f0", 3)
    text, _ = c.svg((0, 0, 104, 96))
    write("skincare/soap_icon.svg", text)
    SKINCARE["soapBar"] = {
        "background": {"file": "skincare/soap_bar_bg.svg", "size": [648, 68]},
        "fill": {"file": "skincare/soap_bar_fill.svg", "size": [64, 40],
                 "slice": {"left": 20, "right": 20, "top": 18, "bottom": 18}, "fullWidth": 611,
                 "insetInBackground": [18, 14]},
        "icon": {"file": "skincare/soap_icon.svg", "size": [104, 96]}}


def emit_skincare_icons():
    """The six tool icons of the skin-care panel, by icon index."""
    entries = [("icon_needle", tool_needle, None), ("icon_cream", tool_cream, None), ("icon_sponge_foam", tool_sponge, "foam"),
               ("icon_brush", tool_brush, None), ("icon_sponge_mask", tool_sponge, "mask"), ("icon_comb", tool_comb, None)]
    for name, fn, extra in entries:
        c = Canvas()
        c.rect(6, 10, 148, 148, 40, "#c9a0a8", None, 0, 0.35, track=False)
        c.rect(6, 6, 148, 148, 40, c.rad("#ffffff", "#d6f0ff", 0.5, 0.4, 0.75), "#aad8f4", 4, track=False)
        sub = Canvas()
        sub.open(R(-30 if fn not in (tool_sponge, tool_comb) else -10))
        fn(sub)
        sub.close()
        if extra == "foam":
            for x, y, r in ((-60, 70, 26), (-20, 90, 20), (30, 84, 24), (70, 70, 18)):
                sub.circle(x, y, r, "#ffffff", "#bcd8f0", 3)
        elif extra == "mask":
            sub.path("M-90 40 C-60 70 60 74 96 44 L92 80 C60 100 -60 100 -94 76 Z", "#8fd8a0", line_of("#6cc27a"), 4)
        b = sub.bb
        k = min(110 / (b[2] - b[0]), 110 / (b[3] - b[1]))
        c.embed(sub, mat_mul(T(80, 82), mat_mul(S(k), T(-(b[0] + b[2]) / 2, -(b[1] + b[3]) / 2))))
        text, _ = c.svg((0, 0, 160, 164))
        write("skincare/icons/%s.svg" % name, text)
        SKINCARE["icons"].append("skincare/icons/%s.svg" % name)


def emit_brushes():
    """Soft round alpha brushes for the scratch-off surface, 64 x 64, white with alpha."""
    specs = {
        "brush_sponge": [(0, 1), (0.55, 0.85), (1, 0)],
        "brush_stick_mask": [(0, 1), (0.75, 0.95), (1, 0)],
        "brush_comb": [(0, 0.9), (0.5, 0.6), (1, 0)],
    }
    for name, stops in specs.items():
        c = Canvas()
        g = c.rad("#fff", "#fff", stops=[(o, "#ffffff", a) for o, a in stops])
        c.circle(32, 32, 31, g, None, 0)
        if name == "brush_comb":
            for x in range(10, 56, 8):
                c.line("M%d 8 L%d 56" % (x, x), "#ffffff", 3, 0.55)
        text, _ = c.svg((0, 0, 64, 64))
        write("skincare/brushes/%s.svg" % name, text)
        SKINCARE["brushes"][name] = {"file": "skincare/brushes/%s.svg" % name, "size": [64, 64]}


def emit_skincare():
    rnd = random.Random(42)
    emit_tools()
    emit_face_dots()
    emit_face_overlays(rnd)
    emit_dirty_hair(rnd)
    emit_hands()
    emit_soap_bar()
    emit_hint_hand()
    emit_skincare_icons()
    emit_brushes()
    SKINCARE["about"] = ("Skin-care art. Sizes in pixels at the reference size. A tool's tip is its working point, in image "
                         "pixels from the top left, and from the image centre (y up); colliderRadius suits its check collider. "
                         "Overlays (dirt, foam, mask, dirty hair) are placed like rig pieces: offset of the image centre from the "
                         "head bone (y up, setup pose, see doll/pieces.json). faceDots.spots: suggested blemish centres from the "
                         "head bone. Sliced sprites give their nine-slice borders. hint: the first-time hand, its fingertip at tip (image pixels "
                         "from the top left).")
    SKINCARE["iconOrder"] = "step 0 needle, 1 cream, 3 sponge (foam), 4 brush, 5 sponge (mask), 6 comb"
    write("skincare/tools.json", json.dumps(SKINCARE, indent=1) + "\n")

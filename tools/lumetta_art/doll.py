"""The doll frame (bones, slots and how a piece is cut out of it and placed on its bone) and
the bare doll's body pieces."""

import os

from .canvas import Canvas, MIRROR, S, T, transform_d
from .output import write
from .palette import CHEEK, OUT, SKIN, SKIN_MID, SKIN_SHADE, light


FRAME_W, FRAME_H = 720, 1520
GROUND = 1500          # y of the soles in the doll frame
CX = 360

HEAD_DY = 40           # the head pieces are drawn this much lower than their nominal coordinates

# Bones in the doll frame (y down). The rig's setup pose has every bone unrotated and unscaled,
# so a piece's offset from its bone is just where it sits in the frame minus the bone's origin.
BONES = [
    # name, parent, x, y
    ("root", None, 360, 1500),
    ("hips", "root", 360, 880),
    ("leg_L", "hips", 322, 900),
    ("leg_R", "hips", 398, 900),
    ("chest", "hips", 360, 820),
    ("neck", "chest", 360, 610),
    ("head", "neck", 360, 545 + HEAD_DY),
    ("hair", "head", 360, 170 + HEAD_DY),
    ("arm_upper_L", "chest", 276, 652),
    ("arm_lower_L", "arm_upper_L", 258, 804),
    ("hand_L", "arm_lower_L", 236, 966),
    ("arm_upper_R", "chest", 444, 652),
    ("arm_lower_R", "arm_upper_R", 462, 804),
    ("hand_R", "arm_lower_R", 484, 966),
]
BONE_POS = {b[0]: (b[2], b[3]) for b in BONES}

# Slots back to front: (slot, bone). Every piece of the body and of every item goes in one.
SLOTS = [
    ("shadow", "root"),
    ("hair_back", "hair"),
    ("leg_L", "leg_L"), ("leg_R", "leg_R"),
    ("sock_L", "leg_L"), ("sock_R", "leg_R"),
    ("bottom_leg_L", "leg_L"), ("bottom_leg_R", "leg_R"),
    ("shoe_L", "leg_L"), ("shoe_R", "leg_R"),
    ("neck", "neck"),
    ("torso", "chest"),
    ("bottom", "hips"),
    ("top_lower", "hips"),
    ("top", "chest"),
    ("necklace", "chest"),
    ("arm_upper_L", "arm_upper_L"), ("sleeve_L", "arm_upper_L"),
    ("arm_lower_L", "arm_lower_L"), ("cuff_L", "arm_lower_L"),
    ("arm_upper_R", "arm_upper_R"), ("sleeve_R", "arm_upper_R"),
    ("arm_lower_R", "arm_lower_R"), ("cuff_R", "arm_lower_R"),
    ("head", "head"), ("face", "head"),
    ("blush", "head"), ("eyes", "head"), ("mouth", "head"),
    ("hair_front", "head"),
    # held in front of the hand, the arm and long hair falling over it
    ("handheld", "hand_R"),
    ("eyebrows", "head"),
    ("eyewear", "head"),
    ("earring_L", "head"), ("earring_R", "head"),
    ("headwear", "head"),
]
SLOT_BONE = dict(SLOTS)

PIECES = {}   # name -> record, for the manifests


def rig_offset(box, bone):
    """Centre of a frame box relative to a bone origin, in rig units (pixels, y up)."""
    bx, by = BONE_POS[bone]
    cx = (box[0] + box[2]) / 2.0
    cy = (box[1] + box[3]) / 2.0
    return [round(cx - bx, 1), round(by - cy, 1)]


def draw_slot(c, slot, fn):
    """Runs a piece's drawing, lowering the pieces that ride on the head."""
    if SLOT_BONE[slot] in ("head", "hair"):
        c.open(T(0, HEAD_DY))
        fn(c)
        c.close()
    else:
        fn(c)


def emit_piece(canvas, rel, slot, name=None):
    """Writes a piece cut out of the doll frame and records where it goes on the rig."""
    if canvas.empty():
        raise ValueError("empty piece " + rel)
    text, box = canvas.svg()
    write(rel, text)
    bone = SLOT_BONE[slot]
    rec = {
        "name": name or os.path.splitext(os.path.basename(rel))[0],
        "file": rel,
        "slot": slot,
        "bone": bone,
        "size": [box[2] - box[0], box[3] - box[1]],
        "frameRect": [box[0], box[1], box[2] - box[0], box[3] - box[1]],
        "offset": rig_offset(box, bone),
    }
    PIECES[rec["file"]] = rec
    return rec


# ----------------------------------------------------------------------------------------------
# The doll's body
# ----------------------------------------------------------------------------------------------

FACE_D = ("M360 112 C482 112 566 192 566 318 C566 410 530 478 472 514 C432 538 396 548 360 548 "
          "C324 548 288 538 248 514 C190 478 154 410 154 318 C154 192 238 112 360 112 Z")
EYE_Y = 402
EYE_DX = 86
LEG_L_D = ("M282 872 C278 980 288 1100 294 1180 C296 1240 290 1290 296 1340 C300 1380 303 1410 303 1428 "
           "C290 1440 276 1466 280 1488 C286 1506 336 1506 342 1490 C346 1468 336 1442 331 1428 "
           "C333 1400 337 1360 341 1320 C347 1270 349 1230 347 1180 C351 1100 360 1000 360 872 Z")
ARM_UP_L_D = ("M282 634 C262 634 248 650 246 676 C242 720 238 765 238 806 C240 824 274 826 277 808 "
              "C281 770 289 722 295 690 C299 660 297 636 282 634 Z")
ARM_LOW_L_D = ("M239 796 C235 840 230 890 229 930 C214 938 207 960 211 981 C215 1000 232 1007 246 1001 "
               "C258 995 263 979 259 963 C267 959 271 950 267 944 C263 939 256 941 253 944 "
               "C253 939 253 935 254 930 C258 890 266 842 277 800 Z")
TORSO_D = ("M304 622 C284 624 264 636 262 662 C262 700 268 740 276 770 C282 792 294 806 300 816 "
           "C290 846 277 880 279 914 C283 946 320 958 360 958 C400 958 437 946 441 914 "
           "C443 880 430 846 420 816 C426 806 438 792 444 770 C452 740 458 700 458 662 "
           "C456 636 436 624 416 622 Z")
NECK_D = "M332 520 L332 604 C340 634 380 634 388 604 L388 520 Z"
LEG_L_D = transform_d(LEG_L_D, S(1.1, 1, 322, 0))
ARM_UP_L_D = transform_d(ARM_UP_L_D, S(1.12, 1, 268, 0))
ARM_LOW_L_D = transform_d(ARM_LOW_L_D, S(1.1, 1, 250, 0))


def skin_fill(c, vertical=True):
    return c.lin(light(SKIN, 0.3), SKIN_MID) if vertical else c.lin(SKIN, SKIN_MID, 0, 0, 1, 0)


def draw_leg(c, side):
    c.open(MIRROR if side == "R" else None)
    c.path(LEG_L_D, c.lin(SKIN, SKIN_MID, 0, 0, 1, 0))
    # soft knee and shin shading
    c.path("M300 1168 C310 1182 332 1184 342 1170", None, SKIN_SHADE, 4, 0.8)
    c.path("M340 900 C345 1000 340 1100 336 1170 C334 1100 332 1000 326 900 Z", SKIN_SHADE, None, 0, 0.35)
    c.path("M296 1475 C304 1482 320 1483 330 1476", None, SKIN_SHADE, 3, 0.8)
    c.close()


def draw_arm_upper(c, side):
    c.open(MIRROR if side == "R" else None)
    c.path(ARM_UP_L_D, c.lin(SKIN, SKIN_MID, 0, 0, 1, 0))
    c.path("M286 650 C280 700 272 760 270 800", None, SKIN_SHADE, 5, 0.45)
    c.close()


def draw_arm_lower(c, side):
    c.open(MIRROR if side == "R" else None)
    # filled whole, outlined without its top edge (the elbow joint stays seamless)
    c.path(ARM_LOW_L_D, c.lin(SKIN, SKIN_MID, 0, 0, 1, 0), None, 0)
    c.line(ARM_LOW_L_D.rstrip(" Z"), OUT, 5)
    c.path("M222 978 C226 986 236 990 246 986", None, SKIN_SHADE, 3, 0.8)
    c.path("M254 947 C250 955 249 962 252 968", None, SKIN_SHADE, 3, 0.7)
    c.close()


def draw_torso(c):
    c.path(TORSO_D, skin_fill(c))
    # a plain cream vest and bloomers under everything
    vest = ("M300 690 C320 684 400 684 420 690 C432 720 438 760 436 790 C428 806 424 812 420 818 "
            "C400 826 320 826 300 818 C296 812 292 806 284 790 C282 760 288 720 300 690 Z")
    c.path(vest, c.vgrad("#fff3ec", 0.5, 0.15), OUT, 4)
    c.path("M318 690 L316 640 M402 690 L404 640", None, "#f4d2c8", 6)
    c.path("M318 690 L316 640 M402 690 L404 640", None, OUT, 2, 0.6)
    shorts = ("M300 842 C330 836 390 836 420 842 C432 870 440 900 441 914 C437 946 400 958 360 958 "
              "C320 958 283 946 279 914 C280 900 288 870 300 842 Z")
    c.path(shorts, c.vgrad("#fff3ec", 0.5, 0.15), OUT, 4)
    c.path("M340 660 C350 668 370 668 380 660", None, SKIN_SHADE, 4, 0.7)   # collarbone hint


def draw_neck(c):
    c.path(NECK_D, c.lin(SKIN_SHADE, SKIN_MID, 0, 0, 0, 0.6))


def draw_head(c):
    for x in (158, 562):
        c.ellipse(x, 372, 26, 36, c.lin(SKIN, SKIN_MID))
        c.path("M%s 356 C%s 366 %s 384 %s 392" % (x + (6 if x < 360 else -6), x - (4 if x < 360 else -4),
                                                    x - (2 if x < 360 else -2), x + (6 if x < 360 else -6)),
               None, SKIN_SHADE, 4)
    c.path(FACE_D, SKIN)


def draw_face(c):
    c.path(FACE_D, c.rad(light(SKIN, 0.4), SKIN_MID, 0.5, 0.55, 0.62))
    # cheek warmth and the little nose
    c.ellipse(250, 468, 50, 28, c.rad(CHEEK, CHEEK, stops=[(0, CHEEK, 0.35), (1, CHEEK, 0)]), None, 0)
    c.ellipse(470, 468, 50, 28, c.rad(CHEEK, CHEEK, stops=[(0, CHEEK, 0.35), (1, CHEEK, 0)]), None, 0)
    c.path("M356 448 C360 452 366 452 369 447", None, "#e39a88", 4)


def draw_shadow(c):
    c.ellipse(360, 1494, 150, 24, c.rad("#000", "#000", stops=[(0, "#6b4a5a", 0.35), (1, "#6b4a5a", 0)]), None, 0)


def body_pieces():
    out = []
    for name, slot, fn in [
        ("shadow", "shadow", draw_shadow),
        ("leg_L", "leg_L", lambda c: draw_leg(c, "L")), ("leg_R", "leg_R", lambda c: draw_leg(c, "R")),
        ("neck", "neck", draw_neck), ("torso", "torso", draw_torso),
        ("arm_upper_L", "arm_upper_L", lambda c: draw_arm_upper(c, "L")),
        ("arm_lower_L", "arm_lower_L", lambda c: draw_arm_lower(c, "L")),
        ("arm_upper_R", "arm_upper_R", lambda c: draw_arm_upper(c, "R")),
        ("arm_lower_R", "arm_lower_R", lambda c: draw_arm_lower(c, "R")),
        ("head", "head", draw_head), ("face", "face", draw_face),
    ]:
        c = Canvas()
        draw_slot(c, slot, fn)
        out.append(emit_piece(c, "doll/%s.svg" % name, slot, name))
    return out

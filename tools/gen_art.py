#!/usr/bin/env python3
"""Generates Lumetta's authored art (SVG) and the catalogue tables.

    python3 tools/gen_art.py            # rewrites assets/art/** and assets/data/catalogue.json

Everything is drawn in code with a small vector toolkit (paths, gradients, patterns, groups) so the
whole wardrobe keeps one palette, one outline colour and one set of proportions. The doll and every
worn item are drawn in one shared "doll frame" (720 x 1520 px, y down, feet on y = 1500); each piece
is then cut out by its own bounding box, so its place on the rig is simply where it sits in that
frame. Python 3 standard library only.
"""

import json
import math
import os
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "art")
DATA = os.path.join(ROOT, "assets", "data")
RIGS = os.path.join(ROOT, "assets", "rigs")

# ----------------------------------------------------------------------------------------------
# Palette
# ----------------------------------------------------------------------------------------------

OUT = "#5b3a3c"          # the warm dark outline of every shape
SHADE = "#8a4f6a"        # the warm purple that shadows are mixed towards
SKIN = "#ffe4d6"
SKIN_MID = "#fdd3c0"
SKIN_SHADE = "#f3b5a2"
CHEEK = "#ff9fb0"
WHITE = "#fffaf6"


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(v):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x)))) for x in v)


def mix(a, b, t):
    """Colour a moved by t (0..1) towards b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.25):
    return mix(c, SHADE, t)


def line_of(c):
    """Outline colour for a fill: the common outline, nudged a little towards the fill."""
    return mix(OUT, dark(c, 0.5), 0.25)


# ----------------------------------------------------------------------------------------------
# Vector toolkit
# ----------------------------------------------------------------------------------------------

_NUM = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_CMD = re.compile(r"([MLCQZmlcqzHVhv])([^MLCQZmlcqzHVhv]*)")


def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def path_points(d):
    """The absolute points (end and control points) of a path made of M L C Q H V Z."""
    pts = []
    cur = (0.0, 0.0)
    for cmd, args in _CMD.findall(d):
        nums = [float(n) for n in _NUM.findall(args)]
        if cmd in "MLCQ":
            for i in range(0, len(nums) - 1, 2):
                cur = (nums[i], nums[i + 1])
                pts.append(cur)
        elif cmd == "H":
            for n in nums:
                cur = (n, cur[1])
                pts.append(cur)
        elif cmd == "V":
            for n in nums:
                cur = (cur[0], n)
                pts.append(cur)
        elif cmd in "mlcqhv":
            raise ValueError("relative path commands are not supported: " + d[:40])
    return pts


def mirror_d(d, axis=360.0):
    """The path mirrored left to right about x = axis."""
    out = []
    for cmd, args in _CMD.findall(d):
        nums = [float(n) for n in _NUM.findall(args)]
        if cmd in "MLCQ":
            for i in range(0, len(nums), 2):
                nums[i] = 2 * axis - nums[i]
        elif cmd == "H":
            nums = [2 * axis - n for n in nums]
        out.append(cmd + " ".join(fmt(n) for n in nums))
    return " ".join(out)


def transform_d(d, m):
    """The path with every point mapped through the affine matrix m."""
    out = []
    for cmd, args in _CMD.findall(d):
        nums = [float(n) for n in _NUM.findall(args)]
        if cmd in "MLCQ":
            pts = []
            for i in range(0, len(nums), 2):
                pts += list(mat_apply(m, (nums[i], nums[i + 1])))
            nums = pts
        elif cmd in "HV":
            raise ValueError("H/V cannot be transformed")
        out.append(cmd + " ".join(fmt(n) for n in nums))
    return " ".join(out)


def ellipse_d(cx, cy, rx, ry):
    """An ellipse as a path (for holes with the even-odd rule)."""
    k = 0.5523
    return P(("M", cx - rx, cy), ("C", cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry),
             ("C", cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy),
             ("C", cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry),
             ("C", cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy), ("Z",))


def P(*segs):
    """Builds a path string from segments: ('M', x, y), ('L', x, y), ('C', x1, y1, x2, y2, x, y),
    ('Q', x1, y1, x, y), ('Z',)."""
    return " ".join(s[0] + " ".join(fmt(v) for v in s[1:]) for s in segs)


def sym(start, segs, axis=360.0):
    """A closed path symmetric about x = axis. start is a point on the axis (top), segs the left
    half down to the bottom point on the axis: ('L', x, y) / ('C', x1, y1, x2, y2, x, y) /
    ('Q', x1, y1, x, y). The right half is the mirror image walked back up."""
    m = lambda x: 2 * axis - x
    out = [("M",) + tuple(start)]
    prev = tuple(start)
    pts_chain = [prev]
    for s in segs:
        out.append(s)
        pts_chain.append((s[-2], s[-1]))
    # walk back: each segment reversed and mirrored
    for i in range(len(segs) - 1, -1, -1):
        s = segs[i]
        p0 = pts_chain[i]
        if s[0] == "L":
            out.append(("L", m(p0[0]), p0[1]))
        elif s[0] == "C":
            out.append(("C", m(s[3]), s[4], m(s[1]), s[2], m(p0[0]), p0[1]))
        elif s[0] == "Q":
            out.append(("Q", m(s[1]), s[2], m(p0[0]), p0[1]))
    out.append(("Z",))
    return P(*out)


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def mat_apply(m, p):
    return (m[0] * p[0] + m[2] * p[1] + m[4], m[1] * p[0] + m[3] * p[1] + m[5])


IDENT = (1, 0, 0, 1, 0, 0)


def T(x, y):
    return (1, 0, 0, 1, x, y)


def S(sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return (sx, 0, 0, sy, cx - sx * cx, cy - sy * cy)


def R(deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)


MIRROR = (-1, 0, 0, 1, 720, 0)


class Canvas:
    """An SVG body and its defs, tracking the bounding box of what is drawn (in frame
    coordinates, through the group transforms)."""

    _serial = 0

    def __init__(self):
        self.defs = []
        self.body = []
        self.bb = [math.inf, math.inf, -math.inf, -math.inf]
        self._mats = [IDENT]
        Canvas._serial += 1
        self._pfx = "i%d_" % Canvas._serial
        self._n = 0

    # -- bookkeeping
    def uid(self, kind="g"):
        self._n += 1
        return "%s%s%d" % (self._pfx, kind, self._n)

    def grow(self, pts, pad=0.0):
        m = self._mats[-1]
        for p in pts:
            for dx, dy in ((-pad, -pad), (pad, -pad), (-pad, pad), (pad, pad)):
                x, y = mat_apply(m, (p[0] + dx, p[1] + dy))
                self.bb[0] = min(self.bb[0], x)
                self.bb[1] = min(self.bb[1], y)
                self.bb[2] = max(self.bb[2], x)
                self.bb[3] = max(self.bb[3], y)

    def empty(self):
        return self.bb[0] == math.inf

    # -- paint servers
    def lin(self, c1, c2, x1=0, y1=0, x2=0, y2=1, stops=None, user=False):
        gid = self.uid("l")
        st = stops or [(0, c1, 1), (1, c2, 1)]
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, "" if a == 1 else ' stop-opacity="%s"' % fmt(a)) for o, c, a in st)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, s))
        return "url(#%s)" % gid

    def rad(self, c1, c2, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, stops=None, user=False):
        gid = self.uid("r")
        st = stops or [(0, c1, 1), (1, c2, 1)]
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, "" if a == 1 else ' stop-opacity="%s"' % fmt(a)) for o, c, a in st)
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), f, units, s))
        return "url(#%s)" % gid

    def vgrad(self, c, top=0.3, bottom=0.18):
        """The house fill: a vertical gradient from a lit top to a slightly shaded bottom."""
        return self.lin(light(c, top), dark(c, bottom))

    def pattern(self, w, h, content, transform=None):
        pid = self.uid("p")
        tr = ' patternTransform="%s"' % transform if transform else ""
        self.defs.append('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse"%s>%s</pattern>'
                         % (pid, fmt(w), fmt(h), tr, content))
        return "url(#%s)" % pid

    def clip(self, d, evenodd=False):
        cid = self.uid("c")
        rule = ' clip-rule="evenodd"' if evenodd else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, d, rule))
        return "url(#%s)" % cid

    # -- shapes
    @staticmethod
    def _style(fill, stroke, sw, opacity, extra):
        s = ' fill="%s"' % (fill or "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, fmt(sw))
        if opacity is not None and opacity != 1:
            s += ' opacity="%s"' % fmt(opacity)
        if extra:
            s += " " + extra
        return s

    def path(self, d, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.body.append('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, opacity, extra)))
        if track:
            self.grow(path_points(d), (sw or 0) / 2 + 1)

    def line(self, d, stroke=OUT, sw=4, opacity=None, extra="", track=True):
        self.path(d, None, stroke, sw, opacity, extra, track)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), self._style(fill, stroke, sw, opacity, extra)))
        if track:
            self.grow([(cx - rx, cy - ry), (cx + rx, cy + ry), (cx - rx, cy + ry), (cx + rx, cy - ry)],
                      (sw or 0) / 2 + 1)

    def circle(self, cx, cy, r, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, opacity, extra, track)

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=OUT, sw=5, opacity=None, extra="", track=True):
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), self._style(fill, stroke, sw, opacity, extra)))
        if track:
            self.grow([(x, y), (x + w, y + h), (x, y + h), (x + w, y)], (sw or 0) / 2 + 1)

    def raw(self, s, pts=(), pad=0):
        self.body.append(s)
        self.grow(pts, pad)

    # -- groups
    def open(self, transform=None, opacity=None, clip=None, extra=""):
        attrs = ""
        if transform is not None:
            attrs += ' transform="matrix(%s)"' % " ".join("%.4f" % v for v in transform)
            self._mats.append(mat_mul(self._mats[-1], transform))
        else:
            self._mats.append(self._mats[-1])
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(opacity)
        if clip:
            attrs += ' clip-path="%s"' % clip
        if extra:
            attrs += " " + extra
        self.body.append("<g%s>" % attrs)

    def close(self):
        self._mats.pop()
        self.body.append("</g>")

    def embed(self, other, transform=None, opacity=None):
        """Draws another canvas's content into this one (its defs come along)."""
        self.defs.extend(other.defs)
        self.open(transform, opacity)
        self.body.extend(other.body)
        if not other.empty():
            b = other.bb
            self.grow([(b[0], b[1]), (b[2], b[3]), (b[0], b[3]), (b[2], b[1])])
        self.close()

    # -- output
    def svg(self, box=None, pad=3, size=None):
        """The document; box (x0, y0, x1, y1) defaults to what was drawn, padded and snapped to
        whole pixels; size (w, h) scales the box to another pixel size."""
        if box is None:
            b = self.bb
            box = (math.floor(b[0] - pad), math.floor(b[1] - pad), math.ceil(b[2] + pad), math.ceil(b[3] + pad))
        x0, y0, x1, y1 = box
        w, h = size or (x1 - x0, y1 - y0)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s%s</svg>\n'
                % (w, h, fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0), defs, "".join(self.body))), box


# ----------------------------------------------------------------------------------------------
# Output bookkeeping
# ----------------------------------------------------------------------------------------------

WRITTEN = []


def write(rel, text):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    WRITTEN.append(rel)


# ----------------------------------------------------------------------------------------------
# The doll frame: bones, slots and pieces
# ----------------------------------------------------------------------------------------------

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
    ("handheld", "hand_R"),
    ("arm_lower_R", "arm_lower_R"), ("cuff_R", "arm_lower_R"),
    ("head", "head"), ("face", "head"),
    ("blush", "head"), ("eyes", "head"), ("mouth", "head"),
    ("hair_front", "head"),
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


# ----------------------------------------------------------------------------------------------
# Items
# ----------------------------------------------------------------------------------------------

PART_NAMES = ["Mat", "Longmay", "Phanma", "Mieng", "Toc", "Ao", "Quan", "Tat", "Giay",
              "Phukiendau", "Phukienmat", "Khuyentai", "Vongco", "Phukiencamtay"]
PART_LABELS = ["eyes", "eyebrows", "blush", "mouth", "hair", "top", "bottom", "socks", "shoes",
               "head accessory", "eye accessory", "earrings", "necklace", "hand-held accessory"]

ITEMS = []        # every drawable item (catalogue items and defaults)


def item(part, iid, pieces, unlock=0, price=0, pack=0, catalogue=True, icon=None):
    """Registers an item: pieces is a list of (slot, draw function taking a canvas)."""
    rec = {"part": part, "id": iid, "pieces": pieces, "unlock": unlock, "price": price, "pack": pack,
           "catalogue": catalogue, "icon": icon}
    ITEMS.append(rec)
    return rec


def pair(fn):
    """Both sides of a left/right piece: fn(c) draws the left one; the right one is its mirror."""
    def right(c):
        c.open(MIRROR)
        fn(c)
        c.close()
    return fn, right


# ---- eyes -------------------------------------------------------------------------------------

def draw_eye(c, cx, cy, iris, style):
    """One eye, the screen-left one (its outer corner to the left)."""
    st = style
    rx, ry = st.get("rx", 40), st.get("ry", 48)
    if st.get("closed"):
        c.path(P(("M", cx - 40, cy + 6), ("Q", cx, cy - 34, cx + 38, cy + 4)), None, OUT, 9)
        c.path(P(("M", cx - 38, cy + 2), ("L", cx - 52, cy - 8)), None, OUT, 6)
        return
    eye = P(("M", cx - rx, cy - 6), ("C", cx - rx, cy - ry - 4, cx + rx, cy - ry - 8, cx + rx, cy - 8),
            ("C", cx + rx + 2, cy + ry * 0.7, cx + 16, cy + ry + 2, cx - 2, cy + ry),
            ("C", cx - 22, cy + ry, cx - rx - 2, cy + ry * 0.6, cx - rx, cy - 6), ("Z",))
    c.path(eye, "#ffffff", None, 0)
    clip = c.clip(eye)
    c.open(clip=clip)
    ir = st.get("iris_r", (33, 43))
    iy = cy + 6
    c.ellipse(cx + 1, iy, ir[0], ir[1], c.lin(dark(iris, 0.55), light(iris, 0.35)), dark(iris, 0.7), 3)
    c.ellipse(cx + 1, iy + 16, ir[0] - 8, ir[1] - 22, light(iris, 0.55), None, 0, 0.55)
    pup = st.get("pupil", "round")
    pc = dark(iris, 0.85)
    if pup == "round":
        c.ellipse(cx + 1, iy - 2, 15, 20, pc, None, 0)
    elif pup == "heart":
        c.path(heart_d(cx + 1, iy - 2, 17), mix(iris, "#ff4f88", 0.6), pc, 2)
    elif pup == "star":
        c.path(star_d(cx + 1, iy - 2, 19, 8, 5), light(iris, 0.6), pc, 2)
    elif pup == "slit":
        c.ellipse(cx + 1, iy - 2, 6, 24, pc, None, 0)
    # the upper lid's shadow on the eyeball
    c.path(P(("M", cx - rx - 4, cy - 10), ("C", cx - 20, cy - ry - 10, cx + 20, cy - ry - 12, cx + rx + 4, cy - 12),
             ("L", cx + rx + 4, cy - ry - 10), ("L", cx - rx - 4, cy - ry - 10), ("Z",)), dark(iris, 0.6), None, 0, 0.35)
    hl = st.get("highlight", "dots")
    if hl == "star":
        c.path(star_d(cx - 12, cy - 12, 14, 5, 4), "#ffffff", None, 0)
    elif hl == "heart":
        c.path(heart_d(cx - 12, cy - 12, 11), "#ffffff", None, 0)
    elif hl == "flake":
        c.path(star_d(cx - 12, cy - 12, 13, 3, 6), "#ffffff", None, 0)
    else:
        c.ellipse(cx - 12, cy - 12, 11, 13, "#ffffff", None, 0)
    c.circle(cx + 13, iy + 18, 5, "#ffffff", None, 0, 0.9)
    if st.get("bubbles"):
        c.circle(cx + 12, cy - 16, 4, "#ffffff", None, 0, 0.8)
        c.circle(cx - 16, iy + 20, 3, "#ffffff", None, 0, 0.8)
    c.close()
    # lash line, thick at the outer corner, with a flick
    lw = st.get("lash", 1.0)
    c.path(P(("M", cx - rx - 8, cy - 2), ("C", cx - rx - 4, cy - ry - 10, cx + rx - 4, cy - ry - 14, cx + rx + 6, cy - 14),
             ("C", cx + rx - 6, cy - ry - 2, cx - rx + 8, cy - ry + 6, cx - rx - 2, cy + 6), ("Z",)), OUT, OUT, 4)
    c.path(P(("M", cx - rx - 4, cy - 6), ("Q", cx - rx - 16, cy - 10 - 10 * lw, cx - rx - 22 - 6 * lw, cy - 16 - 12 * lw)), None, OUT, 5)
    if lw > 1.1:
        c.path(P(("M", cx - rx + 4, cy - ry + 2), ("Q", cx - rx - 4, cy - ry - 12, cx - rx - 8, cy - ry - 18)), None, OUT, 4)
        c.path(P(("M", cx - 14, cy - ry - 6), ("Q", cx - 18, cy - ry - 18, cx - 22, cy - ry - 24)), None, OUT, 3)
    if st.get("liner"):
        c.path(P(("M", cx - rx - 6, cy - 6), ("L", cx - rx - 34, cy - 30), ("L", cx - rx - 4, cy - 16), ("Z",)), OUT, OUT, 3)
    c.path(P(("M", cx - 28, cy + ry + 6), ("Q", cx, cy + ry + 12, cx + 26, cy + ry + 4)), None, SKIN_SHADE, 3, 0.9)
    if st.get("sleepy"):
        c.path(P(("M", cx - rx - 4, cy - 8), ("C", cx - 20, cy - 30, cx + 20, cy - 32, cx + rx + 4, cy - 12),
                 ("L", cx + rx + 6, cy - ry - 16), ("L", cx - rx - 6, cy - ry - 14), ("Z",)), SKIN, None, 0)
        c.path(P(("M", cx - rx - 6, cy - 8), ("C", cx - 20, cy - 30, cx + 20, cy - 32, cx + rx + 6, cy - 12)), None, OUT, 7)


def heart_d(cx, cy, r):
    return P(("M", cx, cy + r), ("C", cx - r * 1.9, cy - r * 0.2, cx - r * 0.9, cy - r * 1.6, cx, cy - r * 0.55),
             ("C", cx + r * 0.9, cy - r * 1.6, cx + r * 1.9, cy - r * 0.2, cx, cy + r), ("Z",))


def star_d(cx, cy, ro, ri, n=5, rot=-90):
    segs = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + 180.0 * i / n)
        segs.append(("M" if i == 0 else "L", cx + r * math.cos(a), cy + r * math.sin(a)))
    segs.append(("Z",))
    return P(*segs)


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


def eyes_item(iid, iris, style=None, **kw):
    style = style or {}

    def draw(c):
        draw_eye(c, CX - EYE_DX, EYE_Y, iris, style)
        c.open(MIRROR)
        draw_eye(c, CX - EYE_DX, EYE_Y, iris, style)
        c.close()
    return item(0, iid, [("eyes", draw)], **kw)


# ---- eyebrows ---------------------------------------------------------------------------------

def draw_brow(c, color, thick=9, arch=12, tilt=0, length=66, y=322, style="arc"):
    cx = CX - EYE_DX
    x0, x1 = cx - length * 0.55, cx + length * 0.45
    y0, y1 = y + 6 - tilt, y + 4 + tilt
    if style == "dots":
        c.ellipse(cx + 8, y + 2, 16, 9, color, line_of(color), 3, extra='transform="rotate(-8 %s %s)"' % (cx + 8, y + 2))
        return
    d = P(("M", x0, y0), ("Q", (x0 + x1) / 2, y - arch, x1, y1),
          ("Q", x1 + 2, y1 + thick * 0.7, x1 - 6, y1 + thick * 0.6),
          ("Q", (x0 + x1) / 2, y - arch + thick * 1.6, x0 + 2, y0 + 3), ("Z",))
    c.path(d, c.lin(light(color, 0.15), color, 0, 0, 1, 0), line_of(color), 2.5)


def brows_item(iid, color, **kw):
    opts = {k: kw.pop(k) for k in list(kw) if k in ("thick", "arch", "tilt", "length", "y", "style")}

    def draw(c):
        draw_brow(c, color, **opts)
        c.open(MIRROR)
        draw_brow(c, color, **opts)
        c.close()
    return item(1, iid, [("eyebrows", draw)], **kw)


# ---- blush ------------------------------------------------------------------------------------

CHEEK_X, CHEEK_Y = 246, 466


def blush_item(iid, color, marks="soft", accent=None, **kw):
    accent = accent or dark(color, 0.3)

    def one(c):
        x, y = CHEEK_X, CHEEK_Y
        g = c.rad(color, color, stops=[(0, color, 0.85), (0.6, color, 0.5), (1, color, 0)])
        if marks != "freckles":
            c.ellipse(x, y, 50, 30, g, None, 0)
        if marks == "lines":
            for i in range(3):
                c.line(P(("M", x - 22 + i * 16, y + 10), ("L", x - 12 + i * 16, y - 10)), accent, 4)
        elif marks == "hearts":
            c.path(heart_d(x - 8, y - 2, 12), light(accent, 0.2), line_of(accent), 2.5)
            c.path(heart_d(x + 20, y + 8, 7), light(accent, 0.3), line_of(accent), 2)
        elif marks == "stars":
            c.path(star_d(x - 6, y, 14, 6), light(accent, 0.4), line_of(accent), 2.5)
            c.path(star_d(x + 22, y - 12, 7, 3), light(accent, 0.5), None, 0)
        elif marks == "freckles":
            c.ellipse(x, y, 44, 24, g, None, 0, 0.6)
            for dx, dy in ((-20, -4), (-4, 6), (12, -6), (26, 6), (-12, 14), (6, -16)):
                c.circle(x + dx, y + dy, 3.2, accent, None, 0)
        elif marks == "sparkle":
            c.path(star_d(x + 18, y - 14, 12, 3, 4), "#ffffff", None, 0, 0.95)
            c.path(star_d(x - 16, y + 8, 7, 2, 4), "#ffffff", None, 0, 0.9)
        elif marks == "dots":
            for dx, dy in ((-18, -2), (0, 6), (18, -2)):
                c.circle(x + dx, y + dy, 4.5, "#ffffff", None, 0, 0.8)
        elif marks == "strawberry":
            c.path(P(("M", x + 4, y - 14), ("C", x + 22, y - 14, x + 24, y + 6, x + 4, y + 18),
                     ("C", x - 16, y + 6, x - 14, y - 14, x + 4, y - 14), ("Z",)), "#ff5a6e", line_of("#ff5a6e"), 2.5)
            c.path(P(("M", x - 6, y - 14), ("L", x + 4, y - 20), ("L", x + 14, y - 14), ("L", x + 4, y - 10), ("Z",)),
                   "#5cc46a", line_of("#5cc46a"), 2)
            for dx, dy in ((-2, -4), (8, -2), (2, 6)):
                c.circle(x + dx, y + dy, 1.6, "#fff3c0", None, 0)
        elif marks == "bubbles":
            for dx, dy, r in ((-14, -4, 7), (8, 6, 5), (22, -10, 4)):
                c.circle(x + dx, y + dy, r, light(accent, 0.6), "#ffffff", 2, 0.85)
        elif marks == "flakes":
            for dx, dy, r in ((-10, -2, 10), (20, 8, 6)):
                c.path(star_d(x + dx, y + dy, r, r * 0.25, 6), "#ffffff", None, 0, 0.95)
        elif marks == "sun":
            for dx, dy in ((-18, 4), (2, -6), (20, 6)):
                c.path(star_d(x + dx, y + dy, 6, 3, 8), "#ffd66b", None, 0)

    def draw(c):
        one(c)
        c.open(MIRROR)
        one(c)
        c.close()
    return item(2, iid, [("blush", draw)], **kw)


# ---- mouth ------------------------------------------------------------------------------------

MOUTH_Y = 492


def mouth_item(iid, style, color="#ff7f96", **kw):
    def draw(c):
        x, y = CX, MOUTH_Y
        if style == "smile":
            c.line(P(("M", x - 20, y - 4), ("Q", x, y + 14, x + 20, y - 4)), OUT, 5)
        elif style == "open":
            d = P(("M", x - 26, y - 8), ("Q", x, y - 2, x + 26, y - 8), ("Q", x + 22, y + 30, x, y + 30),
                  ("Q", x - 22, y + 30, x - 26, y - 8), ("Z",))
            c.path(d, "#a8384e", OUT, 4)
            clip = c.clip(d)
            c.open(clip=clip)
            c.ellipse(x, y + 28, 16, 12, color, None, 0)
            c.rect(x - 24, y - 10, 48, 9, 0, "#ffffff", None, 0)
            c.close()
            c.path(d, None, OUT, 4)
        elif style == "cat":
            c.line(P(("M", x - 24, y - 6), ("Q", x - 12, y + 10, x, y - 2), ("Q", x + 12, y + 10, x + 24, y - 6)), OUT, 5)
        elif style == "pout":
            c.path(P(("M", x - 22, y), ("C", x - 14, y - 14, x - 4, y - 8, x, y - 4),
                     ("C", x + 4, y - 8, x + 14, y - 14, x + 22, y), ("C", x + 14, y + 16, x - 14, y + 16, x - 22, y), ("Z",)),
                   c.lin(light(color, 0.2), dark(color, 0.2)), line_of(color), 3.5)
            c.line(P(("M", x - 18, y), ("Q", x, y + 4, x + 18, y)), line_of(color), 2.5)
            c.ellipse(x - 8, y + 6, 6, 3, "#ffffff", None, 0, 0.8)
        elif style == "grin":
            d = P(("M", x - 30, y - 8), ("Q", x, y + 2, x + 30, y - 8), ("Q", x + 20, y + 26, x, y + 26),
                  ("Q", x - 20, y + 26, x - 30, y - 8), ("Z",))
            c.path(d, "#ffffff", OUT, 4)
            c.line(P(("M", x - 26, y - 2), ("Q", x, y + 8, x + 26, y - 2)), "#e9d6d6", 2)
        elif style == "o":
            c.ellipse(x, y + 4, 12, 14, "#a8384e", OUT, 4)
            c.ellipse(x, y + 10, 7, 5, color, None, 0)
        elif style == "heart":
            c.path(heart_d(x, y + 2, 15), c.lin(light(color, 0.25), dark(color, 0.15)), line_of(color), 3.5)
            c.ellipse(x - 7, y - 3, 4, 2.5, "#ffffff", None, 0, 0.85)
        elif style == "fang":
            c.line(P(("M", x - 22, y - 4), ("Q", x, y + 14, x + 22, y - 4)), OUT, 5)
            c.path(P(("M", x + 6, y + 4), ("L", x + 10, y + 13), ("L", x + 14, y + 2)), "#ffffff", OUT, 2.5)
        elif style == "lips":
            c.path(P(("M", x - 24, y - 2), ("C", x - 14, y - 14, x - 4, y - 10, x, y - 6),
                     ("C", x + 4, y - 10, x + 14, y - 14, x + 24, y - 2), ("C", x + 14, y + 14, x - 14, y + 14, x - 24, y - 2), ("Z",)),
                   c.lin(light(color, 0.15), dark(color, 0.2)), line_of(color), 3.5)
            c.line(P(("M", x - 22, y - 2), ("Q", x, y + 6, x + 22, y - 2)), dark(color, 0.5), 3)
            c.ellipse(x + 8, y + 5, 5, 2.5, "#ffffff", None, 0, 0.85)
        elif style == "tongue":
            d = P(("M", x - 22, y - 6), ("Q", x, y - 2, x + 22, y - 6), ("Q", x + 18, y + 22, x, y + 22),
                  ("Q", x - 18, y + 22, x - 22, y - 6), ("Z",))
            c.path(d, "#a8384e", OUT, 4)
            c.path(P(("M", x - 4, y + 8), ("Q", x + 10, y + 4, x + 16, y + 14), ("Q", x + 14, y + 30, x + 2, y + 26),
                     ("Q", x - 8, y + 20, x - 4, y + 8), ("Z",)), "#ff8aa0", OUT, 3)
    return item(3, iid, [("mouth", draw)], **kw)


# ---- hair -------------------------------------------------------------------------------------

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


# ---- patterns ---------------------------------------------------------------------------------

def pattern_fill(c, kind, color, scale=1.0):
    """A tile pattern over a garment (drawn on top of its gradient fill)."""
    s = scale
    if kind == "stripes":
        return c.pattern(36 * s, 36 * s, '<rect width="%s" height="%s" fill="%s" opacity="0.85"/>' % (fmt(36 * s), fmt(14 * s), color))
    if kind == "hstripes":
        return c.pattern(30 * s, 30 * s, '<rect width="%s" height="%s" fill="%s" opacity="0.9"/>' % (fmt(30 * s), fmt(13 * s), color))
    if kind == "dots":
        return c.pattern(34 * s, 34 * s, '<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                         % (fmt(8 * s), fmt(8 * s), fmt(5 * s), color, fmt(25 * s), fmt(25 * s), fmt(5 * s), color))
    if kind == "hearts":
        return c.pattern(48 * s, 48 * s, '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>'
                         % (heart_d(12 * s, 12 * s, 7 * s), color, heart_d(36 * s, 36 * s, 7 * s), color))
    if kind == "stars":
        return c.pattern(50 * s, 50 * s, '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>'
                         % (star_d(12 * s, 13 * s, 9 * s, 4 * s), color, star_d(37 * s, 38 * s, 7 * s, 3 * s), color))
    if kind == "check":
        return c.pattern(40 * s, 40 * s, '<rect width="%s" height="%s" fill="%s" opacity="0.45"/><rect y="%s" width="%s" height="%s" fill="%s" opacity="0.45"/>'
                         % (fmt(20 * s), fmt(40 * s), color, fmt(20 * s), fmt(40 * s), fmt(20 * s), color))
    if kind == "flakes":
        return c.pattern(56 * s, 56 * s, '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>'
                         % (star_d(14 * s, 14 * s, 9 * s, 2.5 * s, 6), color, star_d(42 * s, 42 * s, 6 * s, 2 * s, 6), color))
    if kind == "seeds":
        return c.pattern(30 * s, 30 * s, '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                         % (fmt(7 * s), fmt(7 * s), fmt(2.2 * s), fmt(3.4 * s), color, fmt(22 * s), fmt(22 * s), fmt(2.2 * s), fmt(3.4 * s), color))
    if kind == "scales":
        return c.pattern(36 * s, 24 * s, '<path d="M0 %s Q%s %s %s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                         % (fmt(12 * s), fmt(9 * s), fmt(0), fmt(18 * s), fmt(12 * s), fmt(27 * s), fmt(0), fmt(36 * s), fmt(12 * s), color, fmt(3 * s)))
    raise ValueError(kind)


def garment(c, d, color, pattern=None, pcolor=None, sw=5, pscale=1.0, span=None):
    """Fills a garment shape: gradient, optional pattern, outline (none when sw is 0). span
    (y0, y1) lays the gradient over those frame heights, so pieces of one garment match."""
    if span:
        c.path(d, c.lin(light(color, 0.32), dark(color, 0.2), 0, span[0], 0, span[1], user=True), None, 0)
    else:
        c.path(d, c.vgrad(color, 0.32, 0.2), None, 0)
    if pattern:
        c.path(d, pattern_fill(c, pattern, pcolor or light(color, 0.6), pscale), None, 0, 0.9)
    if sw:
        c.path(d, None, line_of(color), sw)


# ---- tops -------------------------------------------------------------------------------------

def top_body_d(neck="round", hem=900, flare=8, waist=None):
    ny = {"round": 650, "v": 700, "high": 628, "square": 664, "sweet": 680}[neck]
    segs = []
    if neck == "square":
        segs += [("L", 318, ny), ("L", 316, 624)]
    elif neck == "sweet":
        segs += [("Q", 340, ny - 30, 300, ny - 6), ("L", 300, 640)]
    else:
        segs += [("Q", 330, ny - 2, 318, 622)]
    if neck == "sweet":
        segs += [("C", 280, 640, 262, 646, 258, 660)]
    else:
        segs += [("C", 300, 618, 270, 626, 256, 648)]
    segs += [("C", 254, 700, 268, 760, 282, 800)]
    if waist:
        return sym((360, ny), segs + [("Q", 300, waist + 6, 360, waist + 8)])
    segs += [("C", 276, 840, 268 - flare, hem - 50, 268 - flare, hem), ("Q", 300, hem + 10, 360, hem + 12)]
    return sym((360, ny), segs)


def sleeve_d(kind):
    if kind == "puff":
        return P(("M", 306, 640), ("C", 290, 614, 236, 622, 226, 676), ("C", 220, 706, 228, 726, 240, 734),
                 ("C", 252, 742, 276, 742, 290, 730), ("C", 300, 710, 304, 680, 306, 640), ("Z",))
    if kind == "short":
        return P(("M", 304, 636), ("C", 280, 626, 248, 636, 240, 680), ("L", 232, 740), ("C", 252, 750, 276, 750, 292, 742),
                 ("L", 300, 690), ("Z",))
    if kind == "cap":
        return P(("M", 302, 636), ("C", 276, 626, 250, 640, 244, 676), ("C", 262, 690, 284, 688, 300, 676), ("Z",))
    if kind == "long":
        return P(("M", 304, 636), ("C", 280, 626, 248, 636, 242, 680), ("L", 232, 812), ("C", 252, 826, 278, 826, 284, 812),
                 ("L", 300, 690), ("Z",))
    raise ValueError(kind)


CUFF_D = P(("M", 234, 796), ("C", 230, 850, 224, 900, 222, 934), ("C", 236, 946, 258, 946, 264, 934),
           ("C", 266, 890, 272, 846, 282, 800), ("Z",))


def top_item(iid, color, neck="round", sleeve="short", hem=900, pattern=None, pcolor=None, collar=None,
             trim=None, bow=None, buttons=False, print_=None, skirt=None, waist=None, **kw):
    """A top (or, with skirt, a one-piece dress whose skirt hangs from the hips)."""
    trim = trim or WHITE
    body = top_body_d(neck, hem, waist=waist if skirt else None)

    def torso(c):
        garment(c, body, color, pattern, pcolor)
        # folds and a soft shadow under the chest
        c.line("M300 760 Q360 780 420 760", dark(color, 0.4), 3, 0.35)
        if collar == "sailor":
            d = sym((360, 720), [("L", 318, 624), ("C", 290, 640, 262, 650, 262, 670), ("Q", 300, 690, 360, 720)])
            garment(c, d, trim, None)
            c.line("M270 668 Q310 688 350 714 M390 714 Q430 688 450 668", dark(trim, 0.3), 4)
            c.path(P(("M", 360, 712), ("L", 334, 760), ("L", 360, 748), ("L", 386, 760), ("Z",)), "#ff6f8f", line_of("#ff6f8f"), 4)
        elif collar == "peter":
            for m in (False, True):
                c.open(MIRROR if m else None)
                c.path("M358 650 C340 640 322 626 318 624 C300 636 298 664 310 674 C328 682 350 670 358 650 Z", trim, line_of(trim), 4)
                c.close()
        elif collar == "frill":
            for i in range(7):
                x = 312 + i * 16
                c.circle(x, 646 + abs(i - 3) * 2, 12, trim, line_of(trim), 3)
        elif neck in ("round", "high"):
            c.line(P(("M", 318, 624), ("Q", 330, 650 if neck == "round" else 628, 360, 650 if neck == "round" else 628),
                     ("Q", 390, 650 if neck == "round" else 628, 402, 624)), trim, 7)
        if buttons:
            for y in (690, 740, 790):
                c.circle(360, y, 7, trim, line_of(trim), 3)
        if print_ == "heart":
            c.path(heart_d(360, 744, 34), c.vgrad("#ff6f91"), line_of("#ff6f91"), 4)
            c.ellipse(346, 728, 8, 5, "#ffffff", None, 0, 0.8)
        elif print_ == "star":
            c.path(star_d(360, 748, 40, 17), c.vgrad("#ffd45e"), line_of("#ffd45e"), 4)
        elif print_ == "strawberry":
            draw_strawberry(c, 360, 748, 34)
        elif print_ == "shell":
            draw_shell(c, 360, 744, 34, "#ffd9e6")
        elif print_ == "flake":
            draw_flake(c, 360, 744, 34, "#ffffff")
        elif print_ == "cloud":
            c.path(cloud_d(360, 748, 36), "#ffffff", line_of("#bcd8ff"), 4)
        if bow:
            draw_bow(c, 360, 640 if neck != "v" else 700, 30, bow)
        if skirt and waist:
            c.path(P(("M", 282, waist - 10), ("Q", 360, waist + 10, 438, waist - 10), ("L", 438, waist + 8), ("Q", 360, waist + 26, 282, waist + 8), ("Z",)),
                   skirt.get("belt", dark(color, 0.2)), line_of(color), 4)
            if skirt.get("bow"):
                draw_bow(c, 360, waist + 6, 26, skirt["bow"])

    pieces = [("top", torso)]
    if sleeve:
        def sl(c):
            garment(c, sleeve_d(sleeve), color, pattern, pcolor, 5, 0.8)
            if sleeve == "puff":
                c.line("M244 700 Q262 712 282 700", dark(color, 0.4), 3, 0.5)
                c.line("M240 732 Q264 744 290 730", trim, 6)
            elif sleeve in ("short", "long"):
                y = 744 if sleeve == "short" else 818
                c.line(P(("M", 234, y), ("Q", 258, y + 8, 288, y - 2)), trim, 6)
        left, right = pair(sl)
        pieces += [("sleeve_L", left), ("sleeve_R", right)]
        if sleeve == "long":
            def cf(c):
                garment(c, CUFF_D, color, pattern, pcolor, 0, 0.8)
                c.line(CUFF_D.rstrip(" Z"), line_of(color), 5)
                c.line("M224 926 Q244 936 264 926", trim, 7)
            left, right = pair(cf)
            pieces += [("cuff_L", left), ("cuff_R", right)]
    if skirt:
        pieces.append(("top_lower", lambda c: draw_skirt(c, skirt.get("color", color), waist_y=(waist or 820), **{
            k: v for k, v in skirt.items() if k not in ("color", "belt", "bow")})))
    return item(5, iid, pieces, **kw)


# ---- bottoms ----------------------------------------------------------------------------------

def draw_skirt(c, color, waist_y=810, hem=1060, flare=60, kind="aline", pattern=None, pcolor=None, trim=None, layers=2):
    wx = 296
    if kind == "tutu":
        for k in range(layers, 0, -1):
            h = waist_y + (hem - waist_y) * (0.65 + 0.35 * k / layers)
            segs = [("L", wx, waist_y), ("C", wx - 40, waist_y + 50, 230 - flare * 0.6, h - 70, 224 - flare * 0.5, h - 20)]
            n = 6
            x0 = 224 - flare * 0.5
            for i in range(n):
                xa = x0 + (CX - x0) * i / n
                xb = x0 + (CX - x0) * (i + 1) / n
                segs.append(("Q", (xa + xb) / 2, h + 26, xb, h - (4 if i < n - 1 else 0)))
            d = sym((CX, waist_y), segs)
            col = color if k == 1 else light(color, 0.35)
            c.path(d, c.vgrad(col, 0.3, 0.1), line_of(color), 4, 0.95)
            if pattern and k == 1:
                c.path(d, pattern_fill(c, pattern, pcolor or WHITE), None, 0, 0.8)
        c.path(P(("M", wx - 6, waist_y - 10), ("Q", CX, waist_y + 4, 2 * CX - wx + 6, waist_y - 10), ("L", 2 * CX - wx + 6, waist_y + 12),
                 ("Q", CX, waist_y + 26, wx - 6, waist_y + 12), ("Z",)), dark(color, 0.15), line_of(color), 4)
        return
    x_hem = 250 - flare
    segs = [("L", wx, waist_y), ("C", wx - 10, waist_y + 60, x_hem + 24, hem - 100, x_hem, hem)]
    if kind == "scallop" or kind == "ruffle":
        n = 5
        for i in range(n):
            xa = x_hem + (CX - x_hem) * i / n
            xb = x_hem + (CX - x_hem) * (i + 1) / n
            segs.append(("Q", (xa + xb) / 2, hem + 30, xb, hem + 8))
    else:
        segs.append(("Q", 300, hem + 18, CX, hem + 20))
    d = sym((CX, waist_y), segs)
    garment(c, d, color, pattern, pcolor)
    if kind == "pleats":
        for x in (262, 300, 340, 380, 420, 458):
            xb = CX + (x - CX) * 1.35
            c.line(P(("M", CX + (x - CX) * 0.55, waist_y + 30), ("L", xb, hem + 6)), dark(color, 0.35), 3.5, 0.6)
    if kind == "ruffle":
        c.path(P(("M", x_hem + 10, hem - 30), ("Q", CX, hem - 6, 2 * CX - x_hem - 10, hem - 30)), None, trim or WHITE, 8)
    if trim and kind != "ruffle":
        c.line(P(("M", x_hem + 4, hem - 6), ("Q", 300, hem + 8, CX, hem + 10), ("Q", 420, hem + 8, 2 * CX - x_hem - 4, hem - 6)), trim, 8)
    c.line(P(("M", 300, waist_y + 60), ("Q", 290, waist_y + 140, 270, hem - 30)), light(color, 0.5), 6, 0.45)


def shorts_d(waist_y=808, hem=1010, wide=16):
    return sym((CX, waist_y), [("L", 294, waist_y), ("C", 284, waist_y + 60, 270 - wide, hem - 80, 268 - wide, hem),
                               ("Q", 300, hem + 12, 352, hem + 4), ("L", 360, hem - 70)])


PANT_LEG_D = ("M278 930 C276 1000 284 1100 290 1180 C292 1240 286 1300 292 1350 C296 1390 296 1412 294 1426 "
              "C308 1436 330 1436 342 1428 C340 1400 342 1360 346 1320 C352 1270 354 1230 352 1180 "
              "C356 1100 364 1000 364 930 Z")
PANT_LEG_D = transform_d(PANT_LEG_D, S(1.1, 1, 322, 0))


def bottom_item(iid, color, kind="skirt", pattern=None, pcolor=None, trim=None, hem=1060, flare=60, skirt_kind="aline",
                belt=None, **kw):
    pieces = []
    if kind == "skirt":
        def draw(c):
            draw_skirt(c, color, 806, hem, flare, skirt_kind, pattern, pcolor, trim)
            band = P(("M", 292, 796), ("Q", CX, 810, 428, 796), ("L", 430, 822), ("Q", CX, 836, 290, 822), ("Z",))
            garment(c, band, belt or dark(color, 0.15), None)
        pieces.append(("bottom", draw))
    elif kind in ("shorts", "pants"):
        def draw(c):
            if kind == "shorts":
                garment(c, shorts_d(806, 1010, 14), color, pattern, pcolor)
            else:
                # the seat of the trousers: outlined down its sides only, the legs carry on below
                garment(c, shorts_d(806, 1000, -10), color, pattern, pcolor, 0, span=(800, 1440))
                for m in (None, MIRROR):
                    c.open(m)
                    c.line("M294 806 C284 866 280 930 280 1000", line_of(color), 5)
                    c.close()
            band = P(("M", 292, 796), ("Q", CX, 810, 428, 796), ("L", 430, 824), ("Q", CX, 838, 290, 824), ("Z",))
            garment(c, band, belt or dark(color, 0.15), None)
            c.line("M360 836 L360 930", dark(color, 0.4), 3, 0.6)
            if kind == "shorts" and trim:
                c.line("M258 996 Q300 1012 350 1006 M370 1006 Q420 1012 462 996", trim, 7)
            c.line("M306 842 Q320 870 346 866 M414 842 Q400 870 374 866", dark(color, 0.4), 3, 0.6)
        pieces.append(("bottom", draw))
        if kind == "pants":
            def leg(c):
                garment(c, PANT_LEG_D, color, pattern, pcolor, span=(800, 1440))
                c.line("M300 1180 Q320 1190 344 1180", dark(color, 0.35), 3, 0.5)
                if trim:
                    c.line("M296 1418 Q318 1428 340 1420", trim, 7)
            left, right = pair(leg)
            pieces += [("bottom_leg_L", left), ("bottom_leg_R", right)]
    return item(6, iid, pieces, **kw)


# ---- socks ------------------------------------------------------------------------------------

def sock_item(iid, color, top=1260, pattern=None, pcolor=None, cuff=None, frill=False, bow=None, **kw):
    def sock(c):
        clip = c.clip("M200 %s L420 %s L420 1520 L200 1520 Z" % (top, top))
        c.open(clip=clip)
        c.path(LEG_L_D, c.lin(light(color, 0.3), dark(color, 0.1), 0, 0, 1, 0), None, 0, track=False)
        if pattern:
            c.path(LEG_L_D, pattern_fill(c, pattern, pcolor or WHITE, 0.7), None, 0, 0.9, track=False)
        c.path(LEG_L_D, None, line_of(color), 5, track=False)
        c.close()
        # the part of the leg the sock covers (for the cut-out box)
        c.grow([(280, top - 12), (352, 1506)])
        xl, xr = leg_span(top)
        if frill:
            for i in range(5):
                x = xl - 4 + (xr - xl + 8) * i / 4.0
                c.circle(x, top + 2, 10, cuff or WHITE, line_of(cuff or WHITE), 3)
        else:
            c.rect(xl - 4, top - 8, xr - xl + 8, 20, 8, c.vgrad(cuff or light(color, 0.2)), line_of(color), 4)
        if bow:
            draw_bow(c, (xl + xr) / 2, top + 4, 16, bow)
    left, right = pair(sock)
    return item(7, iid, [("sock_L", left), ("sock_R", right)], **kw)


def leg_span(y):
    """Approximate left and right edges of the screen-left leg at height y."""
    table = [(872, 282, 360), (1000, 285, 356), (1100, 288, 351), (1180, 294, 347), (1260, 292, 346),
             (1340, 296, 341), (1400, 302, 334), (1430, 303, 331)]
    for (y0, a0, b0), (y1, a1, b1) in zip(table, table[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / float(y1 - y0)
            a, b = a0 + (a1 - a0) * t, b0 + (b1 - b0) * t
            return 322 + (a - 322) * 1.1, 322 + (b - 322) * 1.1
    return 322 + (table[-1][1] - 322) * 1.1, 322 + (table[-1][2] - 322) * 1.1


# ---- shoes ------------------------------------------------------------------------------------

SHOE_D = ("M300 1426 C284 1432 274 1460 278 1484 C281 1502 296 1508 313 1508 C331 1508 346 1502 348 1484 "
          "C350 1460 340 1432 326 1426 C318 1422 308 1422 300 1426 Z")


def shoe_item(iid, color, kind="mary", accent=None, sole=None, **kw):
    accent = accent or WHITE

    def shoe(c):
        c.open(S(1.16, 1.1, 313, 1500))
        shoe_shape(c)
        c.close()

    def shoe_shape(c):
        if kind == "boot":
            d = ("M294 1290 C292 1340 296 1400 292 1430 C278 1446 272 1470 278 1490 C282 1506 300 1510 314 1510 "
                 "C332 1510 348 1504 350 1486 C352 1464 340 1440 336 1428 C334 1390 338 1340 344 1290 Z")
            garment(c, d, color)
            c.rect(288, 1280, 62, 26, 10, c.vgrad(accent), line_of(accent), 4)
            c.line("M306 1330 Q318 1336 332 1330", dark(color, 0.4), 3, 0.6)
        elif kind == "sandal":
            c.path(SHOE_D, c.vgrad(SKIN), None, 0)
            c.path("M278 1488 C282 1506 300 1512 313 1512 C330 1512 346 1506 348 1488 Z", c.vgrad(sole or dark(color, 0.1)), line_of(color), 4)
            c.line("M284 1462 Q313 1452 342 1462", color, 10)
            c.line("M300 1430 L314 1462 L328 1430", color, 7)
            c.path(flower_d(314, 1462, 9), accent, line_of(accent), 2)
            return
        else:
            garment(c, SHOE_D, color)
        c.path("M278 1490 C283 1506 298 1512 313 1512 C330 1512 345 1506 348 1490 C338 1498 290 1498 278 1490 Z",
               sole or (WHITE if kind == "sneaker" else dark(color, 0.35)), OUT, 4)
        c.ellipse(300, 1456, 8, 12, "#ffffff", None, 0, 0.55)
        if kind == "mary":
            c.line("M294 1440 Q313 1448 334 1440", accent, 6)
            c.circle(334, 1441, 5, "#ffd45e", line_of("#ffd45e"), 2)
        elif kind == "sneaker":
            c.path("M296 1430 C300 1450 326 1450 330 1430 Z", WHITE, line_of(color), 3)
            for y in (1438, 1446):
                c.line("M302 %d L324 %d" % (y, y), accent, 3)
            c.path(star_d(320, 1476, 9, 4), accent, None, 0)
        elif kind == "flat":
            draw_bow(c, 313, 1446, 14, accent)
        elif kind == "heel":
            c.path(heart_d(313, 1446, 10), accent, line_of(accent), 2.5)
        elif kind == "fluffy":
            c.rect(280, 1420, 66, 22, 11, "#ffffff", line_of("#dfe8f6"), 4)
            for x in (290, 305, 320, 335):
                c.circle(x, 1424, 6, "#ffffff", None, 0)
    left, right = pair(shoe)
    return item(8, iid, [("shoe_L", left), ("shoe_R", right)], **kw)


# ---- little motifs ----------------------------------------------------------------------------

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


def cloud_d(x, y, r):
    return P(("M", x - r, y + r * 0.4), ("C", x - r * 1.4, y + r * 0.4, x - r * 1.3, y - r * 0.5, x - r * 0.7, y - r * 0.35),
             ("C", x - r * 0.6, y - r * 1.0, x + r * 0.3, y - r * 1.0, x + r * 0.4, y - r * 0.45),
             ("C", x + r * 1.2, y - r * 0.8, x + r * 1.5, y + r * 0.4, x + r * 0.9, y + r * 0.4), ("Z",))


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


# ---- head accessories -------------------------------------------------------------------------

def headwear_item(iid, kind, color, accent=None, **kw):
    accent = accent or WHITE

    def draw(c):
        if kind == "bow":
            draw_bow(c, 478, 118, 58, color)
        elif kind == "flowers":
            c.line("M150 250 C170 120 260 62 360 60 C460 62 550 120 570 250", "#6cc27a", 8)
            for i, (x, y) in enumerate(((164, 220), (204, 146), (268, 94), (360, 74), (452, 94), (516, 146), (556, 220))):
                col = [color, accent, "#ffe07a"][i % 3]
                c.path(flower_d(x, y, 24), c.rad(light(col, 0.5), col, 0.5, 0.5, 0.6), line_of(col), 3)
                c.circle(x, y, 7, "#ffd45e", line_of("#ffd45e"), 2)
        elif kind == "catears":
            c.line("M150 260 C170 120 260 66 360 64 C460 66 550 120 570 260", dark(color, 0.2), 10)
            for m in (False, True):
                c.open(MIRROR if m else None)
                c.path("M196 150 L196 40 C210 40 260 80 276 106 Z", c.vgrad(color), line_of(color), 5)
                c.path("M210 128 L212 72 C222 76 244 96 254 108 Z", accent, None, 0)
                c.close()
        elif kind == "beret":
            c.path("M200 150 C190 80 300 26 420 34 C530 42 586 90 560 150 C500 170 270 176 200 150 Z", c.vgrad(color), line_of(color), 5)
            c.path("M206 146 C280 166 480 166 556 146 L552 166 C480 186 280 186 210 166 Z", dark(color, 0.25), line_of(color), 4)
            c.line("M400 36 Q404 20 418 14", line_of(color), 6)
            if accent == "seeds":
                c.path("M200 150 C190 80 300 26 420 34 C530 42 586 90 560 150 C500 170 270 176 200 150 Z", pattern_fill(c, "seeds", "#fff0a8"), None, 0)
                c.path("M404 34 C380 6 350 14 340 26 C360 30 380 34 404 34 Z M414 34 C440 4 470 12 478 26 C456 30 436 34 414 34 Z",
                       "#5ec76a", line_of("#5ec76a"), 3)
        elif kind == "clips":
            for (x, y, r) in ((488, 150, 26), (528, 196, 20), (548, 250, 16)):
                c.path(star_d(x, y, r, r * 0.45), c.vgrad(color), line_of(color), 3.5)
            c.path(heart_d(446, 124, 18), c.vgrad(accent), line_of(accent), 3.5)
        elif kind == "shells":
            draw_shell(c, 500, 150, 40, color)
            c.path(star_d(540, 214, 26, 11), c.vgrad("#ff9c7a"), line_of("#ff9c7a"), 4)
            for i in range(6):
                c.circle(430 + i * 14, 118 - i * 6 + (i * i) * 0.8, 7, "#fff6fa", line_of("#e8d6ff"), 2)
        elif kind == "earmuffs":
            c.line("M150 300 C150 110 250 50 360 50 C470 50 570 110 570 300", dark(color, 0.3), 14)
            c.line("M150 300 C150 110 250 50 360 50 C470 50 570 110 570 300", color, 8)
            for x in (146, 574):
                c.circle(x, 360, 54, c.rad("#ffffff", accent, 0.45, 0.4, 0.65), line_of(accent), 5)
                for k in range(8):
                    a = k * math.pi / 4
                    c.circle(x + 48 * math.cos(a), 360 + 48 * math.sin(a), 12, "#ffffff", None, 0)
                draw_flake(c, x, 360, 20, "#ffffff")
        elif kind == "tiara":
            c.line("M190 150 C240 110 300 96 360 96 C420 96 480 110 530 150", dark(color, 0.2), 9)
            draw_crown(c, 360, 104, 130, color, accent)
        elif kind == "hat":
            c.path("M140 190 C140 150 580 150 580 190 C580 214 140 214 140 190 Z", c.vgrad(color), line_of(color), 5)
            c.path("M230 176 C226 80 270 40 360 40 C450 40 494 80 490 176 Z", c.vgrad(color), line_of(color), 5)
            c.path("M232 150 C300 162 420 162 488 150 L490 176 C420 188 300 188 230 176 Z", accent, line_of(accent), 4)
            c.path(flower_d(450, 164, 22), "#fff2a8", line_of("#ffd45e"), 3)
        elif kind == "headband":
            c.line("M152 260 C170 120 260 66 360 64 C460 66 550 120 568 260", color, 16)
            c.line("M152 260 C170 120 260 66 360 64 C460 66 550 120 568 260", light(color, 0.4), 6)
            draw_bow(c, 250, 106, 30, accent)
    return item(9, iid, [("headwear", draw)], **kw)


# ---- eye accessories --------------------------------------------------------------------------

def eyewear_item(iid, kind, color, lens="#bfe6ff", lens_op=0.35, **kw):
    def lens_shape(cx, cy):
        if kind in ("round", "strawberry"):
            return P(("M", cx - 52, cy), ("C", cx - 52, cy - 70, cx + 52, cy - 70, cx + 52, cy),
                     ("C", cx + 52, cy + 70, cx - 52, cy + 70, cx - 52, cy), ("Z",))
        if kind == "heart":
            return heart_d(cx, cy + 4, 40)
        if kind == "star":
            return star_d(cx, cy + 2, 62, 32)
        if kind == "cat":
            return P(("M", cx - 58, cy - 30), ("C", cx - 20, cy - 44, cx + 30, cy - 40, cx + 54, cy - 22),
                     ("C", cx + 56, cy + 30, cx + 20, cy + 48, cx - 6, cy + 48), ("C", cx - 40, cy + 48, cx - 56, cy + 10, cx - 58, cy - 30), ("Z",))
        if kind in ("oval", "goggles"):
            return P(("M", cx - 56, cy), ("C", cx - 56, cy - 56, cx + 56, cy - 56, cx + 56, cy),
                     ("C", cx + 56, cy + 56, cx - 56, cy + 56, cx - 56, cy), ("Z",))
        if kind == "mask":
            return P(("M", cx - 66, cy - 30), ("C", cx - 30, cy - 58, cx + 40, cy - 50, cx + 66, cy - 20),
                     ("C", cx + 60, cy + 40, cx - 20, cy + 46, cx - 60, cy + 24), ("C", cx - 74, cy + 10, cx - 72, cy - 14, cx - 66, cy - 30), ("Z",))
        if kind == "visor":
            return P(("M", cx - 60, cy - 34), ("L", cx + 60, cy - 34), ("C", cx + 62, cy + 40, cx - 62, cy + 40, cx - 60, cy - 34), ("Z",))
        raise ValueError(kind)

    def draw(c):
        xs = (CX - EYE_DX, CX + EYE_DX)
        y = EYE_Y + 2
        if kind == "mask":
            d = P(("M", 180, 360), ("C", 230, 310, 330, 320, 360, 360), ("C", 390, 320, 490, 310, 540, 360),
                  ("C", 560, 420, 500, 460, 440, 452), ("C", 400, 448, 380, 430, 360, 420), ("C", 340, 430, 320, 448, 280, 452),
                  ("C", 220, 460, 160, 420, 180, 360), ("Z",))
            holes = " ".join(ellipse_d(cx, y, 44, 34) for cx in xs)
            c.path(d + " " + holes, c.lin(light(color, 0.5), dark(color, 0.2)), line_of(color), 5, extra='fill-rule="evenodd"')
            for cx in xs:
                c.ellipse(cx, y, 44, 34, None, "#ffe9a0", 4)
            c.path(star_d(360, 360, 16, 7), "#ff6fa8", line_of("#ff6fa8"), 3)
            for k in (-1, 1):
                c.path(P(("M", 360 + k * 176, 352), ("Q", 360 + k * 210, 300, 360 + k * 230, 280)), None, "#ffd45e", 6)
            return
        for cx in xs:
            d = lens_shape(cx, y)
            c.path(d, lens, None, 0, lens_op)
            c.path(P(("M", cx - 30, y - 20), ("L", cx - 10, y - 34)), None, "#ffffff", 6, 0.7)
            c.path(d, None, dark(color, 0.3), 12)
            c.path(d, None, color, 7)
        if kind == "goggles":
            c.line("M150 396 L208 398 M512 398 L570 396", dark(color, 0.2), 14)
        c.line(P(("M", xs[0] + 50, y - 12), ("Q", CX, y - 34, xs[1] - 50, y - 12)), dark(color, 0.3), 10)
        c.line(P(("M", xs[0] + 50, y - 12), ("Q", CX, y - 34, xs[1] - 50, y - 12)), color, 5)
        if kind == "strawberry":
            draw_strawberry(c, CX, y - 30, 16)
        if kind == "goggles":
            draw_flake(c, CX, y - 30, 14, "#ffffff")
    return item(10, iid, [("eyewear", draw)], **kw)


# ---- earrings ---------------------------------------------------------------------------------

def earring_item(iid, kind, color, accent=None, **kw):
    accent = accent or "#ffffff"

    def one(c):
        x, y = 150, 404
        lc = line_of(color)
        if kind == "stud":
            c.circle(x, y + 4, 13, c.rad("#ffffff", "#e6cfe6", 0.35, 0.35, 0.75), line_of("#d8b8d8"), 3)
            c.circle(x - 4, y, 4, "#ffffff", None, 0)
            return
        if kind == "hoop":
            c.circle(x, y + 30, 26, None, dark(color, 0.3), 9)
            c.circle(x, y + 30, 26, None, color, 5)
            c.circle(x - 8, y + 8, 3, "#ffffff", None, 0)
            return
        c.circle(x, y, 6, "#ffd45e", line_of("#ffd45e"), 2.5)
        c.line(P(("M", x, y + 4), ("L", x, y + 22)), "#e0b040", 3)
        cy = y + 40
        if kind == "heart":
            c.path(heart_d(x, cy, 18), c.vgrad(color), lc, 3)
        elif kind == "star":
            c.path(star_d(x, cy, 22, 10), c.vgrad(color), lc, 3)
        elif kind == "cherry":
            c.line(P(("M", x, y + 20), ("Q", x - 16, cy - 4, x - 12, cy + 8)), "#5ec76a", 3)
            c.line(P(("M", x, y + 20), ("Q", x + 14, cy - 4, x + 12, cy + 8)), "#5ec76a", 3)
            c.circle(x - 12, cy + 12, 11, c.vgrad(color), lc, 3)
            c.circle(x + 12, cy + 12, 11, c.vgrad(color), lc, 3)
        elif kind == "moon":
            c.path(P(("M", x + 4, cy - 22), ("C", x - 26, cy - 18, x - 26, cy + 22, x + 4, cy + 22),
                     ("C", x - 10, cy + 10, x - 10, cy - 10, x + 4, cy - 22), ("Z",)), c.vgrad(color), lc, 3)
        elif kind == "flower":
            c.path(flower_d(x, cy, 18), c.vgrad(color), lc, 3)
            c.circle(x, cy, 6, accent, line_of(accent), 2)
        elif kind == "drop":
            c.path(P(("M", x, cy - 22), ("C", x + 20, cy, x + 16, cy + 22, x, cy + 22), ("C", x - 16, cy + 22, x - 20, cy, x, cy - 22), ("Z",)),
                   c.lin(light(color, 0.6), color), lc, 3)
            c.ellipse(x - 5, cy + 6, 4, 6, "#ffffff", None, 0, 0.8)
        elif kind == "strawberry":
            draw_strawberry(c, x, cy, 20)
        elif kind == "orange":
            c.circle(x, cy, 20, "#ffe9a8", line_of("#ffa75e"), 3)
            c.circle(x, cy, 15, "#ffb45e", None, 0)
            for k in range(6):
                a = k * math.pi / 3
                c.line(P(("M", x, cy), ("L", x + 15 * math.cos(a), cy + 15 * math.sin(a))), "#ffe9a8", 2)
        elif kind == "shell":
            draw_shell(c, x, cy, 20, color)
            c.circle(x, cy + 26, 7, "#fff6fa", line_of("#e8d6ff"), 2)
        elif kind == "flake":
            draw_flake(c, x, cy, 20, "#ffffff")
        elif kind == "gem":
            c.path(P(("M", x - 16, cy - 8), ("L", x - 8, cy - 18), ("L", x + 8, cy - 18), ("L", x + 16, cy - 8), ("L", x, cy + 20), ("Z",)),
                   c.lin(light(color, 0.6), color), lc, 3)
            c.line(P(("M", x - 16, cy - 8), ("L", x + 16, cy - 8)), light(color, 0.7), 2)
            draw_crown(c, x, y + 18, 18, "#ffd45e", color)
        elif kind == "pearl":
            for k in range(3):
                c.circle(x, y + 16 + k * 16, 8 - k, "#fff6fa", line_of("#e8d6ff"), 2)
    left, right = pair(one)
    return item(11, iid, [("earring_L", left), ("earring_R", right)], **kw)


# ---- necklaces --------------------------------------------------------------------------------

def necklace_item(iid, kind, color, accent=None, **kw):
    accent = accent or "#ffd45e"

    def draw(c):
        chain = "M318 626 C322 664 340 684 360 686 C380 684 398 664 402 626"
        if kind == "pearls":
            for i in range(13):
                t = i / 12.0
                x = 318 + 84 * t
                y = 626 + 60 * math.sin(math.pi * t)
                c.circle(x, y, 7, c.rad("#ffffff", color, 0.35, 0.35, 0.7), line_of(color), 2)
            return
        if kind == "choker":
            c.path("M332 598 C346 608 374 608 388 598 L388 614 C374 624 346 624 332 614 Z", color, line_of(color), 3)
            c.circle(360, 626, 9, accent, line_of(accent), 2.5)
            return
        if kind == "scarf":
            d = ("M300 610 C320 650 400 650 420 610 C440 620 446 640 436 656 C400 690 320 690 284 656 C274 640 280 620 300 610 Z")
            garment(c, d, color, "hstripes", accent, 5, 0.8)
            tail = "M392 664 C402 700 404 760 396 800 L436 796 C440 752 432 700 420 656 Z"
            garment(c, tail, color, "hstripes", accent, 5, 0.8)
            c.path("M396 800 L392 816 M408 800 L406 818 M420 798 L420 816 M432 796 L434 814", None, line_of(color), 4)
            return
        if kind == "lei":
            for i in range(9):
                t = i / 8.0
                x = 306 + 108 * t
                y = 630 + 70 * math.sin(math.pi * t)
                col = [color, accent, "#ffffff"][i % 3]
                c.path(flower_d(x, y, 14), col, line_of(col), 2.5)
            return
        c.line(chain, dark(accent, 0.2), 4)
        c.line(chain, accent, 2)
        y = 700
        if kind == "heart":
            c.path(heart_d(360, y, 18), c.vgrad(color), line_of(color), 3.5)
        elif kind == "star":
            c.path(star_d(360, y, 22, 10), c.vgrad(color), line_of(color), 3.5)
        elif kind == "strawberry":
            draw_strawberry(c, 360, y, 20)
        elif kind == "shell":
            draw_shell(c, 360, y - 2, 20, color)
            for k in (-1, 1):
                c.circle(360 + 28 * k, 680, 6, "#fff6fa", line_of("#e8d6ff"), 2)
        elif kind == "gem":
            c.path(P(("M", 342, y - 10), ("L", 352, y - 22), ("L", 368, y - 22), ("L", 378, y - 10), ("L", 360, y + 20), ("Z",)),
                   c.lin(light(color, 0.6), color), line_of(color), 3.5)
            c.line("M342 690 L378 690", light(color, 0.7), 2)
        elif kind == "key":
            c.circle(360, y - 6, 12, None, accent, 5)
            c.line("M360 706 L360 730 M360 722 L370 722 M360 730 L368 730", accent, 5)
        elif kind == "locket":
            c.circle(360, y, 18, c.lin(light(accent, 0.5), dark(accent, 0.2)), line_of(accent), 3.5)
            c.path(heart_d(360, y, 8), color, None, 0)
    return item(12, iid, [("necklace", draw)], **kw)


# ---- hand-held accessories --------------------------------------------------------------------

HX, HY = 484, 966   # the screen-right hand


HELD_TILT = {"lollipop": 22, "wand": 22, "icecream": 34, "balloon": 10}
HELD_SCALE = {"icecream": 1.35, "balloon": 1.0, "fan": 1.0}


def handheld_item(iid, kind, color, accent=None, **kw):
    accent = accent or "#ffffff"

    def draw(c):
        # sticks are held tilted away from the body, so the forearm never hides them; bags hang
        c.open(mat_mul(R(HELD_TILT.get(kind, 0), HX, HY), S(HELD_SCALE.get(kind, 1.15), None, HX, HY)))
        held(c)
        c.close()

    def held(c):
        x, y = HX, HY
        lc = line_of(color)
        if kind == "lollipop":
            c.rect(x - 5, y - 120, 10, 150, 4, "#ffffff", OUT, 3.5)
            c.circle(x, y - 160, 52, c.rad(light(color, 0.5), color, 0.4, 0.4, 0.7), lc, 5)
            c.path(P(("M", x, y - 160), ("C", x + 30, y - 190, x + 40, y - 130, x, y - 130), ("C", x - 40, y - 130, x - 40, y - 200, x + 6, y - 196)),
                   None, accent, 7)
            draw_bow(c, x, y - 100, 16, "#8fd8ff")
        elif kind == "teddy":
            bx, by = x + 34, y + 56
            for ex in (-28, 28):
                c.circle(bx + ex, by - 64, 16, c.vgrad(color), lc, 4)
            c.ellipse(bx, by + 30, 42, 46, c.vgrad(color), lc, 5)
            c.circle(bx, by - 34, 40, c.vgrad(color), lc, 5)
            c.ellipse(bx, by - 24, 16, 12, light(color, 0.5), lc, 3)
            c.circle(bx - 14, by - 40, 4.5, OUT, None, 0)
            c.circle(bx + 14, by - 40, 4.5, OUT, None, 0)
            c.ellipse(bx, by - 28, 5, 4, OUT, None, 0)
            draw_bow(c, bx, by - 4, 14, accent)
        elif kind == "balloon":
            c.line(P(("M", x, y), ("C", x + 20, y - 100, x - 20, y - 200, x + 10, y - 300)), OUT, 3)
            c.path(heart_d(x + 10, y - 350, 62), c.rad(light(color, 0.5), color, 0.35, 0.35, 0.75), lc, 5)
            c.ellipse(x - 16, y - 380, 12, 18, "#ffffff", None, 0, 0.6)
        elif kind == "bag":
            c.path(P(("M", x - 26, y + 20), ("C", x - 26, y - 40, x + 26, y - 40, x + 26, y + 20)), None, dark(color, 0.3), 7)
            d = P(("M", x - 50, y + 20), ("L", x + 50, y + 20), ("L", x + 44, y + 100), ("C", x + 40, y + 112, x - 40, y + 112, x - 44, y + 100), ("Z",))
            garment(c, d, color)
            c.path(P(("M", x - 50, y + 20), ("L", x + 50, y + 20), ("L", x + 48, y + 48), ("Q", x, y + 64, x - 48, y + 48), ("Z",)),
                   dark(color, 0.15), lc, 4)
            c.circle(x, y + 54, 8, accent, line_of(accent), 3)
        elif kind == "icecream":
            c.path(P(("M", x - 30, y - 40), ("L", x + 30, y - 40), ("L", x, y + 40), ("Z",)), c.vgrad("#f3c27a"), line_of("#f3c27a"), 4)
            c.path(P(("M", x - 30, y - 40), ("L", x + 30, y - 40), ("L", x, y + 40), ("Z",)),
                   pattern_fill(c, "check", "#c98c4a", 0.4), None, 0, 0.6)
            c.circle(x, y - 62, 34, c.rad(light(color, 0.5), color, 0.4, 0.4, 0.7), lc, 4)
            c.circle(x - 4, y - 112, 26, c.rad(light(accent, 0.5), accent, 0.4, 0.4, 0.7), line_of(accent), 4)
            c.circle(x + 2, y - 142, 9, "#ff4f6d", line_of("#ff4f6d"), 3)
        elif kind == "basket":
            c.path(P(("M", x - 40, y + 10), ("C", x - 40, y - 70, x + 40, y - 70, x + 40, y + 10)), None, "#c98c4a", 8)
            d = P(("M", x - 56, y + 10), ("L", x + 56, y + 10), ("L", x + 44, y + 80), ("C", x + 40, y + 90, x - 40, y + 90, x - 44, y + 80), ("Z",))
            for sx, sy in ((-30, 4), (0, -8), (28, 4)):
                draw_strawberry(c, x + sx, y + sy, 20)
            c.path(d, c.vgrad("#f3c27a"), line_of("#c98c4a"), 4)
            c.path(d, pattern_fill(c, "check", "#c98c4a", 0.4), None, 0, 0.5)
            c.rect(x - 58, y + 4, 116, 16, 8, "#ff5d73", line_of("#ff5d73"), 3)
        elif kind == "wand":
            c.rect(x - 5, y - 130, 10, 170, 5, c.lin("#ffffff", "#e8d6ff", 0, 0, 1, 0), OUT, 3.5)
            c.path(star_d(x, y - 164, 48, 22), c.rad("#fffbe0", color, 0.45, 0.45, 0.7), line_of(color), 5)
            c.path(star_d(x - 48, y - 210, 12, 4, 4), "#ffffff", None, 0)
            c.path(star_d(x + 44, y - 118, 10, 3, 4), "#ffffff", None, 0)
            draw_bow(c, x, y - 118, 16, accent)
        elif kind == "snowglobe":
            c.circle(x, y - 60, 56, c.rad("#ffffff", "#bfe3ff", 0.35, 0.35, 0.7), line_of("#8fb8e8"), 5)
            c.path(P(("M", x - 24, y - 30), ("Q", x, y - 50, x + 24, y - 30), ("Z",)), "#ffffff", None, 0)
            c.circle(x, y - 70, 14, "#ffffff", line_of("#bfe3ff"), 3)
            c.circle(x, y - 44, 18, "#ffffff", line_of("#bfe3ff"), 3)
            for sx, sy in ((-30, -90), (26, -96), (-14, -104), (34, -64)):
                c.circle(x + sx, y + sy, 3.5, "#ffffff", None, 0)
            c.path(P(("M", x - 44, y - 10), ("L", x + 44, y - 10), ("L", x + 50, y + 28), ("L", x - 50, y + 28), ("Z",)), c.vgrad(color), lc, 5)
        elif kind == "shellpurse":
            c.path(P(("M", x - 20, y + 10), ("C", x - 20, y - 40, x + 20, y - 40, x + 20, y + 10)), None, "#fff6fa", 6)
            draw_shell(c, x, y + 50, 50, color)
            c.circle(x, y + 74, 9, "#fff6fa", line_of("#e8d6ff"), 2.5)
        elif kind == "fan":
            for k in range(7):
                a = math.radians(-150 + k * 20)
                c.path(P(("M", x, y), ("L", x + 110 * math.cos(a - 0.17), y + 110 * math.sin(a - 0.17)),
                         ("Q", x + 118 * math.cos(a), y + 118 * math.sin(a), x + 110 * math.cos(a + 0.17), y + 110 * math.sin(a + 0.17)), ("Z",)),
                       [color, accent][k % 2], lc, 3.5)
            c.circle(x, y, 8, "#ffd45e", line_of("#ffd45e"), 2.5)
    return item(13, iid, [("handheld", draw)], **kw)


# ----------------------------------------------------------------------------------------------
# The wardrobe
# ----------------------------------------------------------------------------------------------

H = 1      # UnlockType.Heart
AD = 3     # UnlockType.RewardedAd

SET_COLORS = {1: "#ff6f86", 2: "#ffa75e", 3: "#4fc3d9", 4: "#8fb8ff", 5: "#b48cff"}


def define_items():
    # eyes
    eyes_item("EY_NORMAL_0", "#8a5a3c", catalogue=False)
    eyes_item("EY_NORMAL_1", "#4f8fe0", catalogue=False)
    eyes_item("EY_NORMAL_2", "#4fb67a", catalogue=False)
    eyes_item("EY1", "#9b6cf0", {"highlight": "star", "lash": 1.3})
    eyes_item("EY2", "#e0a040", {"lash": 1.6})
    eyes_item("EY3", "#ff6fa0", {"pupil": "heart"}, unlock=H, price=30)
    eyes_item("EY4", "#2fb5a5", {"liner": True, "pupil": "slit"}, unlock=H, price=40)
    eyes_item("EY5", "#6a7ad8", {"closed": True}, unlock=AD)
    eyes_item("EY6", "#7a8aa0", {"sleepy": True, "lash": 1.2}, unlock=H, price=30)
    eyes_item("EY_V1", "#e8405a", {"highlight": "heart", "lash": 1.3}, pack=1, unlock=H, price=40)
    eyes_item("EY_V3", "#2fb8d0", {"bubbles": True, "lash": 1.2}, pack=3, unlock=AD)
    eyes_item("EY_V4", "#8ac4ff", {"highlight": "flake", "lash": 1.4}, pack=4, unlock=H, price=50)
    eyes_item("EY_V5", "#a070e8", {"pupil": "star", "lash": 1.7}, pack=5, unlock=AD)

    # eyebrows
    brows_item("EB0", "#8a5a3c", catalogue=False)
    brows_item("EB1", "#5a3a30", thick=6, arch=18)
    brows_item("EB2", "#7a4a34", thick=11, arch=4, tilt=-4)
    brows_item("EB3", "#9a6243", thick=8, arch=10, tilt=6, unlock=H, price=20)
    brows_item("EB4", "#d9a84e", thick=9, arch=14)
    brows_item("EB5", "#6e4331", style="dots", unlock=AD)
    brows_item("EB_V1", "#c0505e", thick=8, arch=14, pack=1, unlock=H, price=20)
    brows_item("EB_V3", "#2f9aa8", thick=8, arch=12, pack=3, unlock=AD)
    brows_item("EB_V4", "#9ab4d8", thick=9, arch=12, pack=4, unlock=H, price=30)
    brows_item("EB_V5", "#c9982e", thick=7, arch=16, pack=5, unlock=H, price=30)

    # blush: the ids the stored-id table maps old blushes to, plus the sets
    blush_item("f2", "#ff9fb0")
    blush_item("f7", "#ff8fa3", "lines")
    blush_item("f8", "#ffa8c0", "hearts", "#ff5f8a", unlock=H, price=30)
    blush_item("f9", "#ffb0c0", "stars", "#ffd45e")
    blush_item("f12", "#ffab8a", unlock=H, price=20)
    blush_item("f13", "#ffc0a8", "freckles", "#c8805e", unlock=AD)
    blush_item("f14", "#ff9f9f", "sparkle", unlock=H, price=40)
    blush_item("f16", "#ff7f8f", "soft", unlock=AD)
    blush_item("f18", "#e0a8f0", "dots", unlock=H, price=30)
    blush_item("f_v1", "#ff8a9a", "strawberry", pack=1, unlock=H, price=40)
    blush_item("f_v2", "#ffb07a", "sun", pack=2, unlock=AD)
    blush_item("f_v3", "#8fdcec", "bubbles", "#4fc3d9", pack=3, unlock=AD)
    blush_item("f_v4", "#ffb8c8", "flakes", pack=4, unlock=H, price=40)
    blush_item("f_v5", "#ffb0d8", "sparkle", pack=5, unlock=H, price=50)

    # mouth
    mouth_item("MO_NORMAL_0", "smile", catalogue=False)
    mouth_item("MO1", "open")
    mouth_item("MO2", "cat")
    mouth_item("MO3", "pout", "#ff7f96", unlock=H, price=30)
    mouth_item("MO4", "grin", unlock=AD)
    mouth_item("MO5", "o", unlock=H, price=20)
    mouth_item("MO6", "tongue", unlock=H, price=30)
    mouth_item("MO_V1", "heart", "#ff4f6d", pack=1, unlock=H, price=40)
    mouth_item("MO_V3", "lips", "#ff8f80", pack=3, unlock=AD)
    mouth_item("MO_V4", "fang", pack=4, unlock=H, price=40)
    mouth_item("MO_V5", "lips", "#e05a9a", pack=5, unlock=AD)

    # hair: the five starting hairs, uncombed (TRUOC) and combed (SAU), then the catalogue
    starts = [
        ("FH_NORMAL0", "brown", "long", "straight", (520, 520), None),
        ("FH_NORMAL3", "blonde", "twintails", "wispy", (470, 470), "#ff7f9f"),
        ("FH_NORMAL4", "black", "bob", "short", (480, 480), None),
        ("MH_NORMAL1", "auburn", "medium", "swept", (500, 500), None),
        ("MH_NORMAL2", "choco", "ponytail", "parted", (470, 470), "#8fd8ff"),
    ]
    for base, color, back, bangs, locks, tie in starts:
        hair_item(base + "_TRUOC", color, back, bangs, locks, tie, messy=True, catalogue=False)
        hair_item(base + "_SAU", color, back, bangs, locks, tie, catalogue=False)
    hair_item("H1", "lavender", "wavy", "wispy", (540, 540))
    hair_item("H2", "pink", "buns", "straight", (480, 480))
    hair_item("H3", "red", "short", "short", (0, 0), unlock=H, price=60)
    hair_item("H4", "mint", "twincurls", "parted", (470, 470), "#ffffff", unlock=AD)
    hair_item("H5", "silver", "long", "swept", (540, 540), unlock=H, price=80)
    hair_item("H6", "black", "braid", "straight", (500, 0), extra_front=lambda c, hs: braid_front(c, hs, 560, 420), unlock=H, price=70)
    hair_item("H_V1", "strawberry", "twincurls", "wispy", (480, 480), "#5ec76a", pack=1, unlock=H, price=80)
    hair_item("H_V3", "aqua", "wavy", "swept", (560, 560), pack=3, unlock=AD)
    hair_item("H_V4", "silver", "medium", "straight", (0, 500), extra_front=lambda c, hs: braid_front(c, hs, 176, 440), pack=4, unlock=H, price=80)
    hair_item("H_V5", "gold", "updo", "parted", (540, 540), pack=5, unlock=AD)

    # tops (JS: one-piece outfits)
    top_item("SH_NORMAL_0", "#ff9fbf", print_="heart", catalogue=False)
    top_item("SH_NORMAL_1", "#9fd0ff", pattern="hstripes", pcolor="#ffffff", catalogue=False)
    top_item("SH1", "#ffe08a", sleeve="puff", collar="peter", buttons=True)
    top_item("SH2", "#b9f0d8", neck="v", sleeve="cap", print_="star")
    top_item("SH3", "#c9b3ff", sleeve="long", pattern="dots", pcolor="#ffffff", collar="frill", unlock=H, price=80)
    top_item("SH4", "#ffffff", sleeve="short", collar="sailor", trim="#4f6fc8", unlock=AD)
    top_item("SH5", "#ff8fa3", neck="square", sleeve="puff", pattern="check", pcolor="#ffffff", bow="#ffffff", unlock=H, price=100)
    top_item("JS1", "#ffb3c9", neck="sweet", sleeve="puff", waist=820, skirt={"hem": 1110, "flare": 70, "kind": "ruffle", "trim": "#ffffff", "bow": "#ff6f91"},
             unlock=H, price=150)
    top_item("JS2", "#7fc8f8", neck="square", sleeve=None, pattern="dots", pcolor="#ffffff", waist=820,
             skirt={"hem": 1080, "flare": 50, "kind": "aline", "pattern": "dots", "pcolor": "#ffffff", "trim": "#ffffff"}, unlock=AD)
    top_item("SH_V1", "#ffffff", sleeve="puff", print_="strawberry", collar="frill", trim="#ffd0da", pack=1, unlock=H, price=90)
    top_item("JS_V3", "#5fd0e6", neck="sweet", sleeve="cap", pattern="scales", pcolor="#bff4ff", waist=830,
             skirt={"hem": 1150, "flare": 80, "kind": "scallop", "color": "#3bb5c8", "pattern": "scales", "pcolor": "#bff4ff", "bow": "#ff9ab0"},
             print_="shell", pack=3, unlock=AD)
    top_item("SH_V4", "#bfe3ff", neck="high", sleeve="long", pattern="flakes", pcolor="#ffffff", trim="#ffffff", print_="flake", pack=4, unlock=H, price=100)
    top_item("JS_V5", "#d2b6ff", neck="sweet", sleeve="puff", trim="#fff2b0", waist=826,
             skirt={"hem": 1200, "flare": 110, "kind": "tutu", "color": "#c49cff", "pattern": "stars", "pcolor": "#fff2b0", "belt": "#ffd45e", "bow": "#ff9ad0", "layers": 3},
             pack=5, unlock=AD)

    # bottoms
    bottom_item("SK_NORMAL_0", "#7fa6e0", skirt_kind="aline", catalogue=False)
    bottom_item("SK_NORMAL_1", "#5a6ab8", skirt_kind="pleats", hem=1040, catalogue=False)
    bottom_item("SK1", "#ff9fbf", skirt_kind="tutu", flare=90, hem=1030)
    bottom_item("SK2", "#ffd36a", skirt_kind="pleats", pattern="check", pcolor="#ff8f6a", hem=1040)
    bottom_item("SK3", "#b9a1f2", skirt_kind="scallop", pattern="stars", pcolor="#ffffff", unlock=H, price=60)
    bottom_item("PA1", "#6f8fd8", kind="pants", trim="#ffffff", unlock=H, price=80)
    bottom_item("PA2", "#9fe0c8", kind="shorts", trim="#ffffff", unlock=AD)
    bottom_item("PA3", "#ff9f8a", kind="pants", pattern="dots", pcolor="#ffffff", unlock=H, price=70)
    bottom_item("SK_V1", "#ff5d73", skirt_kind="ruffle", pattern="seeds", pcolor="#fff0a8", trim="#ffffff", pack=1, unlock=H, price=80)
    bottom_item("SK_V4", "#7f9fe8", skirt_kind="aline", pattern="flakes", pcolor="#ffffff", trim="#ffffff", hem=1080, pack=4, unlock=AD)

    # socks
    sock_item("SO1", "#ffffff", top=1380, frill=True)
    sock_item("SO2", "#ffb3c9", top=1250, pattern="hstripes", pcolor="#ffffff")
    sock_item("SO3", "#5a6ab8", top=1060, unlock=H, price=40)
    sock_item("SO4", "#ffe08a", top=1300, pattern="dots", pcolor="#ffffff", unlock=AD)
    sock_item("SO5", "#c9b3ff", top=1250, bow="#ff9fbf", unlock=H, price=30)
    sock_item("SO_V1", "#ffffff", top=1240, pattern="seeds", pcolor="#ff5d73", bow="#ff5d73", pack=1, unlock=H, price=40)
    sock_item("SO_V3", "#bff4ff", top=1360, frill=True, cuff="#5fd0e6", pack=3, unlock=AD)
    sock_item("SO_V4", "#ffffff", top=1200, pattern="flakes", pcolor="#9fc8ff", cuff="#bfe3ff", pack=4, unlock=H, price=50)
    sock_item("SO_V5", "#fff2fb", top=1100, pattern="stars", pcolor="#e0c8ff", bow="#c49cff", pack=5, unlock=AD)

    # shoes
    shoe_item("S_NORMAL_0", "#ffffff", "sneaker", "#ff8fab", catalogue=False)
    shoe_item("S1", "#ff6f91", "mary")
    shoe_item("S2", "#7fc8f8", "sneaker", "#ffffff")
    shoe_item("S3", "#8a5a3c", "boot", "#fff3e0", unlock=H, price=60)
    shoe_item("S4", "#ffd36a", "sandal", "#ff8fab", unlock=AD)
    shoe_item("S5", "#c9b3ff", "flat", "#ffffff", unlock=H, price=40)
    shoe_item("S_V1", "#ff5d73", "heel", "#ffffff", pack=1, unlock=H, price=60)
    shoe_item("S_V3", "#5fd0e6", "sandal", "#ff9c7a", sole="#ffffff", pack=3, unlock=AD)
    shoe_item("S_V4", "#bfe3ff", "boot", "#ffffff", pack=4, unlock=H, price=70)
    shoe_item("S_V5", "#ffd45e", "flat", "#ff9ad0", pack=5, unlock=AD)

    # head accessories
    headwear_item("HA1", "bow", "#ff6f91")
    headwear_item("HA2", "flowers", "#ffb3c9", "#ffffff")
    headwear_item("HA3", "catears", "#6e4331", "#ffb3c9", unlock=H, price=50)
    headwear_item("HA4", "clips", "#ffd45e", "#ff8fab", unlock=AD)
    headwear_item("HA5", "hat", "#fff0d0", "#ff8fab", unlock=H, price=70)
    headwear_item("HA6", "headband", "#7fc8f8", "#ffffff", unlock=H, price=30)
    headwear_item("HA_V1", "beret", "#ff5d73", "seeds", pack=1, unlock=H, price=60)
    headwear_item("HA_V3", "shells", "#ffd9e6", pack=3, unlock=AD)
    headwear_item("HA_V4", "earmuffs", "#8fb8ff", "#dfeaff", pack=4, unlock=H, price=60)
    headwear_item("HA_V5", "tiara", "#ffd45e", "#ff6fa8", pack=5, unlock=AD)

    # eye accessories
    eyewear_item("GL1", "round", "#ff8fab")
    eyewear_item("GL2", "heart", "#ff4f6d", "#ff6f8f", 0.55)
    eyewear_item("GL3", "star", "#ffd45e", "#fff2a8", 0.45, unlock=H, price=50)
    eyewear_item("GL4", "cat", "#4a4262", "#8f7fb8", 0.3, unlock=AD)
    eyewear_item("GL5", "oval", "#b48cff", "#e8d6ff", 0.4, unlock=H, price=40)
    eyewear_item("GL_V1", "strawberry", "#ff5d73", "#ffd0da", 0.35, pack=1, unlock=H, price=50)
    eyewear_item("GL_V3", "visor", "#2fb8d0", "#5fd0e6", 0.55, pack=3, unlock=AD)
    eyewear_item("GL_V4", "goggles", "#8fb8ff", "#dff0ff", 0.45, pack=4, unlock=H, price=60)
    eyewear_item("GL_V5", "mask", "#e0b8ff", pack=5, unlock=AD)

    # earrings: the ids the stored-id table maps old earrings to, plus the sets
    earring_item("rr1", "stud", "#fff0f6")
    earring_item("rr4", "hoop", "#ffd45e")
    earring_item("rr5", "heart", "#ff6f91")
    earring_item("rr6", "star", "#ffd45e", unlock=H, price=30)
    earring_item("rr13", "cherry", "#ff4f6d", unlock=AD)
    earring_item("rr17", "moon", "#fff2a8", unlock=H, price=30)
    earring_item("rr19", "flower", "#ffb3c9", "#ffd45e", unlock=H, price=40)
    earring_item("rr20", "drop", "#8fd8ff", unlock=AD)
    earring_item("rr_v1", "strawberry", "#ff5d73", pack=1, unlock=H, price=40)
    earring_item("rr_v2", "orange", "#ffa75e", pack=2, unlock=AD)
    earring_item("rr_v3", "shell", "#ffd9e6", pack=3, unlock=AD)
    earring_item("rr_v4", "flake", "#ffffff", pack=4, unlock=H, price=40)
    earring_item("rr_v5", "gem", "#c49cff", pack=5, unlock=H, price=60)

    # necklaces
    necklace_item("NE1", "pearls", "#f0e0f0")
    necklace_item("NE2", "heart", "#ff6f91")
    necklace_item("NE3", "choker", "#4a4262", "#ffd45e", unlock=H, price=30)
    necklace_item("NE4", "star", "#ffd45e", unlock=AD)
    necklace_item("NE5", "lei", "#ff9fbf", "#ffd36a", unlock=H, price=40)
    necklace_item("NE6", "locket", "#ff6f91", unlock=H, price=50)
    necklace_item("NE_V1", "strawberry", "#ff5d73", pack=1, unlock=H, price=50)
    necklace_item("NE_V3", "shell", "#ffd9e6", pack=3, unlock=AD)
    necklace_item("NE_V4", "scarf", "#7f9fe8", "#ffffff", pack=4, unlock=H, price=60)
    necklace_item("NE_V5", "gem", "#c49cff", pack=5, unlock=AD)

    # hand-held accessories
    handheld_item("HH1", "lollipop", "#ff8fab", "#ffffff")
    handheld_item("HH2", "teddy", "#d9a070", "#ff6f91")
    handheld_item("HH3", "balloon", "#ff6f91", unlock=H, price=40)
    handheld_item("HH4", "bag", "#b9a1f2", "#ffd45e", unlock=AD)
    handheld_item("HH5", "icecream", "#ffb3c9", "#fff0d0", unlock=H, price=50)
    handheld_item("HH6", "fan", "#ffd36a", "#ffffff", unlock=H, price=40)
    handheld_item("HH_V1", "basket", "#ff5d73", pack=1, unlock=H, price=60)
    handheld_item("HH_V3", "shellpurse", "#ffd9e6", pack=3, unlock=AD)
    handheld_item("HH_V4", "snowglobe", "#7f9fe8", pack=4, unlock=H, price=70)
    handheld_item("HH_V5", "wand", "#ffd45e", "#ff9ad0", pack=5, unlock=AD)


def emit_items():
    out = []
    for it in ITEMS:
        part = PART_NAMES[it["part"]]
        uid = it["id"].upper()
        pieces = []
        for slot, fn in it["pieces"]:
            c = Canvas()
            draw_slot(c, slot, fn)
            rec = emit_piece(c, "items/%s/%s_%s.svg" % (part, uid, slot), slot, "%s/%s_%s" % (part, uid, slot))
            pieces.append(rec)
        it["records"] = pieces
        out.append({"part": it["part"], "partName": part, "id": it["id"], "skin": "%s/%s" % (part, uid),
                    "catalogue": it["catalogue"], "pieces": pieces})
    return out


# ----------------------------------------------------------------------------------------------
# Icons: the item on a soft rounded tile, 200 x 200
# ----------------------------------------------------------------------------------------------

ICON = 200
SET_EMBLEMS = {1: "strawberry", 2: "sun", 3: "shell", 4: "flake", 5: "crown"}


def icon_tile(c, tint):
    c.rect(6, 8, 188, 188, 42, "#c9a0a8", None, 0, 0.35, track=False)
    c.rect(6, 4, 188, 188, 42, c.rad("#ffffff", light(tint, 0.55), 0.5, 0.4, 0.75), light(tint, 0.1), 4, track=False)
    c.rect(16, 12, 168, 60, 30, "#ffffff", None, 0, 0.35, track=False)


def icon_emblem(c, pack):
    x, y = 168, 28
    kind = SET_EMBLEMS.get(pack)
    if kind == "strawberry":
        draw_strawberry(c, x, y + 2, 15)
    elif kind == "sun":
        c.path(star_d(x, y, 17, 10, 10), "#ffb04a", line_of("#ffb04a"), 2.5)
        c.circle(x, y, 9, "#ffd45e", None, 0)
    elif kind == "shell":
        draw_shell(c, x, y, 15, "#ffd9e6")
    elif kind == "flake":
        draw_flake(c, x, y, 15, "#ffffff")
    elif kind == "crown":
        draw_crown(c, x, y + 10, 30)


ITEM_BY_ID = {}


def subject_canvas(it):
    """The item drawn whole, in frame coordinates, as its icon shows it."""
    sub = Canvas()
    part = it["part"]

    def run(iid, slots=None):
        other = ITEM_BY_ID[iid]
        for slot, fn in other["pieces"]:
            if slots is None or slot in slots:
                draw_slot(sub, slot, fn)
    if part == 4:
        for slot, fn in it["pieces"]:
            if slot == "hair_back":
                draw_slot(sub, slot, fn)
        draw_slot(sub, "head", draw_head)
        draw_slot(sub, "face", draw_face)
        run("EY_NORMAL_0")
        run("MO_NORMAL_0")
        for slot, fn in it["pieces"]:
            if slot == "hair_front":
                draw_slot(sub, slot, fn)
        run("EB0")
        return sub
    if part in (0, 1, 2, 3):
        # one side of the face features (the mouth whole) on a round patch of cheek
        probe = Canvas()
        for slot, fn in it["pieces"]:
            draw_slot(probe, slot, fn)
        b = list(probe.bb)
        if part != 3:
            b[2] = min(b[2], CX - 4)
        r = max(b[2] - b[0], b[3] - b[1]) / 2.0 + (8 if part != 3 else 30)
        sub.circle((b[0] + b[2]) / 2, (b[1] + b[3]) / 2, r, sub.rad(light(SKIN, 0.5), SKIN_MID, 0.45, 0.4, 0.7), SKIN_SHADE, 3)
        sub.open(clip=sub.clip("M0 0 L%s 0 L%s 1520 L0 1520 Z" % (CX - 2, CX - 2)) if part != 3 else None)
        for slot, fn in it["pieces"]:
            draw_slot(sub, slot, fn)
        sub.close()
        sub.bb = [min(sub.bb[0], b[0]), sub.bb[1], (b[0] + b[2]) / 2 + r + 3, sub.bb[3]]
        return sub
    for slot, fn in it["pieces"]:
        if slot.endswith("_R") and part in (11,):
            continue
        draw_slot(sub, slot, fn)
    return sub


def emit_icon(it):
    c = Canvas()
    tint = light(SET_COLORS[it["pack"]], 0.45) if it["pack"] else "#ffd6de"
    icon_tile(c, tint)
    sub = subject_canvas(it)
    b = sub.bb
    w, h = b[2] - b[0], b[3] - b[1]
    room = 150.0
    k = min(room / w, room / h, 3.2)
    m = mat_mul(T(ICON / 2.0, ICON / 2.0 + 2), mat_mul(S(k), T(-(b[0] + b[2]) / 2.0, -(b[1] + b[3]) / 2.0)))
    fid = c.uid("f")
    c.defs.append('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                  '<feGaussianBlur in="SourceAlpha" stdDeviation="3.5"/><feOffset dy="4" result="b"/>'
                  '<feFlood flood-color="%s" flood-opacity="0.3"/><feComposite in2="b" operator="in"/>'
                  '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>' % (fid, SHADE))
    c.open(extra='filter="url(#%s)"' % fid)
    c.embed(sub, m)
    c.close()
    if it["pack"]:
        icon_emblem(c, it["pack"])
    text, _ = c.svg((0, 0, ICON, ICON))
    write("icons/%s.svg" % it["id"], text)


def emit_icon_null():
    c = Canvas()
    icon_tile(c, "#e8e0ea")
    c.circle(100, 100, 46, None, "#d8b8c4", 12)
    c.line("M68 132 L132 68", "#d8b8c4", 12)
    text, _ = c.svg((0, 0, ICON, ICON))
    write("icons/icon_null.svg", text)


def emit_icons():
    for it in ITEMS:
        ITEM_BY_ID[it["id"]] = it
    for it in ITEMS:
        emit_icon(it)
    emit_icon_null()


# ----------------------------------------------------------------------------------------------
# Backgrounds (1080 x 1920) and their list thumbnails (200 x 300)
# ----------------------------------------------------------------------------------------------

import random

BW, BH = 1080, 1920


def bg_cloud(c, x, y, r, color="#ffffff", op=0.95):
    c.path(cloud_d(x, y, r), color, None, 0, op)


def bg_sparkles(c, rnd, n, color="#ffffff", y0=0, y1=1200, rmax=14):
    for _ in range(n):
        x, y, r = rnd.uniform(20, BW - 20), rnd.uniform(y0, y1), rnd.uniform(4, rmax)
        c.path(star_d(x, y, r, r * 0.3, 4), color, None, 0, rnd.uniform(0.5, 1))


def bg_bedroom(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#ffe3ec", "#ffd0de"), None, 0)
    c.rect(0, 0, BW, 1380, 0, c.pattern(90, 90, '<rect width="45" height="90" fill="#ffffff" opacity="0.35"/>'), None, 0)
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
    c.rect(740, 700, 200, 160, 16, "#fffaf6", "#d9a070", 10)
    c.path(heart_d(840, 780, 40), "#ff7fa6", line_of("#ff7fa6"), 4)
    c.path("M0 90 Q270 190 540 100 Q810 190 1080 90", None, "#c98ca0", 4)
    for i in range(13):
        t = i / 12.0
        x = t * 1080
        y = 90 + 80 * math.sin(math.pi * ((t * 2) % 1))
        c.circle(x, y + 12, 14, ["#ffe07a", "#9fd0ff", "#ffb3c9"][i % 3], OUT, 3, 0.95)
    # floor, rug and bed
    c.rect(0, 1380, BW, 540, 0, c.lin("#f0c9a4", "#d9a47a"), None, 0)
    c.rect(0, 1380, BW, 540, 0, c.pattern(180, 60, '<rect width="180" height="60" fill="none" stroke="#c98c5a" stroke-width="4" opacity="0.5"/>'), None, 0)
    c.rect(0, 1366, BW, 24, 0, "#fff0f4", line_of("#e8b0c0"), 4)
    c.ellipse(540, 1660, 420, 150, c.rad("#ffffff", "#c9b3ff", 0.5, 0.5, 0.6), line_of("#c9b3ff"), 6)
    c.ellipse(540, 1660, 330, 110, None, "#ffffff", 8, 0.7)
    c.path("M820 1000 L1080 1000 L1080 1420 L820 1420 Z", "#fff6fa", line_of("#e8b0c0"), 6)
    c.path("M800 1120 C900 1090 1000 1100 1080 1110 L1080 1440 L800 1440 Z", c.lin("#b9e3ff", "#8fc8f0"), line_of("#8fc8f0"), 6)
    c.ellipse(930, 1060, 90, 44, "#ffffff", line_of("#e8b0c0"), 5)


def bg_garden(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#8fd3ff", "#e6f7ff"), None, 0)
    c.circle(860, 260, 110, c.rad("#fffbe0", "#ffe07a", 0.5, 0.5, 0.5), None, 0)
    c.circle(860, 260, 170, "#fff2a8", None, 0, 0.25)
    for x, y, r in ((200, 260, 80), (520, 420, 60), (980, 560, 50), (120, 640, 40)):
        bg_cloud(c, x, y, r)
    c.path("M0 1050 C240 930 480 980 620 1060 C780 960 960 940 1080 1000 L1080 1920 L0 1920 Z", c.lin("#9fe08a", "#6cc27a"), None, 0)
    c.path("M0 1200 C300 1110 700 1130 1080 1200 L1080 1920 L0 1920 Z", c.lin("#8fd870", "#5ab860"), None, 0)
    # fence
    for x in range(0, BW + 1, 90):
        c.path("M%d 1130 L%d 1090 L%d 1130 L%d 1290 L%d 1290 Z" % (x - 30, x, x + 30, x + 30, x - 30), "#ffffff", line_of("#e0d0d0"), 4)
    c.rect(0, 1150, BW, 22, 6, "#ffffff", line_of("#e0d0d0"), 4)
    c.rect(0, 1230, BW, 22, 6, "#ffffff", line_of("#e0d0d0"), 4)
    # path
    c.path("M440 1920 C470 1700 500 1500 520 1330 L560 1330 C580 1500 610 1700 640 1920 Z", c.lin("#f7e0b8", "#efcf9a"), None, 0)
    # strawberry bushes
    for bx, by in ((140, 1420), (900, 1440), (240, 1720), (860, 1760)):
        for dx, dy, r in ((-70, 10, 80), (60, 0, 90), (0, -40, 96)):
            c.circle(bx + dx, by + dy, r, c.rad("#7fd07a", "#4aa85a", 0.4, 0.35, 0.7), line_of("#4aa85a"), 5)
        for _ in range(5):
            draw_strawberry(c, bx + rnd.uniform(-110, 110), by + rnd.uniform(-70, 50), 22)
    for _ in range(40):
        x, y = rnd.uniform(0, BW), rnd.uniform(1300, 1900)
        col = rnd.choice(("#ffffff", "#ffb3c9", "#ffe07a"))
        c.path(flower_d(x, y, 12), col, line_of(col), 2)
        c.circle(x, y, 4, "#ffd45e", None, 0)


def bg_beach(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#6fc4ff", "#ffe9d0", stops=[(0, "#6fc4ff", 1), (0.55, "#bfe6ff", 1), (1, "#ffe9d0", 1)]), None, 0)
    c.circle(760, 380, 120, c.rad("#fffbe0", "#ffd36a", 0.5, 0.5, 0.5), None, 0)
    for x, y, r in ((220, 300, 70), (560, 200, 46), (960, 560, 56)):
        bg_cloud(c, x, y, r)
    c.rect(0, 950, BW, 420, 0, c.lin("#4fb8e8", "#2f8fd0"), None, 0)
    for i in range(6):
        y = 990 + i * 60
        c.line("M0 %d Q90 %d 180 %d T360 %d T540 %d T720 %d T900 %d T1080 %d" % (y, y - 16, y, y, y, y, y, y), "#ffffff", 5, 0.45)
    c.path("M0 1300 C200 1250 400 1290 560 1270 C760 1240 920 1280 1080 1260 L1080 1920 L0 1920 Z", c.lin("#ffe6b0", "#f7cf8a"), None, 0)
    c.path("M0 1300 C200 1250 400 1290 560 1270 C760 1240 920 1280 1080 1260", None, "#ffffff", 12, 0.8)
    # palm tree
    c.path("M150 1400 C170 1200 190 900 260 700 L290 710 C230 900 210 1200 200 1400 Z", c.lin("#c98c5a", "#a86a3a"), line_of("#a86a3a"), 5)
    for a in (-160, -120, -70, -30, 10):
        rad = math.radians(a)
        ex, ey = 275 + 260 * math.cos(rad), 700 + 160 * math.sin(rad) + 60
        c.path("M275 700 Q%s %s %s %s Q%s %s 275 700 Z" % (fmt(275 + 150 * math.cos(rad)), fmt(640 + 120 * math.sin(rad)), fmt(ex), fmt(ey),
                                                         fmt(275 + 120 * math.cos(rad)), fmt(720 + 140 * math.sin(rad))), "#5cc46a", line_of("#3a9a4a"), 5)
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
    c.path("M0 1500 C260 1440 520 1480 720 1450 C900 1420 1000 1450 1080 1440 L1080 1920 L0 1920 Z", c.lin("#ffe6b0", "#e8c48a"), None, 0)
    for x, h, col in ((80, 520, "#5cc46a"), (180, 400, "#3aa870"), (930, 560, "#5cc46a"), (1010, 380, "#3aa870")):
        c.path("M%d 1560 C%d %d %d %d %d %d C%d %d %d %d %d 1560 Z" % (
            x - 20, x - 60, 1560 - h * 0.5, x + 40, 1560 - h * 0.7, x, 1560 - h, x + 60, 1560 - h * 0.6, x - 20, 1560 - h * 0.4, x + 24),
            col, line_of(col), 5)
    for x, col in ((300, "#ff8f9a"), (800, "#ffa07a")):
        for a in (-60, -30, 0, 30, 60):
            rad = math.radians(a - 90)
            c.line("M%d 1560 L%s %s" % (x, fmt(x + 140 * math.cos(rad)), fmt(1560 + 160 * math.sin(rad))), col, 26)
        c.ellipse(x, 1560, 60, 24, col, None, 0)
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
        c.rect(x, top, w, 1300 - top, 6, c.lin(light(wall, 0.4), dark(wall, 0.15)), line_of("#e8a0c0"), 6)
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
    c.path("M480 1300 L480 1060 C480 990 600 990 600 1060 L600 1300 Z", "#c98ca0", line_of("#a86a80"), 6)
    for x, y in ((460, 760), (580, 760), (460, 880), (580, 880)):
        c.rect(x, y, 40, 60, 20, "#fff2a8", line_of("#e8a0c0"), 4)
    c.path("M0 1260 C300 1220 780 1220 1080 1260 L1080 1920 L0 1920 Z", c.lin("#aee8a0", "#7fd07a"), None, 0)
    c.path("M480 1300 L600 1300 L760 1920 L320 1920 Z", c.lin("#fff0f6", "#ffd6e8"), line_of("#f0b8d0"), 5)
    for x in (60, 190, 890, 1020):
        c.circle(x, 1330, 90, c.rad("#9fe08a", "#5ab860", 0.4, 0.35, 0.7), line_of("#4aa85a"), 5)
        for _ in range(3):
            c.path(flower_d(x + rnd.uniform(-50, 50), 1320 + rnd.uniform(-50, 40), 14), "#ffb3d9", line_of("#ff8fc0"), 2)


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
        c.rect(x, 1400 - h, w, h + 100, 8, col, "#1c1a40", 4)
        for wy in range(int(1400 - h + 30), 1360, 56):
            for wx in range(int(x + 18), int(x + w - 30), 40):
                if rnd.random() < 0.55:
                    c.rect(wx, wy, 22, 30, 4, rnd.choice(("#ffe07a", "#fff2a8", "#ffb3c9")), None, 0, 0.9)
        x += w + rnd.uniform(-10, 20)
    c.rect(0, 1400, BW, 520, 0, c.lin("#4a4272", "#2f2a50"), None, 0)
    c.rect(0, 1390, BW, 26, 0, "#8a7ab8", None, 0)
    for i in range(6):
        c.rect(60 + i * 190, 1640, 110, 18, 9, "#fff2a8", None, 0, 0.6)
    for x in (140, 940):
        c.rect(x - 8, 1060, 16, 380, 6, "#1c1a40", None, 0)
        c.circle(x, 1050, 30, "#fff2a8", "#1c1a40", 6)
        c.circle(x, 1050, 120, "#fff2a8", None, 0, 0.18)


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
    c.rect(0, 1000, BW, 60, 10, "#ffffff", line_of("#e0c0a0"), 5)
    c.rect(20, 1050, BW - 40, 340, 10, c.lin("#ffcfb0", "#f0a880"), line_of("#d08860"), 5)
    c.rect(60, 1090, BW - 120, 200, 20, "#fff6ee", line_of("#d08860"), 4, 0.8)
    for i, (col, top) in enumerate((("#ffb3c9", "#ff5d73"), ("#fff0d0", "#8a5a3c"), ("#c9b3ff", "#ffffff"), ("#b9f0d8", "#ff8fab"))):
        x = 160 + i * 240
        c.rect(x - 70, 1200, 140, 70, 10, col, line_of(col), 4)
        c.path("M%d 1200 Q%d 1170 %d 1200" % (x - 70, x, x + 70), top, line_of(col), 4)
        c.circle(x, 1172, 14, "#ff4f6d", line_of("#ff4f6d"), 3)
    c.rect(0, 1390, BW, 530, 0, c.pattern(120, 120, '<rect width="120" height="120" fill="#fff6ee"/><rect width="60" height="60" fill="#f0c9a4"/><rect x="60" y="60" width="60" height="60" fill="#f0c9a4"/>'), None, 0)
    c.rect(0, 1390, BW, 530, 0, c.lin("#ffffff", "#c98c5a", stops=[(0, "#ffffff", 0.0), (1, "#a86a3a", 0.25)]), None, 0)
    c.ellipse(960, 1500, 60, 20, "#a86a3a", None, 0, 0.3)
    c.path("M910 1500 L1010 1500 L990 1400 L930 1400 Z", "#ff9f8a", line_of("#ff9f8a"), 4)
    for a in (-40, -10, 20, 50):
        rad = math.radians(a - 90)
        c.ellipse(960 + 70 * math.cos(rad), 1330 + 70 * math.sin(rad) + 30, 24, 50, "#6cc27a", line_of("#4aa85a"), 4,
                  extra='transform="rotate(%d %s %s)"' % (a, fmt(960 + 70 * math.cos(rad)), fmt(1360 + 70 * math.sin(rad))))


def bg_stage(c, rnd):
    c.rect(0, 0, BW, BH, 0, c.lin("#3a1f50", "#6a2f70"), None, 0)
    for x, a in ((200, 20), (540, 0), (880, -20)):
        c.path("M%d 0 L%d 0 L%d 1500 L%d 1500 Z" % (x - 40, x + 40, x + 260 * math.sin(math.radians(-a)) + 200, x + 260 * math.sin(math.radians(-a)) - 200),
               "#fff6c8", None, 0, 0.16)
    bg_sparkles(c, rnd, 30, "#ffe07a", 100, 1200, 18)
    for i in range(7):
        c.path(star_d(140 + i * 135, 420 + (i % 2) * 60, 30, 13), "#ffd45e", line_of("#e0a030"), 4, 0.9)
    for s in (1, -1):
        x0 = 0 if s == 1 else BW
        c.path("M%d 0 L%d 0 C%d 500 %d 1000 %d 1500 L%d 1500 Z" % (x0, x0 + 260 * s, x0 + 180 * s, x0 + 240 * s, x0 + 150 * s, x0),
               c.lin("#e0405a", "#a0203a", 0, 0, 1, 0), line_of("#a0203a"), 6)
        for k in (80, 160):
            c.line("M%d 0 C%d 500 %d 1000 %d 1500" % (x0 + k * s, x0 + (k - 20) * s, x0 + (k + 20) * s, x0 + (k - 30) * s), "#a0203a", 6, 0.5)
    c.path("M0 0 L1080 0 L1080 160 Q945 240 810 160 Q675 240 540 160 Q405 240 270 160 Q135 240 0 160 Z", c.lin("#f05a70", "#c0304a"), line_of("#a0203a"), 6)
    c.path("M0 150 Q135 230 270 150 Q405 230 540 150 Q675 230 810 150 Q945 230 1080 150", None, "#ffd45e", 10)
    c.path("M0 1380 L1080 1380 L1080 1920 L0 1920 Z", c.lin("#d9a070", "#a86a3a"), None, 0)
    for y in (1460, 1560, 1680, 1820):
        c.line("M0 %d L1080 %d" % (y, y), "#8a5a3c", 3, 0.5)
    c.rect(0, 1370, BW, 30, 0, "#ffd45e", line_of("#e0a030"), 4)
    c.ellipse(540, 1560, 360, 90, "#fff6c8", None, 0, 0.25)


BACKGROUNDS = [
    # id, draw, unlock, price, pack
    ("BG_ROOM", bg_bedroom, 0, 0, 0),
    ("BG_GARDEN", bg_garden, 0, 0, 1),
    ("BG_BEACH", bg_beach, 0, 0, 2),
    ("BG_SEA", bg_sea, AD, 0, 3),
    ("BG_SNOW", bg_snow, H, 100, 4),
    ("BG_CASTLE", bg_castle, AD, 0, 5),
    ("BG_CITY", bg_city, H, 80, 0),
    ("BG_CAFE", bg_cafe, 0, 0, 0),
    ("BG_STAGE", bg_stage, H, 120, 0),
]


def emit_backgrounds():
    for i, (bid, fn, _, _, _) in enumerate(BACKGROUNDS):
        c = Canvas()
        fn(c, random.Random(1000 + i))
        text, _ = c.svg((0, 0, BW, BH))
        write("backgrounds/%s.svg" % bid, text)
        # the thumbnail: the middle of the picture on a rounded card
        t = Canvas()
        k = 200.0 / BW
        clip = t.clip(P(("M", 14, 4), ("L", 186, 4), ("Q", 196, 4, 196, 14), ("L", 196, 286), ("Q", 196, 296, 186, 296),
                        ("L", 14, 296), ("Q", 4, 296, 4, 286), ("L", 4, 14), ("Q", 4, 4, 14, 4), ("Z",)))
        t.open(clip=clip)
        y0 = 1200 - 150 / k
        t.embed(c, (k, 0, 0, k, 0, -y0 * k))
        t.close()
        t.rect(4, 4, 192, 292, 10, None, "#ffffff", 6)
        text, _ = t.svg((0, 0, 200, 300))
        write("backgrounds/thumbs/%s.svg" % bid, text)


# ----------------------------------------------------------------------------------------------
# Skin care: tools, blemishes, overlays, washing hands, soap bar, icons, brush textures
# ----------------------------------------------------------------------------------------------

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
def emit_hands():
    """The soapy washing hands: each hand alone, and three frames of them rubbing."""
    def hand(c, x, y, ang, flip):
        c.open(mat_mul(T(x, y), mat_mul(R(ang), S(-1 if flip else 1, 1))))
        d = ("M-40 60 C-52 20 -56 -30 -48 -70 C-44 -88 -24 -88 -22 -70 L-18 -40 L-16 -96 C-14 -114 8 -114 8 -96 L8 -44 "
             "L14 -100 C16 -118 38 -116 36 -98 L32 -40 L40 -84 C44 -100 62 -96 60 -80 L52 -10 C66 -30 84 -26 82 -8 "
             "C70 20 56 44 44 64 Z")
        c.path(d, c.lin(light(SKIN, 0.3), SKIN_MID), OUT, 5)
        c.line("M-20 -10 Q0 0 20 -8", SKIN_SHADE, 3, 0.8)
        c.rect(-44, 56, 92, 40, 16, c.vgrad("#8fd8ff"), line_of("#8fd8ff"), 5)
        c.close()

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
    emit_skincare_icons()
    emit_brushes()
    SKINCARE["about"] = ("Skin-care art. Sizes in pixels at the reference size. A tool's tip is its working point, in image "
                         "pixels from the top left, and from the image centre (y up); colliderRadius suits its check collider. "
                         "Overlays (dirt, foam, mask, dirty hair) are placed like rig pieces: offset of the image centre from the "
                         "head bone (y up, setup pose, see doll/pieces.json). faceDots.spots: suggested blemish centres from the "
                         "head bone. Sliced sprites give their nine-slice borders.")
    SKINCARE["iconOrder"] = "step 0 needle, 1 cream, 3 sponge (foam), 4 brush, 5 sponge (mask), 6 comb"
    write("skincare/tools.json", json.dumps(SKINCARE, indent=1) + "\n")


def write_manifests(body, items):
    bones = []
    for name, parent, x, y in BONES:
        px, py = BONE_POS[parent] if parent else (x, GROUND)
        bones.append({"name": name, "parent": parent, "frameX": x, "frameY": y,
                      "x": x - px if parent else 0, "y": (py - y) if parent else 0})
    man = {
        "about": "Doll pieces for the skeletal rig. Units are pixels at the 1080x1920 reference size. "
                 "frameX/frameY: a bone's origin in the 720x1520 doll frame (y down, soles on y=1500). "
                 "Bone x/y: its origin relative to its parent (y up); every bone is unrotated and unscaled in the setup pose. "
                 "A piece's offset is the centre of its image relative to its bone's origin (y up); its size is the image size. "
                 "Slots are listed back to front (draw order).",
        "frame": {"width": FRAME_W, "height": FRAME_H, "groundY": GROUND, "centerX": CX},
        "bones": bones,
        "slots": [{"name": s, "bone": b} for s, b in SLOTS],
        "pieces": body,
    }
    write("doll/pieces.json", json.dumps(man, indent=1) + "\n")
    write("items/items.json", json.dumps({
        "about": "Worn pieces of every item, per rig skin \"<PartName>/<UPPER CASE ID>\"; fields as in doll/pieces.json.",
        "items": items}, indent=1) + "\n")


# ----------------------------------------------------------------------------------------------
# The catalogue table
# ----------------------------------------------------------------------------------------------

DEFAULT_IDS = {0: ["EY_NORMAL_0", "EY_NORMAL_1", "EY_NORMAL_2"], 1: ["EB0"], 3: ["MO_NORMAL_0"],
               4: ["FH_NORMAL0_TRUOC", "FH_NORMAL3_TRUOC", "FH_NORMAL4_TRUOC", "MH_NORMAL1_TRUOC", "MH_NORMAL2_TRUOC",
                   "FH_NORMAL0_SAU", "FH_NORMAL3_SAU", "FH_NORMAL4_SAU", "MH_NORMAL1_SAU", "MH_NORMAL2_SAU"],
               5: ["SH_NORMAL_0", "SH_NORMAL_1"], 6: ["SK_NORMAL_0", "SK_NORMAL_1"], 8: ["S_NORMAL_0"]}
REPLACEMENT_IDS = {11: ["rr1", "rr4", "rr5", "rr6", "rr13", "rr17", "rr19", "rr20", "rr_v1", "rr_v2", "rr_v3", "rr_v4", "rr_v5"],
                   2: ["f2", "f7", "f8", "f9", "f12", "f13", "f14", "f16", "f18", "f_v2", "f_v5"]}
SET_PARTS = {1: range(14), 3: [p for p in range(14) if p not in (6, 13)], 4: range(14), 5: [p for p in range(14) if p != 6]}


def check_catalogue():
    """Stops the generator when the wardrobe breaks one of the game's id rules."""
    ids = {}
    for it in ITEMS:
        key = it["id"].upper()
        if key in ids:
            raise SystemExit("duplicate item id %s" % it["id"])
        ids[key] = it
        if it["catalogue"]:
            for marker in ("NORMAL", "TRUOC", "SAU", "ZUX"):
                if marker in it["id"]:
                    raise SystemExit("catalogue id %s carries the default marker %s" % (it["id"], marker))
            if it["id"] == "EB0":
                raise SystemExit("EB0 is the eyebrows' default")
            if "JS" in it["id"].upper() and it["part"] != 5:
                raise SystemExit("JS outside the top part: " + it["id"])
            for n in (1, 2, 3, 4, 5):
                if ("V%d" % n) in it["id"].upper() and it["pack"] != n:
                    raise SystemExit("%s carries set %d but pack %d" % (it["id"], n, it["pack"]))
    for part, lst in list(DEFAULT_IDS.items()) + list(REPLACEMENT_IDS.items()):
        for iid in lst:
            it = ids.get(iid.upper())
            if not it or it["part"] != part:
                raise SystemExit("missing art for %s in part %d" % (iid, part))
    for base in DEFAULT_IDS[4][:5]:
        if base.replace("TRUOC", "SAU").upper() not in ids:
            raise SystemExit("no combed form of " + base)
    for n, parts in SET_PARTS.items():
        for p in parts:
            if not any(it["catalogue"] and it["part"] == p and ("V%d" % n) in ("%s/%s" % (PART_NAMES[p], it["id"].upper())) for it in ITEMS):
                raise SystemExit("set %d has no item in part %s" % (n, PART_NAMES[p]))
    for p in range(14):
        n = sum(1 for it in ITEMS if it["catalogue"] and it["part"] == p)
        if n < 6:
            raise SystemExit("part %s has only %d items" % (PART_NAMES[p], n))
    if sum(1 for it in ITEMS if it["catalogue"] and it["part"] == 5 and "JS" in it["id"]) < 2:
        raise SystemExit("fewer than two one-piece outfits")


def emit_catalogue():
    data = []
    for p in range(14):
        entry = {"skinName": PART_NAMES[p], "data": []}
        for it in ITEMS:
            if it["catalogue"] and it["part"] == p:
                entry["data"].append({"unlockedType": it["unlock"], "price": it["price"], "packId": it["pack"], "icon": it["id"]})
        data.append(entry)
    data.append({"skinName": "Background", "data": [
        {"unlockedType": u, "price": pr, "packId": pk, "icon": bid} for bid, _, u, pr, pk in BACKGROUNDS]})
    # one item a line: the table stays readable and diffs stay small
    lines = ['{', ' "data": [']
    for i, e in enumerate(data):
        lines.append('  {"skinName": %s, "data": [' % json.dumps(e["skinName"]))
        for j, d in enumerate(e["data"]):
            lines.append('   ' + json.dumps(d) + (',' if j < len(e["data"]) - 1 else ''))
        lines.append('  ]}' + (',' if i < len(data) - 1 else ''))
    lines.append(' ],')
    lines.append(' "bgUi": ' + json.dumps([bid for bid, _, _, _, _ in BACKGROUNDS]))
    lines.append('}')
    os.makedirs(DATA, exist_ok=True)
    with open(os.path.join(DATA, "catalogue.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ----------------------------------------------------------------------------------------------
# The rig: bones, slots, attachments, skins and animations in the engine's JSON rig format
# ----------------------------------------------------------------------------------------------

# Poses as bone angles (degrees, counter-clockwise) and offsets; every other bone stays at rest.
# The screen-left arm swings outwards with negative angles, the screen-right one with positive.
POSES = {
    1: {"rotate": {"arm_upper_R": 128, "arm_lower_R": 32, "arm_upper_L": -28, "arm_lower_L": 70,
                   "head": 7, "hips": -2, "leg_L": -4, "hair": -3}},
    2: {"rotate": {"arm_upper_L": -142, "arm_lower_L": -18, "arm_upper_R": 142, "arm_lower_R": 18,
                   "head": -4, "leg_L": -6, "leg_R": 6}, "translate": {"hips": (0, 26)}},
    3: {"rotate": {"arm_upper_L": -52, "arm_lower_L": -16, "arm_upper_R": 52, "arm_lower_R": 16,
                   "head": -8, "hips": 3, "leg_R": 12, "hair": 4}},
    4: {"rotate": {"arm_upper_L": -34, "arm_lower_L": 78, "arm_upper_R": 34, "arm_lower_R": -78,
                   "head": 6, "hips": -3, "chest": 2, "leg_L": -5}},
}


def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def _curve(keys, samples=6):
    """Timeline keys (time, value) interpolated with a smooth ease between neighbours, sampled
    into linear keys (the rig format interpolates linearly)."""
    out = []
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        for i in range(samples):
            u = i / float(samples)
            out.append((t0 + (t1 - t0) * u, v0 + (v1 - v0) * _ease(u)))
    out.append(keys[-1])
    return out


def _rot(keys):
    return [{"time": round(t, 3), "angle": round(v, 2)} for t, v in _curve(keys)]


def _trans(keys):
    return [{"time": round(t, 3), "x": round(v[0], 1), "y": round(v[1], 1)} for t, v in
            [(t, (a, b)) for (t, a), (_, b) in zip(_curve([(k[0], k[1][0]) for k in keys]), _curve([(k[0], k[1][1]) for k in keys]))]]


def _scale(keys):
    return [{"time": round(t, 3), "x": 1, "y": round(v, 4)} for t, v in _curve(keys)]


def pose_animation(pose, times, factors):
    """Bone timelines moving through the pose scaled by each factor at the given times."""
    bones = {}
    for b, a in pose.get("rotate", {}).items():
        bones.setdefault(b, {})["rotate"] = _rot([(t, a * f) for t, f in zip(times, factors)])
    for b, (x, y) in pose.get("translate", {}).items():
        bones.setdefault(b, {})["translate"] = _trans([(t, (x * f, y * f)) for t, f in zip(times, factors)])
    return {"bones": bones}


def build_animations():
    anims = {}
    # a gentle breathing loop: the chest swells, head and hair sway, arms drift
    T_IDLE = 3.0
    anims["idle"] = {"bones": {
        "chest": {"scale": _scale([(0, 1.0), (T_IDLE / 2, 1.014), (T_IDLE, 1.0)])},
        "head": {"rotate": _rot([(0, 0), (T_IDLE / 2, 1.4), (T_IDLE, 0)])},
        "hair": {"rotate": _rot([(0, 0), (T_IDLE / 2, -1.0), (T_IDLE, 0)])},
        "arm_upper_L": {"rotate": _rot([(0, 0), (T_IDLE / 2, -1.6), (T_IDLE, 0)])},
        "arm_upper_R": {"rotate": _rot([(0, 0), (T_IDLE / 2, 1.6), (T_IDLE, 0)])},
    }}
    for n in (1, 2, 3):
        # into the pose with a small overshoot, held a moment
        anims["idle_to_pose%d" % n] = pose_animation(POSES[n], [0, 0.32, 0.46, 0.9], [0, 1.08, 1.0, 1.0])
        anims["pose%d_to_idle" % n] = pose_animation(POSES[n], [0, 0.45], [1, 0])
    for n in (1, 2, 3, 4):
        anims["pose%d" % n] = pose_animation(POSES[n], [0, 0.3, 0.45, 1.2], [0, 1.1, 1.0, 1.0])
    return anims


def emit_rig(body, items):
    bones = []
    for name, parent, x, y in BONES:
        b = {"name": name}
        if parent:
            px, py = BONE_POS[parent]
            b.update({"parent": parent, "x": x - px, "y": py - y})
        bones.append(b)
    slots = [{"name": sname, "bone": bone, "attachment": sname} for sname, bone in SLOTS]
    attachments = {}

    def attach(rec):
        key = os.path.splitext(rec["file"])[0]
        attachments[key] = {"x": rec["offset"][0], "y": rec["offset"][1], "width": rec["size"][0], "height": rec["size"][1]}
        return key
    skins = {"body/body": {rec["slot"]: attach(rec) for rec in body}}
    for it in items:
        skins[it["skin"]] = {rec["slot"]: attach(rec) for rec in it["pieces"]}
    rig = {"bones": bones, "slots": slots, "attachments": attachments, "skins": skins, "animations": build_animations()}
    os.makedirs(RIGS, exist_ok=True)
    with open(os.path.join(RIGS, "doll.json"), "w") as f:
        f.write(json.dumps(rig, separators=(",", ":")).replace('},"', '},\n"') + "\n")


def main():
    only = sys.argv[1:]
    for sub in ("doll", "items", "icons", "backgrounds", "skincare"):
        if not only or sub in only:
            shutil.rmtree(os.path.join(ART, sub), ignore_errors=True)
    define_items()
    check_catalogue()
    body = body_pieces()
    items = emit_items()
    write_manifests(body, items)
    emit_icons()
    emit_backgrounds()
    emit_skincare()
    emit_catalogue()
    emit_rig(body, items)
    print("wrote %d files" % len(WRITTEN))


if __name__ == "__main__":
    main()

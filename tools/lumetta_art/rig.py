"""The rig: bones, slots, attachments, skins and animations in the engine's JSON rig format,
and the piece manifests (doll/pieces.json, items/items.json) it is built from."""

import json
import math
import os

from .doll import BONES, BONE_POS, CX, FRAME_H, FRAME_W, GROUND, SLOTS
from .output import write, write_asset


# Poses as bone angles (degrees, counter-clockwise) and offsets; every other bone stays at rest.
# The screen-left arm swings outwards with negative angles, the screen-right one with positive.
# Hands raised stay outside the hair (the arms are drawn behind the head and its fringe), and the
# hand that holds an item turns back by the swing of the bones above it (HELD_UPRIGHT), so the
# item stays the right way up in every pose.
POSES = {
    1: {"rotate": {"arm_upper_R": 120, "arm_lower_R": 20, "arm_upper_L": -28, "arm_lower_L": 70,
                   "head": 7, "hips": -2, "leg_L": -4, "hair": -3}},
    # arms thrown up and wide, the hands beside the hair
    2: {"rotate": {"arm_upper_L": -95, "arm_lower_L": -48, "arm_upper_R": 95, "arm_lower_R": 48,
                   "head": -4, "leg_L": -6, "leg_R": 6}, "translate": {"hips": (0, 26)}},
    3: {"rotate": {"arm_upper_L": -52, "arm_lower_L": -16, "arm_upper_R": 52, "arm_lower_R": 16,
                   "head": -8, "hips": 3, "leg_R": 12, "hair": 4}},
    4: {"rotate": {"arm_upper_L": -34, "arm_lower_L": 78, "arm_upper_R": 34, "arm_lower_R": -78,
                   "head": 6, "hips": -3, "chest": 2, "leg_L": -5}},
}


def _held_upright(pose):
    """The pose with the holding hand turned back by the swing of every bone above it."""
    rotate = dict(pose["rotate"])
    parent = {name: p for name, p, _, _ in BONES}
    above, bone = [], parent["hand_R"]
    while bone:
        above.append(bone)
        bone = parent[bone]
    rotate["hand_R"] = -sum(rotate.get(b, 0) for b in above)
    return dict(pose, rotate=rotate)


HELD_UPRIGHT = {n: _held_upright(p) for n, p in POSES.items()}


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
        anims["idle_to_pose%d" % n] = pose_animation(HELD_UPRIGHT[n], [0, 0.32, 0.46, 0.9], [0, 1.08, 1.0, 1.0])
        anims["pose%d_to_idle" % n] = pose_animation(HELD_UPRIGHT[n], [0, 0.45], [1, 0])
    for n in (1, 2, 3, 4):
        anims["pose%d" % n] = pose_animation(HELD_UPRIGHT[n], [0, 0.3, 0.45, 1.2], [0, 1.1, 1.0, 1.0])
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
    write_asset("rigs/doll.json", json.dumps(rig, separators=(",", ":")).replace('},"', '},\n"') + "\n")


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

"""The step strip's icons under art/steps/, one pair per makeover step 0 … 20: normal_NN for a
step still ahead (soft, paler colours) and progress_NN for the current step (full colour, with a
white halo, small enough for the yellow of its cell to show round it). Skin-care steps show their
tool, dressing steps the body part through a typical item of it, each fitted into a 96 x 96 icon
that reads on a 104 px cell."""

import math

from .canvas import Canvas, R, S, T, mat_mul
from .icons import ITEM_BY_ID, subject_canvas
from .output import write
from .skincare import draw_hand, tool_brush, tool_comb, tool_cream, tool_needle, tool_sponge

ICON = 96
# The item that stands for each dressing step's body part (part id = step - 7).
PART_ITEMS = ["EY_NORMAL_0", "EB0", "f2", "MO_NORMAL_0", "FH_NORMAL0_SAU", "SH_NORMAL_0", "SK_NORMAL_0", "SO1",
              "S_NORMAL_0", "HA1", "GL1", "rr4", "NE1", "HH1"]


def _tool(fn, angle, extra=None):
    def draw():
        sub = Canvas()
        sub.open(R(angle))
        fn(sub)
        sub.close()
        if extra == "foam":
            for x, y, r in ((-70, 60, 30), (-20, 84, 24), (36, 78, 28), (80, 58, 22)):
                sub.circle(x, y, r, "#ffffff", "#9fc8e8", 5)
        elif extra == "mask":
            sub.path("M-90 40 C-60 70 60 74 96 44 L92 80 C60 100 -60 100 -94 76 Z", "#8fd8a0", "#4fa860", 6)
        return sub
    return draw


def _washing():
    sub = Canvas()
    draw_hand(sub, -46, 0, 18, False)
    draw_hand(sub, 46, 0, -18, True)
    for x, y, r in ((-40, -120, 26), (10, -140, 20), (54, -112, 24), (0, -96, 16)):
        sub.circle(x, y, r, sub.rad("#ffffff", "#e0f0ff", 0.4, 0.35, 0.7), "#8fbce0", 5)
    return sub


def _part(item_id):
    return lambda: subject_canvas(ITEM_BY_ID[item_id])


SUBJECTS = [
    _tool(tool_needle, -30), _tool(tool_cream, -30), _washing, _tool(tool_sponge, -10, "foam"),
    _tool(tool_brush, -30), _tool(tool_sponge, -10, "mask"), _tool(tool_comb, -10),
] + [_part(i) for i in PART_ITEMS]


def _emit(step, sub, progress):
    c = Canvas()
    b = sub.bb
    w, h = b[2] - b[0], b[3] - b[1]
    if progress:
        # Fitted inside the yellow cell with its colour showing all round: the longer side within
        # 80 px, and a blocky subject (a skirt, socks, a top) no bigger than a 66 px square.
        k = min(80.0 / w, 80.0 / h, 66.0 / math.sqrt(w * h))
    else:
        k = min(76.0 / w, 76.0 / h)
    m = mat_mul(T(ICON / 2.0, ICON / 2.0), mat_mul(S(k), T(-(b[0] + b[2]) / 2.0, -(b[1] + b[3]) / 2.0)))
    fid = c.uid("f")
    if progress:
        # a white halo all round, so the icon stands out on the yellow cell
        c.defs.append('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                      '<feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/>'
                      '<feFlood flood-color="#ffffff"/><feComposite in2="d" operator="in"/>'
                      '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>' % fid)
        c.open(extra='filter="url(#%s)"' % fid)
        c.embed(sub, m)
        c.close()
    else:
        # paler and softer than the current step's icon
        c.defs.append('<filter id="%s"><feColorMatrix type="saturate" values="0.55"/></filter>' % fid)
        c.open(extra='filter="url(#%s)"' % fid, opacity=0.9)
        c.embed(sub, m)
        c.close()
    text, _ = c.svg((0, 0, ICON, ICON))
    write("steps/%s_%02d.svg" % ("progress" if progress else "normal", step), text)


def emit_steps():
    """Needs the item icons' records (icons.emit_icons runs first)."""
    for step, draw in enumerate(SUBJECTS):
        sub = draw()
        _emit(step, sub, False)
        _emit(step, draw(), True)

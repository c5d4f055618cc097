"""Icons: each item drawn whole on a soft rounded tile, 200 x 200, plus the none cell."""

from .canvas import Canvas, S, T, mat_mul
from .doll import CX, draw_face, draw_head, draw_slot
from .items import ITEMS
from .items.motifs import draw_crown, draw_flake, draw_shell, draw_strawberry
from .output import write
from .palette import SHADE, SKIN, SKIN_MID, SKIN_SHADE, light, line_of
from .svg import star_d
from .wardrobe import SET_COLORS


ICON = 200
# Hair icons are shown in a 260 px box inside a 236 x 190 cell: their tile keeps its 200 px and
# gets transparent margins all round, so at 260 the drawn tile is 179 px and fits the cell.
HAIR_MARGIN = 45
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
    m = HAIR_MARGIN if it["part"] == 4 else 0
    text, _ = c.svg((-m, -m, ICON + m, ICON + m))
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

"""Items: the registry every part module adds its looks to, and the writing of their worn
pieces (one SVG per slot, cut out of the doll frame).

A part's module defines `<part>_item(iid, ...)`, which registers the item's pieces as
(slot, draw function) pairs; the wardrobe calls them in catalogue order."""

from ..canvas import Canvas, MIRROR
from ..doll import draw_slot, emit_piece


PART_NAMES = ["Mat", "Longmay", "Phanma", "Mieng", "Toc", "Ao", "Quan", "Tat", "Giay",
              "Phukiendau", "Phukienmat", "Khuyentai", "Vongco", "Phukiencamtay"]
PART_LABELS = ["eyes", "eyebrows", "blush", "mouth", "hair", "top", "bottom", "socks", "shoes",
               "head accessory", "eye accessory", "earrings", "necklace", "hand-held accessory"]

H = 1      # UnlockType.Heart
AD = 3     # UnlockType.RewardedAd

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

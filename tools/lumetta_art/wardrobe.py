"""The wardrobe: every item with its look, unlock and price, the rules the game's ids keep,
and the catalogue table (assets/data/catalogue.json) built from it."""

import json

from .backgrounds import BACKGROUNDS
from .items import AD, H, ITEMS, PART_NAMES
from .items.blush import blush_item
from .items.bottoms import bottom_item
from .items.earrings import earring_item
from .items.eyebrows import brows_item
from .items.eyes import eyes_item
from .items.eyewear import eyewear_item
from .items.hair import braid_front, hair_item
from .items.handheld import handheld_item
from .items.headwear import headwear_item
from .items.mouth import mouth_item
from .items.necklaces import necklace_item
from .items.shoes import shoe_item
from .items.socks import sock_item
from .items.tops import top_item
from .output import write_asset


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
        {"unlockedType": u, "price": pr, "packId": pk, "icon": bid, "ground": g} for bid, _, u, pr, pk, g in BACKGROUNDS]})
    # one item a line: the table stays readable and diffs stay small
    lines = ['{', ' "data": [']
    for i, e in enumerate(data):
        lines.append('  {"skinName": %s, "data": [' % json.dumps(e["skinName"]))
        for j, d in enumerate(e["data"]):
            lines.append('   ' + json.dumps(d) + (',' if j < len(e["data"]) - 1 else ''))
        lines.append('  ]}' + (',' if i < len(data) - 1 else ''))
    lines.append(' ],')
    lines.append(' "bgUi": ' + json.dumps([bid for bid, _, _, _, _, _ in BACKGROUNDS]))
    lines.append('}')
    write_asset("data/catalogue.json", "\n".join(lines) + "\n")

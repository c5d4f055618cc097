"""Tops (with sleeves, collars and cuffs)."""

from ..canvas import MIRROR, P, sym
from ..palette import WHITE, dark, line_of
from ..svg import cloud_d, star_d
from . import item, pair
from .bottoms import draw_skirt
from .fabric import garment
from .motifs import draw_bow, draw_flake, draw_shell, draw_strawberry, heart_d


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

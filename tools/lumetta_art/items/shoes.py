"""Shoes."""

from ..canvas import S
from ..palette import OUT, SKIN, WHITE, dark, line_of
from ..svg import star_d
from . import item, pair
from .fabric import garment
from .motifs import draw_bow, flower_d, heart_d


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

"""The camera icon on the finale's photo button."""

from ..palette import HOT, OUT, SHADE
from .controls import icon_fill
from .kit import Svg, rrect_d, write


def draw_icon_camera():
    s = Svg(120, 100)
    body = rrect_d(8, 26, 104, 64, 14)
    s.open(transform="translate(0 4)", opacity=0.3)
    s.path(body, SHADE, SHADE, 2 * 5 + 10)
    s.close()
    s.path(rrect_d(38, 12, 44, 22, 7), icon_fill(s), OUT, 6)
    s.path(body, icon_fill(s), OUT, 6)
    s.circle(60, 58, 21, s.lin([(0, "#ffb3d1"), (1, HOT)]), OUT, 6)
    s.circle(53, 51, 5, "#ffffff", opacity=0.9)
    write("icon_camera", s)

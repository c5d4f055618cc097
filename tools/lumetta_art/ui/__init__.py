"""The interface art under art/ui/: buttons, plates, panels, icons, particles and the three
full-screen backdrops (loading, home, play), drawn in the wardrobe's palette: soft pinks, lilacs
and mint, the same warm dark outline, rounded shapes lit from the top with a glossy highlight.
Each SVG declares its pixel size on the 1080 x 1920 reference frame; the build rasterises it at
exactly that size.

Stretchable pieces keep everything that must not stretch inside their borders:
  panel, panel_pink     300 x 300, 9-slice with 60 px borders on every side
  cell_selected         300 x 300, 9-slice with 60 px borders (the worn item's frame)
  frame_chosen          120 x 120, 9-slice with 40 px borders, empty inside (over a chosen thumbnail)
  bar_fill              800 x 56, horizontal 3-slice with 28 px ends
  bar_frame             840 x 90, horizontal 3-slice with 50 px ends
  btn_play, btn_wide    horizontal 3-slice with 110 px / 90 px ends
  step_bar              1000 x 150, horizontal 3-slice with 75 px ends
  steps_completed       870 x 150, the step strip's width on the play screen
  heart_bar             360 x 110, horizontal 3-slice with a 130 px left end and a 55 px right end
The rest (list_panel and complete_panel included) are meant to be drawn at their own size.
Large areas never carry blur filters (they are slow to rasterise): soft shadows there are made of
translucent shapes and gradients.

A new piece is a drawing function in the module of its kind and one row in DRAW.
"""

from ..palette import LILAC, PINK, SUN
from .backdrops import draw_home_bg, draw_play_bg
from .controls import (draw_btn_round, draw_icon_arrow, draw_icon_check, draw_icon_gallery, draw_icon_home,
    draw_icon_settings, draw_list_panel, draw_panel, pill_button, draw_cell_selected, draw_badge_heart,
    draw_badge_bonus, draw_badge_lock, draw_badge_video, draw_frame_chosen)
from .finale import draw_icon_camera
from .hud import (draw_circle_soft, draw_complete_panel, draw_heart, draw_heart_bar, draw_sparkle,
    draw_star, draw_step_bar, draw_step_done, draw_steps_completed, step_cell)
from .stand import emit_stand
from .loading import draw_bar_fill, draw_bar_frame, draw_loading_bg, draw_logo
from .popups import DRAW as POPUP_DRAW


# Every piece by file name, in the order they are drawn.
DRAW = {
    "loading_bg": draw_loading_bg,
    "logo": draw_logo,
    "bar_frame": draw_bar_frame,
    "bar_fill": draw_bar_fill,
    "home_bg": draw_home_bg,
    "btn_play": lambda: pill_button("btn_play", 560, 220, PINK, 24),
    "btn_wide": lambda: pill_button("btn_wide", 440, 160, LILAC, 18),
    "btn_round": draw_btn_round,
    "icon_next": lambda: draw_icon_arrow("icon_next", False),
    "icon_prev": lambda: draw_icon_arrow("icon_prev", True),
    "icon_check": draw_icon_check,
    "icon_settings": draw_icon_settings,
    "icon_gallery": draw_icon_gallery,
    "icon_home": draw_icon_home,
    "icon_camera": draw_icon_camera,
    "panel": lambda: draw_panel("panel", False),
    "panel_pink": lambda: draw_panel("panel_pink", True),
    "list_panel": draw_list_panel,
    "cell_selected": draw_cell_selected,
    "badge_heart": draw_badge_heart,
    "badge_video": draw_badge_video,
    "badge_lock": draw_badge_lock,
    "badge_bonus": draw_badge_bonus,
    "frame_chosen": draw_frame_chosen,
    "heart": draw_heart,
    "heart_bar": draw_heart_bar,
    "star": draw_star,
    "sparkle": draw_sparkle,
    "circle_soft": draw_circle_soft,
    "step_bar": draw_step_bar,
    "step_cell_blue": lambda: step_cell("step_cell_blue", "#8ccbff"),
    "step_cell_yellow": lambda: step_cell("step_cell_yellow", SUN),
    "step_done": draw_step_done,
    "steps_completed": draw_steps_completed,
    "complete_panel": draw_complete_panel,
    "play_bg": draw_play_bg,
}
# The small popups' pieces.
DRAW.update(POPUP_DRAW)


def emit(names=None):
    """Draws the named pieces (all of them when names is empty)."""
    explicit = bool(names)
    names = names or list(DRAW)
    unknown = [n for n in names if n not in DRAW]
    if unknown:
        raise SystemExit("unknown UI art: %s (known: %s)" % (", ".join(unknown), ", ".join(DRAW)))
    for n in names:
        DRAW[n]()
    if not explicit:
        emit_stand()

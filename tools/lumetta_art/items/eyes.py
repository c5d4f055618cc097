"""Eyes."""

from ..canvas import MIRROR, P
from ..doll import CX, EYE_DX, EYE_Y
from ..palette import OUT, SKIN, SKIN_SHADE, dark, light, mix
from ..svg import star_d
from . import item
from .motifs import heart_d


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


def eyes_item(iid, iris, style=None, **kw):
    style = style or {}

    def draw(c):
        draw_eye(c, CX - EYE_DX, EYE_Y, iris, style)
        c.open(MIRROR)
        draw_eye(c, CX - EYE_DX, EYE_Y, iris, style)
        c.close()
    return item(0, iid, [("eyes", draw)], **kw)

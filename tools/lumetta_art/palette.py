"""The house palette and the colour arithmetic every piece of art shares: soft pinks, lilacs and
mint, one warm dark outline, shadows mixed towards a warm purple."""

OUT = "#5b3a3c"          # the warm dark outline of every shape
SHADE = "#8a4f6a"        # the warm purple that shadows are mixed towards
WHITE = "#fffaf6"

# the doll's skin
SKIN = "#ffe4d6"
SKIN_MID = "#fdd3c0"
SKIN_SHADE = "#f3b5a2"
CHEEK = "#ff9fb0"

# the interface's plates and sparkles
PINK = "#ff7fb0"
HOT = "#ff5f9e"
LILAC = "#b394f2"
MINT = "#6fd8b4"
SKY = "#8fd0ff"
SUN = "#ffd45e"
PEACH = "#ffc7a8"


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(v):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x)))) for x in v)


def mix(a, b, t):
    """Colour a moved by t (0..1) towards b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.25):
    return mix(c, SHADE, t)


def line_of(c):
    """Outline colour for a fill: the common outline, nudged a little towards the fill."""
    return mix(OUT, dark(c, 0.5), 0.25)

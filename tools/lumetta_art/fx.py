"""Particle sprites under art/fx/ for the play screen's effects: one per background effect
(garden petals, beach glints, sea bubbles, snowflakes, castle stars), the emblems of the five
themed sets that float around a character wearing a whole set, and the heart and firework sparks
of the completion bursts. Each is a small square picture; the particle system scales it."""

import math

from .canvas import Canvas, P
from .items.motifs import draw_crown, draw_flake, draw_shell, draw_strawberry, heart_d
from .output import write
from .palette import light, line_of
from .svg import star_d


def _write(name, c, size):
    text, _ = c.svg((0, 0, size, size))
    write("fx/%s.svg" % name, text)


def _petal():
    c = Canvas()
    d = P(("M", 32, 6), ("C", 54, 18, 54, 44, 32, 58), ("C", 10, 44, 10, 18, 32, 6), ("Z",))
    c.path(d, c.lin("#ffe0ec", "#ff8fb8"), line_of("#ff8fb8"), 3)
    c.line(P(("M", 32, 14), ("Q", 28, 32, 32, 52)), "#ffffff", 2.5, 0.7)
    _write("petal", c, 64)


def _glint():
    c = Canvas()
    c.circle(32, 32, 30, c.rad("#fff6c8", "#fff6c8", stops=[(0, "#ffffff", 0.9), (0.4, "#fff2a8", 0.45), (1, "#fff2a8", 0)]), None, 0)
    c.path(P(("M", 32, 2), ("L", 36, 28), ("L", 62, 32), ("L", 36, 36), ("L", 32, 62), ("L", 28, 36), ("L", 2, 32), ("L", 28, 28), ("Z",)),
           "#ffffff", None, 0)
    _write("glint", c, 64)


def _bubble():
    c = Canvas()
    c.circle(32, 32, 27, c.rad("#ffffff", "#bfe8ff", stops=[(0, "#ffffff", 0.05), (0.75, "#c8ecff", 0.35), (1, "#8fd0f4", 0.8)]),
             "#7fc4ea", 3)
    c.ellipse(22, 20, 8, 5, "#ffffff", None, 0, 0.9)
    c.circle(42, 44, 3, "#ffffff", None, 0, 0.7)
    _write("bubble", c, 64)


def _snowflake():
    c = Canvas()
    draw_flake(c, 32, 32, 26, "#ffffff")
    for i in range(6):
        a = math.radians(30 + i * 60)
        x, y = 32 + 18 * math.cos(a), 32 + 18 * math.sin(a)
        c.circle(x, y, 3.5, "#ffffff", line_of("#bcd8ff"), 1.5)
    _write("snowflake", c, 64)


def _gold_star():
    c = Canvas()
    c.path(star_d(32, 33, 28, 13), c.rad("#fffbd8", "#ffb43d", 0.42, 0.35, 0.7), line_of("#ffb43d"), 3)
    c.ellipse(26, 24, 5, 2.5, "#ffffff", None, 0, 0.9)
    _write("gold_star", c, 64)


def _set_emblems():
    c = Canvas()
    draw_strawberry(c, 32, 34, 24)
    _write("set_strawberry", c, 64)
    c = Canvas()
    c.path(star_d(32, 32, 30, 20, 10), "#ffb04a", line_of("#ffb04a"), 3)
    c.circle(32, 32, 16, c.rad("#fff3a0", "#ffc83a"), line_of("#ffc83a"), 2.5)
    _write("set_sun", c, 64)
    c = Canvas()
    draw_shell(c, 32, 34, 26, "#ffc9dc")
    _write("set_shell", c, 64)
    c = Canvas()
    draw_flake(c, 32, 32, 27, light("#a8d4ff", 0.4))
    _write("set_flake", c, 64)
    c = Canvas()
    draw_crown(c, 32, 48, 44)
    _write("set_crown", c, 64)


def _heart_particle():
    c = Canvas()
    c.path(heart_d(32, 34, 26), c.rad("#ffc2d8", "#f0457f", 0.38, 0.3, 0.75), line_of("#f0457f"), 3)
    c.ellipse(22, 22, 6, 4, "#ffffff", None, 0, 0.85)
    _write("heart_particle", c, 64)


def _firework_spark():
    # white, so the effect tints it; a bright core with a soft glow and four points
    c = Canvas()
    c.circle(32, 32, 30, c.rad("#ffffff", "#ffffff", stops=[(0, "#ffffff", 1), (0.3, "#ffffff", 0.6), (1, "#ffffff", 0)]), None, 0)
    c.path(P(("M", 32, 4), ("L", 35, 29), ("L", 60, 32), ("L", 35, 35), ("L", 32, 60), ("L", 29, 35), ("L", 4, 32), ("L", 29, 29), ("Z",)),
           "#ffffff", None, 0)
    _write("firework_spark", c, 64)


def emit_fx():
    _petal()
    _glint()
    _bubble()
    _snowflake()
    _gold_star()
    _set_emblems()
    _heart_particle()
    _firework_spark()

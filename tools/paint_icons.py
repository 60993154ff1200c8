#!/usr/bin/env python3
"""Paints ironpaw's icons and interface pictures into assets/resources as PNG files.

Python 3 standard library only. Every picture is built from vector shapes (polygons, circles,
rounded rectangles, Bezier paths, strokes) filled with flat colours or gradients. Shapes are
rasterised scanline by scanline with exact horizontal coverage on several sub-rows per pixel,
which anti-aliases the edges; a soft dark outline and a drop shadow are made from the finished
picture's alpha. PNG files are written with zlib.

Usage:  tools/paint_icons.py [--only NAME_SUBSTRING] [--out ASSETS_RESOURCES_DIR] [--check]
"""

import argparse
import math
import os
import sys

from raster import *  # noqa: F403 (the shared painter: shapes, paints, Canvas)
from generated import CHECK_HELP, write_or_check

# --------------------------------------------------------------------------------------------
# Palette

INK = hexc("#2a1708", 0.85)       # the outline of every icon: dark warm brown
SHADOW = hexc("#000000", 0.30)
CREAM = "#fbeed0"
GOLD = [(0, "#fff1a8"), (0.45, "#f6c744"), (1, "#c9861a")]
STEEL = [(0, "#f4f7fa"), (0.5, "#b9c2cc"), (1, "#6c7682")]
COPPER = [(0, "#ffc08a"), (0.5, "#d9793e"), (1, "#8d3f1c")]
WOOD = [(0, "#c98b4e"), (0.6, "#9a5f2c"), (1, "#6b3e19")]
RED = [(0, "#ff9a9a"), (0.4, "#f0424f"), (1, "#a3172b")]
BLUE = [(0, "#a8e6ff"), (0.4, "#3aa0f0"), (1, "#1a4fb0")]
PURPLE = [(0, "#e2c7ff"), (0.4, "#a56cf0"), (1, "#5a2aa8")]
GREEN = [(0, "#b7f0a0"), (0.45, "#5cc46a"), (1, "#2a7f3a")]


def finish(c, outline=True, shadow=True, width=None):
    """The icon look: a soft ink rim and a drop shadow."""
    k = c.w / 128
    if outline:
        c.outline(width if width is not None else 2.6 * k, INK)
    if shadow:
        c.shadow(int(round(3 * k)), 0, int(round(3 * k)), SHADOW)


def shine(c, shape, clip, alpha=0.35):
    c.fill(shape, hexc("#ffffff"), alpha, clip=clip)


# --------------------------------------------------------------------------------------------
# Interface glyphs (design space 128 x 128)

def paw_shape(cx, cy, k=1.0):
    """A paw print: the big pad and four toes, centred near (cx, cy)."""
    pad = Path().move(cx, cy - 6 * k)
    pad.cubic(cx + 22 * k, cy - 8 * k, cx + 34 * k, cy + 18 * k, cx + 22 * k, cy + 28 * k)
    pad.cubic(cx + 12 * k, cy + 36 * k, cx + 4 * k, cy + 28 * k, cx, cy + 28 * k)
    pad.cubic(cx - 4 * k, cy + 28 * k, cx - 12 * k, cy + 36 * k, cx - 22 * k, cy + 28 * k)
    pad.cubic(cx - 34 * k, cy + 18 * k, cx - 22 * k, cy - 8 * k, cx, cy - 6 * k)
    toes = []
    for (dx, dy, rx, ry, rot) in ((-33, -20, 10.5, 13, -25), (-12, -36, 11, 14, -8), (12, -36, 11, 14, 8), (33, -20, 10.5, 13, 25)):
        toes += ellipse(cx + dx * k, cy + dy * k, rx * k, ry * k, rot)
    return union(pad.contours(), toes)


def bear_head_shape(cx, cy, k=1.0):
    return union(circle(cx - 30 * k, cy - 28 * k, 15 * k), circle(cx + 30 * k, cy - 28 * k, 15 * k),
                 ellipse(cx, cy, 42 * k, 38 * k))


def draw_bear_head(c, cx, cy, k=1.0):
    fur = lin(0, cy - 40 * k, 0, cy + 40 * k, [(0, "#a8703f"), (1, "#5e3820")])
    c.fill(circle(cx - 30 * k, cy - 28 * k, 15 * k), fur)
    c.fill(circle(cx + 30 * k, cy - 28 * k, 15 * k), fur)
    c.fill(circle(cx - 30 * k, cy - 27 * k, 8 * k), hexc("#e0ab7e"))
    c.fill(circle(cx + 30 * k, cy - 27 * k, 8 * k), hexc("#e0ab7e"))
    head = ellipse(cx, cy, 42 * k, 38 * k)
    c.fill(head, fur)
    c.fill(ellipse(cx, cy + 16 * k, 21 * k, 16 * k), lin(0, cy + 2 * k, 0, cy + 32 * k, [(0, "#f0cfa2"), (1, "#c99a6b")]))
    c.fill(ellipse(cx, cy + 8 * k, 9 * k, 6.5 * k), hexc("#1f130c"))
    c.fill(ellipse(cx - 2.5 * k, cy + 6 * k, 3 * k, 1.8 * k), hexc("#ffffff"), 0.5)
    for sx in (-1, 1):
        c.fill(circle(cx + sx * 17 * k, cy - 8 * k, 5.5 * k), hexc("#1a100a"))
        c.fill(circle(cx + sx * 17 * k - 1.5 * k, cy - 10 * k, 1.8 * k), hexc("#ffffff"), 0.9)
    c.fill(stroke([(cx - 6 * k, cy + 20 * k), (cx, cy + 23 * k), (cx + 6 * k, cy + 20 * k)], 2.6 * k), hexc("#3b2415"))
    shine(c, ellipse(cx - 16 * k, cy - 22 * k, 16 * k, 8 * k, -20), head, 0.18)


def heart_shape(cx, cy, k=1.0):
    p = Path().move(cx, cy + 40 * k)
    p.cubic(cx - 20 * k, cy + 24 * k, cx - 52 * k, cy + 4 * k, cx - 48 * k, cy - 18 * k)
    p.cubic(cx - 44 * k, cy - 42 * k, cx - 12 * k, cy - 46 * k, cx, cy - 22 * k)
    p.cubic(cx + 12 * k, cy - 46 * k, cx + 44 * k, cy - 42 * k, cx + 48 * k, cy - 18 * k)
    p.cubic(cx + 52 * k, cy + 4 * k, cx + 20 * k, cy + 24 * k, cx, cy + 40 * k)
    return p.contours()


def heater_shape(cx, cy, w, h):
    """A heater shield: flat top with rounded corners, sides curving to a point."""
    t, hw = cy - h / 2, w / 2
    p = Path().move(cx - hw + 6, t)
    p.line(cx + hw - 6, t).quad(cx + hw, t, cx + hw, t + 6)
    p.line(cx + hw, t + h * 0.38)
    p.cubic(cx + hw, t + h * 0.72, cx + hw * 0.45, t + h * 0.9, cx, t + h)
    p.cubic(cx - hw * 0.45, t + h * 0.9, cx - hw, t + h * 0.72, cx - hw, t + h * 0.38)
    p.line(cx - hw, t + 6).quad(cx - hw, t, cx - hw + 6, t)
    return p.contours()


def drop_shape(cx, cy, k=1.0):
    p = Path().move(cx, cy - 50 * k)
    p.cubic(cx + 14 * k, cy - 26 * k, cx + 38 * k, cy - 4 * k, cx + 38 * k, cy + 18 * k)
    p.cubic(cx + 38 * k, cy + 40 * k, cx + 20 * k, cy + 52 * k, cx, cy + 52 * k)
    p.cubic(cx - 20 * k, cy + 52 * k, cx - 38 * k, cy + 40 * k, cx - 38 * k, cy + 18 * k)
    p.cubic(cx - 38 * k, cy - 4 * k, cx - 14 * k, cy - 26 * k, cx, cy - 50 * k)
    return p.contours()


def sword_shapes(cx, cy, length, k=1.0, angle=-45.0):
    """(blade, guard, grip, pommel) of a sword pointing up-right, centred at (cx, cy)."""
    L = length
    blade = poly([(cx - 6 * k, cy + 8 * k), (cx - 6 * k, cy - L * 0.55), (cx, cy - L * 0.55 - 12 * k),
                  (cx + 6 * k, cy - L * 0.55), (cx + 6 * k, cy + 8 * k)])
    guard = rrect(cx - 20 * k, cy + 6 * k, 40 * k, 9 * k, 4 * k)
    grip = rrect(cx - 4.5 * k, cy + 14 * k, 9 * k, L * 0.22, 3 * k)
    pommel = circle(cx, cy + 16 * k + L * 0.22, 7 * k)
    return [rotate(s, angle + 90, cx, cy) for s in (blade, guard, grip, pommel)]


def draw_sword(c, cx, cy, length, k=1.0, angle=-45.0):
    blade, guard, grip, pommel = sword_shapes(cx, cy, length, k, angle)
    c.fill(blade, lin(cx - 20, cy - 20, cx + 20, cy + 20, STEEL))
    shine(c, rotate(poly([(cx - 1 * k, cy + 4 * k), (cx - 1 * k, cy - length * 0.55), (cx + 6 * k, cy - length * 0.55),
                          (cx + 6 * k, cy + 4 * k)]), angle + 90, cx, cy), blade, 0.3)
    c.fill(grip, lin(cx, cy, cx + 20, cy + 20, [(0, "#8a4f26"), (1, "#4a2810")]))
    c.fill(guard, lin(cx - 20, cy - 10, cx + 20, cy + 10, GOLD))
    c.fill(pommel, rad(cx, cy, 60, GOLD))


def flame_shape(cx, cy, k=1.0):
    p = Path().move(cx, cy - 54 * k)
    p.cubic(cx + 10 * k, cy - 30 * k, cx + 40 * k, cy - 18 * k, cx + 38 * k, cy + 14 * k)
    p.cubic(cx + 36 * k, cy + 40 * k, cx + 18 * k, cy + 52 * k, cx, cy + 52 * k)
    p.cubic(cx - 18 * k, cy + 52 * k, cx - 38 * k, cy + 40 * k, cx - 38 * k, cy + 16 * k)
    p.cubic(cx - 38 * k, cy - 2 * k, cx - 26 * k, cy - 12 * k, cx - 22 * k, cy - 24 * k)
    p.cubic(cx - 14 * k, cy - 12 * k, cx - 10 * k, cy - 8 * k, cx - 8 * k, cy - 2 * k)
    p.cubic(cx - 10 * k, cy - 22 * k, cx - 6 * k, cy - 40 * k, cx, cy - 54 * k)
    return p.contours()


def bolt_shape(cx, cy, k=1.0):
    return poly([(cx + 14 * k, cy - 56 * k), (cx - 30 * k, cy + 6 * k), (cx - 4 * k, cy + 6 * k), (cx - 16 * k, cy + 56 * k),
                 (cx + 32 * k, cy - 10 * k), (cx + 6 * k, cy - 10 * k), (cx + 22 * k, cy - 56 * k)])


def snowflake_shape(cx, cy, k=1.0):
    parts = []
    for i in range(6):
        a = i * 60
        arm = [stroke([(cx, cy), (cx, cy - 52 * k)], 8 * k)]
        arm.append(stroke([(cx, cy - 30 * k), (cx - 14 * k, cy - 44 * k)], 7 * k))
        arm.append(stroke([(cx, cy - 30 * k), (cx + 14 * k, cy - 44 * k)], 7 * k))
        arm.append(stroke([(cx, cy - 14 * k), (cx - 10 * k, cy - 24 * k)], 6 * k))
        arm.append(stroke([(cx, cy - 14 * k), (cx + 10 * k, cy - 24 * k)], 6 * k))
        for s in arm:
            parts.extend(rotate(s, a, cx, cy))
    return parts


def glyph_coin(c):
    body = circle(64, 64, 52)
    c.fill(body, lin(30, 16, 100, 116, [(0, "#fff4b0"), (0.35, "#f7cd4a"), (1, "#b8740f")]))
    c.fill(ring(64, 64, 43, 38), hexc("#a86a10"), 0.55)
    c.fill(circle(64, 64, 38), lin(40, 30, 90, 100, [(0, "#ffe27a"), (1, "#d9961e")]))
    c.fill(translate(paw_shape(64, 66, 0.62), 1.5, 2), hexc("#fff6c4"), 0.5)
    c.fill(paw_shape(64, 66, 0.62), hexc("#b97812"), 0.9)
    shine(c, ellipse(44, 38, 22, 11, -35), body, 0.35)
    finish(c)


def glyph_xp(c):
    s = star(64, 68, 58, 26, round_=0.18)
    c.fill(s, lin(40, 10, 90, 120, [(0, "#e6fbff"), (0.35, "#6fd6ff"), (1, "#2a6fc8")]))
    c.fill(star(64, 68, 30, 13, round_=0.2), hexc("#ffffff"), 0.35)
    shine(c, ellipse(48, 44, 18, 9, -30), s, 0.35)
    finish(c)


def glyph_padlock(c):
    c.fill(stroke(Path().move(40, 62).line(40, 42).arc(64, 42, 24, 180, 360).line(88, 62).points(), 13), lin(40, 10, 90, 70, STEEL))
    body = rrect(26, 56, 76, 58, 12)
    c.fill(body, lin(0, 56, 0, 114, [(0, "#ffd86a"), (0.5, "#e3a52c"), (1, "#a8680f")]))
    c.fill(rrect(26, 56, 76, 10, 6), hexc("#ffffff"), 0.25)
    c.fill(circle(64, 80, 9), hexc("#3b2208"))
    c.fill(poly([(59, 84), (69, 84), (72, 102), (56, 102)]), hexc("#3b2208"))
    finish(c)


def glyph_star_full(c, cx=64, cy=68, ro=58):
    s = star(cx, cy, ro, ro * 0.47, round_=0.16)
    c.fill(s, lin(cx - 30, cy - 50, cx + 30, cy + 50, [(0, "#fff6b8"), (0.35, "#ffd23e"), (1, "#e08a12")]))
    c.fill(star(cx, cy, ro * 0.5, ro * 0.24, round_=0.2), hexc("#fff4b0"), 0.45)
    shine(c, ellipse(cx - ro * 0.28, cy - ro * 0.42, ro * 0.3, ro * 0.14, -30), s, 0.4)


def glyph_star_empty(c, cx=64, cy=68, ro=58):
    s = star(cx, cy, ro, ro * 0.47, round_=0.16)
    c.fill(s, hexc("#1b140e", 0.62))
    c.fill(star(cx, cy, ro * 0.78, ro * 0.37, round_=0.16), hexc("#000000", 0.25))


def glyph_bearhead(c):
    draw_bear_head(c, 64, 70, 1.2)
    finish(c, width=3.2)


def glyph_check(c):
    disc = circle(64, 64, 54)
    c.fill(disc, lin(0, 10, 0, 118, [(0, "#9be88a"), (0.5, "#44b553"), (1, "#23773a")]))
    c.fill(ring(64, 64, 54, 47), hexc("#ffffff"), 0.9)
    c.fill(stroke([(38, 66), (56, 84), (90, 46)], 15), hexc("#ffffff"))
    shine(c, ellipse(46, 36, 22, 10, -30), disc, 0.25)
    finish(c)


def glyph_sound(c):
    col = lin(0, 20, 0, 110, [(0, "#fff8e6"), (1, "#e8cf9a")])
    c.fill(poly([(18, 50), (40, 50), (66, 26), (66, 102), (40, 78), (18, 78)]), col)
    c.fill(stroke(Path().move(0, 0).arc(66, 64, 18, -45, 45).points()[1:], 9), col)
    c.fill(stroke(Path().move(0, 0).arc(66, 64, 36, -50, 50).points()[1:], 9), col)
    finish(c)


def glyph_play(c):
    tri = [smooth_closed([(40, 24), (104, 64), (40, 104)], 0.14)]
    c.fill(tri, lin(0, 24, 0, 104, [(0, "#ffffff"), (1, "#efe0bc")]))
    finish(c)


def glyph_back(c):
    arrow = [smooth_closed([(16, 64), (62, 22), (62, 46), (110, 46), (110, 82), (62, 82), (62, 106)], 0.08)]
    c.fill(arrow, lin(0, 22, 0, 106, [(0, "#ffffff"), (1, "#efe0bc")]))
    finish(c)


def glyph_heart(c):
    h = heart_shape(64, 62, 1.08)
    c.fill(h, lin(30, 14, 100, 110, RED))
    shine(c, ellipse(40, 38, 16, 10, -35), h, 0.45)
    finish(c)


def glyph_shield(c):
    s = heater_shape(64, 64, 92, 108)
    c.fill(s, lin(20, 10, 108, 118, PURPLE))
    c.fill(heater_shape(64, 62, 70, 86), lin(20, 20, 100, 110, [(0, "#c9a2ff"), (1, "#7a45d0")]))
    shine(c, ellipse(40, 30, 22, 9, -20), s, 0.3)
    finish(c)


def glyph_mana(c):
    d = drop_shape(64, 62, 1.06)
    c.fill(d, lin(30, 10, 100, 118, BLUE))
    shine(c, ellipse(48, 64, 8, 18, 15), d, 0.5)
    finish(c)


def glyph_sword(c):
    draw_sword(c, 60, 70, 104, 1.55)
    finish(c)


def glyph_paw(c):
    c.fill(paw_shape(64, 66, 1.2), lin(0, 10, 0, 118, [(0, "#ffd98a"), (0.5, "#f0a83c"), (1, "#b86a18")]))
    finish(c)


def glyph_fire(c):
    f = flame_shape(64, 66, 1.05)
    c.fill(f, lin(0, 10, 0, 120, [(0, "#ffe27a"), (0.45, "#ff8a2a"), (1, "#d6341e")]))
    c.fill(flame_shape(64, 86, 0.52), lin(0, 60, 0, 118, [(0, "#fffbd0"), (1, "#ffc34a")]))
    finish(c)


def glyph_cold(c):
    c.fill(snowflake_shape(64, 64, 1.1), lin(20, 10, 108, 118, [(0, "#ffffff"), (0.5, "#aee6ff"), (1, "#4aa6e8")]))
    finish(c)


def glyph_lightning(c):
    b = bolt_shape(64, 64, 1.0)
    c.fill(b, lin(30, 8, 100, 120, [(0, "#fffbd0"), (0.4, "#ffe04a"), (1, "#f09a12")]))
    finish(c)


def glyph_plus(c):
    disc = circle(64, 64, 54)
    c.fill(disc, lin(0, 10, 0, 118, [(0, "#ffe49a"), (1, "#d08a1e")]))
    c.fill(stroke([(64, 36), (64, 92)], 16), hexc("#5a300c"))
    c.fill(stroke([(36, 64), (92, 64)], 16), hexc("#5a300c"))
    finish(c)


def glyph_glow(c):
    c.fill(circle(64, 64, 62), rad(64, 64, 62, [(0, hexc("#fff2b0", 0.9)), (0.45, hexc("#ffd460", 0.45)), (1, hexc("#ffb020", 0.0))]))


def stars3(c, full):
    for (cx, cy, ro) in ((64, 72, 48), (192, 62, 58), (320, 72, 48)):
        (glyph_star_full if full else glyph_star_empty)(c, cx, cy, ro)
    if full:
        finish(c, width=3.0)
    else:
        c.outline(2.0, hexc("#fff3d6", 0.35))


GLYPHS = {
    "coin": glyph_coin, "xp": glyph_xp, "padlock": glyph_padlock, "bearhead": glyph_bearhead,
    "check": glyph_check, "sound": glyph_sound, "play": glyph_play, "back": glyph_back, "heart": glyph_heart,
    "shield": glyph_shield, "mana": glyph_mana, "sword": glyph_sword, "paw": glyph_paw, "fire": glyph_fire,
    "cold": glyph_cold, "lightning": glyph_lightning, "plus": glyph_plus, "glow": glyph_glow,
    "starfull": lambda c: (glyph_star_full(c), finish(c)),
    "starempty": lambda c: (glyph_star_empty(c), c.outline(2.0, hexc("#fff3d6", 0.35))),
}


# --------------------------------------------------------------------------------------------
# Equipment pictures (design space 128 x 128, painted at 256 x 256)

def helmet_dome(cx, top, w, h):
    p = Path().move(cx - w / 2, top + h)
    p.cubic(cx - w / 2, top + h * 0.2, cx - w * 0.3, top, cx, top)
    p.cubic(cx + w * 0.3, top, cx + w / 2, top + h * 0.2, cx + w / 2, top + h)
    return p.contours()


def piece_coconauthat(c):
    dome = helmet_dome(64, 30, 92, 66)
    c.fill(dome, lin(20, 28, 100, 100, [(0, "#9a6236"), (0.5, "#6e401e"), (1, "#43240e")]))
    for i in range(34):  # coconut fibres
        x = 24 + (i * 37) % 80
        y = 38 + (i * 23) % 52
        a = -30 + (i * 47) % 60
        dx, dy = 7 * math.cos(math.radians(a)), 7 * math.sin(math.radians(a))
        c.fill(stroke([(x - dx, y - dy), (x + dx, y + dy)], 2.2), hexc("#c8935a"), 0.55, clip=dome)
    for (x, y) in ((52, 54), (64, 48), (76, 54)):  # the three eyes of the shell
        c.fill(circle(x, y, 4.5), hexc("#2a1608"), 0.8)
    brim = ellipse(64, 96, 56, 13)
    c.fill(brim, lin(0, 84, 0, 110, [(0, "#fbf5e6"), (1, "#d9ccb0")]))
    c.fill(ellipse(64, 94, 44, 7), hexc("#7a4a22"), 0.55)
    c.fill(ellipse(64, 96, 56, 13) + [list(reversed(ellipse(64, 96, 52, 10.5)[0]))], hexc("#5a3416"), 0.9, rule="evenodd")
    leaf = Path().move(70, 32).cubic(84, 12, 106, 12, 116, 18).cubic(104, 22, 90, 32, 70, 32).contours()
    c.fill(leaf, lin(70, 16, 116, 32, [(0, "#8fe06a"), (1, "#3f9a3a")]))
    leaf2 = Path().move(66, 32).cubic(56, 14, 40, 10, 28, 14).cubic(40, 20, 52, 30, 66, 32).contours()
    c.fill(leaf2, lin(28, 12, 66, 32, [(0, "#6fcf5a"), (1, "#2f8a34")]))
    shine(c, ellipse(46, 46, 16, 9, -35), dome, 0.25)
    finish(c)


def piece_ironhat(c):
    dome = helmet_dome(64, 18, 92, 74)
    c.fill(dome, lin(20, 16, 104, 96, STEEL))
    c.fill(poly([(60, 18), (68, 18), (70, 92), (58, 92)]), lin(0, 18, 0, 92, [(0, "#ffffff"), (1, "#9aa4ae")]), 0.8, clip=dome)
    band = rrect(14, 84, 100, 18, 7)
    c.fill(band, lin(0, 84, 0, 102, [(0, "#d7dde3"), (1, "#5d6672")]))
    for x in (24, 44, 84, 104):
        c.fill(circle(x, 93, 3.6), hexc("#eef2f5"))
        c.fill(circle(x + 0.8, 93.8, 2.2), hexc("#59626d"))
    guard = rrect(57, 98, 14, 24, 5)
    c.fill(guard, lin(0, 98, 0, 122, STEEL))
    shine(c, ellipse(42, 40, 18, 10, -35), dome, 0.4)
    finish(c)


def cuirass_shape(cx, top, w, h):
    hw = w / 2
    p = Path().move(cx - hw * 0.62, top)
    p.quad(cx, top + h * 0.16, cx + hw * 0.62, top)
    p.line(cx + hw, top + h * 0.12)
    p.cubic(cx + hw * 0.92, top + h * 0.45, cx + hw * 0.92, top + h * 0.8, cx + hw * 0.78, top + h)
    p.quad(cx, top + h * 1.08, cx - hw * 0.78, top + h)
    p.cubic(cx - hw * 0.92, top + h * 0.8, cx - hw * 0.92, top + h * 0.45, cx - hw, top + h * 0.12)
    p.line(cx - hw * 0.62, top)
    return p.contours()


def piece_woodenbody(c):
    body = cuirass_shape(64, 16, 104, 96)
    c.fill(body, lin(0, 16, 0, 112, WOOD))
    for i, x in enumerate(range(14, 118, 15)):  # planks
        c.fill(poly([(x, 0), (x + 2.2, 0), (x + 2.2, 128), (x, 128)]), hexc("#4a2a10"), 0.55, clip=body)
        c.fill(poly([(x + 3, 0), (x + 6, 0), (x + 6, 128), (x + 3, 128)]), hexc("#e0a868"), 0.25, clip=body)
        c.fill(ellipse(x + 8, 40 + (i * 29) % 50, 2.5, 4), hexc("#5a3414"), 0.6, clip=body)
    for y in (44, 80):  # leather straps with buckles
        c.fill(poly([(0, y), (128, y + 4), (128, y + 14), (0, y + 10)]), lin(0, y, 0, y + 14, [(0, "#8a4b22"), (1, "#55280e")]), 1, clip=body)
        c.fill(rrect(58, y + 1, 12, 12, 2), hexc("#e6c35a"))
        c.fill(rrect(61, y + 4, 6, 6, 1), hexc("#6a4010"))
    shine(c, ellipse(40, 30, 22, 8, -10), body, 0.2)
    finish(c)


def piece_ironbody(c):
    body = cuirass_shape(64, 16, 104, 96)
    c.fill(body, lin(16, 16, 112, 112, STEEL))
    c.fill(poly([(62, 20), (66, 20), (66, 120), (62, 120)]), hexc("#ffffff"), 0.6, clip=body)
    c.fill(poly([(66, 20), (69, 20), (69, 120), (66, 120)]), hexc("#4e5662"), 0.5, clip=body)
    for y in (78, 92):
        c.fill(poly([(0, y), (128, y), (128, y + 2.4), (0, y + 2.4)]), hexc("#4e5662"), 0.7, clip=body)
    for (x, y) in ((26, 30), (102, 30), (30, 70), (98, 70)):
        c.fill(circle(x, y, 3.4), hexc("#f4f7fa"))
        c.fill(circle(x + 0.8, y + 0.8, 2), hexc("#59626d"))
    for sx in (-1, 1):
        pauld = ellipse(64 + sx * 40, 25, 17, 11, sx * 20)
        c.fill(pauld, lin(0, 10, 0, 38, [(0, "#e8edf2"), (1, "#6c7682")]))
    shine(c, ellipse(42, 42, 14, 26, 10), body, 0.3)
    finish(c)


def boot_shape(x0, top):
    p = Path().move(x0 + 26, top)
    p.line(x0 + 62, top)
    p.line(x0 + 64, top + 58)
    p.cubic(x0 + 78, top + 62, x0 + 100, top + 66, x0 + 104, top + 80)
    p.line(x0 + 104, top + 90)
    p.quad(x0 + 104, top + 96, x0 + 98, top + 96)
    p.line(x0 + 22, top + 96)
    p.quad(x0 + 16, top + 96, x0 + 17, top + 88)
    p.line(x0 + 22, top + 30)
    p.close() if hasattr(p, "close") else None
    return p.contours()


def piece_woodenfoot(c):
    b = boot_shape(4, 14)
    c.fill(b, lin(0, 14, 0, 110, WOOD))
    for x in range(10, 120, 13):
        c.fill(poly([(x, 0), (x + 2, 0), (x + 2, 128), (x, 128)]), hexc("#4a2a10"), 0.45, clip=b)
    sole = rrect(18, 100, 92, 12, 4)
    c.fill(sole, lin(0, 100, 0, 112, [(0, "#6a3c18"), (1, "#3a1e08")]))
    for y in (28, 42, 56):  # rope lacing
        c.fill(stroke([(30, y), (64, y + 8)], 3.5), hexc("#e8d39a"))
        c.fill(stroke([(30, y + 8), (64, y)], 3.5), hexc("#d4bd80"))
    c.fill(rrect(24, 12, 44, 10, 4), lin(0, 12, 0, 22, [(0, "#b07a44"), (1, "#6b3e19")]))
    shine(c, ellipse(40, 40, 8, 20, 5), b, 0.2)
    finish(c)


def piece_ironfoot(c):
    b = boot_shape(4, 14)
    c.fill(b, lin(10, 14, 110, 110, STEEL))
    for (y0, y1) in ((62, 64.5), (74, 76.5), (86, 88.5)):
        c.fill(poly([(0, y0), (128, y0 - 6), (128, y1 - 6), (0, y1)]), hexc("#4e5662"), 0.7, clip=b)
    c.fill(poly([(22, 34), (64, 34), (64, 37), (22, 37)]), hexc("#4e5662"), 0.6, clip=b)
    sole = rrect(18, 100, 92, 12, 4)
    c.fill(sole, lin(0, 100, 0, 112, [(0, "#5d6672"), (1, "#2c323a")]))
    for (x, y) in ((34, 24), (54, 24), (34, 48), (54, 48)):
        c.fill(circle(x, y, 3), hexc("#f4f7fa"))
        c.fill(circle(x + 0.7, y + 0.7, 1.8), hexc("#59626d"))
    c.fill(rrect(22, 10, 46, 12, 4), lin(0, 10, 0, 22, [(0, "#e8edf2"), (1, "#7d8792")]))
    shine(c, ellipse(38, 50, 7, 22, 5), b, 0.35)
    finish(c)


GEMS = {"Life": RED, "Shield": PURPLE, "Mana": BLUE,
        "Max": [(0, "#ffffff"), (0.5, "#d8f6ff"), (1, "#7fc6e8")]}


def gem(c, cx, cy, r, stops):
    g = poly([(cx, cy - r), (cx + r, cy - r * 0.2), (cx + r * 0.55, cy + r * 0.85), (cx - r * 0.55, cy + r * 0.85), (cx - r, cy - r * 0.2)])
    c.fill(g, lin(cx - r, cy - r, cx + r, cy + r, stops))
    c.fill(poly([(cx, cy - r), (cx + r, cy - r * 0.2), (cx, cy - r * 0.05), (cx - r, cy - r * 0.2)]), hexc("#ffffff"), 0.35)
    c.fill(poly([(cx - r * 0.55, cy + r * 0.85), (cx, cy - r * 0.05), (cx + r * 0.55, cy + r * 0.85)]), hexc("#000000"), 0.15)
    c.fill(poly([(cx - r * 0.45, cy - r * 0.5), (cx - r * 0.15, cy - r * 0.62), (cx - r * 0.3, cy - r * 0.3)]), hexc("#ffffff"), 0.8)


def piece_ring(kind, tier):
    def draw(c):
        metal = GOLD if tier == 2 else STEEL
        band = ring(64, 76, 44, 32)
        band = [transform([cc], lambda x, y: (x, 76 + (y - 76) * 0.78))[0] for cc in band]
        c.fill(band, lin(20, 40, 108, 120, metal), rule="evenodd")
        inner = transform(circle(64, 76, 32), lambda x, y: (x, 76 + (y - 76) * 0.78))
        c.fill(ring(64, 76, 32, 29), hexc("#000000"), 0.25, rule="evenodd", clip=None)
        shine(c, ellipse(36, 64, 6, 16, 20), band, 0.45)
        setting = rrect(44, 30, 40, 20, 8)
        c.fill(setting, lin(0, 30, 0, 50, metal))
        r = 16 if tier == 1 else 21
        if kind == "Max" and tier == 2:
            for dx, st in ((-28, RED), (28, BLUE)):
                c.fill(circle(64 + dx, 40, 9), lin(0, 30, 0, 50, metal))
                gem(c, 64 + dx, 38, 8, st)
            c.fill(circle(64, 14, 8), lin(0, 6, 0, 22, metal))
            gem(c, 64, 13, 7, PURPLE)
        elif tier == 2:
            for dx in (-26, 26):
                c.fill(circle(64 + dx, 40, 6.5), lin(0, 30, 0, 50, metal))
                c.fill(circle(64 + dx, 39, 4), lin(0, 34, 0, 44, GEMS[kind]))
        gem(c, 64, 30, r, GEMS[kind])
        if kind == "Max":
            for (x, y, k) in ((90, 16, 1.0), (38, 12, 0.7)):
                c.fill(star(x, y, 7 * k, 2 * k, 4, rot=0), hexc("#ffffff"), 0.95)
        finish(c)
    return draw


def piece_woodenshield(c):
    disc = circle(64, 64, 54)
    c.fill(disc, lin(0, 10, 0, 118, WOOD))
    for x in range(14, 120, 17):
        c.fill(poly([(x, 0), (x + 2.4, 0), (x + 2.4, 128), (x, 128)]), hexc("#4a2a10"), 0.5, clip=disc)
        c.fill(poly([(x + 3, 0), (x + 7, 0), (x + 7, 128), (x + 3, 128)]), hexc("#e0a868"), 0.22, clip=disc)
    c.fill(ring(64, 64, 54, 46), lin(0, 10, 0, 118, STEEL), rule="evenodd")
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        c.fill(circle(64 + 50 * math.cos(a), 64 + 50 * math.sin(a), 2.6), hexc("#3a3f46"))
    boss = circle(64, 64, 17)
    c.fill(boss, rad(58, 58, 22, [(0, "#ffffff"), (0.4, "#c2cad3"), (1, "#5d6672")]))
    shine(c, ellipse(42, 34, 20, 10, -35), disc, 0.22)
    finish(c)


def piece_coppershield(c):
    s = heater_shape(64, 64, 100, 112)
    c.fill(s, lin(20, 10, 108, 118, COPPER))
    inner = heater_shape(64, 62, 82, 94)
    c.fill(inner, lin(20, 20, 108, 110, [(0, "#f0a064"), (1, "#a84e22")]))
    c.fill(ring(64, 60, 26, 22), hexc("#7a3414"), 0.6, rule="evenodd")
    c.fill(paw_shape(64, 62, 0.5), hexc("#7a3414"), 0.75)
    for (x, y) in ((26, 20), (102, 20), (28, 56), (100, 56), (64, 110)):
        c.fill(circle(x, y, 3.2), hexc("#ffd9b0"))
    shine(c, ellipse(40, 30, 24, 9, -20), s, 0.3)
    finish(c)


def piece_cudgel(c):
    club = Path().move(30, 110).line(22, 100).line(84, 20).cubic(92, 8, 118, 10, 116, 30).cubic(114, 42, 100, 46, 40, 116)
    club = club.contours()
    c.fill(club, lin(20, 20, 110, 110, [(0, "#c98b4e"), (0.5, "#8a5226"), (1, "#5a3012")]))
    for (x, y, r) in ((96, 22, 4), (84, 40, 3.2), (104, 36, 3)):
        c.fill(circle(x, y, r), hexc("#4a2a10"), 0.7)
    for i in range(5):  # rope on the handle
        t = 0.12 + i * 0.07
        x, y = 26 + (84 - 26) * t + 4, 105 - (105 - 20) * t
        c.fill(stroke([(x - 9, y - 5), (x + 7, y + 8)], 4), hexc("#e8d39a"))
    shine(c, ellipse(96, 20, 10, 5, -40), club, 0.3)
    finish(c)


def piece_machete(c):
    blade = Path().move(34, 80).line(92, 18).cubic(104, 4, 124, 6, 120, 26).cubic(118, 34, 112, 38, 106, 44).line(50, 98).contours()
    c.fill(blade, lin(60, 30, 100, 70, STEEL))
    c.fill(Path().move(34, 80).line(92, 18).cubic(100, 9, 110, 7, 116, 10).line(46, 88).contours(), hexc("#ffffff"), 0.55, clip=blade)
    c.fill(stroke([(48, 86), (108, 24)], 2), hexc("#59626d"), 0.5, clip=blade)
    grip = rotate(rrect(12, 96, 44, 16, 6), -45, 34, 104)
    c.fill(grip, lin(10, 80, 50, 120, [(0, "#8a4f26"), (1, "#3a1e08")]))
    for t in (0.25, 0.55, 0.85):
        x, y = 20 + 26 * t, 118 - 26 * t
        c.fill(circle(x, y, 2.8), hexc("#e6c35a"))
    c.fill(rotate(rrect(38, 80, 10, 28, 4), -45, 43, 94), lin(0, 80, 0, 110, GOLD))
    finish(c)


def piece_axe(c):
    haft = rotate(rrect(58, 10, 12, 112, 5), 35, 64, 66)
    c.fill(haft, lin(20, 20, 110, 110, [(0, "#c98b4e"), (1, "#6b3e19")]))
    head = Path().move(70, 16).cubic(86, 20, 104, 10, 112, 4).cubic(122, 26, 120, 58, 104, 74).cubic(98, 60, 86, 50, 72, 48)
    head = head.contours()
    c.fill(head, lin(70, 10, 120, 70, STEEL))
    c.fill(Path().move(112, 4).cubic(122, 26, 120, 58, 104, 74).line(98, 66).cubic(110, 52, 112, 28, 106, 12).contours(),
           hexc("#ffffff"), 0.6, clip=head)
    c.fill(rotate(rrect(60, 20, 18, 30, 4), 35, 69, 35), lin(0, 20, 0, 50, [(0, "#8a939e"), (1, "#4e5662")]))
    for i in range(4):
        t = 0.72 + i * 0.055
        x, y = 64 - 56 * math.sin(math.radians(35)) * (t - 0.5) * 2, 66 + 56 * math.cos(math.radians(35)) * (t - 0.5) * 2
        c.fill(rotate(rrect(x - 8, y - 2, 16, 4, 2), 35, x, y), hexc("#3a1e08"), 0.75)
    finish(c)


def piece_flask(liquid, big):
    def draw(c):
        k = 1.0 if big else 0.8
        cx, cy = 64, 74 if big else 78
        R = 44 * k
        neck_w, neck_h = 24 * k, 30 * k
        glass = union(circle(cx, cy, R), rrect(cx - neck_w / 2, cy - R - neck_h + 8, neck_w, neck_h + 8, 4))
        c.fill(glass, hexc("#e9f6ff", 0.55))
        level = cy - R * (0.25 if big else 0.1)
        liquid_area = poly([(0, level), (128, level + 4), (128, 128), (0, 128)])
        body = circle(cx, cy, R - 4 * k)
        c.fill(liquid_area, lin(cx - R, cy - R, cx + R, cy + R, liquid), clip=body)
        c.fill(ellipse(cx, level + 2, R * 0.9, 5 * k), hexc("#ffffff"), 0.3, clip=body)
        for (bx, by, br) in ((cx + 10 * k, cy + 12 * k, 4 * k), (cx - 14 * k, cy + 22 * k, 3 * k), (cx + 2 * k, cy + 28 * k, 2.4 * k)):
            c.fill(circle(bx, by, br), hexc("#ffffff"), 0.45)
        shine(c, ellipse(cx - R * 0.45, cy - R * 0.25, R * 0.16, R * 0.38, 25), glass, 0.7)
        cork = rrect(cx - neck_w / 2 - 3 * k, cy - R - neck_h - 4 * k, neck_w + 6 * k, 16 * k, 4 * k)
        c.fill(cork, lin(0, cy - R - neck_h - 4 * k, 0, cy - R - neck_h + 12 * k, [(0, "#d9a066"), (1, "#8a5226")]))
        if big:
            c.fill(rrect(cx - neck_w / 2 - 2, cy - R - 6, neck_w + 4, 7, 3), lin(0, cy - R - 6, 0, cy - R + 1, GOLD))
            c.fill(star(cx + R * 0.62, cy - R * 0.72, 9, 2.5, 4, rot=0), hexc("#ffffff"), 0.95)
        finish(c)
    return draw


PIECES = {
    "head": {"CoconautHat": piece_coconauthat, "IronHat": piece_ironhat},
    "body": {"WoodenBody": piece_woodenbody, "IronBody": piece_ironbody},
    "foot": {"WoodenFoot": piece_woodenfoot, "IronFoot": piece_ironfoot},
    "ring": {"RingLife1": piece_ring("Life", 1), "RingShield1": piece_ring("Shield", 1), "RingMana1": piece_ring("Mana", 1),
             "RingMax1": piece_ring("Max", 1), "RingLife2": piece_ring("Life", 2), "RingShield2": piece_ring("Shield", 2),
             "RingMana2": piece_ring("Mana", 2), "RingMax2": piece_ring("Max", 2)},
    "shield": {"WoodenShield": piece_woodenshield, "IronShield": piece_coppershield},
    "weapon": {"Cudgel": piece_cudgel, "Machete": piece_machete, "Axe": piece_axe},
    "item": {"healthFlask": piece_flask(RED, False), "shieldFlask": piece_flask(PURPLE, False),
             "manaFlask": piece_flask(BLUE, False), "bigHealthFlask": piece_flask(RED, True),
             "bigShieldFlask": piece_flask(PURPLE, True), "bigManaFlask": piece_flask(BLUE, True)},
}


# --------------------------------------------------------------------------------------------
# Pale silhouettes for empty slots

PALE = hexc("#f6ead0", 0.42)


def pale(shape_fn):
    def draw(c):
        for shape in shape_fn():
            c.fill(shape, PALE)
    return draw


def _def_weapon():
    blade, guard, grip, pommel = sword_shapes(62, 68, 100, 1.5)
    return [union(blade, guard, grip, pommel)]


def _def_item():
    return [union(circle(64, 80, 34), rrect(53, 30, 22, 30, 4), rrect(50, 22, 28, 12, 4))]


DEFAULTS = {
    "head": pale(lambda: [union(helmet_dome(64, 22, 92, 70), rrect(14, 86, 100, 16, 7))]),
    "body": pale(lambda: [cuirass_shape(64, 16, 100, 94)]),
    "foot": pale(lambda: [union(boot_shape(4, 12), rrect(18, 98, 92, 12, 4))]),
    "ring": pale(lambda: [[transform([cc], lambda x, y: (x, 76 + (y - 76) * 0.78))[0] for cc in ring(64, 76, 44, 32)],
                          union(rrect(44, 34, 40, 16, 7), poly([(64, 8), (84, 24), (72, 42), (56, 42), (44, 24)]))]),
    "shield": pale(lambda: [heater_shape(64, 64, 96, 110)]),
    "weapon": pale(_def_weapon),
    "item": pale(_def_item),
}


# --------------------------------------------------------------------------------------------
# Backdrops (design space 1280 x 720, the interface's reference size)

# The level nodes of the map, in reference pixels from the top left. The hub scene places its
# level buttons at the same points (anchored = (x - 640, 360 - y) from the centre).
MAP_NODES = [(230, 578), (420, 596), (610, 574), (800, 590), (985, 534), (1112, 452), (950, 408), (760, 432),
             (570, 412), (380, 428), (212, 364), (330, 262), (520, 240), (710, 262), (900, 236), (1086, 196)]


class Rand:
    def __init__(self, seed):
        self.v = seed

    def next(self):
        self.v = (self.v * 1103515245 + 12345) & 0x7FFFFFFF
        return self.v / 0x7FFFFFFF

    def range(self, a, b):
        return a + (b - a) * self.next()


def catmull(points, steps=14):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


def _dist_to_path(x, y, path):
    best = 1e9
    for i in range(len(path) - 1):
        (x0, y0), (x1, y1) = path[i], path[i + 1]
        dx, dy = x1 - x0, y1 - y0
        d2 = dx * dx + dy * dy or 1
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / d2))
        best = min(best, math.hypot(x - x0 - dx * t, y - y0 - dy * t))
    return best


def pine(c, x, y, h, dark, light, snow=False):
    c.fill(rrect(x - h * 0.05, y - h * 0.18, h * 0.1, h * 0.2, 2), hexc("#4a2c16"))
    for i, (w, top, bot) in enumerate(((0.5, 0.55, 0.0), (0.4, 0.8, 0.3), (0.28, 1.0, 0.58))):
        tri = poly([(x, y - h * top), (x + h * w / 2 + 2, y - h * bot - h * 0.08), (x - h * w / 2 - 2, y - h * bot - h * 0.08)])
        c.fill(tri, lin(x - h * w / 2, 0, x + h * w / 2, 0, [(0, light), (1, dark)]))
        if snow:
            c.fill(poly([(x, y - h * top), (x + h * w * 0.22, y - h * top + h * 0.14), (x, y - h * top + h * 0.1),
                         (x - h * w * 0.22, y - h * top + h * 0.14)]), hexc("#ffffff"), 0.95)


def leafy(c, x, y, r, tone):
    c.fill(ellipse(x + r * 0.25, y + r * 0.65, r * 0.95, r * 0.35), hexc("#000000"), 0.18)
    c.fill(rrect(x - r * 0.12, y, r * 0.24, r * 0.7, 3), hexc("#5a3418"))
    for (dx, dy, k) in ((-0.45, 0.05, 0.62), (0.45, 0.05, 0.62), (0, -0.35, 0.7), (0, 0.1, 0.75)):
        c.fill(circle(x + dx * r, y + dy * r, r * k), rad(x + dx * r - r * 0.3, y + dy * r - r * 0.35, r * 1.2,
                                                            [(0, mix(hexc(tone), hexc("#ffffff"), 0.25)), (1, mix(hexc(tone), hexc("#000000"), 0.35))]))


def paint_map(c):
    sky = lin(0, 0, 0, 720, [(0, "#eef4f6"), (0.26, "#d5e4ea"), (0.34, "#b5d49a"), (0.44, "#8cc26a"), (0.75, "#6aab4c"), (1, "#4f8f3a")])
    c.fill_all(sky)
    rnd = Rand(7)
    # mountains behind the snow field
    for (x, w, h, tone) in ((120, 300, 150, "#9fb4c4"), (420, 360, 190, "#8ea6b8"), (760, 320, 160, "#9fb4c4"), (1080, 380, 210, "#8299ad"), (1300, 260, 150, "#9fb4c4")):
        m = poly([(x - w / 2, 180), (x, 180 - h), (x + w / 2, 180)])
        c.fill(m, lin(x - w / 2, 0, x + w / 2, 0, [(0, mix(hexc(tone), hexc("#ffffff"), 0.2)), (1, mix(hexc(tone), hexc("#203040"), 0.3))]))
        c.fill(poly([(x, 180 - h), (x + w * 0.16, 180 - h * 0.66), (x + w * 0.05, 180 - h * 0.7), (x - w * 0.04, 180 - h * 0.6),
                     (x - w * 0.15, 180 - h * 0.68)]), hexc("#ffffff"), 0.95)
    c.fill(poly([(0, 170), (1280, 160), (1280, 250), (0, 260)]), lin(0, 160, 0, 260, [(0, "#f4f8fa"), (1, "#dde9ee")]), 0.9)
    # the meadow's softer patches
    for _ in range(40):
        x, y = rnd.range(0, 1280), rnd.range(330, 720)
        c.fill(ellipse(x, y, rnd.range(40, 120), rnd.range(14, 34)), hexc("#a6d67a" if rnd.next() < 0.5 else "#5a9a40"), 0.25)
    # a stream down the right edge into a pond
    stream = catmull([(1190, 160), (1230, 260), (1200, 360), (1250, 470), (1220, 560), (1180, 640), (1120, 720)], 10)
    c.fill(stroke(stream, 40), hexc("#6e9e58"), 0.6)
    c.fill(stroke(stream, 30), lin(0, 160, 0, 720, [(0, "#cfeaf4"), (0.3, "#7cc4e4"), (1, "#3e8fc0")]))
    c.fill(stroke(stream, 8), hexc("#ffffff"), 0.25)
    pond = ellipse(80, 470, 92, 46, -8)
    c.fill(ellipse(80, 474, 100, 54, -8), hexc("#6e9e58"), 0.7)
    c.fill(pond, lin(0, 420, 0, 520, [(0, "#8fd0ec"), (1, "#3a86b8")]))
    c.fill(ellipse(60, 456, 40, 8, -8), hexc("#ffffff"), 0.35)
    # the path through the levels
    path = catmull(MAP_NODES, 16)
    c.fill(stroke(path, 50), hexc("#6b4a22"), 0.35)
    c.fill(stroke(path, 40), hexc("#b48a52"))
    c.fill(stroke(path, 30), lin(0, 160, 0, 720, [(0, "#f2e2bd"), (1, "#e2c07c")]))
    for i in range(0, len(path) - 1, 5):
        x, y = path[i]
        c.fill(circle(x + rnd.range(-8, 8), y + rnd.range(-6, 6), rnd.range(1.5, 3)), hexc("#a07a42"), 0.5)
    # trees, kept off the path, pines in the snow
    placed = []
    for _ in range(460):
        x, y = rnd.range(-20, 1300), rnd.range(140, 740)
        if _dist_to_path(x, y, path[::3]) < 70 or math.hypot((x - 80) / 1.9, y - 470) < 64 or _dist_to_path(x, y, stream[::2]) < 40:
            continue
        if any(math.hypot(x - px, y - py) < 38 for (px, py) in placed):
            continue
        placed.append((x, y))
        if len(placed) > 150:
            break
    for (x, y) in sorted(placed, key=lambda p: p[1]):
        if y < 300:
            pine(c, x, y, rnd.range(44, 62), "#1f4a34", "#3f7a52", snow=True)
        elif rnd.next() < 0.35:
            pine(c, x, y, rnd.range(48, 66), "#1c4a2c", "#3f8a48")
        else:
            leafy(c, x, y, rnd.range(17, 24), "#3f8f3a" if rnd.next() < 0.6 else "#5aa23e")
    # flowers and stones
    for _ in range(90):
        x, y = rnd.range(0, 1280), rnd.range(330, 720)
        if _dist_to_path(x, y, path[::4]) < 30:
            continue
        col = ("#fff6c0", "#ffb0c8", "#ffe066", "#d8c8ff")[int(rnd.next() * 4)]
        c.fill(circle(x, y, rnd.range(2.5, 4)), hexc(col), 0.9)
    # the cabin where the path starts, a keep where it ends
    cx, cy = 100, 574
    c.fill(ellipse(cx + 8, cy + 30, 60, 12), hexc("#000000"), 0.2)
    c.fill(rrect(cx - 40, cy - 10, 80, 44, 3), lin(0, cy - 10, 0, cy + 34, WOOD))
    c.fill(poly([(cx - 52, cy - 6), (cx, cy - 44), (cx + 52, cy - 6)]), lin(0, cy - 44, 0, cy - 6, [(0, "#c0503a"), (1, "#7a2a1c")]))
    c.fill(rrect(cx - 10, cy + 8, 20, 26, 3), hexc("#3a200c"))
    c.fill(rrect(cx + 16, cy + 2, 14, 12, 2), hexc("#ffd66a"))
    kx, ky = 1180, 186
    c.fill(ellipse(kx, ky + 34, 70, 12), hexc("#000000"), 0.2)
    for dx in (-40, 40):
        c.fill(rrect(kx + dx - 16, ky - 50, 32, 86, 3), lin(kx + dx - 16, 0, kx + dx + 16, 0, [(0, "#b8c0c8"), (1, "#6a7480")]))
        c.fill(poly([(kx + dx - 20, ky - 50), (kx + dx, ky - 80), (kx + dx + 20, ky - 50)]), hexc("#5a6aa8"))
    c.fill(rrect(kx - 28, ky - 28, 56, 64, 2), lin(kx - 28, 0, kx + 28, 0, [(0, "#c8d0d8"), (1, "#7a8490")]))
    c.fill(rrect(kx - 11, ky + 6, 22, 30, 10), hexc("#2a2030"))
    c.fill(stroke([(kx, ky - 28), (kx, ky - 62)], 2.5), hexc("#3a3a3a"))
    c.fill(poly([(kx, ky - 62), (kx + 22, ky - 55), (kx, ky - 48)]), hexc("#e04a3a"))
    # vignette
    vig = rad(640, 380, 820, [(0, hexc("#000000", 0.0)), (0.7, hexc("#000000", 0.0)), (1, hexc("#0a1a10", 0.45))])
    c.fill_all(vig)


def paint_loading(c):
    c.fill_all(lin(0, 0, 0, 720, [(0, "#0c1f1b"), (0.45, "#1d4538"), (0.72, "#b06a2e"), (0.8, "#f0b55a"), (1, "#f6cf7a")]))
    c.fill(circle(640, 590, 300), rad(640, 590, 300, [(0, hexc("#fff0b8", 0.85)), (0.25, hexc("#ffd070", 0.45)), (1, hexc("#ff9a30", 0.0))]))
    c.fill(circle(640, 590, 62), hexc("#fff4cc"), 0.9)
    rnd = Rand(11)
    for layer, (base, dark, light, hmin, hmax) in enumerate(((600, "#2a5a44", "#3f7a58", 70, 120), (648, "#173a2c", "#245040", 90, 150),
                                                             (700, "#0b1c15", "#12291f", 120, 190))):
        x = -40
        while x < 1320:
            pine(c, x, base + rnd.range(-10, 14), rnd.range(hmin, hmax), dark, light)
            x += rnd.range(50, 110) + layer * 16
        c.fill(poly([(0, base), (1280, base), (1280, 720), (0, 720)]), hexc(dark))
    for _ in range(40):
        x, y = rnd.range(20, 1260), rnd.range(480, 710)
        c.fill(circle(x, y, 10), rad(x, y, 10, [(0, hexc("#fff2a0", 0.8)), (1, hexc("#ffc040", 0.0))]))
        c.fill(circle(x, y, 2), hexc("#fffbe0"), 0.95)
    for _ in range(70):
        x, y = rnd.range(0, 1280), rnd.range(0, 300)
        c.fill(circle(x, y, rnd.range(0.8, 2.0)), hexc("#ffffff"), rnd.range(0.3, 0.8))


# --------------------------------------------------------------------------------------------

def jobs(root):
    """(path, width, height, draw) for every picture."""
    out = []
    for name, fn in GLYPHS.items():
        out.append((f"{root}/UI/Icons/{name}.png", 128, 128, fn))
    out.append((f"{root}/UI/Icons/stars3.png", 384, 128, lambda c: stars3(c, True)))
    out.append((f"{root}/UI/Icons/stars3empty.png", 384, 128, lambda c: stars3(c, False)))
    for group, fn in DEFAULTS.items():
        out.append((f"{root}/BearStuffs/defIcons/{group}.png", 128, 128, fn))
    for group, pieces in PIECES.items():
        for name, fn in pieces.items():
            out.append((f"{root}/BearStuff/{group}/Icons/{name}.png", 256, 256, fn))
    out.append((f"{root}/UI/MapBg.png", 960, 540, paint_map))
    out.append((f"{root}/UI/LoadingBg.png", 960, 540, paint_loading))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "resources"))
    ap.add_argument("--only", default="", help="paint only the pictures whose path contains this text")
    ap.add_argument("--check", action="store_true", help=CHECK_HELP)
    args = ap.parse_args()

    def generate(out):
        for path, w, h, fn in jobs(out):
            if args.only and args.only not in os.path.relpath(path, out):
                continue
            design = 1280 if w == 960 else (384 if w == 384 else 128)
            c = Canvas(w, h, w / design)
            fn(c)
            c.save(path)
            print(os.path.relpath(path, out))

    return write_or_check(os.path.normpath(args.out), generate, args.check)


if __name__ == "__main__":
    sys.exit(main())

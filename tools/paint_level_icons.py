#!/usr/bin/env python3
"""Paints the level screen's pictures: the three-star gauge, the coin and experience marks, the
pause glyph, the fight panel's action glyphs and the empty flask.

Python 3 standard library only, drawn with the shared painter in tools/raster.py.

    python3 tools/paint_level_icons.py [NAME ...]  writes assets/resources/GameUI/Icons/*.png
    python3 tools/paint_level_icons.py --check     writes nothing; fails when a picture differs
"""
import math
import os
import sys

from raster import *  # noqa: F403 (the shared painter: shapes, paints, Canvas)
from generated import write_or_check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "resources", "GameUI", "Icons")


def vertical(y0, y1, c0, c1):
    """A paint that goes from c0 at y0 to c1 at y1."""
    return lin(0, y0, 0, y1, [(0, c0), (1, c1)])


def radial(cx, cy, r, c0, c1):
    return rad(cx, cy, r, [(0, c0), (1, c1)])


def grow(shape, d):
    """Pushes every point of a star-like (centred, convex-ish) contour away from its centroid."""
    out = []
    for c in shape:
        mx = sum(p[0] for p in c) / len(c)
        my = sum(p[1] for p in c) / len(c)
        res = []
        for x, y in c:
            l = math.hypot(x - mx, y - my) or 1
            res.append((x + (x - mx) / l * d, y + (y - my) / l * d))
        out.append(res)
    return out



# The pictures.

GOLD_TOP, GOLD_BOTTOM = hexc("#ffe27a"), hexc("#f0a020")
OUTLINE = hexc("#4a2a0c")


def gold_star(c, cx, cy, r):
    s = star(cx, cy, r, r * 0.48)
    c.fill(grow(s, r * 0.12), OUTLINE)
    c.fill(s, vertical(cy - r, cy + r, GOLD_TOP, GOLD_BOTTOM))
    c.fill(star(cx - r * 0.05, cy - r * 0.12, r * 0.55, r * 0.25), hexc("#fff6c8", 0.55))


def stars3(gold):
    """Three stars in a row, 384 × 128: gold (the gauge) or grey (the empty gauge behind it)."""
    c = Canvas(384, 128)
    for i in range(3):
        cx, cy, r = 64 + 128 * i, 68, 54
        s = star(cx, cy, r, r * 0.48)
        if gold:
            gold_star(c, cx, cy, r)
        else:
            c.fill(grow(s, r * 0.12), hexc("#1c1a24", 0.55))
            c.fill(s, hexc("#6a6878", 0.55))
    return c


def xp_star():
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 60), radial(64, 64, 60, hexc("#7ad0ff", 0.55), hexc("#7ad0ff", 0.0)))
    s = star(64, 68, 52, 24)
    c.fill(grow(s, 6), hexc("#0c2a4a"))
    c.fill(s, vertical(16, 120, hexc("#bff0ff"), hexc("#3a9ce8")))
    c.fill(star(60, 60, 26, 12), hexc("#ffffff", 0.5))
    return c


def coin():
    c = Canvas(128, 128)
    c.fill(circle(64, 66, 58), OUTLINE)
    c.fill(circle(64, 64, 52), vertical(12, 116, hexc("#ffe88a"), hexc("#e39a1c")))
    c.fill(circle(64, 64, 40), vertical(24, 104, hexc("#f2b53a"), hexc("#ffd760")))
    c.fill(star(64, 66, 24, 11), hexc("#fff3b8"))
    c.fill(ellipse(46, 40, 16, 7, -35), hexc("#ffffff", 0.55))
    return c


def pause():
    c = Canvas(128, 128)
    for x in (36, 72):
        c.fill(rrect(x - 2, 24, 24, 84, 8), hexc("#2a1a08", 0.5))
        c.fill(rrect(x, 22, 20, 80, 7), hexc("#fff4de"))
    return c


def paw():
    """The plain hit: three curved claw slashes."""
    c = Canvas(128, 128)
    slashes = []
    for dx in (-28, 0, 28):
        n = 10
        for i in range(n):
            t0, t1 = i / n, (i + 1) / n
            def at(t):
                return (64 + dx + 22 * math.sin((t - 0.5) * 2.2) - 10 * t, 14 + 100 * t)
            w = 3 + 12 * math.sin(math.pi * (t0 + t1) / 2)
            slashes += stroke([at(t0), at(t1)], w)
    c.fill(translate(slashes, 3, 4), hexc("#2a0c08", 0.5))
    c.fill(slashes, vertical(10, 118, hexc("#ffffff"), hexc("#ffd0b0")))
    return c


def teardrop(cx, cy, r, tip_x, tip_y, bend=0.0, n=40):
    """A drop: a circle at (cx, cy) drawn out to a point at the tip; `bend` curls the point sideways."""
    a_tip = math.atan2(tip_y - cy, tip_x - cx)
    half = math.radians(62)
    pts = []
    for i in range(n + 1):
        a = a_tip + half + (2 * math.pi - 2 * half) * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    (x0, y0), (x1, y1) = pts[-1], pts[0]
    mx, my = (x0 + tip_x) / 2 + bend, (y0 + tip_y) / 2
    for i in range(1, 12):
        t = i / 12
        pts.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * tip_x, (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * tip_y))
    mx, my = (x1 + tip_x) / 2 + bend, (y1 + tip_y) / 2
    for i in range(0, 11):
        t = 1 - i / 12
        pts.append(((1 - t) ** 2 * x1 + 2 * (1 - t) * t * mx + t * t * tip_x, (1 - t) ** 2 * y1 + 2 * (1 - t) * t * my + t * t * tip_y))
    return [pts]


def flame():
    c = Canvas(128, 128)
    outer = union(teardrop(64, 84, 34, 70, 6, -10), teardrop(42, 92, 20, 26, 40, 6), teardrop(86, 92, 20, 104, 44, -6))
    c.fill(translate(outer, 2, 3), hexc("#3a0a00", 0.5))
    c.fill(outer, vertical(8, 120, hexc("#ffd040"), hexc("#e0300c")))
    c.fill(teardrop(64, 94, 20, 60, 44, 6), vertical(44, 116, hexc("#fff6c0"), hexc("#ffb020")))
    return c


def snowflake():
    c = Canvas(128, 128)
    arms = []
    for k in range(6):
        a = math.radians(60 * k - 90)
        tip = (64 + 52 * math.cos(a), 64 + 52 * math.sin(a))
        arms += stroke([(64, 64), tip], 10)
        for t, l in ((0.55, 16), (0.8, 11)):
            bx, by = 64 + 52 * t * math.cos(a), 64 + 52 * t * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.radians(45)
                arms += stroke([(bx, by), (bx + l * math.cos(b), by + l * math.sin(b))], 7)
    c.fill(translate(arms, 2, 3), hexc("#06203a", 0.5))
    c.fill(arms, vertical(8, 120, hexc("#ffffff"), hexc("#9ad8ff")))
    return c


def bolt():
    c = Canvas(128, 128)
    s = poly([(74, 6), (30, 70), (60, 70), (46, 122), (98, 50), (66, 50), (86, 6)])
    c.fill(translate(s, 3, 4), hexc("#2a1a00", 0.55))
    c.fill(s, vertical(6, 122, hexc("#fffbd0"), hexc("#ffc020")))
    return c


def flask():
    """An empty flask: the look of a slot with nothing in it."""
    c = Canvas(128, 128)
    body = union(circle(64, 80, 36), rrect(50, 18, 28, 40, 5))
    c.fill(body, hexc("#ffffff", 0.28))
    c.fill(circle(64, 80, 30), hexc("#ffffff", 0.10))
    c.fill(rrect(46, 12, 36, 12, 5), hexc("#c89a6a", 0.6))
    return c


PICTURES = {
    "stars3": lambda: stars3(True),
    "stars3Empty": lambda: stars3(False),
    "xp": xp_star,
    "coin": coin,
    "pause": pause,
    "paw": paw,
    "fire": flame,
    "cold": snowflake,
    "lightning": bolt,
    "flask": flask,
}


def sheet(path):
    """All pictures side by side on a dark ground, to look at them."""
    pics = [PICTURES[n]() for n in PICTURES]
    w = sum(p.w for p in pics) + 8 * len(pics)
    out = Canvas(w, 136)
    out.fill(poly([(0, 0), (w, 0), (w, 136), (0, 136)]), hexc("#34404e"))
    x = 4
    for p in pics:
        for yy in range(p.h):
            for xx in range(p.w):
                k, i = yy * p.w + xx, (yy + 4) * w + x + xx
                keep = 1 - p.a[k]  # colours are premultiplied by their alpha
                out.r[i] = p.r[k] + out.r[i] * keep
                out.g[i] = p.g[k] + out.g[i] * keep
                out.b[i] = p.b[k] + out.b[i] * keep
                out.a[i] = 1.0
        x += p.w + 8
    out.save(path)


def main():
    if sys.argv[1:2] == ["--sheet"]:
        sheet(sys.argv[2])
        return 0
    names = [a for a in sys.argv[1:] if a != "--check"] or list(PICTURES)

    def generate(folder):
        for name in names:
            path = os.path.join(folder, name + ".png")
            PICTURES[name]().save(path)
            print("wrote", os.path.relpath(path, ROOT))

    return write_or_check(OUT, generate, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())

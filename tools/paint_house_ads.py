#!/usr/bin/env python3
"""Paints the house adverts: the game's own banner and full-screen pictures.

Writes assets/resources/Ads/*.png (RGBA, 8 bits per channel): three banners of 728x90, three
full-screen cards of 800x480 and the card's close button of 64x64. The adverts are for imaginary
companion products and for the game's own news and tips. Everything is drawn here from shapes
(signed distances, anti-aliased over one pixel) and a 5x7 pixel font of our own, so the pictures
are the same on every run. Python 3 standard library only.

    python3 tools/paint_house_ads.py [OUTPUT_FOLDER] [--check]
"""

import math
import os
import struct
import sys
import zlib

from generated import write_or_check

# --- Pictures -----------------------------------------------------------------------------------


class Picture:
    """Straight (not premultiplied) RGBA in floats 0..1, rows from the top."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [list(background) for _ in range(width * height)]

    def blend(self, x, y, color, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.px[y * self.width + x]
        a = alpha * (color[3] if len(color) > 3 else 1.0)
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (color[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def fill(self, sdf, color, box=None, alpha=1.0):
        """Fills where the signed distance is negative, anti-aliased over one pixel."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(x1) + 2), min(self.height, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                if d < 0.5:
                    self.blend(x, y, color, alpha * min(1.0, 0.5 - d))

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            c = [top[i] + (bottom[i] - top[i]) * t for i in range(3)] + [1.0]
            for x in range(self.width):
                self.px[y * self.width + x] = list(c)

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)  # filter: none
            for x in range(self.width):
                p = self.px[y * self.width + x]
                rows.extend(max(0, min(255, round(v * 255))) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


# --- Shapes as signed distances (pixels; negative inside) ----------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def round_box(x0, y0, x1, y1, r):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r

    return d


def polygon(points):
    """Exact distance to a simple polygon."""

    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * h, py - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best

    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def bounds(points, pad=0):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


# --- Figures ---------------------------------------------------------------------------------------


def snowflake(pic, cx, cy, r, color, width=None):
    width = width or max(1.2, r / 7)
    arms = []
    for k in range(6):
        a = math.pi / 3 * k
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        arms.append(capsule(cx, cy, ex, ey, width / 2))
        for f in (0.55, 0.8):
            bx, by = cx + r * f * math.cos(a), cy + r * f * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.pi / 4
                arms.append(capsule(bx, by, bx + r * 0.28 * math.cos(b), by + r * 0.28 * math.sin(b), width / 2))
    pic.fill(union(*arms), color, (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2))


def mountain_range(pic, base_y, peaks, color, snow=None):
    points = [(peaks[0][0] - 200, base_y)] + list(peaks) + [(peaks[-1][0] + 200, base_y)]
    pic.fill(polygon(points), color, bounds(points))
    if snow:
        for (px, py) in peaks:
            cap = [(px - 28, py + 34), (px, py), (px + 28, py + 34), (px + 10, py + 26), (px - 6, py + 36)]
            pic.fill(polygon(cap), snow, bounds(cap))


def hexagon(cx, cy, r):
    return polygon([(cx + r * math.cos(math.pi / 3 * k), cy + r * math.sin(math.pi / 3 * k)) for k in range(6)])


def honeycomb(pic, r, color, alpha):
    w, h = 1.5 * r, math.sqrt(3) * r
    col = 0
    x = -r
    while x < pic.width + r:
        y = -h / 2 if col % 2 else 0
        while y < pic.height + h:
            s = hexagon(x, y, r - 2)
            pic.fill(lambda px, py, s=s: abs(s(px, py)) - 1.2, color, (x - r, y - r, x + r, y + r), alpha)
            y += h
        x += w
        col += 1


def honey_drop(pic, cx, cy, r, color, shine=(1, 1, 1, 0.55)):
    tip = (cx, cy - 2.1 * r)
    body = union(circle(cx, cy, r),
                 polygon([tip, (cx + r * 0.87, cy - r * 0.5), (cx - r * 0.87, cy - r * 0.5)]))
    pic.fill(body, color, (cx - r, cy - 2.2 * r, cx + r, cy + r))
    pic.fill(circle(cx - r * 0.35, cy - r * 0.2, r * 0.22), shine, (cx - r, cy - r, cx, cy))


def honey_pot(pic, cx, cy, s):
    pic.fill(round_box(cx - 1.0 * s, cy - 0.7 * s, cx + 1.0 * s, cy + 1.0 * s, 0.45 * s), (0.55, 0.3, 0.12),
             (cx - s, cy - s, cx + s, cy + s))
    pic.fill(round_box(cx - 0.8 * s, cy - 0.95 * s, cx + 0.8 * s, cy - 0.55 * s, 0.15 * s), (0.42, 0.22, 0.08),
             (cx - s, cy - s, cx + s, cy))
    pic.fill(round_box(cx - 0.7 * s, cy - 0.25 * s, cx + 0.7 * s, cy + 0.35 * s, 0.12 * s), (0.98, 0.9, 0.66),
             (cx - s, cy - s, cx + s, cy + s))
    # Honey running over the rim.
    pic.fill(union(capsule(cx - 0.5 * s, cy - 0.62 * s, cx - 0.5 * s, cy - 0.1 * s, 0.12 * s),
                   capsule(cx + 0.15 * s, cy - 0.62 * s, cx + 0.15 * s, cy - 0.3 * s, 0.1 * s),
                   round_box(cx - 0.82 * s, cy - 0.7 * s, cx + 0.82 * s, cy - 0.52 * s, 0.09 * s)),
             (1.0, 0.72, 0.12), (cx - s, cy - s, cx + s, cy))


def paw(pic, cx, cy, s, color):
    pic.fill(union(round_box(cx - 0.55 * s, cy - 0.1 * s, cx + 0.55 * s, cy + 0.7 * s, 0.35 * s),
                   circle(cx - 0.62 * s, cy - 0.45 * s, 0.22 * s), circle(cx - 0.22 * s, cy - 0.75 * s, 0.24 * s),
                   circle(cx + 0.22 * s, cy - 0.75 * s, 0.24 * s), circle(cx + 0.62 * s, cy - 0.45 * s, 0.22 * s)),
             color, (cx - s, cy - s, cx + s, cy + s))


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = turn + math.pi * k / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def flame(pic, cx, cy, s):
    outer = union(circle(cx, cy + 0.25 * s, 0.55 * s),
                  polygon([(cx - 0.55 * s, cy + 0.2 * s), (cx + 0.1 * s, cy - 0.95 * s), (cx + 0.55 * s, cy + 0.2 * s)]))
    inner = union(circle(cx, cy + 0.42 * s, 0.3 * s),
                  polygon([(cx - 0.3 * s, cy + 0.4 * s), (cx + 0.05 * s, cy - 0.25 * s), (cx + 0.3 * s, cy + 0.4 * s)]))
    pic.fill(outer, (1.0, 0.45, 0.1), (cx - s, cy - s, cx + s, cy + s))
    pic.fill(inner, (1.0, 0.85, 0.3), (cx - s, cy - s, cx + s, cy + s))


def bolt(pic, cx, cy, s, color):
    pts = [(cx + 0.15 * s, cy - 0.95 * s), (cx - 0.45 * s, cy + 0.1 * s), (cx - 0.02 * s, cy + 0.1 * s),
           (cx - 0.2 * s, cy + 0.95 * s), (cx + 0.45 * s, cy - 0.15 * s), (cx + 0.02 * s, cy - 0.15 * s)]
    pic.fill(polygon(pts), color, bounds(pts))


def pill(pic, x0, y0, x1, y1, fill, text, text_color, scale):
    pic.fill(round_box(x0, y0 + 3, x1, y1 + 3, (y1 - y0) / 2), (0, 0, 0, 0.25), (x0, y0, x1, y1 + 4))
    pic.fill(round_box(x0, y0, x1, y1, (y1 - y0) / 2), fill, (x0, y0, x1, y1))
    write(pic, text, (x0 + x1) / 2, (y0 + y1) / 2, scale, text_color, align="center", shadow=False)


def badge(pic, x, y):
    """The small "AD" mark every advert carries."""
    pic.fill(round_box(x, y, x + 25, y + 13, 3), (0, 0, 0, 0.45), (x, y, x + 25, y + 13))
    write(pic, "AD", x + 12.5, y + 6.5, 1, (1, 1, 1), align="center", shadow=False)


# --- A 5x7 pixel font of our own -----------------------------------------------------------------

GLYPHS = {
    "A": ".###. #...# #...# ##### #...# #...# #...#",
    "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.",
    "D": "####. #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .###.",
    "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    "J": "..### ...#. ...#. ...#. #..#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    "N": "#...# #...# ##..# #.#.# #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",
    "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": "####. ....# ....# .###. ....# ....# ####.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": ".###. #.... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .#### ....# ....# .###.",
    "!": "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",
    ":": "..... ..#.. ..#.. ..... ..#.. ..#.. .....",
    ".": "..... ..... ..... ..... ..... .##.. .##..",
    ",": "..... ..... ..... ..... .##.. ..#.. .#...",
    "-": "..... ..... ..... .###. ..... ..... .....",
    "'": "..#.. ..#.. .#... ..... ..... ..... .....",
    "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    " ": "..... ..... ..... ..... ..... ..... .....",
}
ADVANCE = 6  # cells per character: five of glyph and one of space


def text_width(text, scale):
    return (len(text) * ADVANCE - 1) * scale


def write(pic, text, x, y, scale, color, align="left", shadow=True):
    """Writes `text` with its vertical centre at y; x is its left edge, centre or right edge."""
    w = text_width(text, scale)
    left = {"left": x, "center": x - w / 2, "right": x - w}[align]
    left, top = round(left), round(y - 3.5 * scale)
    if shadow:
        write(pic, text, left + max(1, scale // 2), y + max(1, scale // 2), scale, (0, 0, 0, 0.35), "left", False)
    for i, ch in enumerate(text):
        rows = GLYPHS[ch].split()
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit != "#":
                    continue
                cx, cy = left + (i * ADVANCE + c) * scale, top + r * scale
                for yy in range(cy, cy + scale):
                    for xx in range(cx, cx + scale):
                        pic.blend(xx, yy, color, 1.0)


# --- The adverts ---------------------------------------------------------------------------------

WHITE = (1, 1, 1)
YELLOW = (1.0, 0.83, 0.2)
NAVY = (0.1, 0.14, 0.3)


def banner_winter():
    pic = Picture(728, 90)
    pic.vertical_gradient((0.12, 0.2, 0.42), (0.42, 0.64, 0.86))
    mountain_range(pic, 90, [(470, 48), (540, 30), (610, 52), (680, 34)], (0.72, 0.82, 0.95, 0.55))
    for (x, y, r) in [(150, 14, 5), (330, 76, 4), (420, 12, 6), (560, 70, 4), (720, 14, 5), (260, 10, 3)]:
        snowflake(pic, x, y, r, (1, 1, 1, 0.7))
    pic.fill(circle(52, 45, 32), (1, 1, 1, 0.18), (20, 13, 84, 77))
    snowflake(pic, 52, 45, 24, WHITE, 3.2)
    write(pic, "NEW: THE WINTER LEVELS!", 100, 33, 3, WHITE)
    write(pic, "SNOW, ICE AND THE WINTER MAN", 100, 62, 2, (0.86, 0.93, 1.0))
    pill(pic, 596, 28, 712, 62, YELLOW, "PLAY", NAVY, 3)
    badge(pic, 3, 3)
    return pic


def banner_honey():
    pic = Picture(728, 90)
    pic.vertical_gradient((0.98, 0.7, 0.18), (0.84, 0.45, 0.06))
    honeycomb(pic, 16, (1, 0.92, 0.6), 0.35)
    pic.fill(circle(52, 45, 33), (1, 1, 1, 0.22), (19, 12, 85, 78))
    honey_drop(pic, 52, 56, 19, (1.0, 0.62, 0.05))
    write(pic, "HONEY DROPS", 100, 33, 4, WHITE)
    write(pic, "THE SWEETEST PUZZLE FOR CUBS", 100, 66, 2, (0.45, 0.22, 0.02), shadow=False)
    pill(pic, 596, 28, 712, 62, (0.45, 0.22, 0.04), "FREE", (1.0, 0.9, 0.6), 3)
    badge(pic, 3, 3)
    return pic


def banner_skills():
    pic = Picture(728, 90)
    pic.vertical_gradient((0.12, 0.36, 0.22), (0.06, 0.2, 0.12))
    for (x, y, s) in [(330, 74, 10), (460, 14, 8), (560, 76, 9), (700, 16, 8)]:
        paw(pic, x, y, s, (1, 1, 1, 0.12))
    pic.fill(circle(52, 45, 32), (1, 1, 1, 0.15), (20, 13, 84, 77))
    paw(pic, 52, 48, 24, (0.98, 0.86, 0.55))
    write(pic, "TIP: SPEND SKILL POINTS IN THE HUB", 100, 33, 2, WHITE)
    write(pic, "FIRE, COLD AND LIGHTNING GROW STRONGER", 100, 60, 2, (0.75, 0.95, 0.78))
    for i, x in enumerate((620, 660, 700)):
        pic.fill(circle(x, 45, 17), (0, 0, 0, 0.25), (x - 18, 27, x + 18, 63))
    flame(pic, 620, 47, 13)
    snowflake(pic, 660, 45, 11, (0.7, 0.9, 1.0), 2.4)
    bolt(pic, 700, 45, 13, YELLOW)
    badge(pic, 3, 3)
    return pic


def card_frame(pic, radius=20):
    """The calm corner the close button sits on, the mark, and rounded corners (transparent)."""
    pic.fill(circle(pic.width - 46, 46, 34), (0, 0, 0, 0.18), (pic.width - 82, 10, pic.width - 10, 82))
    badge(pic, 18, 18)
    edge = round_box(0, 0, pic.width, pic.height, radius)
    for y in list(range(radius + 1)) + list(range(pic.height - radius - 1, pic.height)):
        for x in list(range(radius + 1)) + list(range(pic.width - radius - 1, pic.width)):
            pic.px[y * pic.width + x][3] *= max(0.0, min(1.0, 0.5 - edge(x + 0.5, y + 0.5)))


def card_winter():
    pic = Picture(800, 480)
    pic.vertical_gradient((0.1, 0.16, 0.38), (0.5, 0.7, 0.92))
    mountain_range(pic, 480, [(60, 250), (210, 170), (360, 260), (520, 150), (700, 240), (820, 200)],
                   (0.3, 0.42, 0.68), (0.93, 0.96, 1.0))
    pic.fill(lambda x, y: (400 + 14 * math.sin(x / 70)) - y, (0.95, 0.97, 1.0))
    for (x, y, r) in [(230, 40, 12), (250, 130, 8), (300, 50, 10), (450, 95, 7), (610, 60, 11),
                      (720, 140, 8), (120, 300, 9), (660, 320, 10), (390, 330, 7)]:
        snowflake(pic, x, y, r, (1, 1, 1, 0.85))
    burst = star(120, 110, 72, 56, 12)
    pic.fill(polygon(burst), YELLOW, bounds(burst))
    write(pic, "NEW!", 121, 110, 4, NAVY, align="center", shadow=False)
    write(pic, "THE WINTER LEVELS", 400, 236, 6, WHITE, align="center")
    write(pic, "SNOW, ICE AND THE WINTER MAN", 400, 292, 3, (0.9, 0.95, 1.0), align="center")
    pill(pic, 250, 414, 550, 462, (0.16, 0.3, 0.62), "ON THE LEVEL MAP", WHITE, 3)
    card_frame(pic)
    return pic


def card_honey():
    pic = Picture(800, 480)
    pic.vertical_gradient((0.99, 0.74, 0.22), (0.8, 0.4, 0.05))
    honeycomb(pic, 34, (1, 0.93, 0.62), 0.3)
    honey_pot(pic, 400, 150, 80)
    for (x, y, r) in [(230, 150, 18), (570, 130, 22), (160, 260, 12), (650, 250, 14)]:
        honey_drop(pic, x, y, r, (1.0, 0.6, 0.04))
    write(pic, "HONEY DROPS", 400, 300, 8, WHITE, align="center")
    write(pic, "MATCH THE HONEY, FEED THE CUBS", 400, 356, 3, (0.42, 0.2, 0.02), align="center", shadow=False)
    pill(pic, 270, 404, 530, 456, (0.45, 0.22, 0.04), "FREE TO PLAY", (1.0, 0.9, 0.6), 4)
    card_frame(pic)
    return pic


def card_skills():
    pic = Picture(800, 480)
    pic.vertical_gradient((0.2, 0.12, 0.36), (0.07, 0.05, 0.16))
    for (x, y, s) in [(90, 380, 26), (720, 400, 22), (680, 150, 18), (110, 150, 20)]:
        paw(pic, x, y, s, (1, 1, 1, 0.08))
    tip = round_box(340, 40, 460, 84, 22)
    pic.fill(tip, YELLOW, (340, 40, 460, 84))
    write(pic, "TIP", 400, 62, 4, NAVY, align="center", shadow=False)
    for (x, ring_color) in [(250, (1.0, 0.5, 0.15)), (400, (0.55, 0.85, 1.0)), (550, (1.0, 0.85, 0.2))]:
        pic.fill(circle(x, 170, 58), (0, 0, 0, 0.3), (x - 60, 110, x + 60, 230))
        pic.fill(ring(x, 170, 56, 5), ring_color, (x - 60, 110, x + 60, 230))
    flame(pic, 250, 178, 44)
    snowflake(pic, 400, 170, 38, (0.75, 0.92, 1.0), 6)
    bolt(pic, 550, 170, 44, YELLOW)
    write(pic, "GROW YOUR SKILLS", 400, 290, 6, WHITE, align="center")
    write(pic, "ONE SKILL POINT FOR EVERY LEVEL GAINED", 400, 346, 3, (0.85, 0.8, 1.0), align="center")
    write(pic, "FIRE, COLD AND LIGHTNING IN THE HUB", 400, 392, 3, (0.85, 0.8, 1.0), align="center")
    card_frame(pic)
    return pic


def close_button():
    pic = Picture(64, 64)
    pic.fill(circle(32, 34, 29), (0, 0, 0, 0.35))
    pic.fill(circle(32, 32, 28), (1, 1, 1))
    pic.fill(ring(32, 32, 25.5, 2.5), (0.2, 0.22, 0.3))
    pic.fill(union(capsule(22, 22, 42, 42, 3.4), capsule(42, 22, 22, 42, 3.4)), (0.2, 0.22, 0.3))
    return pic


PICTURES = {
    "banner_winter": banner_winter,
    "banner_honey": banner_honey,
    "banner_skills": banner_skills,
    "card_winter": card_winter,
    "card_honey": card_honey,
    "card_skills": card_skills,
    "close": close_button,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    out = args[0] if args else os.path.join(here, "..", "assets", "resources", "Ads")

    def generate(folder):
        os.makedirs(folder, exist_ok=True)
        for name, paint in PICTURES.items():
            path = os.path.join(folder, name + ".png")
            with open(path, "wb") as f:
                f.write(paint().png())
            print(os.path.relpath(path))

    return write_or_check(out, generate, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())

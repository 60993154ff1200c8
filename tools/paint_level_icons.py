#!/usr/bin/env python3
"""Paints the level screen's pictures: the three-star gauge, the coin and experience marks, the
pause glyph, the fight panel's action glyphs and the empty flask.

Pure Python (zlib for the PNG), so it runs on any machine with python3. Shapes are polygons
filled by a scanline rasteriser with sub-rows (nonzero winding, exact horizontal coverage);
every contour is turned counter-clockwise first, so that overlapping pieces of one shape unite.

    python3 tools/paint_level_icons.py            writes assets/resources/GameUI/Icons/*.png
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "resources", "GameUI", "Icons")
SUB = 5  # sub-rows per pixel row


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def vertical(y0, y1, c0, c1):
    """A paint that goes from c0 at y0 to c1 at y1."""
    return lambda x, y: mix(c0, c1, (y - y0) / (y1 - y0) if y1 != y0 else 0)


def radial(cx, cy, r, c0, c1):
    return lambda x, y: mix(c0, c1, math.hypot(x - cx, y - cy) / r)


# Shapes: lists of contours; a contour is a list of (x, y) points, closed implicitly.

def circle(cx, cy, r, n=72):
    return [[(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]]


def ellipse(cx, cy, rx, ry, rot=0.0, n=72):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return [pts]


def rrect(x, y, w, h, r, n=8):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [pts]


def star(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [pts]


def poly(pts):
    return [list(pts)]


def stroke(pts, width, closed=False):
    """A polyline of the given width with round joins and ends."""
    out = []
    seg = list(zip(pts, pts[1:] + (pts[:1] if closed else [])))
    for (x0, y0), (x1, y1) in seg:
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d * width / 2, dx / d * width / 2
        out.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    for x, y in pts:
        out += circle(x, y, width / 2, 24)
    return out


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


def transform(shape, fn):
    return [[fn(x, y) for x, y in c] for c in shape]


def rotate(shape, deg, cx, cy):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return transform(shape, lambda x, y: (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c))


def translate(shape, dx, dy):
    return transform(shape, lambda x, y: (x + dx, y + dy))


def union(*shapes):
    out = []
    for s in shapes:
        out += s
    return out


def _ccw(c):
    a = sum(c[i][0] * c[(i + 1) % len(c)][1] - c[(i + 1) % len(c)][0] * c[i][1] for i in range(len(c)))
    return c if a >= 0 else c[::-1]


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (w * h)

    def coverage(self, shape, holes=()):
        """Per-pixel coverage of a shape (nonzero winding; `holes` are cut out)."""
        cov = {}
        edges = []
        for c in [_ccw(c) for c in shape] + [_ccw(h)[::-1] for h in holes]:
            for i in range(len(c)):
                (x0, y0), (x1, y1) = c[i], c[(i + 1) % len(c)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        if not edges:
            return cov
        ymin = max(0, int(math.floor(min(min(e[1], e[3]) for e in edges))))
        ymax = min(self.h - 1, int(math.ceil(max(max(e[1], e[3]) for e in edges))))
        for py in range(ymin, ymax + 1):
            for k in range(SUB):
                y = py + (k + 0.5) / SUB
                xs = []
                for x0, y0, x1, y1 in edges:
                    if (y0 <= y < y1) or (y1 <= y < y0):
                        x = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                        xs.append((x, 1 if y1 > y0 else -1))
                xs.sort()
                wind = 0
                start = None
                for x, dwind in xs:
                    before = wind
                    wind += dwind
                    if before == 0 and wind != 0:
                        start = x
                    elif before != 0 and wind == 0 and start is not None:
                        self._span(cov, py, max(0.0, start), min(float(self.w), x))
        return cov

    def _span(self, cov, py, xa, xb):
        if xb <= xa:
            return
        ia, ib = int(xa), int(xb)
        w = 1.0 / SUB
        if ia == ib:
            cov[(ia, py)] = cov.get((ia, py), 0) + (xb - xa) * w
            return
        cov[(ia, py)] = cov.get((ia, py), 0) + (ia + 1 - xa) * w
        for ix in range(ia + 1, min(ib, self.w)):
            cov[(ix, py)] = cov.get((ix, py), 0) + w
        if ib < self.w:
            cov[(ib, py)] = cov.get((ib, py), 0) + (xb - ib) * w

    def fill(self, shape, paint, holes=()):
        if not callable(paint):
            colour = paint
            paint = lambda x, y: colour
        for (x, y), a in self.coverage(shape, holes).items():
            if not (0 <= x < self.w and 0 <= y < self.h):
                continue
            a = min(1.0, a)
            sr, sg, sb, sa = paint(x + 0.5, y + 0.5)
            sa *= a
            dr, dg, db, da = self.px[y * self.w + x]
            oa = sa + da * (1 - sa)
            if oa <= 0:
                continue
            self.px[y * self.w + x] = (
                (sr * sa + dr * da * (1 - sa)) / oa,
                (sg * sa + dg * da * (1 - sa)) / oa,
                (sb * sa + db * da * (1 - sa)) / oa,
                oa,
            )

    def save(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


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
                sr, sg, sb, sa = p.px[yy * p.w + xx]
                i = (yy + 4) * w + x + xx
                dr, dg, db, _ = out.px[i]
                out.px[i] = (sr * sa + dr * (1 - sa), sg * sa + dg * (1 - sa), sb * sa + db * (1 - sa), 1)
        x += p.w + 8
    out.save(path)


def main():
    if sys.argv[1:2] == ["--sheet"]:
        sheet(sys.argv[2])
        return
    os.makedirs(OUT, exist_ok=True)
    names = sys.argv[1:] or list(PICTURES)
    for name in names:
        PICTURES[name]().save(os.path.join(OUT, name + ".png"))
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png"), ROOT))


if __name__ == "__main__":
    main()

"""The vector painter shared by ironpaw's picture tools (standard library only).

Pictures are built from vector shapes (polygons, circles, rounded rectangles, stars, Bezier paths,
strokes) filled with flat colours or gradients. Shapes are rasterised scanline by scanline with exact
horizontal coverage on several sub-rows per pixel, which anti-aliases the edges; outlines and drop
shadows are made from a finished picture's alpha. PNG files are written with zlib.
"""

import math
import os
import struct
import zlib

SUB = 5  # sub-rows per pixel row


# --------------------------------------------------------------------------------------------
# Colours and paints

def hexc(s, a=1.0):
    s = s.lstrip("#")
    r, g, b = int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255
    if len(s) == 8:
        a *= int(s[6:8], 16) / 255
    return (r, g, b, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def _stops(stops):
    return [(t, hexc(c) if isinstance(c, str) else c) for t, c in stops]


def _at(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for i in range(1, len(stops)):
        if t <= stops[i][0]:
            t0, c0 = stops[i - 1]
            t1, c1 = stops[i]
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def lin(x0, y0, x1, y1, stops):
    """A linear gradient from (x0, y0) to (x1, y1) in design units."""
    st = _stops(stops)
    dx, dy = x1 - x0, y1 - y0
    d2 = dx * dx + dy * dy or 1.0

    def paint(x, y):
        return _at(st, ((x - x0) * dx + (y - y0) * dy) / d2)
    return paint


def rad(cx, cy, r, stops):
    """A radial gradient around (cx, cy) out to radius r."""
    st = _stops(stops)

    def paint(x, y):
        return _at(st, math.hypot(x - cx, y - cy) / r)
    return paint


# --------------------------------------------------------------------------------------------
# Shapes: lists of contours, each a list of (x, y) points in design units (y down)

def circle(cx, cy, r, n=96):
    return [[(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]]


def ellipse(cx, cy, rx, ry, rot=0.0, n=96):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return [pts]


def rrect(x, y, w, h, r, n=10):
    r = min(r, w / 2, h / 2)
    pts = []
    for (cx, cy, a0) in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [pts]


def poly(pts):
    return [list(pts)]


def star(cx, cy, ro, ri, n=5, rot=-90.0, round_=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_ > 0:
        return [smooth_closed(pts, round_)]
    return [pts]


def smooth_closed(pts, amount, steps=6):
    """Rounds a polygon's corners: each corner becomes a quadratic curve."""
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = (p1[0] + (p0[0] - p1[0]) * amount, p1[1] + (p0[1] - p1[1]) * amount)
        b = (p1[0] + (p2[0] - p1[0]) * amount, p1[1] + (p2[1] - p1[1]) * amount)
        for k in range(steps + 1):
            t = k / steps
            u = 1 - t
            out.append((u * u * a[0] + 2 * u * t * p1[0] + t * t * b[0], u * u * a[1] + 2 * u * t * p1[1] + t * t * b[1]))
    return out


class Path:
    """move/line/quad/cubic/close; contours() gives the polygon contours."""

    def __init__(self):
        self._contours = []
        self._cur = None

    def move(self, x, y):
        self._cur = [(x, y)]
        self._contours.append(self._cur)
        return self

    def line(self, x, y):
        self._cur.append((x, y))
        return self

    def quad(self, cx, cy, x, y, n=16):
        x0, y0 = self._cur[-1]
        for i in range(1, n + 1):
            t = i / n
            u = 1 - t
            self._cur.append((u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y))
        return self

    def cubic(self, c1x, c1y, c2x, c2y, x, y, n=20):
        x0, y0 = self._cur[-1]
        for i in range(1, n + 1):
            t = i / n
            u = 1 - t
            self._cur.append((u ** 3 * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t ** 3 * x,
                              u ** 3 * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t ** 3 * y))
        return self

    def arc(self, cx, cy, r, a0, a1, n=24):
        for i in range(n + 1):
            a = math.radians(a0 + (a1 - a0) * i / n)
            self._cur.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return self

    def points(self):
        return self._cur

    def contours(self):
        return [c for c in self._contours if len(c) >= 3]


def transform(shape, fn):
    return [[fn(x, y) for (x, y) in c] for c in shape]


def rotate(shape, deg, cx, cy):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return transform(shape, lambda x, y: (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c))


def translate(shape, dx, dy):
    return transform(shape, lambda x, y: (x + dx, y + dy))


def scale(shape, sx, sy, cx=0.0, cy=0.0):
    return transform(shape, lambda x, y: (cx + (x - cx) * sx, cy + (y - cy) * sy))


def mirror_x(shape, cx):
    return [list(reversed(c)) for c in transform(shape, lambda x, y: (2 * cx - x, y))]


def union(*shapes):
    out = []
    for s in shapes:
        out.extend(_oriented(c) for c in s)
    return out


def _area(c):
    a = 0.0
    for i in range(len(c)):
        x0, y0 = c[i - 1]
        x1, y1 = c[i]
        a += x0 * y1 - x1 * y0
    return a / 2


def _oriented(c):
    return c if _area(c) >= 0 else list(reversed(c))


def stroke(pts, width, closed=False, caps=True):
    """A polyline drawn with the given width: one quad per segment plus round joins."""
    r = width / 2
    out = []
    n = len(pts)
    segs = n if closed else n - 1
    for i in range(segs):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        if ln < 1e-9:
            continue
        nx, ny = -dy / ln * r, dx / ln * r
        out.append(_oriented([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    joints = pts if (closed or caps) else pts[1:-1]
    for (x, y) in joints:
        out.append(_oriented(circle(x, y, r, n=max(12, int(r * 6)))[0]))
    return out


def ring(cx, cy, r_out, r_in, n=96):
    return circle(cx, cy, r_out, n) + [list(reversed(circle(cx, cy, r_in, n)[0]))]


# --------------------------------------------------------------------------------------------
# The raster

class Canvas:
    """A picture of w x h pixels drawn in design units (pixels / unit = `scale`)."""

    def __init__(self, w, h, scale=1.0):
        self.w, self.h, self.s = w, h, scale
        n = w * h
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n  # premultiplied colour, straight coverage

    # Coverage of a shape: (x0, y0, width, rows) in pixels, or None when empty.
    def coverage(self, shape, rule="nonzero"):
        s = self.s
        edges = []
        for c in shape:
            n = len(c)
            for i in range(n):
                x0, y0 = c[i][0] * s, c[i][1] * s
                x1, y1 = c[(i + 1) % n][0] * s, c[(i + 1) % n][1] * s
                if y0 == y1:
                    continue
                d = 1
                if y0 > y1:
                    x0, y0, x1, y1, d = x1, y1, x0, y0, -1
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
        if not edges:
            return None
        ymin = max(0, int(math.floor(min(e[0] for e in edges))))
        ymax = min(self.h, int(math.ceil(max(e[1] for e in edges))))
        xs_all = [p[0] * s for c in shape for p in c]
        bx0 = max(0, int(math.floor(min(xs_all))))
        bx1 = min(self.w, int(math.ceil(max(xs_all))) + 1)
        if ymin >= ymax or bx0 >= bx1:
            return None
        bw = bx1 - bx0
        buckets = [[] for _ in range(ymax - ymin)]
        for e in edges:
            r0 = max(ymin, int(math.floor(e[0])))
            r1 = min(ymax, int(math.ceil(e[1])))
            for ry in range(r0, r1):
                buckets[ry - ymin].append(e)
        wgt = 1.0 / SUB
        rows = []
        evenodd = rule == "evenodd"
        for ry in range(ymin, ymax):
            row = [0.0] * bw
            bucket = buckets[ry - ymin]
            for k in range(SUB):
                y = ry + (k + 0.5) * wgt
                xs = [(e[2] + (y - e[0]) * e[3], e[4]) for e in bucket if e[0] <= y < e[1]]
                if not xs:
                    continue
                xs.sort()
                wind = 0
                start = 0.0
                for x, d in xs:
                    prev = wind
                    wind = (wind ^ 1) if evenodd else wind + d
                    if prev == 0 and wind != 0:
                        start = x
                    elif prev != 0 and wind == 0:
                        _span(row, start - bx0, x - bx0, wgt, bw)
            rows.append(row)
        return (bx0, ymin, bw, rows)

    def fill(self, shape, paint, alpha=1.0, rule="nonzero", clip=None):
        cov = self.coverage(shape, rule)
        if cov is None:
            return
        clipcov = None
        if clip is not None:
            clipcov = self.coverage(clip)
            if clipcov is None:
                return
        bx0, by0, bw, rows = cov
        w, s = self.w, self.s
        flat = not callable(paint)
        if flat:
            pr, pg, pb, pa = paint
        R, G, B, A = self.r, self.g, self.b, self.a
        for j, row in enumerate(rows):
            py = by0 + j
            crow = None
            if clipcov is not None:
                cx0, cy0, cw, crows = clipcov
                if py < cy0 or py >= cy0 + len(crows):
                    continue
                crow = crows[py - cy0]
            base = py * w
            for i in range(bw):
                c = row[i]
                if c <= 0.0:
                    continue
                px = bx0 + i
                if crow is not None:
                    ci = px - cx0
                    if ci < 0 or ci >= cw:
                        continue
                    c *= min(1.0, crow[ci])
                    if c <= 0.0:
                        continue
                if c > 1.0:
                    c = 1.0
                if not flat:
                    pr, pg, pb, pa = paint((px + 0.5) / s, (py + 0.5) / s)
                ea = c * pa * alpha
                k = base + px
                inv = 1.0 - ea
                R[k] = pr * ea + R[k] * inv
                G[k] = pg * ea + G[k] * inv
                B[k] = pb * ea + B[k] * inv
                A[k] = ea + A[k] * inv

    def fill_all(self, paint):
        """Paints every pixel (backgrounds), with a paint function or a flat colour."""
        w, s = self.w, self.s
        for py in range(self.h):
            for px in range(w):
                c = paint((px + 0.5) / s, (py + 0.5) / s) if callable(paint) else paint
                k = py * w + px
                ea = c[3]
                inv = 1 - ea
                self.r[k] = c[0] * ea + self.r[k] * inv
                self.g[k] = c[1] * ea + self.g[k] * inv
                self.b[k] = c[2] * ea + self.b[k] * inv
                self.a[k] = ea + self.a[k] * inv

    def under(self, layer_alpha, color):
        """Puts a layer of one colour with the given per-pixel alpha beneath the picture."""
        cr, cg, cb, ca = color
        R, G, B, A = self.r, self.g, self.b, self.a
        for k in range(self.w * self.h):
            la = layer_alpha[k] * ca
            if la <= 0:
                continue
            inv = 1 - A[k]
            R[k] += cr * la * inv
            G[k] += cg * la * inv
            B[k] += cb * la * inv
            A[k] += la * inv

    def outline(self, width_px, color):
        """A soft dark rim around the whole picture (dilated alpha), beneath it."""
        grown = blur(self.a, self.w, self.h, max(1, int(round(width_px))))
        grown = blur(grown, self.w, self.h, max(1, int(round(width_px * 0.5))))
        lo, hi = 0.04, 0.30
        layer = [0.0 if v <= lo else (1.0 if v >= hi else _smooth((v - lo) / (hi - lo))) for v in grown]
        self.under(layer, color)

    def shadow(self, radius_px, dx, dy, color):
        w, h = self.w, self.h
        src = self.a
        moved = [0.0] * (w * h)
        for y in range(h):
            sy = y - dy
            if sy < 0 or sy >= h:
                continue
            for x in range(w):
                sx = x - dx
                if 0 <= sx < w:
                    moved[y * w + x] = src[sy * w + sx]
        soft = blur(blur(moved, w, h, radius_px), w, h, radius_px)
        self.under(soft, color)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        w, h = self.w, self.h
        raw = bytearray()
        for y in range(h):
            raw.append(0)
            for x in range(w):
                k = y * w + x
                a = self.a[k]
                if a > 1e-6:
                    r, g, b = self.r[k] / a, self.g[k] / a, self.b[k] / a
                else:
                    r = g = b = 0.0
                raw.extend((_byte(r), _byte(g), _byte(b), _byte(a)))
        with open(path, "wb") as f:
            f.write(png_bytes(w, h, bytes(raw)))


def _span(row, x0, x1, wgt, bw):
    if x1 <= 0 or x0 >= bw:
        return
    if x0 < 0:
        x0 = 0.0
    if x1 > bw:
        x1 = float(bw)
    i0, i1 = int(x0), int(x1)
    if i0 == i1:
        row[i0] += (x1 - x0) * wgt
        return
    row[i0] += (i0 + 1 - x0) * wgt
    for i in range(i0 + 1, i1):
        row[i] += wgt
    if i1 < bw:
        row[i1] += (x1 - i1) * wgt


def _smooth(t):
    return t * t * (3 - 2 * t)


def _byte(v):
    v = int(round(v * 255))
    return 0 if v < 0 else (255 if v > 255 else v)


def blur(src, w, h, r):
    """Box blur of radius r, horizontal then vertical (running sums)."""
    if r <= 0:
        return list(src)
    tmp = [0.0] * (w * h)
    win = 2 * r + 1
    for y in range(h):
        base = y * w
        acc = 0.0
        for x in range(-r, r + 1):
            if 0 <= x < w:
                acc += src[base + x]
        for x in range(w):
            tmp[base + x] = acc / win
            xo, xi = x - r, x + r + 1
            if 0 <= xo < w:
                acc -= src[base + xo]
            if 0 <= xi < w:
                acc += src[base + xi]
    out = [0.0] * (w * h)
    for x in range(w):
        acc = 0.0
        for y in range(-r, r + 1):
            if 0 <= y < h:
                acc += tmp[y * w + x]
        for y in range(h):
            out[y * w + x] = acc / win
            yo, yi = y - r, y + r + 1
            if 0 <= yo < h:
                acc -= tmp[yo * w + x]
            if 0 <= yi < h:
                acc += tmp[yi * w + x]
    return out


def png_bytes(w, h, raw):
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")

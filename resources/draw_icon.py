#!/usr/bin/env python3
"""Draws Квалон's icon, a yellow warning triangle with a black border and a
black exclamation mark, from one drawing on a 32 x 32 grid:
  ICON0.png                          the 32-pixel window icon embedded in the program
  icons/kvalon.svg                   the scalable icon of the hicolor theme
  icons/kvalon-SIZE.png              the hicolor PNGs, SIZE 16 to 256
Each PNG is the drawing scaled to its size, antialiased: coverage is exact
across a pixel and sampled in 16 rows down it; sizes up to 48 snap the
drawing to their pixels first (see shapes). kvalon-32.png and ICON0.png are
the same picture. Run by hand (the output directory is this one, or the
argument); the files are kept in git."""
import math
import os
import struct
import sys
import zlib

GRID = 32
SIZES = (16, 24, 32, 48, 64, 128, 256)
ROWS_PER_PIXEL = 16
YELLOW, BLACK = (255, 204, 0), (0, 0, 0)

# The drawing, in grid units, painted in this order: the black triangle, the
# yellow triangle inside it (the black border is 2 units wide on every side),
# then the black bar and dot of the exclamation mark.
OUTER = ((16.0, 2.0), (31.0, 29.0), (1.0, 29.0))
BORDER = 2.0
BAR = ((14.23, 10.0), (17.77, 10.0), (17.0, 21.0), (15.0, 21.0))
DOT = ((16.0, 24.5), 1.9)


def inset_triangle(points, width):
    """The triangle whose sides lie `width` inside those of `points`: the
    same triangle shrunk about its incentre."""
    (ax, ay), (bx, by), (cx, cy) = points
    a = math.dist((bx, by), (cx, cy))
    b = math.dist((ax, ay), (cx, cy))
    c = math.dist((ax, ay), (bx, by))
    perimeter = a + b + c
    ix = (a * ax + b * bx + c * cx) / perimeter
    iy = (a * ay + b * by + c * cy) / perimeter
    area = abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2
    radius = 2 * area / perimeter
    k = (radius - width) / radius
    return tuple((ix + (x - ix) * k, iy + (y - iy) * k) for x, y in points)


INNER = inset_triangle(OUTER, BORDER)
HINTED_UP_TO = 48  # sizes up to this one snap the drawing to their pixels


def shapes(size):
    """OUTER, INNER, BAR and DOT for a picture of size pixels. Small sizes
    snap the drawing to whole pixels so its edges stay sharp: the horizontal
    edges to pixel rows, the triangle's base corners to pixel columns, the
    bar's half-widths and the dot's radius to whole pixels (one at least)."""
    if size > HINTED_UP_TO:
        return OUTER, INNER, BAR, DOT
    s = size / GRID

    def snap(v):
        return math.floor(v * s + 0.5) / s

    def at_least_pixel(v):
        return max(1, math.floor(v * s + 0.5)) / s

    (ax, ay), (bx, by), (cx, cy) = OUTER
    outer = ((ax, snap(ay)), (snap(bx), snap(by)), (snap(cx), snap(cy)))
    inner = inset_triangle(outer, at_least_pixel(BORDER))
    (tx, ty), (rx, ry), (lx, ly) = inner
    inner = ((tx, ty), (rx, snap(ry)), (lx, snap(ly)))
    (x0, top), (x1, _), (x2, bottom), _ = BAR
    mid = (x0 + x1) / 2
    top_half, bottom_half = at_least_pixel((x1 - x0) / 2), at_least_pixel((x2 - mid))
    bottom = math.floor(bottom * s) / s
    bar = ((mid - top_half, snap(top)), (mid + top_half, snap(top)),
           (mid + bottom_half, bottom), (mid - bottom_half, bottom))
    # The dot keeps a free pixel row below the bar; where it is only two
    # pixels wide it is a square, which a circle that small would only blur.
    (dx, dy), r = DOT
    r = at_least_pixel(r)
    dy = max(snap(dy), bottom + 1 / s + r)
    if r * s <= 1:
        return outer, inner, bar, ((dx - r, dy - r), (dx + r, dy - r), (dx + r, dy + r), (dx - r, dy + r))
    return outer, inner, bar, ((dx, dy), r)


def polygon_span(points, y):
    """The x interval of a convex polygon on the line at height y, or None."""
    xs = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if y0 == y1 or not min(y0, y1) <= y <= max(y0, y1):
            continue
        xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return (min(xs), max(xs)) if xs else None


def circle_span(circle, y):
    (cx, cy), r = circle
    if abs(y - cy) >= r:
        return None
    half = math.sqrt(r * r - (y - cy) ** 2)
    return (cx - half, cx + half)


def overlap(span, x0, x1):
    if span is None:
        return 0.0
    return max(0.0, min(span[1], x1) - max(span[0], x0))


def render(size):
    """RGBA rows of the drawing at size x size pixels."""
    scale = GRID / size
    outer_shape, inner_shape, bar_shape, dot_shape = shapes(size)
    outer_shape, inner_shape, bar_shape = list(outer_shape), list(inner_shape), list(bar_shape)
    dot_span = circle_span if len(dot_shape) == 2 else (lambda d, y: polygon_span(list(d), y))
    rows = []
    for py in range(size):
        paint = [[0.0, 0.0] for _ in range(size)]  # covered, yellow; in pixel fractions
        for sub in range(ROWS_PER_PIXEL):
            y = (py + (sub + 0.5) / ROWS_PER_PIXEL) * scale
            outer = polygon_span(outer_shape, y)
            if outer is None:
                continue
            inner = polygon_span(inner_shape, y)
            marks = (polygon_span(bar_shape, y), dot_span(dot_shape, y))  # inside, apart
            for px in range(size):
                x0, x1 = px * scale, (px + 1) * scale
                covered = overlap(outer, x0, x1)
                if covered == 0.0:
                    continue
                yellow = overlap(inner, x0, x1) - sum(overlap(m, x0, x1) for m in marks)
                paint[px][0] += covered / scale / ROWS_PER_PIXEL
                paint[px][1] += max(0.0, yellow) / scale / ROWS_PER_PIXEL
        row = []
        for covered, yellow in paint:
            if covered <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            share = min(1.0, yellow / covered)
            colour = tuple(round(y * share + b * (1 - share)) for y, b in zip(YELLOW, BLACK))
            row.append(colour + (min(255, round(covered * 255)),))
        rows.append(row)
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    def points(shape):
        return " ".join(f"{x:.6g},{y:.6g}" for x, y in shape)
    (cx, cy), r = DOT
    hexcolour = "#%02x%02x%02x" % YELLOW
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
            f'viewBox="0 0 {GRID} {GRID}">\n'
            f'  <title>Квалон</title>\n'
            f'  <polygon points="{points(OUTER)}" fill="#000000"/>\n'
            f'  <polygon points="{points(INNER)}" fill="{hexcolour}"/>\n'
            f'  <polygon points="{points(BAR)}" fill="#000000"/>\n'
            f'  <circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="#000000"/>\n'
            f'</svg>\n')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    with open(os.path.join(out, "icons", "kvalon.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        data = png(render(size))
        with open(os.path.join(out, "icons", f"kvalon-{size}.png"), "wb") as f:
            f.write(data)
        if size == 32:
            with open(os.path.join(out, "ICON0.png"), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()

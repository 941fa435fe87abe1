#!/usr/bin/env python3
"""Draws ICON0.png: a 32 x 32 yellow warning triangle with a black border
and a black exclamation mark, antialiased by 8 x 8 supersampling.
Run once by hand; the PNG is kept in git."""
import struct
import zlib

SIZE, SUB = 32, 8
YELLOW, BLACK = (255, 204, 0), (0, 0, 0)


def inside_triangle(x, y, inset):
    # Apex (16, 2), base from (1, 29) to (31, 29), shrunk by `inset` pixels.
    top, bottom = 2.0 + inset * 2.2, 29.0 - inset
    if y < top or y > bottom:
        return False
    half = (y - 2.0) / 27.0 * 15.0 - inset * 1.1
    return abs(x - 16.0) <= half


def colour_at(x, y):
    if not inside_triangle(x, y, 0):
        return None
    if not inside_triangle(x, y, 2.0):
        return BLACK
    bar = 10.0 <= y <= 21.0 and abs(x - 16.0) <= 1.0 + (21.0 - y) * 0.07
    dot = (x - 16.0) ** 2 + (y - 24.5) ** 2 <= 1.9 ** 2
    return BLACK if bar or dot else YELLOW


def pixel(px, py):
    r = g = b = a = 0
    for sy in range(SUB):
        for sx in range(SUB):
            c = colour_at(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
            if c:
                r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
    if a == 0:
        return (0, 0, 0, 0)
    return (r // a, g // a, b // a, a * 255 // (SUB * SUB))


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    image = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open("ICON0.png", "wb") as f:
        f.write(png(image))

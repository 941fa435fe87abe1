#!/usr/bin/env python3
"""Writes Квалон's Windows icon file, kvalon.ico, from the drawing of
../draw_icon.py: the sizes up to 48 pixels as 32-bit bitmaps with an alpha
channel (every Windows version reads them), 64 to 256 as the PNG files of
icons/ (Windows Vista and later). Usage: make_ico.py OUTPUT.ico"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, RESOURCES)
import draw_icon  # noqa: E402

BITMAP_SIZES = (16, 24, 32, 48)
PNG_SIZES = (64, 128, 256)


def bitmap(rows):
    """An icon image: BITMAPINFOHEADER, BGRA rows bottom-up, then the AND
    mask (all zero: the alpha channel decides), rows padded to 32 bits."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def main():
    images = [(size, bitmap(draw_icon.render(size))) for size in BITMAP_SIZES]
    for size in PNG_SIZES:
        with open(os.path.join(RESOURCES, "icons", f"kvalon-{size}.png"), "rb") as f:
            images.append((size, f.read()))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in images:
        side = size if size < 256 else 0  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(directory + b"".join(data for _, data in images))


if __name__ == "__main__":
    main()

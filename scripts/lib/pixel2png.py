#!/usr/bin/env python3
"""Writes a PNG of a 32 x 32 pixel-art picture (the icon texts of src/*/pictures, in the palette
of cmake/pixel_art.cmake; "." is transparent, shown on the taskbar's grey), each pixel SCALE
pixels a side: pixel2png.py IN.txt OUT.png [SCALE]."""
import sys

from xwd2png import write_png

PALETTE = dict(zip("kmgonptsaRGYBFAW", [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]))
GROUND = 0xD4D0C8


def main():
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    rows = []
    for line in open(sys.argv[1]).read().split("\n")[:32]:
        row = bytearray()
        for c in line:
            rgb = PALETTE.get(c, GROUND)
            row += bytes((rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)) * scale
        rows += [row] * scale
    write_png(sys.argv[2], rows, 0, 0, 32 * scale, 32 * scale)


if __name__ == "__main__":
    main()

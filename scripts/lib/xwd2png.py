#!/usr/bin/env python3
"""Writes a PNG of an xwd screenshot (Xvfb's 24-bit TrueColor), cut to a rectangle or, with
--trim, to what is not the empty display's black: xwd2png.py IN.xwd OUT.png [--trim | LEFT TOP
RIGHT BOTTOM]."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks = header[14:17]
    colours = header[19]
    pixels = size + colours * 12
    step = bits_per_pixel // 8
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = data[pixels + y * bytes_per_line:pixels + (y + 1) * bytes_per_line]
        row = bytearray()
        for x in range(width):
            raw = line[x * step:(x + 1) * step]
            value = int.from_bytes(raw, "little" if byte_order == 0 else "big")
            row += bytes((value & m) >> s for m, s in zip(masks, shifts))
        rows.append(row)
    return width, height, rows


def write_png(path, rows, left, top, right, bottom):
    raw = b"".join(b"\0" + bytes(r[left * 3:right * 3]) for r in rows[top:bottom])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    width, height, rows = read_xwd(sys.argv[1])
    if sys.argv[3:4] == ["--trim"]:
        lit = [(x, y) for y, r in enumerate(rows) for x in range(width) if any(r[x * 3:x * 3 + 3])]
        box = [min(x for x, _ in lit), min(y for _, y in lit), max(x for x, _ in lit) + 1,
               max(y for _, y in lit) + 1]
    else:
        box = [int(v) for v in sys.argv[3:7]] or [0, 0, width, height]
    write_png(sys.argv[2], rows, *box)


if __name__ == "__main__":
    main()

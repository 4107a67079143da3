#!/usr/bin/env python3
"""Exits 0 when two 8-bit RGB or RGBA PNG files hold the same RGB pixels, 1
when they differ (saying how), 2 when one cannot be read. Plain Python, so the
test needs no imaging library."""
import struct
import sys
import zlib


def load(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    i, idat, header = 8, b"", None
    while i < len(data):
        (n,) = struct.unpack(">I", data[i:i + 4])
        kind, chunk = data[i + 4:i + 8], data[i + 8:i + 8 + n]
        i += 12 + n
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unsupported PNG layout")
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, p = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[k] for x in range(width) for k in (x * bpp, x * bpp + 1, x * bpp + 2)))
        prev = line
    return width, height, rows


if __name__ == "__main__":
    try:
        a, b = load(sys.argv[1]), load(sys.argv[2])
    except (OSError, ValueError, TypeError, zlib.error) as e:
        print("cannot read:", e)
        sys.exit(2)
    if a[:2] != b[:2]:
        print("sizes differ:", a[:2], b[:2])
        sys.exit(1)
    rows = sum(1 for r, s in zip(a[2], b[2]) if r != s)
    if rows:
        print(f"{rows} rows differ")
        sys.exit(1)

#!/usr/bin/env python3
"""Makes the scene picker's two pictures from in-game screenshots of a run in each environment.

    /usr/bin/python3 tools/screens/gen_map_pictures.py FOREST.png MINE.png

Each screenshot (540 x 960, taken with
`lanewild --autoplay 1 --first-env ENV --shoot-at IngameUI:4 --screenshot ENV.png`) is cut to the
track and the runner below the score bar, scaled down to 244 x 300 and written to
assets/Textures/Map/<Env>.png. Plain Python: zlib and the PNG filters.
"""

import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CROP = (40, 306, 500, 866)  # left, top, right, bottom in the 540 x 960 screenshot
SIZE = (244, 300)


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": 8-bit RGB or RGBA only"
            ch = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * ch
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - ch] if x >= ch else 0
            b = prev[x]
            c = prev[x - ch] if x >= ch else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, ch, rows


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def picture(src, dst):
    w, h, ch, rows = read_png(src)
    l, t, r, b = CROP
    ow, oh = SIZE
    out = []
    for oy in range(oh):
        y0, y1 = t + oy * (b - t) // oh, t + (oy + 1) * (b - t) // oh
        line = bytearray()
        for ox in range(ow):
            x0, x1 = l + ox * (r - l) // ow, l + (ox + 1) * (r - l) // ow
            acc = [0, 0, 0]
            n = 0
            for y in range(y0, max(y1, y0 + 1)):
                row = rows[y]
                for x in range(x0, max(x1, x0 + 1)):
                    for k in range(3):
                        acc[k] += row[x * ch + k]
                    n += 1
            line += bytes(v // n for v in acc)
        out.append(line)
    write_png(dst, ow, oh, out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder = os.path.join(ROOT, "assets", "Textures", "Map")
    os.makedirs(folder, exist_ok=True)
    for src, env in zip(sys.argv[1:], ("Forest", "Mine")):
        picture(src, os.path.join(folder, env + ".png"))


if __name__ == "__main__":
    main()

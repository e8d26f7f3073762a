#!/usr/bin/env python3
"""Writes the sky dome's material and textures and the environments' lightmap pictures.

  gen_sky.py          write them under assets/
  gen_sky.py --check  exit 1 if a file would change

Sky pictures wrap around the dome (u) and run from the ground (bottom row) to the top (top row).
Lightmaps are small flat pictures: the engine tints and brightens the lit shading of the bound
renderers by twice their average colour, so 128 grey leaves the shading as it is.
"""
import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
GENERATOR = "tools/sky/gen_sky.py; do not edit"


def png(width, height, pixel):
    """An RGB PNG; pixel(x, y) gives (r, g, b) in 0..255, y = 0 the top row."""
    rows = b"".join(b"\0" + bytes(max(0, min(255, int(round(v))))
                                  for x in range(width) for v in pixel(x, y))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def noise(u, v, seed):
    """Smooth value noise that wraps in u (period 1)."""
    total, amp, freq = 0.0, 1.0, 4
    for octave in range(4):
        fu, fv = u * freq, v * freq
        iu, iv = int(math.floor(fu)), int(math.floor(fv))
        tu, tv = fu - iu, fv - iv
        tu, tv = tu * tu * (3 - 2 * tu), tv * tv * (3 - 2 * tv)

        def h(i, j):
            i %= freq
            n = (i * 374761393 + j * 668265263 + seed * 2147483647 + octave * 1013) & 0xffffffff
            n = (n ^ (n >> 13)) * 1274126177 & 0xffffffff
            return (n & 0xffff) / 65535.0
        a = h(iu, iv) + (h(iu + 1, iv) - h(iu, iv)) * tu
        b = h(iu, iv + 1) + (h(iu + 1, iv + 1) - h(iu, iv + 1)) * tu
        total += (a + (b - a) * tv) * amp
        amp *= 0.5
        freq *= 2
    return total / 1.875


def forest_sky(w, h):
    top, mid, horizon = (62, 128, 206), (122, 178, 228), (214, 232, 240)

    def px(x, y):
        v = 1 - (y + 0.5) / h          # 0 ground, 1 top
        if v < 0.5:                     # below the horizon: hazy light
            return horizon
        t = (v - 0.5) / 0.5
        c = mix(horizon, mid, min(1, t * 2.2)) if t < 0.45 else mix(mid, top, (t - 0.45) / 0.55)
        cloud = noise(x / w, v * 2.2, 11)
        band = max(0.0, 1 - abs(t - 0.3) / 0.4)
        amount = max(0.0, (cloud - 0.44) * 3.6) * band
        return mix(c, (250, 250, 252), min(0.85, amount))
    return png(w, h, px)


def mine_sky(w, h):
    dark, rock = (18, 14, 11), (58, 44, 32)

    def px(x, y):
        v = 1 - (y + 0.5) / h
        n = noise(x / w, v * 3, 5)
        c = mix(dark, rock, n * 0.8)
        vein = max(0.0, 1 - abs(noise(x / w, v * 5, 9) - 0.5) * 30)
        return mix(c, (150, 110, 60), vein * 0.5)
    return png(w, h, px)


def flat(colour):
    return png(4, 4, lambda x, y: colour)


def files():
    out = {
        "Textures/Sky/ForestDay.png": forest_sky(256, 128),
        "Textures/Sky/MineRock.png": mine_sky(128, 64),
        # Daylight: a touch warm; the Mine: dim lamplight.
        "Textures/Lightmaps/ForestFar0.png": flat((134, 130, 118)),
        "Textures/Lightmaps/ForestNear0.png": flat((128, 128, 128)),
        "Textures/Lightmaps/MineFar0.png": flat((104, 84, 58)),
        "Textures/Lightmaps/MineNear0.png": flat((128, 128, 128)),
    }
    # Drawn after the opaque scenery, so that only the pixels the scenery leaves are shaded.
    material = {"generator": GENERATOR, "shader": "Sky", "renderQueue": 2450,
                "textures": {"_MainTex": "Textures/Sky/ForestDay"},
                "colors": {"_Color": "#ffffff"}, "floats": {"_TintValue": 0}}
    out["Materials/Sky/SkyDome.json"] = (json.dumps(material, indent=1) + "\n").encode()
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, data in files().items():
        path = os.path.join(ASSETS, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("stale: " + ", ".join(stale) + "; run tools/sky/gen_sky.py")
        sys.exit(1)


if __name__ == "__main__":
    main()

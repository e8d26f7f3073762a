#!/usr/bin/python3
"""Builds the coin template (assets/Prefabs/Pickups/Coin.json) and its materials.

A coin is a gold disc standing on edge, spun by the pool through PickupRotate, with a warm glow
and a small glint; the double coin is a thicker two-tone disc with a red rim. A run shows a
hundred coins at once, so their discs and glows have meshes of their own with fewer sides than
the engine's cylinder and sphere (assets/Meshes/CoinDisc.json and CoinGlow.json): at the size a
coin is drawn the outline looks the same.

    /usr/bin/python3 tools/pickups/gen_coins.py           write the files
    /usr/bin/python3 tools/pickups/gen_coins.py --check   exit 1 when a file differs
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
GENERATOR = "tools/pickups/gen_coins.py; do not edit"


def mat(shader, colors, floats=None):
    m = {"generator": GENERATOR, "shader": shader, "colors": colors}
    if floats:
        m["floats"] = floats
    return m


MATERIALS = {
    "Materials/Pickups/CoinGold": mat("Lit", {"_Color": "#ffc81e"}),
    "Materials/Pickups/CoinFace": mat("Lit", {"_Color": "#ffe27a"}),
    "Materials/Pickups/CoinDouble": mat("Lit", {"_Color": "#ff9b1a"}),
    "Materials/Pickups/CoinDoubleRim": mat("Lit", {"_Color": "#d8342c"}),
    "Materials/Pickups/CoinGlow": mat("Glow", {"_MainColor": [1.0, 0.8, 0.25, 0.3]},
                                      {"_Falloff": 300}),
    "Materials/Pickups/CoinDoubleGlow": mat("Glow", {"_MainColor": [1.0, 0.45, 0.2, 0.35]},
                                            {"_Falloff": 300}),
    "Materials/Pickups/CoinGlint": mat("Unlit", {"_Color": "#fffbe6"}),
}


DISC_SIDES = 16
GLOW_RINGS, GLOW_SIDES = 8, 16


class MeshBuilder:
    """Vertices and triangles, each triangle clockwise seen from outside (the engine's rule)."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(p)
        self.normals.append(n)
        self.uvs.append(uv)
        return len(self.positions) - 1

    def tri(self, a, b, c, outward):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        if sum(cross[i] * outward[i] for i in range(3)) < 0:
            b, c = c, b
        self.indices += [a, b, c]

    def doc(self):
        def flat(rows):
            return [round(x, 5) + 0.0 for row in rows for x in row]
        return {"generator": GENERATOR, "positions": flat(self.positions),
                "normals": flat(self.normals), "uvs": flat(self.uvs), "indices": self.indices}


def normalized(v):
    length = math.sqrt(sum(x * x for x in v))
    return [x / length for x in v]


def disc_mesh(sides):
    """A cylinder of diameter 1 and height 1 along y, as the engine's primitive but with fewer sides."""
    b, r, h = MeshBuilder(), 0.5, 0.5
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        n0, n1 = [math.cos(a0), 0, math.sin(a0)], [math.cos(a1), 0, math.sin(a1)]
        v0 = b.vertex([n0[0] * r, -h, n0[2] * r], n0, [i / sides, 0])
        v1 = b.vertex([n0[0] * r, h, n0[2] * r], n0, [i / sides, 1])
        v2 = b.vertex([n1[0] * r, h, n1[2] * r], n1, [(i + 1) / sides, 1])
        v3 = b.vertex([n1[0] * r, -h, n1[2] * r], n1, [(i + 1) / sides, 0])
        out = normalized([n0[k] + n1[k] for k in range(3)])
        b.tri(v0, v1, v2, out)
        b.tri(v0, v2, v3, out)
    for s in (-1, 1):
        n = [0, s, 0]
        c = b.vertex([0, s * h, 0], n, [0.5, 0.5])
        for i in range(sides):
            a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
            p0 = b.vertex([math.cos(a0) * r, s * h, math.sin(a0) * r], n,
                          [0.5 + math.cos(a0) * 0.5, 0.5 + math.sin(a0) * 0.5])
            p1 = b.vertex([math.cos(a1) * r, s * h, math.sin(a1) * r], n,
                          [0.5 + math.cos(a1) * 0.5, 0.5 + math.sin(a1) * 0.5])
            b.tri(c, p0, p1, n)
    return b.doc()


def glow_mesh(rings, sides):
    """A sphere of diameter 1 from the south pole up, as the engine's primitive but coarser."""
    b, r = MeshBuilder(), 0.5
    idx = []
    for j in range(rings + 1):
        lat = -math.pi / 2 + math.pi * j / rings
        for i in range(sides + 1):
            lon = 2 * math.pi * i / sides
            n = [math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon)]
            p = [x * r for x in n]
            idx.append(b.vertex(p, n, [i / sides, p[1] + 0.5]))

    def far(p, q):
        return sum((p[k] - q[k]) ** 2 for k in range(3)) > 1e-10

    for j in range(rings):
        for i in range(sides):
            a, c = idx[j * (sides + 1) + i], idx[(j + 1) * (sides + 1) + i + 1]
            bb, d = idx[(j + 1) * (sides + 1) + i], idx[j * (sides + 1) + i + 1]
            P = b.positions
            out = [(P[a][k] + P[c][k]) * 0.5 for k in range(3)]
            if sum(x * x for x in out) < 1e-8:
                out = b.normals[a]
            if far(P[a], P[bb]) and far(P[a], P[c]) and far(P[bb], P[c]):
                b.tri(a, bb, c, out)
            if far(P[a], P[c]) and far(P[a], P[d]) and far(P[c], P[d]):
                b.tri(a, c, d, out)
    return b.doc()


DISC = "Meshes/CoinDisc"
GLOW_MESH = "Meshes/CoinGlow"


def part(name, mesh, material, pos, scale, rot=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    if rot:
        o["rotation"] = rot
    return o


def coin_template():
    # Discs are cylinders turned to face the runner (their axis along z).
    face = [90, 0, 0]
    single = {"name": "coin", "children": [
        part("disc", DISC, "Materials/Pickups/CoinGold", [0, 0, 0], [6, 0.5, 6], face),
        part("face", DISC, "Materials/Pickups/CoinFace", [0, 0, 0], [4, 0.6, 4], face)]}
    double = {"name": "doubleCoin", "active": False, "children": [
        part("rim", DISC, "Materials/Pickups/CoinDoubleRim", [0, 0, 0], [7, 0.8, 7], face),
        part("disc", DISC, "Materials/Pickups/CoinDouble", [0, 0, 0], [5.6, 0.9, 5.6], face),
        part("star", "box", "Materials/Pickups/CoinGlint", [0, 0, 0], [1.2, 1.2, 1], [0, 0, 45])]}
    glint = {"name": "glint", "children": [
        part("a", "box", "Materials/Pickups/CoinGlint", [2.2, 2.4, -0.6], [0.25, 1.6, 0.1]),
        part("b", "box", "Materials/Pickups/CoinGlint", [2.2, 2.4, -0.6], [1.6, 0.25, 0.1])]}
    pivot = {"name": "pivot", "position": [0, 5, 0], "children": [
        single, double, glint,
        part("coinglow", GLOW_MESH, "Materials/Pickups/CoinGlow", [0, 0, 0], [7, 7, 7]),
        part("doublecoinglow", GLOW_MESH, "Materials/Pickups/CoinDoubleGlow", [0, 0, 0],
             [8, 8, 8])]}
    pivot["children"][4]["components"][1]["enabled"] = False
    return {
        "generator": GENERATOR,
        "name": "Coin",
        "tag": "Coin",
        "layer": "Pickup",
        "components": [
            {"type": "BoxCollider",
             "fields": {"isTrigger": True, "center": [0, 5, 0], "size": [8, 10, 6]}},
            {"type": "TrackObject"},
            {"type": "Coin", "fields": {
                "pickupCollider": "",
                "meshrenderers": ["pivot/coin/disc", "pivot/coin/face", "pivot/doubleCoin/rim",
                                  "pivot/doubleCoin/disc", "pivot/doubleCoin/star",
                                  "pivot/glint/a", "pivot/glint/b"],
                "coin": "pivot/coin", "doubleCoin": "pivot/doubleCoin",
                "coinglow": "pivot/coinglow", "doublecoinglow": "pivot/doublecoinglow"}},
            {"type": "PickupRotate", "fields": {"target": "pivot"}},
        ],
        "children": [pivot],
    }


def files():
    out = dict(MATERIALS)
    out["Prefabs/Pickups/Coin"] = coin_template()
    out[DISC] = disc_mesh(DISC_SIDES)
    out[GLOW_MESH] = glow_mesh(GLOW_RINGS, GLOW_SIDES)
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for resource, content in sorted(files().items()):
        path = os.path.join(ASSETS, resource + ".json")
        text = json.dumps(content, indent=1) + "\n"
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(resource)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if check:
        for r in stale:
            print("stale: assets/%s.json" % r)
        return 1 if stale else 0
    print("%d files, %d written" % (len(files()), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

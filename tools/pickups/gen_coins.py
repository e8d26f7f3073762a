#!/usr/bin/python3
"""Builds the coin template (assets/Prefabs/Pickups/Coin.json) and its materials.

A coin is a gold disc standing on edge, spun by the pool through PickupRotate, with a warm glow
and a small glint; the double coin is a thicker two-tone disc with a red rim.

    /usr/bin/python3 tools/pickups/gen_coins.py           write the files
    /usr/bin/python3 tools/pickups/gen_coins.py --check   exit 1 when a file differs
"""

import json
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
        part("disc", "cylinder", "Materials/Pickups/CoinGold", [0, 0, 0], [6, 0.5, 6], face),
        part("face", "cylinder", "Materials/Pickups/CoinFace", [0, 0, 0], [4, 0.6, 4], face)]}
    double = {"name": "doubleCoin", "active": False, "children": [
        part("rim", "cylinder", "Materials/Pickups/CoinDoubleRim", [0, 0, 0], [7, 0.8, 7], face),
        part("disc", "cylinder", "Materials/Pickups/CoinDouble", [0, 0, 0], [5.6, 0.9, 5.6], face),
        part("star", "box", "Materials/Pickups/CoinGlint", [0, 0, 0], [1.2, 1.2, 1], [0, 0, 45])]}
    glint = {"name": "glint", "children": [
        part("a", "box", "Materials/Pickups/CoinGlint", [2.2, 2.4, -0.6], [0.25, 1.6, 0.1]),
        part("b", "box", "Materials/Pickups/CoinGlint", [2.2, 2.4, -0.6], [1.6, 0.25, 0.1])]}
    pivot = {"name": "pivot", "position": [0, 5, 0], "children": [
        single, double, glint,
        part("coinglow", "sphere", "Materials/Pickups/CoinGlow", [0, 0, 0], [7, 7, 7]),
        part("doublecoinglow", "sphere", "Materials/Pickups/CoinDoubleGlow", [0, 0, 0],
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

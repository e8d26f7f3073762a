#!/usr/bin/env python3
"""Writes the power-up pickup templates, the chest pickup, the spawn points and their materials.

Every pickup is built from the engine's primitive meshes: a model that spins (PickupRotate), an
additive glow shell with its Glow component, a small sparkle and a trigger sphere on the root.
Run from the repository root; --check only reports files that would change.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PREFABS = os.path.join(ROOT, "assets", "Prefabs", "Pickups")
MATERIALS = os.path.join(ROOT, "assets", "Materials", "Pickups")
NOTE = "tools/pickups/gen_pickups.py; do not edit"

LIT = {
    "MagnetRed": "#d83a2e", "MagnetTip": "#d9dde3", "ShieldBlue": "#3a7be0", "Gold": "#f2c230",
    "ScorePurple": "#9a4fd8", "SprintGreen": "#3ccf5a", "SprintWhite": "#f4f7f2",
    "GemCyan": "#3fe3f0", "ChestWood": "#8a5a2b", "JetGrey": "#8c939c", "JetFlame": "#ff8a1f",
    "ShoeRed": "#e0452f", "ShoeSole": "#f0f0f0",
    "Token1": "#f08a24", "Token2": "#2bb3a6", "Token4": "#e0507a", "Token5": "#8fcf2e",
    "PadTeal": "#20b8a8", "SpringSteel": "#b8c4cf", "SuperGold": "#ffcf3a",
    "SuperGem": "#c040e8",
}
GLOW = {"GlowWarm": [1.0, 0.85, 0.4, 0.55], "GlowCool": [0.45, 0.8, 1.0, 0.55],
        "GlowGreen": [0.5, 1.0, 0.55, 0.55], "GlowViolet": [0.8, 0.55, 1.0, 0.55],
        "GlowSuper": [0.85, 0.5, 1.0, 0.18]}


def materials():
    out = {}
    for name, colour in LIT.items():
        out[name] = {"generator": NOTE, "shader": "Lit", "colors": {"_Color": colour}}
    for name, colour in GLOW.items():
        out[name] = {"generator": NOTE, "shader": "Glow", "colors": {"_MainColor": colour},
                     "floats": {"_Falloff": 300}}
    out["Sparkle"] = {"generator": NOTE, "shader": "Particles Additive",
                      "colors": {"_TintColor": [1.0, 0.95, 0.7, 1.0]}}
    return out


def part(name, mesh, material, pos, scale, rot=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer",
                            "fields": {"materials": ["Materials/Pickups/" + material]}}]}


def glow(material, size):
    g = part("Glow", "sphere", material, (0, 5, 0), (size, size, size))
    g["components"].append({"type": "Glow", "fields": {"meshRenderer": "Glow"}})
    return g


def sparkle():
    return {"name": "Sparkle", "position": [0, 5, 0], "components": [{
        "type": "ParticleSystem",
        "fields": {
            "main": {"loop": True, "startLifetime": 0.8, "startSpeed": 2, "startSize": 0.6,
                     "maxParticles": 24, "playOnAwake": True},
            "emission": {"rateOverTime": 12},
            "shape": {"shapeType": "Sphere", "radius": 4},
            "renderer": {"material": "Materials/Pickups/Sparkle"}}}]}


def pickup(name, kind, parts, glow_material, glow_size=9, attachments=True, extra=None):
    fields = {"pickupCollider": "", "meshRenderer": "Model/" + parts[0]["name"],
              "meshrenderers": ["Model/" + p["name"] for p in parts[1:]], "glow": "Glow",
              "IsCanPickupAttachment": attachments}
    if extra:
        fields.update(extra)
    return {
        "generator": NOTE, "name": name, "layer": "Pickup",
        "components": [
            {"type": "SphereCollider",
             "fields": {"isTrigger": True, "center": [0, 5, 0], "radius": 5}},
            {"type": "TrackObject"},
            {"type": kind, "fields": fields},
            {"type": "PickupRotate", "fields": {"target": "Model"}},
        ],
        "children": [{"name": "Model", "position": [0, 5, 0], "children": parts},
                     glow(glow_material, glow_size), sparkle()],
    }


def templates():
    t = {}
    t["CoinMagnetPickup"] = pickup("CoinMagnetPickup", "CoinMagnetPickup", [
        part("bar", "box", "MagnetRed", (0, -2, 0), (6, 1.6, 1.6)),
        part("armL", "box", "MagnetRed", (-2.2, 0.4, 0), (1.6, 4.4, 1.6)),
        part("armR", "box", "MagnetRed", (2.2, 0.4, 0), (1.6, 4.4, 1.6)),
        part("tipL", "box", "MagnetTip", (-2.2, 3.1, 0), (1.7, 1.2, 1.7)),
        part("tipR", "box", "MagnetTip", (2.2, 3.1, 0), (1.7, 1.2, 1.7))], "GlowWarm")
    t["ShieldPickup"] = pickup("ShieldPickup", "ShieldPickup", [
        part("disc", "sphere", "ShieldBlue", (0, 0, 0), (6, 7, 1.6)),
        part("rim", "cylinder", "Gold", (0, 0, 0), (6.6, 0.5, 6.6), (90, 0, 0)),
        part("boss", "sphere", "Gold", (0, 0, -0.9), (1.6, 1.6, 1.0))], "GlowCool")
    t["DoubleScoreMultiplierPickup"] = pickup("DoubleScoreMultiplierPickup",
                                              "DoubleScoreMultiplierPickup", [
        part("crossA", "box", "ScorePurple", (-1.4, 0, 0), (1.2, 5, 1.2), (0, 0, 35)),
        part("crossB", "box", "ScorePurple", (-1.4, 0, 0), (1.2, 5, 1.2), (0, 0, -35)),
        part("two", "sphere", "Gold", (2.2, 0, 0), (2.6, 3.6, 1.4))], "GlowViolet")
    t["SprintPickup"] = pickup("SprintPickup", "SprintPickup", [
        part("arrow", "cone", "SprintGreen", (0, 1.2, 0), (3.6, 3.6, 3.6)),
        part("shaft", "box", "SprintGreen", (0, -1.6, 0), (1.6, 3.2, 1.6)),
        part("stripe", "box", "SprintWhite", (0, -1.6, -0.85), (0.6, 3.0, 0.2))], "GlowGreen")
    t["GemPickup"] = pickup("GemPickup", "GemPickup", [
        part("stone", "box", "GemCyan", (0, 0, 0), (3, 3, 3), (45, 0, 45)),
        part("cap", "cone", "GemCyan", (0, 2.4, 0), (2.2, 1.4, 2.2))], "GlowCool", 7)
    t["FlypackPickup"] = pickup("FlypackPickup", "FlypackPickup", [
        part("tankL", "cylinder", "JetGrey", (-1.4, 0.5, 0), (2.2, 2.6, 2.2)),
        part("tankR", "cylinder", "JetGrey", (1.4, 0.5, 0), (2.2, 2.6, 2.2)),
        part("flameL", "cone", "JetFlame", (-1.4, -2.6, 0), (1.6, 1.8, 1.6), (180, 0, 0)),
        part("flameR", "cone", "JetFlame", (1.4, -2.6, 0), (1.6, 1.8, 1.6), (180, 0, 0))],
        "GlowWarm")
    t["SuperShoesPickup"] = pickup("SuperShoesPickup", "SuperShoesPickup", [
        part("shoe", "box", "ShoeRed", (0, 0.4, 0.6), (2.6, 2.2, 5)),
        part("sole", "box", "ShoeSole", (0, -1.0, 0.6), (2.8, 0.7, 5.4)),
        part("ankle", "box", "ShoeRed", (0, 1.8, -1.2), (2.6, 2.2, 2))], "GlowWarm")
    chest = pickup("ChestPickup", "ChestPickup", [
        part("box", "box", "ChestWood", (0, -0.6, 0), (6, 3.6, 4)),
        part("lid", "cylinder", "ChestWood", (0, 1.2, 0), (4, 6, 4), (0, 0, 90)),
        part("band", "box", "Gold", (0, 0, -2.05), (1, 4.8, 0.2)),
        part("lock", "box", "Gold", (0, 0.6, -2.2), (1.2, 1.2, 0.4))], "GlowWarm", 10)
    # The chest is not a pickup of the base kind: no renderer list, no skills.
    chest["components"][2]["fields"] = {"pickupCollider": "", "meshRenderer": "Model/box",
                                        "meshrenderers": ["Model/lid", "Model/band", "Model/lock"],
                                        "glow": "Glow"}
    t["ChestPickup"] = chest
    t.update(jump_and_super_chest_templates())
    kinds = [("doubleScoreMultiplier", "DoubleScoreMultiplierPickup"), ("sprint", "SprintPickup"),
             ("shield", "ShieldPickup"), ("magnetBooster", "CoinMagnetPickup"),
             ("gem", "GemPickup"), ("chest", "ChestPickup")]
    t["SpawnUpgrade"] = {
        "generator": NOTE, "name": "SpawnUpgrade",
        "components": [{"type": "SpawnUpgrade", "fields": {k: k for k, _ in kinds}}],
        "children": [{"template": "Prefabs/Pickups/" + tpl, "name": k} for k, tpl in kinds],
    }
    # Weekly collection tokens, one per campaign version: a coloured disc with a gold star.
    versions = ["1", "2", "4", "5"]
    for v in versions:
        name = "WeeklyToken%s" % v
        t[name] = pickup(name, "CollectPickup", [
            part("disc", "cylinder", "Token" + v, (0, 0, 0), (5.6, 0.8, 5.6), (90, 0, 0)),
            part("rim", "cylinder", "Gold", (0, 0, 0.1), (6.2, 0.6, 6.2), (90, 0, 0)),
            part("starA", "box", "Gold", (0, 0, -0.5), (2.4, 2.4, 0.4), (0, 0, 45)),
            part("starB", "box", "Gold", (0, 0, -0.5), (2.4, 2.4, 0.4))], "GlowWarm", 8,
            extra={"title": "week" + v})
    t["CollectUpgrade"] = {
        "generator": NOTE, "name": "CollectUpgrade",
        "components": [{"type": "CollectUpgrade",
                        "fields": {"task" + v: "task" + v for v in versions}}],
        "children": [{"template": "Prefabs/Pickups/WeeklyToken" + v, "name": "task" + v}
                     for v in versions],
    }
    return t


def super_chest_parts():
    """A golden chest studded with violet gems, bigger than the plain chest."""
    return [part("box", "box", "SuperGold", (0, -0.8, 0), (7.6, 4.4, 5)),
            part("lid", "cylinder", "SuperGold", (0, 1.4, 0), (5, 7.6, 5), (0, 0, 90)),
            part("band", "box", "ChestWood", (0, 0, -2.55), (1.2, 5.8, 0.2)),
            part("gemL", "sphere", "SuperGem", (-2.6, -0.4, -2.6), (1.3, 1.3, 0.6)),
            part("gemR", "sphere", "SuperGem", (2.6, -0.4, -2.6), (1.3, 1.3, 0.6)),
            part("lock", "box", "SuperGem", (0, 0.9, -2.7), (1.4, 1.4, 0.5)),
            part("gemBack", "sphere", "SuperGem", (0, -0.4, 2.6), (1.5, 1.5, 0.6)),
            part("gemSideL", "sphere", "SuperGem", (-3.9, -0.4, 0), (0.6, 1.4, 1.4)),
            part("gemSideR", "sphere", "SuperGem", (3.9, -0.4, 0), (0.6, 1.4, 1.4))]


def jump_and_super_chest_templates():
    """The bound-jump pad (a teal pad with an arrow up: the long leap), the spring (a steel
    coil) and the two super chests: PickupSuperChest is hidden when taken, SuperChestPickup
    stays where it stands."""
    t = {}
    t["BoundJumpPickup"] = pickup("BoundJumpPickup", "BoundJumpPickup", [
        part("pad", "cylinder", "PadTeal", (0, -3.6, 0), (7, 0.8, 7)),
        part("arrow", "cone", "SprintWhite", (0, 1.2, 0), (3.4, 3.0, 3.4)),
        part("shaft", "box", "SprintWhite", (0, -1.6, 0), (1.4, 3.2, 1.4))], "GlowCool")
    t["SpringJumpPickup"] = pickup("SpringJumpPickup", "SpringJumpPickup", [
        part("base", "cylinder", "PadTeal", (0, -3.2, 0), (5, 0.8, 5))]
        + [part("coil%d" % i, "cylinder", "SpringSteel", (0, -2.2 + i * 1.3, 0),
                (4, 0.45, 4)) for i in range(4)]
        + [part("top", "cylinder", "PadTeal", (0, 3.2, 0), (5, 0.6, 5))], "GlowCool")
    for name in ("PickupSuperChest", "SuperChestPickup"):
        t[name] = pickup(name, name, super_chest_parts(), "GlowSuper", 19)
        # Half as large again as the plain chest, and easier to touch.
        t[name]["children"][0]["scale"] = [1.5, 1.5, 1.5]
        t[name]["children"][0]["position"] = [0, 7, 0]
        t[name]["children"][1]["position"] = [0, 7, 0]
        t[name]["components"][0]["fields"].update({"center": [0, 7, 0], "radius": 7})
    return t


def write(path, doc, check, stale):
    text = json.dumps(doc, indent=1) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if old == text:
        return
    if check:
        stale.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    check = "--check" in sys.argv
    stale = []
    for name, doc in materials().items():
        write(os.path.join(MATERIALS, name + ".json"), doc, check, stale)
    for name, doc in templates().items():
        write(os.path.join(PREFABS, name + ".json"), doc, check, stale)
    if stale:
        print("stale:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

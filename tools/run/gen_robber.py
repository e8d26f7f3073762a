#!/usr/bin/env python3
"""Writes the robber figure (a broad masked bandit with a sack and a club, built from primitive
meshes), its materials and its clips: "stand" (the default), "idle1", "idle2", "idle3",
"alert" and "Death". The flight curve and the volumes belong to the encounters in the track
pieces (tools/track/gen_track.py); the pool of figures is in the launch scene.

    /usr/bin/python3 tools/run/gen_robber.py          # write everything
    /usr/bin/python3 tools/run/gen_robber.py --check  # fail when the output is stale
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
NOTE = "tools/run/gen_robber.py; do not edit"

MATERIALS = {
    "Skin": "#c98f63", "Shirt": "#2b2b33", "Stripe": "#e9e4d4", "Trousers": "#4a3b2a",
    "Boots": "#1e1a16", "Mask": "#151515", "Cap": "#7a1f1f", "Sack": "#b49a63",
    "Club": "#6b4a2b", "Eyes": "#f5f1e0",
}
AIM = {"shader": "Unlit", "colors": {"_Color": "#ff4040"}}


def mat(name):
    return "Materials/Robber/" + name


def part(name, mesh, material, position, scale, rotation=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"materials": [mat(material)]}}]}
    if rotation:
        o["rotation"] = rotation
    return o


def joint(name, position, children):
    return {"name": name, "position": position, "children": children}


# The figure faces +z; its feet stand on its origin; about 17 units tall, broader than a runner.
def figure():
    torso = [part("belly", "box", "Shirt", [0, 3.0, 0], [6.4, 6.0, 3.8])]
    for i, y in enumerate((1.2, 3.0, 4.8)):
        torso.append(part("stripe%d" % i, "box", "Stripe", [0, y, 0], [6.5, 0.7, 3.9]))
    head = joint("Head", [0, 6.4, 0], [
        part("face", "sphere", "Skin", [0, 1.8, 0], [4.0, 4.0, 4.0]),
        part("mask", "box", "Mask", [0, 2.1, 1.3], [4.1, 1.2, 1.6]),
        part("eyeL", "sphere", "Eyes", [-0.8, 2.1, 2.05], [0.6, 0.5, 0.3]),
        part("eyeR", "sphere", "Eyes", [0.8, 2.1, 2.05], [0.6, 0.5, 0.3]),
        part("nose", "sphere", "Skin", [0, 1.5, 2.0], [0.9, 0.9, 0.9]),
        part("cap", "cylinder", "Cap", [0, 3.6, 0], [4.2, 1.2, 4.2]),
        part("peak", "box", "Cap", [0, 3.2, 2.0], [3.0, 0.3, 1.6]),
    ])
    arm_l = joint("ArmL", [-3.9, 5.6, 0], [
        part("upper", "box", "Shirt", [0, -1.4, 0], [1.8, 3.0, 1.8]),
        part("lower", "box", "Skin", [0, -3.8, 0], [1.5, 2.2, 1.5]),
        part("fist", "sphere", "Skin", [0, -5.1, 0], [1.8, 1.8, 1.8]),
        part("sack", "sphere", "Sack", [-0.6, -6.6, -0.4], [3.4, 3.8, 3.0]),
        part("knot", "cylinder", "Sack", [-0.3, -4.9, -0.2], [0.9, 0.8, 0.9]),
    ])
    arm_r = joint("ArmR", [3.9, 5.6, 0], [
        part("upper", "box", "Shirt", [0, -1.4, 0], [1.8, 3.0, 1.8]),
        part("lower", "box", "Skin", [0, -3.8, 0], [1.5, 2.2, 1.5]),
        part("fist", "sphere", "Skin", [0, -5.1, 0], [1.8, 1.8, 1.8]),
        part("club", "cylinder", "Club", [0, -5.1, 2.6], [1.0, 3.4, 1.0], [90, 0, 0]),
        part("clubHead", "sphere", "Club", [0, -5.1, 5.4], [1.7, 1.7, 1.7]),
    ])
    body = joint("Body", [0, 6.2, 0], torso + [head, arm_l, arm_r])
    legs = []
    for side, x in (("LegL", -1.6), ("LegR", 1.6)):
        legs.append(joint(side, [x, 6.4, 0], [
            part("leg", "box", "Trousers", [0, -3.0, 0], [2.2, 6.0, 2.2]),
            part("boot", "box", "Boots", [0, -5.9, 0.5], [2.5, 1.0, 3.2])]))
    return body, legs


def renderer_paths(node, prefix=""):
    out = []
    path = (prefix + "/" if prefix else "") + node["name"]
    if any(c["type"] == "MeshRenderer" for c in node.get("components", [])):
        out.append(path)
    for c in node.get("children", []):
        out += renderer_paths(c, path)
    return out


CLIPS = ["stand", "idle1", "idle2", "idle3", "alert", "Death"]


def template():
    body, legs = figure()
    figure_root = {"name": "Figure", "children": [body] + legs}
    aim = {"name": "Aim", "position": [0, 22, 0], "active": False, "children": [
        part("arrow", "cone", "Aim", [0, 0, 0], [3, 4, 3], [180, 0, 0]),
        part("ring", "cylinder", "Aim", [0, -3.2, 0], [6, 0.3, 6])]}
    hit = {"name": "Hit", "components": [
        {"type": "BoxCollider", "enabled": False,
         "fields": {"isTrigger": True, "center": [0, 8, 0], "size": [10, 16, 6]}},
        {"type": "OnTriggerObject"}]}
    meshes = renderer_paths(figure_root) + ["Aim/arrow", "Aim/ring"]
    meshes = [m for m in meshes if not m.startswith("Aim/")]
    return {
        "generator": NOTE,
        "name": "Robber",
        "components": [
            {"type": "Animation", "fields": {
                "clips": ["Animations/Robber/" + c for c in CLIPS],
                "clip": "Animations/Robber/stand", "playAutomatically": False}},
            {"type": "AnimationEvents"},
            {"type": "RobberModel", "fields": {
                "events": "", "anim": "", "robbermesh": meshes, "triggerOtherObject": "Hit",
                "robberhitCollider": "Hit", "aimobj": "Aim"}},
        ],
        "children": [figure_root, hit, aim],
    }


# ---- clips: every curve is on the figure's joints

PATHS = ["Figure/Body", "Figure/Body/Head", "Figure/Body/ArmL", "Figure/Body/ArmR",
         "Figure/LegL", "Figure/LegR", "Figure"]
REST = {
    "Figure/Body": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.z": 0, "m_LocalPosition.y": 6.2},
    "Figure/Body/Head": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.y": 0},
    "Figure/Body/ArmL": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.z": -8},
    "Figure/Body/ArmR": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.z": 8},
    "Figure/LegL": {"localEulerAnglesRaw.x": 0},
    "Figure/LegR": {"localEulerAnglesRaw.x": 0},
    "Figure": {"localEulerAnglesRaw.x": 0, "m_LocalPosition.y": 0},
}
SHORT = {"body": "Figure/Body", "head": "Figure/Body/Head", "armL": "Figure/Body/ArmL",
         "armR": "Figure/Body/ArmR", "legL": "Figure/LegL", "legR": "Figure/LegR", "root": "Figure"}
PROPS = {"rx": "localEulerAnglesRaw.x", "ry": "localEulerAnglesRaw.y",
         "rz": "localEulerAnglesRaw.z", "y": "m_LocalPosition.y"}


def pose(**changes):
    p = {k: dict(v) for k, v in REST.items()}
    for key, value in changes.items():
        path, prop = key.split("__")
        p[SHORT[path]][PROPS[prop]] = value
    return p


def clip(name, length, wrap, keys):
    curves = []
    for path in PATHS:
        props = sorted({prop for _, p in keys for prop in p[path]})
        for prop in props:
            pts = [[round(t, 4), round(p[path][prop], 4)] for t, p in keys]
            curves.append({"path": path, "property": prop, "keys": pts})
    return {"generator": NOTE, "name": name, "frameRate": 30, "length": length, "wrapMode": wrap,
            "curves": curves}


def clips():
    out = [clip("stand", 1.0, "Once", [(0, pose()), (1.0, pose())])]
    # Idles: a sway with the club tapping the palm; a look left and right; a sack shrug.
    keys = []
    for i in range(5):
        s = math.sin(2 * math.pi * i / 4)
        keys.append((1.2 * i / 4, pose(body__rz=3 * s, armR__rx=-30 - 20 * abs(s), armR__rz=20,
                                       body__y=6.2 + 0.15 * abs(s))))
    out.append(clip("idle1", 1.2, "Once", keys))
    out.append(clip("idle2", 1.4, "Once", [
        (0, pose()), (0.35, pose(head__ry=35, body__rz=-2)), (0.7, pose()),
        (1.05, pose(head__ry=-35, body__rz=2)), (1.4, pose())]))
    out.append(clip("idle3", 1.0, "Once", [
        (0, pose()), (0.3, pose(armL__rz=-30, body__y=6.6, head__rx=-8)),
        (0.6, pose(armL__rz=-12, body__y=6.0)), (1.0, pose())]))
    # Alert: crouches and raises the club, 0.5 s.
    ready = pose(body__rx=12, body__y=5.4, armR__rx=-150, armR__rz=10, armL__rz=-35,
                 legL__rx=-20, legR__rx=15, head__rx=-10)
    out.append(clip("alert", 0.5, "Once", [(0, pose()), (0.2, pose(body__y=6.6, armR__rx=-90)),
                                           (0.5, ready)]))
    # Death: thrown back, arms and legs flung, tumbling.
    out.append(clip("Death", 1.0, "Once", [
        (0, ready),
        (0.2, pose(root__rx=-40, armL__rz=-100, armR__rz=100, legL__rx=-50, legR__rx=40,
                   head__rx=20)),
        (0.6, pose(root__rx=-200, armL__rz=-130, armR__rz=130, legL__rx=40, legR__rx=-40)),
        (1.0, pose(root__rx=-330, armL__rz=-90, armR__rz=90, legL__rx=-30, legR__rx=30))]))
    return out


def outputs():
    files = {}
    for name, color in MATERIALS.items():
        files["Materials/Robber/%s.json" % name] = {"generator": NOTE, "shader": "Lit",
                                                      "colors": {"_Color": color}}
    files["Materials/Robber/Aim.json"] = dict(generator=NOTE, **AIM)
    files["Prefabs/Run/Robber.json"] = template()
    for c in clips():
        files["Animations/Robber/%s.json" % c["name"]] = c
    return {path: json.dumps(doc, indent=1) + "\n" for path, doc in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in sorted(outputs().items()):
        full = os.path.join(ASSETS, path)
        old = open(full).read() if os.path.exists(full) else None
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    if stale:
        print("stale: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the runner's model template, its materials and its clips, and the game camera's
clips, from the figure and pose tables below. Output is deterministic; rerun after editing.

    /usr/bin/python3 tools/run/gen_runner.py          # write everything
    /usr/bin/python3 tools/run/gen_runner.py --check  # fail when the output is stale
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
NOTE = "tools/run/gen_runner.py; do not edit"

MATERIALS = {
    "Skin": "#e0b48c", "Shirt": "#d8452f", "Pants": "#2f4f8f", "Shoes": "#3a3a3a",
    "Hair": "#4a2c18", "Shadow": "#1a1a1a",
}


def mat(name):
    return "Materials/Run/" + name


def part(name, mesh, material, position, scale):
    return {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [mat(material)]}},
        ],
    }


def limb(name, pivot, mesh_name, material, length, width, foot=None):
    # A joint object at the pivot; its mesh hangs below it so a rotation swings the limb.
    children = [part(mesh_name, "box", material, [0, -length / 2, 0], [width, length, width])]
    if foot:
        children.append(part("Foot", "box", "Shoes", [0, -length + 0.4, 0.5], [width + 0.2, 0.8, 2.0]))
    return {"name": name, "position": pivot, "children": children}


def runner_template():
    # The root sits 0.68 above the ground (the run places it there); the feet reach the ground.
    hips = 5.3
    body = {
        "name": "Body",
        "position": [0, hips - 0.68, 0],
        "children": [
            part("Torso", "box", "Shirt", [0, 2.2, 0], [4.2, 4.4, 2.4]),
            {"name": "Head", "position": [0, 5.4, 0], "children": [
                part("Face", "sphere", "Skin", [0, 0.9, 0], [2.8, 2.8, 2.8]),
                part("Hair", "box", "Hair", [0, 2.0, -0.2], [2.9, 0.9, 2.9]),
            ]},
            limb("ArmL", [-2.6, 4.0, 0], "Arm", "Skin", 4.0, 1.1),
            limb("ArmR", [2.6, 4.0, 0], "Arm", "Skin", 4.0, 1.1),
            limb("LegL", [-1.1, 0, 0], "Leg", "Pants", hips - 0.4, 1.5, foot=True),
            limb("LegR", [1.1, 0, 0], "Leg", "Pants", hips - 0.4, 1.5, foot=True),
        ],
    }
    shadow = part("Shadow", "cylinder", "Shadow", [0, -0.62, 0], [5.0, 0.05, 5.0])
    car = {
        "name": "CarAnchor",
        "components": [
            {"type": "CapsuleCollider", "enabled": False,
             "fields": {"isTrigger": True, "center": [0, 6, 0], "radius": 3, "height": 12}},
            {"type": "OnTriggerObject"},
        ],
    }
    return {
        "generator": NOTE,
        "name": "Runner",
        "components": [
            {"type": "Animation", "fields": {"playAutomatically": False}},
            {"type": "CharacterModel", "fields": {
                "IsGirl": 0, "characterAnimation": "", "blobShadow": "Shadow",
                "tramcarTransform": "CarAnchor"}},
        ],
        "children": [body, shadow, car],
    }


# ---- clips: each pose is {path: {property: value}}; keys are (time, pose) lists ----

PATHS = ["Body", "Body/Head", "Body/ArmL", "Body/ArmR", "Body/LegL", "Body/LegR"]
REST = {
    "Body": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.y": 0, "localEulerAnglesRaw.z": 0,
             "m_LocalPosition.y": 4.62},
    "Body/Head": {"localEulerAnglesRaw.x": 0},
    "Body/ArmL": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.z": -6},
    "Body/ArmR": {"localEulerAnglesRaw.x": 0, "localEulerAnglesRaw.z": 6},
    "Body/LegL": {"localEulerAnglesRaw.x": 0},
    "Body/LegR": {"localEulerAnglesRaw.x": 0},
}


def pose(**changes):
    p = {k: dict(v) for k, v in REST.items()}
    for key, value in changes.items():
        path, prop = key.split("__")
        path = {"body": "Body", "head": "Body/Head", "armL": "Body/ArmL", "armR": "Body/ArmR",
                "legL": "Body/LegL", "legR": "Body/LegR"}[path]
        prop = {"rx": "localEulerAnglesRaw.x", "ry": "localEulerAnglesRaw.y",
                "rz": "localEulerAnglesRaw.z", "y": "m_LocalPosition.y"}[prop]
        p[path][prop] = value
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


def run_cycle(name, length=0.5, lean=0.0, low=0.0):
    keys = []
    for i in range(5):
        t = length * i / 4
        s = math.sin(2 * math.pi * i / 4)
        bob = 4.62 - low + 0.35 * abs(math.cos(2 * math.pi * i / 4))
        keys.append((t, pose(body__rx=8 + (20 if low else 0), body__rz=lean, body__y=bob,
                             armL__rx=-35 * s, armR__rx=35 * s, legL__rx=38 * s,
                             legR__rx=-38 * s)))
    return clip(name, length, "Loop", keys)


def one_shot(name, length, poses, wrap="Once"):
    return clip(name, length, wrap, [(length * f, p) for f, p in poses])


def clips():
    out = []
    out.append(run_cycle("run"))
    out.append(run_cycle("run_ph"))
    out.append(run_cycle("runL", lean=-14))
    out.append(run_cycle("runR", lean=14))
    out.append(run_cycle("run_hua", length=0.6, low=2.0))
    tuck = pose(body__rx=-10, armL__rx=-150, armR__rx=-150, legL__rx=-50, legR__rx=-20)
    out.append(one_shot("jump", 0.9, [(0, pose(legL__rx=-30)), (0.3, tuck), (1, pose(legL__rx=-20))]))
    out.append(one_shot("jump2", 0.9, [(0, pose(legR__rx=-30)), (0.3, pose(
        armL__rx=-120, armR__rx=20, legL__rx=30, legR__rx=-60)), (1, pose(legR__rx=-20))]))
    out.append(one_shot("jump_salto", 0.9, [(0, pose()), (0.15, tuck), (0.85, pose(
        body__rx=-360, armL__rx=-150, armR__rx=-150, legL__rx=-50, legR__rx=-50)), (1, pose(body__rx=-360))]))
    out.append(one_shot("hangtime", 0.6, [(0, pose(armL__rz=-60, armR__rz=60, legL__rx=-20)),
                                          (0.5, pose(armL__rz=-80, armR__rz=80, legR__rx=-20)),
                                          (1, pose(armL__rz=-60, armR__rz=60, legL__rx=-20))], "Loop"))
    out.append(one_shot("landing", 0.2, [(0, pose(body__y=3.8, legL__rx=-30, legR__rx=-30)),
                                         (1, pose())]))
    curl = dict(body__y=1.8, armL__rx=-90, armR__rx=-90, legL__rx=-110, legR__rx=-110)
    out.append(one_shot("roll", 0.7, [(0, pose(**curl)), (0.85, pose(body__rx=360, **curl)),
                                      (1, pose(body__rx=360))]))
    for side, sign in (("Left", -1), ("Right", 1)):
        out.append(one_shot("dodge" + side, 0.3, [(0, pose()), (0.4, pose(body__rz=-22 * sign,
                            armL__rz=-40, armR__rz=40)), (1, pose())]))
        out.append(one_shot("turn" + side, 0.3, [(0, pose()), (0.4, pose(body__ry=30 * sign)),
                                                 (1, pose())]))
        stun = "Stun_left" if side == "Left" else "Stun_right"
        out.append(one_shot(stun, 0.5, [(0, pose()), (0.3, pose(body__rz=30 * sign, head__rx=20,
                            armL__rz=-50, armR__rz=50)), (1, pose())]))
    out.append(one_shot("stumble", 0.5, [(0, pose()), (0.3, pose(body__rx=35, armL__rx=-70,
                        armR__rx=-70)), (1, pose())]))
    back = pose(body__rx=-85, body__y=1.6, armL__rz=-90, armR__rz=90, legL__rx=-20, legR__rx=10)
    front = pose(body__rx=85, body__y=1.6, armL__rx=-160, armR__rx=-160)
    for name in ("hitMid", "hitUpper", "hitLower", "hitMoving", "hitLow", "fire", "Death_01",
                 "nv_death_01", "death_05", "death_05_nv"):
        target = front if name in ("hitLow", "Death_01", "nv_death_01") else back
        out.append(one_shot(name, 0.6, [(0, pose()), (1, target)], "ClampForever"))
    for name in ("fall", "fallIntoWater", "fallInMine"):
        out.append(one_shot(name, 1.0, [(0, pose(armL__rz=-120, armR__rz=120)),
                                        (1, pose(body__y=-6, armL__rz=-160, armR__rz=160))],
                            "ClampForever"))
    idle = [(0, pose(body__y=4.62)), (0.5, pose(body__y=4.5, head__rx=4)), (1, pose(body__y=4.62))]
    out.append(one_shot("idle", 2.0, idle, "Loop"))
    for name in ("Intorrun", "WomanIntorrun"):
        out.append(one_shot(name, 1.5, [(0, pose(body__ry=180)), (0.3, pose(body__ry=180,
                            armL__rz=-40, armR__rz=40)), (0.8, pose(body__ry=0, legL__rx=30,
                            legR__rx=-30)), (1, pose())]))
    for name, sign in (("startWallRun", 1), ("wallRun", 1), ("endWallRun", 0)):
        out.append(one_shot(name, 0.4, [(0, pose(body__rz=25 * sign)), (1, pose(body__rz=25 * sign))],
                            "Loop" if name == "wallRun" else "Once"))
    out.append(one_shot("pickChest", 0.6, [(0, pose()), (0.5, pose(armL__rx=-170, armR__rx=-170)),
                                           (1, pose())]))
    return out


# ---- the game camera's rig clips: the camera object under the rig ----

MENU_POSE = {"x": 0, "y": 14, "z": 38, "rx": 12, "ry": 180}
RUN_POSE = {"x": 0, "y": 30.7, "z": -14, "rx": 32.9, "ry": 0}


def camera_clip(name, length, wrap, poses):
    props = {"x": "m_LocalPosition.x", "y": "m_LocalPosition.y", "z": "m_LocalPosition.z",
             "rx": "localEulerAnglesRaw.x", "ry": "localEulerAnglesRaw.y"}
    curves = []
    for key, prop in props.items():
        curves.append({"path": "Main Camera", "property": prop,
                       "keys": [[round(t, 4), round(p[key], 4)] for t, p in poses]})
    return {"generator": NOTE, "name": name, "frameRate": 30, "length": length, "wrapMode": wrap,
            "curves": curves}


def camera_clips():
    sway = dict(MENU_POSE, x=1.5)
    mid = {"x": 18, "y": 24, "z": 12, "rx": 22, "ry": 240}
    return [
        camera_clip("menuIdle", 4.0, "Loop", [(0, MENU_POSE), (2.0, sway), (4.0, MENU_POSE)]),
        camera_clip("startPan", 1.5, "Once", [(0, MENU_POSE), (0.75, mid), (1.5, RUN_POSE)]),
    ]


def outputs():
    files = {}
    for name, color in MATERIALS.items():
        shader = "Unlit" if name == "Shadow" else "Lit"
        files["Materials/Run/%s.json" % name] = {"generator": NOTE, "shader": shader,
                                                   "colors": {"_Color": color}}
    files["Prefabs/Run/Runner.json"] = runner_template()
    for c in clips():
        files["Animations/Runner/%s.json" % c["name"]] = c
    for c in camera_clips():
        files["Animations/Camera/%s.json" % c["name"]] = c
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

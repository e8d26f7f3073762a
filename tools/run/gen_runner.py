#!/usr/bin/env python3
"""Writes the runner's model template, its materials and its clips, and the game camera's
clips, from the figure and pose tables below. Output is deterministic; rerun after editing.

    /usr/bin/python3 tools/run/gen_runner.py          # write everything
    /usr/bin/python3 tools/run/gen_runner.py --check  # fail when the output is stale
"""
import json
import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
NOTE = "tools/run/gen_runner.py; do not edit"

MATERIALS = {"Shadow": "#1a1a1a"}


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


# ---- the figures: fifteen characters on one shared skeleton, each with its outfits ----

EYES = "#1b1b24"
SHADOW = "#1a1a1a"
ROLES = ["skin", "hair", "top", "accent", "bottom", "shoes", "hat", "extra", "eyes"]
JOINTS = {"body": "Body", "head": "Body/Head", "armL": "Body/ArmL", "armR": "Body/ArmR",
          "legL": "Body/LegL", "legR": "Body/LegR"}
JOINT_POS = {"Body/Head": [0, 5.4, 0], "Body/ArmL": [-2.6, 4.0, 0], "Body/ArmR": [2.6, 4.0, 0],
             "Body/LegL": [-1.1, 0, 0], "Body/LegR": [1.1, 0, 0]}
HIPS = 5.3
LEG = HIPS - 0.4


def pal(color):
    return "Materials/Run/Palette/" + color.lstrip("#").lower()


def C(name, girl, hair, hat, extras, outfits, torso=(4.2, 4.4, 2.4), head=2.9, arm=1.1, leg=1.5,
      scale=(1, 1, 1)):
    return dict(name=name, girl=girl, hair=hair, hat=hat, extras=extras, outfits=outfits,
                torso=torso, head=head, arm=arm, leg=leg, scale=scale)


def O(skin, hair, top, accent, bottom, shoes, hat="#000000", extra="#000000", **over):
    d = dict(skin=skin, hair=hair, top=top, accent=accent, bottom=bottom, shoes=shoes, hat=hat,
             extra=extra)
    d.update(over)
    return d


LIGHT, TAN, BROWN, DARK = "#f1c9a5", "#d9a066", "#a86b3c", "#6b4226"

# Outfit 0 is the character's own look; the others follow the outfit table in order. An
# outfit may swap the hat ("hat_style") or the extras ("extras_style").
CHARACTERS = [
    C("slick", 0, "short", "capBack", ["backpack", "stripe"], [
        O(TAN, "#3b2414", "#e8562a", "#ffffff", "#2f4f8f", "#f4f4f4", hat="#1f6fd1", extra="#f2b822"),
        O(TAN, "#3b2414", "#5b6b2f", "#3d4a1f", "#6b5a36", "#3a2e1e", hat="#4a5a26", extra="#7a6a3a",
          hat_style="beanie"),
        O(TAN, "#3b2414", "#1c1c22", "#ff3d7f", "#e8e8e8", "#ff3d7f", hat="#ff3d7f", extra="#1c1c22"),
    ]),
    C("spike", 0, "spiky", None, ["scarf"], [
        O(LIGHT, "#2fb8e8", "#3e3e48", "#f2d22e", "#252530", "#e03c31", extra="#f2d22e"),
        O(LIGHT, "#9be82f", "#ffffff", "#2f7de8", "#2f7de8", "#ffffff"),
    ], torso=(3.6, 4.5, 2.2), scale=(0.95, 1.04, 0.95)),
    C("frank", 0, "short", "beanie", ["vest", "belt"], [
        O(DARK, "#1a1a1a", "#8f2f2f", "#d9c9a3", "#3c3c44", "#5a3a22", hat="#2f5f8f"),
        O(DARK, "#1a1a1a", "#f2e6c9", "#e0b020", "#f2e6c9", "#e0b020", hat="#e0b020",
          hat_style="pharaoh", extras_style=["belt", "collar"]),
    ], torso=(5.0, 4.4, 2.8), head=3.0, arm=1.35, leg=1.7, scale=(1.06, 1.0, 1.04)),
    C("nijia", 0, "none", "hood", ["sash", "belt"], [
        O(TAN, "#111111", "#22344f", "#c8322c", "#22344f", "#111111", hat="#22344f"),
        O(TAN, "#111111", "#141418", "#7a2ad1", "#141418", "#2a2a2a", hat="#141418"),
    ], torso=(3.8, 4.3, 2.2), scale=(0.96, 1.0, 0.96)),
    C("darcy", 1, "ponytail", None, ["skirt"], [
        O(LIGHT, "#e2b13c", "#e85a9c", "#ffffff", "#5a3a8f", "#ffffff"),
        O(LIGHT, "#e2b13c", "#2fb5a8", "#f2f2f2", "#1d5f8f", "#f2f2f2"),
    ], torso=(3.4, 4.1, 2.2), head=2.9, arm=0.95, leg=1.3),
    C("explorer", 0, "short", "pith", ["backpack", "vest"], [
        O(TAN, "#6b4a2a", "#d8c48f", "#8f6a3a", "#6b5a3a", "#4a3220", hat="#e6d7a8", extra="#7a5a30"),
        O(TAN, "#6b4a2a", "#3f6f4f", "#2f4f3a", "#3a3a30", "#2a2a20", hat="#3f6f4f", extra="#4a3a2a"),
    ]),
    C("princess", 1, "long", "crown", ["skirt"], [
        O(LIGHT, "#f3dc6a", "#b05be0", "#ffd0f0", "#b05be0", "#e0c040", hat="#f2c82e"),
        O(LIGHT, "#f3dc6a", "#3fa0e0", "#dff4ff", "#3fa0e0", "#ffffff", hat="#cfe8ff"),
    ], torso=(3.3, 4.0, 2.1), arm=0.95, leg=1.25),
    C("Caesar", 0, "short", "laurel", ["cape", "belt"], [
        O(BROWN, "#2a1a10", "#f2efe6", "#c8a020", "#f2efe6", "#8a5a2a", hat="#4f9f3a", extra="#b32a2a"),
        O(BROWN, "#2a1a10", "#2f2f38", "#c8a020", "#2f2f38", "#1c1c1c", hat="#c8a020", extra="#2f2f38"),
        O(BROWN, "#2a1a10", "#f28a1e", "#ffffff", "#f28a1e", "#ffffff", hat="#ffffff", extra="#f28a1e",
          hat_style="headband", extras_style=["stripe"]),
    ], torso=(4.8, 4.6, 2.6), arm=1.3, leg=1.6, scale=(1.04, 1.04, 1.02)),
    C("Jack", 0, "mohawk", None, ["jacket", "stripe"], [
        O(LIGHT, "#d12a2a", "#1c1c1c", "#c0c0c8", "#2a3a6f", "#1c1c1c", extra="#f2d22e"),
        O(LIGHT, "#f2d22e", "#f2f2f2", "#f2d22e", "#f2f2f2", "#f2d22e", extra="#2a6fd1"),
    ]),
    C("Pia", 1, "pigtails", None, ["nose", "skirt"], [
        O(LIGHT, "#f25a1e", "#f2d22e", "#2fa0e8", "#e8322f", "#2fa0e8", extra="#e8322f"),
        O(LIGHT, "#c04ae0", "#ffffff", "#e8322f", "#1c1c1c", "#e8322f", extra="#e8322f"),
        O(LIGHT, "#2fd15a", "#ff8ad0", "#ffffff", "#7a3ad1", "#ffffff", extra="#ff3030"),
    ], torso=(3.4, 4.0, 2.3), head=3.1, arm=0.95, leg=1.3, scale=(0.98, 0.96, 0.98)),
    C("Anna", 1, "bun", "headband", ["stripe"], [
        O(DARK, "#1a1a1a", "#f2f2f2", "#2f6fd1", "#2f6fd1", "#f2f2f2", hat="#e8322f"),
        O(DARK, "#1a1a1a", "#7a2ad1", "#f2d22e", "#1c1c24", "#f2d22e", hat="#f2d22e"),
        O(DARK, "#1a1a1a", "#e8322f", "#ffffff", "#e8322f", "#1c1c1c", hat="#ffffff"),
    ], torso=(3.5, 4.2, 2.2), arm=0.95, leg=1.3),
    C("Eily", 1, "long", "beanie", ["backpack"], [
        O(LIGHT, "#a05a2a", "#8fcf5a", "#f2f2f2", "#3a4f8f", "#f2f2f2", hat="#f25a8f", extra="#f2b822"),
        O(LIGHT, "#a05a2a", "#f2a03a", "#6b3a1f", "#6b3a1f", "#3a2010", hat="#6b3a1f", extra="#3f6f4f"),
    ], torso=(3.4, 4.1, 2.2), arm=0.95, leg=1.3),
    C("Velanna", 1, "ponytail", None, ["cape"], [
        O(TAN, "#f2f2f2", "#2f8f8f", "#c8a020", "#1c2a3a", "#c8a020", extra="#1c4f6f"),
        O(TAN, "#f2f2f2", "#8f1f3a", "#f2d22e", "#2a1c1c", "#f2d22e", extra="#4f0f1f"),
    ], torso=(3.3, 4.4, 2.1), arm=0.95, leg=1.25, scale=(0.96, 1.06, 0.96)),
    C("Seven", 1, "bob", "goggles", ["vest"], [
        O(LIGHT, "#5a2fd1", "#e8e8e8", "#f25a1e", "#3a3a44", "#f25a1e", hat="#3a3a44"),
        O(LIGHT, "#1a1a1a", "#1c1c24", "#2fe8c8", "#1c1c24", "#2fe8c8", hat="#2fe8c8"),
    ], torso=(3.4, 4.1, 2.2), arm=0.95, leg=1.3),
    C("Torvik", 0, "none", "horns", ["beard", "cape", "belt"], [
        O(LIGHT, "#d9762a", "#6f4a2a", "#3a3a3a", "#4a3a2a", "#3a2a1a", hat="#9aa0a8", extra="#8f2f2f"),
        O(LIGHT, "#d9762a", "#2f4f8f", "#c8a020", "#2a2a3a", "#1c1c1c", hat="#c8a020", extra="#1f2f5f"),
        O(LIGHT, "#d9762a", "#e8e8f2", "#6fa0d1", "#c0c8d8", "#6fa0d1", hat="#e8e8f2", extra="#6fa0d1"),
    ], torso=(5.2, 4.6, 2.9), head=3.0, arm=1.4, leg=1.8, scale=(1.06, 1.02, 1.05)),
]


def P(joint, name, mesh, role, pos, scale, rot=None):
    return dict(joint=JOINTS[joint], name=name, mesh=mesh, role=role, pos=pos, scale=scale, rot=rot)


def body_parts(c):
    tw, th, td = c["torso"]
    h, r = c["head"], c["head"] / 2
    aw, lw = c["arm"], c["leg"]
    girl = c["girl"]
    ax = 2.6 - (tw / 2 + aw / 2 + 0.05)
    parts = [
        P("body", "torso", "box", "top", [0, th / 2, 0], [tw, th, td]),
        P("body", "neck", "cylinder", "skin", [0, th + 0.2, 0], [1.1, 0.6, 1.1]),
        P("head", "face", "sphere", "skin", [0, 0.9, 0], [h, h * 1.02, h]),
        P("head", "eyeL", "sphere", "eyes", [-0.5, 1.05, r * 0.93], [0.42, 0.55, 0.3]),
        P("head", "eyeR", "sphere", "eyes", [0.5, 1.05, r * 0.93], [0.42, 0.55, 0.3]),
    ]
    if girl:
        parts.append(P("body", "hips", "box", "bottom", [0, 0.4, 0], [tw * 1.02, 1.0, td * 1.02]))
    for side, sx in (("armL", 1), ("armR", -1)):
        x = sx * ax
        parts += [
            P(side, "sleeve", "box", "top", [x, -1.0, 0], [aw * 1.15, 2.2, aw * 1.15]),
            P(side, "forearm", "box", "skin", [x, -2.8, 0], [aw, 1.8, aw]),
            P(side, "hand", "sphere", "skin", [x, -3.9, 0.1], [aw * 1.15, aw * 1.15, aw * 1.15]),
        ]
    for side in ("legL", "legR"):
        parts += [
            P(side, "leg", "box", "bottom", [0, -LEG / 2 + 0.3, 0], [lw, LEG - 0.6, lw]),
            P(side, "shoe", "box", "shoes", [0, -LEG + 0.4, 0.45], [lw + 0.25, 0.8, 2.1]),
        ]
    return parts


def hair_parts(c, style):
    h, r = c["head"], c["head"] / 2
    top = P("head", "hairTop", "sphere", "hair", [0, 1.25, -0.15], [h * 1.06, h * 0.8, h * 1.06])
    if style == "none":
        return []
    if style == "short":
        return [top, P("head", "hairBack", "box", "hair", [0, 0.9, -r * 0.62], [h * 0.9, h * 0.7, h * 0.4])]
    if style == "spiky":
        out = [top]
        for i, (x, z, rx, rz) in enumerate([(0, 0, 0, 0), (-0.8, -0.3, -15, 30), (0.8, -0.3, -15, -30),
                                             (0, -0.9, -40, 0), (-0.5, 0.5, 25, 20), (0.5, 0.5, 25, -20)]):
            out.append(P("head", "spike%d" % i, "cone", "hair", [x, 2.5, z], [0.9, 1.6, 0.9], [rx, 0, rz]))
        return out
    if style == "long":
        return [top, P("head", "hairLong", "box", "hair", [0, 0.1, -r * 0.55], [h * 1.05, h * 1.25, h * 0.55])]
    if style == "ponytail":
        return [top, P("head", "tieBall", "sphere", "hair", [0, 1.5, -r - 0.1], [1.0, 1.0, 1.0]),
                P("head", "tail", "box", "hair", [0, 0.1, -r - 0.55], [0.8, 2.6, 0.8], [18, 0, 0])]
    if style == "bun":
        return [top, P("head", "bunBall", "sphere", "hair", [0, 2.45, -0.6], [1.5, 1.4, 1.5])]
    if style == "pigtails":
        return [top, P("head", "tailL", "sphere", "hair", [-r - 0.3, 0.8, -0.3], [1.3, 1.6, 1.3]),
                P("head", "tailR", "sphere", "hair", [r + 0.3, 0.8, -0.3], [1.3, 1.6, 1.3])]
    if style == "mohawk":
        return [P("head", "crest", "box", "hair", [0, 2.35, -0.2], [0.6, 1.4, h * 1.05])]
    if style == "bob":
        return [top, P("head", "bob", "box", "hair", [0, 0.75, -0.35], [h * 1.12, h * 0.75, h * 0.95])]
    raise ValueError(style)


def hat_parts(c, style):
    h, r = c["head"], c["head"] / 2
    if style is None:
        return []
    if style in ("cap", "capBack"):
        z = -r * 0.9 if style == "capBack" else r * 0.9
        return [P("head", "capDome", "sphere", "hat", [0, 1.45, -0.05], [h * 1.08, h * 0.7, h * 1.08]),
                P("head", "capBrim", "box", "hat", [0, 1.35, z], [h * 0.75, 0.18, 1.5])]
    if style == "beanie":
        return [P("head", "beanieDome", "sphere", "hat", [0, 1.55, -0.05], [h * 1.1, h * 0.8, h * 1.1]),
                P("head", "beanieCuff", "cylinder", "hat", [0, 1.35, -0.05], [h * 1.12, 0.5, h * 1.12]),
                P("head", "pompom", "sphere", "accent", [0, 2.75, -0.05], [0.9, 0.9, 0.9])]
    if style == "hood":
        return [P("head", "hoodDome", "sphere", "hat", [0, 0.95, -0.1], [h * 1.12, h * 1.12, h * 1.12]),
                P("head", "mask", "box", "skin", [0, 1.05, r * 0.98], [h * 0.72, 0.75, 0.25]),
                P("head", "knotTail", "box", "accent", [0.3, 1.0, -r - 0.6], [0.35, 0.35, 1.6], [-25, 20, 0])]
    if style == "pith":
        return [P("head", "pithDome", "sphere", "hat", [0, 1.7, 0], [h * 1.05, h * 0.7, h * 1.05]),
                P("head", "pithBrim", "cylinder", "hat", [0, 1.5, 0], [h * 1.65, 0.15, h * 1.65]),
                P("head", "pithBand", "cylinder", "accent", [0, 1.65, 0], [h * 1.07, 0.3, h * 1.07])]
    if style == "crown":
        out = [P("head", "crownBand", "cylinder", "hat", [0, 2.35, 0], [h * 0.65, 0.55, h * 0.65])]
        for i in range(5):
            a = 2 * math.pi * i / 5
            out.append(P("head", "crownTip%d" % i, "cone", "hat",
                         [round(math.sin(a) * h * 0.28, 3), 2.85, round(math.cos(a) * h * 0.28, 3)],
                         [0.45, 0.6, 0.45]))
        return out
    if style == "laurel":
        return [P("head", "laurelRing", "cylinder", "hat", [0, 1.45, 0], [h * 1.1, 0.35, h * 1.1]),
                P("head", "leafL", "sphere", "hat", [-0.6, 1.55, r * 0.95], [0.7, 0.35, 0.35]),
                P("head", "leafR", "sphere", "hat", [0.6, 1.55, r * 0.95], [0.7, 0.35, 0.35])]
    if style == "headband":
        return [P("head", "band", "cylinder", "hat", [0, 1.45, 0], [h * 1.06, 0.4, h * 1.06])]
    if style == "goggles":
        return [P("head", "strap", "cylinder", "hat", [0, 1.5, 0], [h * 1.06, 0.35, h * 1.06]),
                P("head", "lensL", "cylinder", "accent", [-0.55, 1.55, r * 0.98], [0.8, 0.25, 0.8], [90, 0, 0]),
                P("head", "lensR", "cylinder", "accent", [0.55, 1.55, r * 0.98], [0.8, 0.25, 0.8], [90, 0, 0])]
    if style == "horns":
        return [P("head", "helm", "sphere", "hat", [0, 1.45, 0], [h * 1.12, h * 0.8, h * 1.12]),
                P("head", "hornL", "cone", "accent", [-r - 0.3, 2.1, 0], [0.6, 1.6, 0.6], [0, 0, 55]),
                P("head", "hornR", "cone", "accent", [r + 0.3, 2.1, 0], [0.6, 1.6, 0.6], [0, 0, -55])]
    if style == "pharaoh":
        return [P("head", "nemesTop", "sphere", "hat", [0, 1.3, -0.1], [h * 1.12, h * 0.85, h * 1.12]),
                P("head", "nemesBack", "box", "hat", [0, 0.2, -r * 0.6], [h * 1.15, h * 1.1, h * 0.5]),
                P("head", "nemesStripe", "box", "accent", [0, 0.6, -r * 0.88], [h * 1.0, 0.3, 0.1])]
    raise ValueError(style)


def extra_parts(c, style):
    tw, th, td = c["torso"]
    h, r = c["head"], c["head"] / 2
    if style == "backpack":
        return [P("body", "pack", "box", "extra", [0, th * 0.55, -(td / 2 + 0.65)], [tw * 0.7, th * 0.65, 1.3]),
                P("body", "packFlap", "box", "accent", [0, th * 0.78, -(td / 2 + 1.32)], [tw * 0.6, 0.9, 0.1])]
    if style == "stripe":
        return [P("body", "backStripe", "box", "accent", [0, th * 0.6, -(td / 2 + 0.02)], [tw * 0.5, th * 0.45, 0.1])]
    if style == "scarf":
        return [P("body", "scarfRing", "box", "extra", [0, th - 0.1, 0], [tw * 0.7, 0.8, td * 1.15]),
                P("body", "scarfTail", "box", "extra", [0.6, th - 1.1, -(td / 2 + 0.2)], [0.8, 2.2, 0.25], [10, 0, 8])]
    if style == "vest":
        return [P("body", "vestFront", "box", "accent", [0, th * 0.55, 0.04], [tw * 1.04, th * 0.85, td * 1.06])]
    if style == "belt":
        return [P("body", "beltBand", "box", "accent", [0, 0.45, 0], [tw * 1.05, 0.55, td * 1.06]),
                P("body", "buckle", "box", "hat", [0, 0.45, td * 0.55], [0.8, 0.5, 0.12])]
    if style == "sash":
        return [P("body", "sashBand", "box", "accent", [0, th * 0.55, 0], [0.7, th * 1.15, td * 1.08], [0, 0, 35])]
    if style == "skirt":
        return [P("body", "skirtCone", "cone", "accent", [0, -0.2, 0], [tw * 1.55, 2.4, td * 1.6])]
    if style == "cape":
        return [P("body", "capeBack", "box", "extra", [0, th * 0.35, -(td / 2 + 0.25)], [tw * 1.05, th * 1.35, 0.22], [10, 0, 0]),
                P("body", "capeClasp", "box", "accent", [0, th - 0.2, td * 0.2], [tw * 0.85, 0.45, td * 0.75])]
    if style == "jacket":
        return [P("body", "jacketL", "box", "accent", [-tw * 0.3, th * 0.5, 0.05], [tw * 0.42, th * 1.02, td * 1.08]),
                P("body", "jacketR", "box", "accent", [tw * 0.3, th * 0.5, 0.05], [tw * 0.42, th * 1.02, td * 1.08]),
                P("body", "collarUp", "box", "accent", [0, th + 0.1, -0.3], [tw * 0.8, 0.8, 0.5])]
    if style == "nose":
        return [P("head", "clownNose", "sphere", "extra", [0, 0.65, r * 1.0], [0.8, 0.8, 0.8]),
                P("body", "ruff", "cylinder", "hat", [0, th + 0.05, 0], [tw * 0.95, 0.5, td * 1.4])]
    if style == "beard":
        return [P("head", "beardBlock", "box", "hair", [0, 0.05, r * 0.62], [h * 0.8, h * 0.55, 0.9]),
                P("head", "moustache", "box", "hair", [0, 0.55, r * 0.98], [h * 0.55, 0.3, 0.25])]
    if style == "collar":
        return [P("body", "broadCollar", "cylinder", "accent", [0, th - 0.05, 0], [tw * 1.0, 0.5, td * 1.5])]
    raise ValueError(style)


def outfit_parts(c, o):
    out = c["outfits"][o]
    parts = body_parts(c) + hair_parts(c, c["hair"])
    parts += hat_parts(c, out.get("hat_style", c["hat"]))
    for e in out.get("extras_style", c["extras"]):
        parts += extra_parts(c, e)
    return parts


def character_set(c):
    """The parts of every outfit of one character, each with the outfits it shows in."""
    merged = {}
    for o in range(len(c["outfits"])):
        for p in outfit_parts(c, o):
            key = (p["joint"], p["name"], p["mesh"], p["role"], str(p["pos"]), str(p["scale"]), str(p["rot"]))
            if key not in merged:
                merged[key] = dict(p, mask=0)
            merged[key]["mask"] |= 1 << o
    full = (1 << len(c["outfits"])) - 1
    names = {}
    parts = []
    for p in merged.values():
        n = p["name"]
        names[n] = names.get(n, 0) + 1
        if names[n] > 1:
            n = "%s%d" % (n, names[n])
        parts.append(dict(p, name="%s_%s" % (c["name"], n), mask=0 if p["mask"] == full else p["mask"]))
    return parts


def color_of(c, o, role):
    return EYES if role == "eyes" else c["outfits"][o][role]


def part_object(p, material):
    obj = {"name": p["name"], "position": [round(v, 3) for v in p["pos"]],
           "scale": [round(v, 3) for v in p["scale"]],
           "components": [{"type": "MeshFilter", "fields": {"mesh": p["mesh"]}},
                          {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    if p["rot"]:
        obj["rotation"] = p["rot"]
    return obj


def avatar_fields(c):
    """The menu poses of one character: its own hello and look for its body type, shared idles."""
    nv = "_nv" if c["girl"] else ""
    clip = lambda n: "Animations/Runner/" + n
    return {"Breath": clip("menu_breath"), "startClip": clip("menu_hello" + nv),
            "Celebrate": clip("highscore_cheer"),
            "Idles": [clip("menu_look" + nv), clip("menu_stretch"), clip("menu_coinflip")],
            "HighscorePopup": [clip("highscore_cheer"), clip("highscore_jump")],
            "UnlockPopup": [clip("unlock_pose")]}


def eyelids(c):
    """The closed eyes of a blink: a skin-coloured lid over both eyes, off until it blinks."""
    r = c["head"] / 2
    return {"name": "%s_eyesClosed" % c["name"], "active": False,
            "position": [0, 1.05, round(r * 0.93 + 0.05, 3)],
            "scale": [1.55, 0.62, 0.34],
            "components": [{"type": "MeshFilter", "fields": {"mesh": "sphere"}},
                           {"type": "MeshRenderer", "enabled": False,
                            "fields": {"materials": [pal(color_of(c, 0, "skin"))]}}]}


def skeleton(sets, head_only=False, avatars=False):
    """The shared joints with every character's parts under them, each in its outfit-0 look.
    With avatars, each character's torso carries its menu poses and blink."""
    by_joint = {j: [] for j in JOINTS.values()}
    for c, parts in sets:
        for i, p in enumerate(parts):
            if head_only and p["joint"] != "Body/Head":
                continue
            obj = part_object(p, pal(color_of(c, 0, p["role"])))
            if avatars and i == 0:
                obj["components"] += [
                    {"type": "AvatarEyeAnimation",
                     "fields": {"closedEyes": "Body/Head/%s_eyesClosed" % c["name"]}},
                    {"type": "AvatarAnimations", "fields": avatar_fields(c)}]
            by_joint[p["joint"]].append(obj)
        if avatars:
            by_joint["Body/Head"].append(eyelids(c))
    if avatars:
        by_joint["Body/ArmR"] += flip_prop()
        by_joint["Body/ArmL"].append(hand_spray("LeftHandPS", 1))
        by_joint["Body/ArmR"].append(hand_spray("RightHandPS", -1))
    if head_only:
        return {"name": "Head", "position": [0, 0, 0], "children": by_joint["Body/Head"]}
    body = {"name": "Body", "position": [0, HIPS - 0.68, 0], "children": list(by_joint["Body"])}
    for j, pos in JOINT_POS.items():
        body["children"].append({"name": j.split("/")[1], "position": pos, "children": by_joint[j]})
    return body


def customs(sets, head_only=False, avatars=False):
    """One outfit switch per character: its parts, their roles and outfit masks, its skins."""
    objects, records = [], []
    for c, parts in sets:
        if head_only:
            parts = [p for p in parts if p["joint"] == "Body/Head"]
            prefix = "Head/"
        else:
            prefix = ""
        paths = [prefix + ("" if head_only else p["joint"] + "/") + p["name"] for p in parts]
        skins = [{"materials": [pal(color_of(c, o, r)) for r in ROLES]} for o in range(len(c["outfits"]))]
        fields = {
            "body": paths[0],
            "parts": paths,
            "roles": [ROLES.index(p["role"]) for p in parts],
            "masks": [p["mask"] for p in parts],
            "Skins": skins,
        }
        if not head_only:
            fields["scaleRoot"] = "Body"
            fields["bodyScale"] = list(c["scale"])
            fields["eyes"] = [path for path, p in zip(paths, parts) if p["role"] == "eyes"]
            if avatars:
                fields["eyeAnima"] = paths[0]
        objects.append({"name": c["name"], "components": [{"type": "CustomizeControl", "fields": fields}]})
        records.append({"name": c["name"], "isGirl": c["girl"], "customSets": "Customs/" + c["name"]})
    return {"name": "Customs", "children": objects}, records


def all_sets():
    return [(c, character_set(c)) for c in CHARACTERS]


def runner_template():
    # The root sits 0.68 above the ground (the run places it there); the feet reach the ground.
    sets = all_sets()
    holder, records = customs(sets, avatars=True)
    shadow = part("Shadow", "cylinder", "Shadow", [0, -0.62, 0], [5.0, 0.05, 5.0])
    body = skeleton(sets, avatars=True)
    body["children"].append(flypack_prop())
    car = {
        "name": "CarAnchor",
        "rotation": [0, 90, 0],
        "components": [
            {"type": "CapsuleCollider", "enabled": False,
             "fields": {"isTrigger": True, "center": [0, 6, 0], "radius": 3, "height": 12}},
            {"type": "OnTriggerObject"},
        ],
    }
    anchors = [
        {"name": "ShieldAnchor", "position": [0, 6, 0]},
        {"name": "AvatarAnchor", "position": [0, 0.2, 0]},
    ]
    return {
        "generator": NOTE,
        "name": "Runner",
        "components": [
            {"type": "Animation", "fields": {"playAutomatically": False}},
            {"type": "CharacterCustomization", "fields": {"Customs": records}},
            {"type": "CharacterModel", "fields": {
                "characterAnimation": "", "wingAnimation": "Body/Flypack",
                "blobShadow": "Shadow", "tramcarTransform": "CarAnchor",
                "headJoint": "Body/Head", "footJoint": "Body/LegL", "rightHand": "Body/ArmR",
                "spineTransform": "Body", "shieldTransform": "ShieldAnchor", "avtar": "AvatarAnchor",
                "LeftHandPS": "Body/ArmL/LeftHandPS", "RightHandPS": "Body/ArmR/RightHandPS",
                "tramcarPrefab": "Prefabs/Run/Tramcar", "hillPrefab": "Prefabs/Run/HillRide"}},
            {"type": "AvatarAnimationsAdditions", "fields": {"helps": avatar_helps()}},
            {"type": "RunnerAnimation", "fields": {"AnimationSpeedUpFactor": 0.5}},
        ],
        "children": [body, shadow, car] + anchors + [holder, cheer_confetti()],
    }


# ---- the flypack worn in flights: a pack with two jets and a pair of wings on the back ----

FLYPACK_MATERIALS = {"Fly/Pack": "#c8372d", "Fly/Trim": "#f2c230", "Fly/Metal": "#8d96a0",
                     "Fly/Wing": "#f4f6fa", "Fly/WingTip": "#3a86e8"}
WING_PIVOT = (1.3, 3.6, -2.5)
WING_CLIPS = ["fly_run", "fly_dodgeLeft", "fly_dodgeRight", "wings_closed"]


def flypack_prop():
    """Hidden until a flight: the rendering shows it, and its clip animation moves the wings.
    Each wing hangs from a pivot at the pack's top corner; turned about z it folds down along
    the pack (closed) or spreads out level (open)."""
    fly = lambda name, m, material, pos, scale, rot=None: rmesh(name, m, "Run/" + material, pos, scale, rot)
    parts = [
        fly("Pack", "box", "Fly/Pack", [0, 2.4, -2.3], [2.6, 3.4, 1.4]),
        fly("Band", "box", "Fly/Trim", [0, 3.4, -2.3], [2.7, 0.35, 1.5]),
    ]
    for side in (-1, 1):
        parts.append(fly("Jet%s" % ("L" if side < 0 else "R"), "cylinder", "Fly/Metal",
                         [0.75 * side, 1.5, -3.1], [0.9, 1.6, 0.9]))
        parts.append(fly("Nozzle%s" % ("L" if side < 0 else "R"), "cone", "Fly/Trim",
                         [0.75 * side, 0.0, -3.1], [0.8, 0.7, 0.8], [180, 0, 0]))
    wings = []
    for side, name in ((-1, "WingL"), (1, "WingR")):
        # Three feathers, each longer and further back than the one before, the last one blue:
        # from behind they read as a swept wing, not a plank.
        feathers = [fly("Feather%d" % i, "box", "Fly/Wing" if i < 2 else "Fly/WingTip",
                        [side * (1.5 + 1.45 * i), 0.1 * i, -0.45 * i], [1.9 + 0.2 * i, 0.25, 2.8 - 0.55 * i],
                        [0, side * 8 * i, 0])
                    for i in range(3)]
        wings.append({"name": name, "position": [side * WING_PIVOT[0], WING_PIVOT[1], WING_PIVOT[2]],
                      "rotation": [0, 0, wing_angle(side, "closed")], "children": feathers})
    return {"name": "Flypack", "active": False,
            "components": [{"type": "Animation", "fields": {
                "playAutomatically": False, "clips": ["Animations/Wings/" + n for n in WING_CLIPS]}}],
            "children": parts + wings}


def wing_angle(side, how, flap=0.0):
    """The wing's turn about z: "closed" folds it down along the pack, "open" spreads it a
    little above level; flap (-1..1) beats it up and down about the open pose."""
    if how == "closed":
        return -side * 82.0
    return side * (18.0 + 16.0 * flap)


def wing_clip(name, length, wrap, keys):
    """keys: (time, left z, right z, left y, right y) of the two wing pivots."""
    curves = []
    for i, path in enumerate(("WingL", "WingR")):
        curves.append({"path": path, "property": "localEulerAnglesRaw.z",
                       "keys": [[round(k[0], 4), round(k[1 + i], 4)] for k in keys]})
        curves.append({"path": path, "property": "localEulerAnglesRaw.y",
                       "keys": [[round(k[0], 4), round(k[3 + i], 4)] for k in keys]})
    return {"generator": NOTE, "name": name, "frameRate": 30, "length": length, "wrapMode": wrap,
            "curves": curves}


def wing_clips():
    """The wings' clips, named as the flypack's body clips they go with: the beat of the flight,
    the banks of a lane change (the outer wing up, the inner down) and the folded pose."""
    beat = []
    for i in range(9):
        t = 0.5 * i / 8
        f = math.sin(2 * math.pi * i / 8)
        beat.append((t, wing_angle(-1, "open", f), wing_angle(1, "open", f), 16, -16))
    out = [wing_clip("fly_run", 0.5, "Loop", beat)]
    for name, sign in (("fly_dodgeLeft", -1), ("fly_dodgeRight", 1)):
        tip = (0.2, wing_angle(-1, "open", 0.9 * sign), wing_angle(1, "open", -0.9 * sign), 22, -22)
        level = lambda t: (t, wing_angle(-1, "open"), wing_angle(1, "open"), 16, -16)
        out.append(wing_clip(name, 0.4, "Once", [level(0), tip, level(0.4)]))
    closed = lambda t: (t, wing_angle(-1, "closed"), wing_angle(1, "closed"), 0, 0)
    out.append(wing_clip("wings_closed", 1.0, "Loop", [closed(0), closed(1.0)]))
    return out


HAND = [-0.5, -4.6, 0.9]  # the right hand's grip, near enough for every build


def hand_spray(name, side):
    """Water dripping from a hand after a fall ride; shown by the cut-scenes (SetHandPs)."""
    return ps(name, [side * 0.5, -4.6, 0.4],
              {"loop": True, "startLifetime": 0.45, "startSpeed": 2.5, "startSize": 0.35,
               "maxParticles": 24, "gravityModifier": 2},
              {"rateOverTime": 30}, {"shapeType": "Sphere", "radius": 0.5}, "Fx/Rain",
              color=[(0, [0.85, 0.95, 1, 0.9]), (1, [0.85, 0.95, 1, 0])], active=False)


def flip_prop():
    """What the coin-flip idle tosses: one token per outfit (coin, sapphire, ruby) and a glint,
    spun by the prop's own clip; and the sparkle of the catch."""
    tokens = [mesh("Token%d" % i, m, mat_, [0, 0, 0], sc, [0, 0, 90] if m == "cylinder" else None)
              for i, (m, mat_, sc) in enumerate([("cylinder", "Fx/TokenGold", [1.4, 0.25, 1.4]),
                                                 ("sphere", "Fx/TokenBlue", [1.1, 1.3, 1.1]),
                                                 ("sphere", "Fx/TokenRed", [1.1, 1.3, 1.1])])]
    glint = mesh("Glint", "sphere", "Fx/Star", [0, 0.2, 0.5], [1.6, 1.6, 0.2])
    prop = {"name": "FlipProp", "position": HAND, "active": False,
            "components": [{"type": "Animation", "fields": {"playAutomatically": False}},
                           {"type": "CharacterAnimationControl"}],
            "children": [{"name": "Spin", "children": tokens + [glint]}]}
    sparkle = ps("CatchSparkle", [HAND[0], HAND[1] + 0.8, HAND[2]],
                 {"loop": False, "duration": 0.3, "startLifetime": 0.5, "startSpeed": 5, "startSize": 0.8,
                  "maxParticles": 20}, {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]},
                 {"shapeType": "Sphere", "radius": 0.6}, "Fx/Star", FADE, SHRINK, active=False)
    return [prop, sparkle]


def cheer_confetti():
    return ps("CheerConfetti", [0, 13, 1], {"loop": False, "duration": 0.4, "startLifetime": 1.2,
                                            "startSpeed": 12, "startSize": 0.9, "gravityModifier": 1.2,
                                            "maxParticles": 60},
              {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
              {"shapeType": "Cone", "radius": 1.5, "angle": 40}, "Fx/Revive", FADE, SHRINK,
              rotation=[-90, 0, 0], active=False)


def avatar_helps():
    arm = "Body/ArmR/"
    return [
        {"animationClip": "Animations/Runner/menu_coinflip", "particleSystem": arm + "CatchSparkle",
         "atFramesForParticleSystem": 38, "otherAnimation": arm + "FlipProp",
         "otherClip": "Animations/Runner/prop_flip", "meshrender": arm + "FlipProp/Spin/Glint",
         "Weapon": [arm + "FlipProp/Spin/Token%d" % i for i in range(3)]},
        {"animationClip": "Animations/Runner/highscore_cheer", "particleSystem": "CheerConfetti",
         "atFramesForParticleSystem": 9},
    ]


def banner_template():
    """The menu stage's banner: a pole with a flag per character, in each outfit's colours, of
    which the chosen character's outfit shows (each flag's child 0, its emblem, always)."""
    flags, paths = [], []
    for c in CHARACTERS:
        kids = [mesh("Emblem", "cylinder", "Palette/" + c["outfits"][0]["hair"].lstrip("#").lower(),
                     [3.6, 11.2, 0.25], [1.8, 0.12, 1.8], [90, 0, 0])]
        for i, o in enumerate(c["outfits"]):
            kids.append({"name": "Outfit%d" % (i + 1), "children": [
                mesh("Cloth", "box", "Palette/" + o["top"].lstrip("#").lower(), [3.6, 11.2, 0], [6.4, 4.2, 0.2]),
                mesh("Stripe", "box", "Palette/" + o["accent"].lstrip("#").lower(), [3.6, 9.6, 0.05],
                     [6.4, 0.7, 0.2]),
                mesh("Hem", "box", "Palette/" + o["bottom"].lstrip("#").lower(), [3.6, 13.0, 0.05],
                     [6.4, 0.5, 0.2])]})
        flags.append({"name": "Flag_" + c["name"], "children": kids})
        paths.append("Flag_" + c["name"])
    return {"generator": NOTE, "name": "CharacterBanner",
            "components": [{"type": "ChangeCharModle", "fields": {"Customs": paths}}],
            "children": [mesh("Pole", "cylinder", "Palette/6b4226", [0, 7.5, 0], [0.45, 15, 0.45]),
                         dict(mesh("Knob", "sphere", "Fx/TokenGold", [0, 15.2, 0], [1.1, 1.1, 1.1]),
                              components=[{"type": "MeshFilter", "fields": {"mesh": "sphere"}},
                                          {"type": "MeshRenderer", "fields": {"materials": ["Materials/Run/Fx/TokenGold"]}},
                                          {"type": "EffectFlowLoightForMesh", "fields": {
                                              "mCurMaterial": "Materials/Run/Fx/TokenGold", "render": "Knob",
                                              "mUvSpeed": 0.015, "mTimeInteval": 2}}])] + flags}


def sample_template():
    sets = all_sets()
    holder, records = customs(sets)
    return {
        "generator": NOTE,
        "name": "CharacterSample",
        "components": [
            {"type": "Animation", "fields": {"playAutomatically": False}},
            {"type": "CharacterModelSample", "fields": {
                "_boneHead": "Body/Head", "_boneRightHand": "Body/ArmR", "Customs": records}},
        ],
        "children": [skeleton(sets), holder],
    }


def head_template():
    sets = all_sets()
    holder, records = customs(sets, head_only=True)
    return {
        "generator": NOTE,
        "name": "CharacterHead",
        "components": [
            {"type": "CharacterCustomization", "fields": {"Customs": records}},
            {"type": "CharacterHead"},
        ],
        "children": [skeleton(sets, head_only=True), holder],
    }


def palette_files():
    colors = {SHADOW, EYES}
    for c in CHARACTERS:
        for o in c["outfits"]:
            colors |= {v for k, v in o.items() if k in ROLES}
    return sorted(colors)


# ---- the runner's effects: particles and meshes of our own ----

FX_MATERIALS = {
    "Fx/Star": ("Particles Additive", {"_TintColor": [1.0, 0.9, 0.3, 1.0]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/StarMesh": ("Unlit", {"_Color": "#ffd83a"}),
    "Fx/ShieldBubble": ("Particles Alpha", {"_TintColor": [0.35, 0.72, 1.0, 0.24]}),
    "Fx/ShieldGlint": ("Additive", {"_TintColor": [0.55, 0.65, 0.75, 1.0]}),
    "Fx/ShieldSpark": ("Particles Additive", {"_TintColor": [0.5, 0.8, 1.0, 1.0]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/MagnetAura": ("Particles Alpha", {"_TintColor": [1.0, 0.28, 0.22, 0.85]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/MagnetRing": ("Unlit", {"_Color": "#ff3b2f"}),
    "Fx/DoubleGlow": ("Particles Additive", {"_TintColor": [0.85, 0.45, 1.0, 1.0]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Dust": ("Particles Alpha", {"_TintColor": [0.75, 0.68, 0.55, 0.8]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Cloud": ("Particles Alpha", {"_TintColor": [0.95, 0.95, 0.97, 0.9]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Flame": ("Particles Additive", {"_TintColor": [1.0, 0.6, 0.2, 1.0]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Sprint": ("Particles Additive", {"_TintColor": [0.4, 1.0, 0.55, 1.0]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Stripe": ("Particles Additive", {"_TintColor": [0.9, 0.95, 1.0, 0.7]}),
    "Fx/Wake": ("Particles Additive", {"_TintColor": [0.35, 0.95, 0.5, 0.8]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Revive": ("Particles Additive", {"_TintColor": [1.0, 0.95, 0.6, 1.0]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Snow": ("Particles Alpha", {"_TintColor": [1.0, 1.0, 1.0, 0.9]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Rain": ("Particles Alpha", {"_TintColor": [0.7, 0.8, 0.95, 0.6]}, {"_MainTex": "Textures/Run/Puff"}),
    "Fx/Flash": ("Additive", {"_TintColor": [1.0, 1.0, 1.0, 1.0]}),
    "Fx/TokenGold": ("Lit", {"_Color": "#f5c518"}),
    "Fx/TokenBlue": ("Lit", {"_Color": "#2f7de8"}),
    "Fx/TokenRed": ("Lit", {"_Color": "#e8322f"}),
    # The power-up flash fades through "_MainColor" from white to black.
    "Fx/PowerUpFlash": ("Glow", {"_MainColor": [1.0, 0.97, 0.85, 1.0]}),
    # The flight's speed lines fade in through "_MainColor" from black to their tint.
    "Fx/SpeedLines": ("Glow", {"_MainColor": [0, 0, 0, 1], "_TintColor": [0.55, 0.6, 0.68, 1.0]},
                      {"_MainTex": "Textures/Run/SpeedLines"}, {"_Falloff": 5000}),
    "Fx/FlightCloud": ("Particles Alpha", {"_TintColor": [1.0, 1.0, 1.0, 0.85]},
                       {"_MainTex": "Textures/Run/Clouds"}),
}


def ps(name, position, main, emission, shape, material, color=None, size=None, children=None,
       render="Billboard", rotation=None, active=True):
    fields = {"main": dict({"playOnAwake": False}, **main), "emission": emission, "shape": shape,
              "renderer": {"renderMode": render, "material": "Materials/Run/" + material}}
    if color:
        fields["colorOverLifetime"] = {"enabled": True, "color": {"colorKeys": [
            {"time": t, "color": c} for t, c in color]}}
    if size:
        fields["sizeOverLifetime"] = {"enabled": True, "size": {"keys": [
            {"time": t, "value": v} for t, v in size]}}
    obj = {"name": name, "position": position, "components": [{"type": "ParticleSystem", "fields": fields}]}
    if rotation:
        obj["rotation"] = rotation
    if children:
        obj["children"] = children
    if not active:
        obj["active"] = False
    return obj


FADE = [(0, [1, 1, 1, 1]), (0.6, [1, 1, 1, 0.8]), (1, [1, 1, 1, 0])]
GROW = [[0, 0.4], [0.3, 1], [1, 1.2]]
SHRINK = [[0, 1], [1, 0.2]]


def mesh(name, m, material, position, scale, rotation=None):
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshFilter", "fields": {"mesh": m}},
                          {"type": "MeshRenderer", "fields": {"materials": ["Materials/Run/" + material]}}]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def effects_template():
    stars = {"name": "Stumble", "children": [
        ps("StarBurst", [0, 0, 0], {"loop": True, "startLifetime": 0.6, "startSpeed": 1.5, "startSize": 1.1,
                                    "maxParticles": 20}, {"rateOverTime": 14}, {"shapeType": "Sphere", "radius": 1.8},
           "Fx/Star", FADE, SHRINK),
    ] + [mesh("Star%d" % i, "sphere", "Fx/StarMesh",
              [round(math.cos(2 * math.pi * i / 5) * 2.2, 3), 0, round(math.sin(2 * math.pi * i / 5) * 2.2, 3)],
              [0.7, 0.7, 0.7]) for i in range(5)]}
    shield = {"name": "ShieldHolder", "children": [{"name": "Shield", "children": [
        mesh("Bubble", "sphere", "Fx/ShieldBubble", [0, 0, 0], [11, 14, 11]),
        # A highlight on the glass, up and to the left as the camera sees it from behind.
        mesh("Glint", "sphere", "Fx/ShieldGlint", [-3.0, 5.4, -2.6], [1.4, 2.0, 0.4], [20, 0, -25]),
        ps("ShieldSparks", [0, 0, 0], {"loop": True, "startLifetime": 0.7, "startSpeed": 0.5, "startSize": 0.9,
                                       "maxParticles": 30}, {"rateOverTime": 24}, {"shapeType": "Sphere", "radius": 6},
           "Fx/ShieldSpark", FADE, SHRINK),
    ]}]}
    crash = {"name": "ShieldCrash", "children": [
        ps("Shards", [0, 0, 0], {"loop": False, "duration": 0.6, "startLifetime": 0.6, "startSpeed": 22,
                                 "startSize": 1.4, "gravityModifier": 2, "maxParticles": 40},
           {"rateOverTime": 0, "bursts": [{"time": 0, "count": 36}]}, {"shapeType": "Sphere", "radius": 5},
           "Fx/ShieldSpark", FADE, SHRINK),
    ]}
    double = {"name": "DoubleScore", "children": [
        ps("Glow", [0, 6, 0], {"loop": True, "startLifetime": 0.9, "startSpeed": 3, "startSize": 1.3,
                               "maxParticles": 40}, {"rateOverTime": 30}, {"shapeType": "Sphere", "radius": 4},
           "Fx/DoubleGlow", FADE, GROW),
    ]}
    magnet = {"name": "Magnet", "children": [
        ps("Aura", [0, 1, 0], {"loop": True, "startLifetime": 0.8, "startSpeed": -7, "startSize": 1.0,
                               "maxParticles": 40}, {"rateOverTime": 36}, {"shapeType": "Sphere", "radius": 7},
           "Fx/MagnetAura", FADE, SHRINK),
    ] + [
        # A ring of glowing beads circling the runner at the waist: the field that draws coins.
        mesh("Ring%d" % i, "sphere", "Fx/MagnetRing",
             [round(math.cos(2 * math.pi * i / 16) * 6.5, 3), -1.5,
              round(math.sin(2 * math.pi * i / 16) * 6.5, 3)], [0.9, 0.9, 0.9]) for i in range(16)
    ]}
    # The weather falls from emitter sheets 45 and 50 up; from the high roofs the camera looks
    # down on them, so both are held under one ceiling at 40, where they enter the view cut clean
    # instead of popping in as whole flakes and full-length streaks.
    weather = [{"name": "Weather", "components": [{"type": "EffectClip", "fields": {"top": "Weather/Ceiling"}}],
                "children": [{"name": "Ceiling", "position": [0, 40, 0]}] + [
        ps("Snow", [0, 45, 0], {"loop": True, "startLifetime": 4, "startSpeed": 8, "startSize": 0.8,
                                "maxParticles": 500, "simulationSpace": "World"}, {"rateOverTime": 110},
           {"shapeType": "Box", "boxSize": [140, 1, 120]}, "Fx/Snow", rotation=[90, 0, 0]),
        ps("SnowLow", [0, 45, 0], {"loop": True, "startLifetime": 4, "startSpeed": 8, "startSize": 0.9,
                                   "maxParticles": 200, "simulationSpace": "World"}, {"rateOverTime": 45},
           {"shapeType": "Box", "boxSize": [140, 1, 120]}, "Fx/Snow", rotation=[90, 0, 0]),
        ps("Rain", [0, 50, 0], {"loop": True, "startLifetime": 1.2, "startSpeed": 60, "startSize": 0.35,
                                "maxParticles": 500, "simulationSpace": "World"}, {"rateOverTime": 380},
           {"shapeType": "Box", "boxSize": [140, 1, 120]}, "Fx/Rain", render="Stretch", rotation=[90, 0, 0]),
        ps("RainLow", [0, 50, 0], {"loop": True, "startLifetime": 1.2, "startSpeed": 60, "startSize": 0.35,
                                   "maxParticles": 200, "simulationSpace": "World"}, {"rateOverTime": 140},
           {"shapeType": "Box", "boxSize": [140, 1, 120]}, "Fx/Rain", render="Stretch", rotation=[90, 0, 0]),
    ]}]
    robber_hit = ps("RobberHit", [0, 6, 0], {"loop": False, "duration": 0.4, "startLifetime": 0.4,
                                             "startSpeed": 12, "startSize": 1.2, "maxParticles": 20},
                    {"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]}, {"shapeType": "Sphere", "radius": 1},
                    "Fx/Star", FADE, SHRINK)
    robber_death = ps("RobberDeath", [0, 6, 0], {"loop": False, "duration": 0.6, "startLifetime": 0.8,
                                                 "startSpeed": 6, "startSize": 3, "maxParticles": 20},
                      {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]}, {"shapeType": "Sphere", "radius": 2},
                      "Fx/Dust", FADE, GROW)
    fields = {
        "stumble": "Stumble", "magent": "Magnet", "doubleScore": "DoubleScore", "shield": "ShieldHolder/Shield",
        "shieldCrash": "ShieldCrash", "_snow": "Weather/Snow", "_snowLow": "Weather/SnowLow",
        "_rain": "Weather/Rain", "_rainLow": "Weather/RainLow", "_snowZOffset": 40, "_rainZOffset": 40, "_showStars": False,
        "dun": "Materials/Run/Fx/ShieldBubble", "RobberHitEffect": "RobberHit",
        "RobberDeathEffect": "RobberDeath",
        "sprintParticle": "SprintTrail", "huaParticle": "SlideSparks", "groundDust": "GroundDust",
        "jetCloud": "JetCloud", "reviveBurst": "ReviveBurst",
    }
    return {"generator": NOTE, "name": "RunnerEffects",
            "components": [{"type": "CharacterRenderingEffects", "fields": fields}],
            "children": [stars, shield, crash, double, magnet] + weather + [robber_hit, robber_death] +
            runner_particles() + [flight_stripes()]}


def runner_particles():
    """Particles that sit on the runner object itself: the sprint trail (a group the sprint
    switches on and off: sparkles about the runner, a wake that follows its lane with a lag, and
    streaks streaming past at run speed), the slide sparks, landing dust, the flypack's jet
    cloud and the revive burst."""
    sprint_sparks = ps("SprintSparks", [0, 0, 0], {"loop": True, "startLifetime": 0.45, "startSpeed": 4,
                                                   "startSize": 1.2, "maxParticles": 40}, {"rateOverTime": 40},
                       {"shapeType": "Sphere", "radius": 2.5}, "Fx/Sprint", FADE, SHRINK)
    wake = ps("SprintWake", [0, 0, 0], {"loop": True, "startLifetime": 0.5, "startSpeed": 0, "startSize": 1.6,
                                        "maxParticles": 60, "simulationSpace": "World"}, {"rateOverTime": 90},
              {"shapeType": "Sphere", "radius": 0.8}, "Fx/Wake", FADE, SHRINK)
    wake["components"].append({"type": "ParticleFollow", "fields": {"Target": "SprintTrail", "TweenTime": 0.12}})
    streaks = ps("SprintStreaks", [0, 7, 40], {"loop": True, "startLifetime": 0.35, "startSpeed": 0,
                                               "startSize": 0.4, "maxParticles": 40}, {"rateOverTime": 50},
                 {"shapeType": "Box", "boxSize": [50, 24, 1]}, "Fx/Stripe", FADE, render="Stretch")
    streaks["components"].append({"type": "SetParticleZVelo", "fields": {"_speedMultiplier": -1.5}})
    trail = {"name": "SprintTrail", "position": [0, 5, -2], "components": [{"type": "PaticlesHelper"}],
             "children": [sprint_sparks, wake, streaks]}
    slide = ps("SlideSparks", [0, 0.5, -1], {"loop": True, "startLifetime": 0.35, "startSpeed": 9, "startSize": 0.6,
                                             "gravityModifier": 1.5, "maxParticles": 30}, {"rateOverTime": 40},
               {"shapeType": "Cone", "radius": 1.5, "angle": 35}, "Fx/Flame", FADE, SHRINK, rotation=[-150, 0, 0])
    slide["components"].append({"type": "PaticlesHelper"})
    return [
        trail,
        slide,
        ps("GroundDust", [0, 1, -2], {"loop": False, "duration": 0.4, "startLifetime": 0.55, "startSpeed": 6,
                                      "startSize": 2.2, "maxParticles": 24},
           {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]}, {"shapeType": "Cone", "radius": 2.5, "angle": 80},
           "Fx/Dust", FADE, GROW, rotation=[-90, 0, 0]),
        ps("JetCloud", [0, 5.2, -3.4], {"loop": True, "startLifetime": 0.7, "startSpeed": 14, "startSize": 2.6,
                                        "maxParticles": 60, "simulationSpace": "World"}, {"rateOverTime": 60},
           {"shapeType": "Cone", "radius": 1.2, "angle": 12}, "Fx/Cloud", FADE, GROW, rotation=[150, 0, 0],
           children=[ps("JetFlame", [0, 0, 0], {"loop": True, "startLifetime": 0.2, "startSpeed": 18,
                                                 "startSize": 1.4, "maxParticles": 20}, {"rateOverTime": 60},
                        {"shapeType": "Cone", "radius": 0.6, "angle": 8}, "Fx/Flame", FADE, SHRINK)]),
        ps("ReviveBurst", [0, 6, 0], {"loop": False, "duration": 0.8, "startLifetime": 0.9, "startSpeed": 16,
                                      "startSize": 1.6, "maxParticles": 60},
           {"rateOverTime": 0, "bursts": [{"time": 0, "count": 48}]}, {"shapeType": "Sphere", "radius": 2},
           "Fx/Revive", FADE, SHRINK),
    ]


# The game camera sits 30.7 up and 14 behind the runner, looking 32.9 degrees down.
CAMERA_UP, CAMERA_BACK, CAMERA_PITCH = 30.7, 14.0, 32.9


def flight_stripes():
    """The flight's look, shown from the level flight on (SpeedStripes): speed lines across the
    view on a sheet just before the camera, and a rush of streaks and a cloud layer scrolling by
    below the runner."""
    d = 24.0
    pitch = math.radians(CAMERA_PITCH)
    sheet = [0, round(CAMERA_UP - math.sin(pitch) * d, 3), round(-CAMERA_BACK + math.cos(pitch) * d, 3)]
    lines = mesh("SpeedLines", "quad", "Fx/SpeedLines", sheet, [64, 96, 1], [CAMERA_PITCH, 0, 0])
    streaks = ps("Streaks", [0, 10, 70], {"loop": True, "playOnAwake": True, "startLifetime": 0.3, "startSpeed": 0,
                                          "startSize": 0.5, "maxParticles": 60}, {"rateOverTime": 90},
                 {"shapeType": "Box", "boxSize": [70, 40, 1]}, "Fx/Stripe", FADE, render="Stretch")
    streaks["components"].append({"type": "SetParticleZVelo", "fields": {"_speedMultiplier": -1.5}})
    clouds = mesh("Clouds", "plane", "Fx/FlightCloud", [0, -45, 80], [300, 1, 300], [0, -90, 0])
    clouds["components"].append({"type": "JetPackCloud", "fields": {"startOffset": 0.3, "scrollSpeed": 0.5}})
    return {"name": "FlightStripes",
            "components": [{"type": "SpeedStripes", "fields": {
                "_renderer": "FlightStripes/SpeedLines", "_animator": "FlightStripes/Rush",
                "_OriginalMaterial": "Materials/Run/Fx/SpeedLines", "_fadeInTime": 0.5}}],
            "children": [lines, {"name": "Rush", "children": [streaks, clouds]}]}


def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def speed_lines_png():
    """Thin streaks pointing at the centre of the view: clear in the middle, each fading in
    along its length and out before the sheet's edge (additive: black adds nothing)."""
    rng = random.Random(20)
    size = 256
    streaks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.0025, 0.006), rng.uniform(0.5, 0.72),
                rng.uniform(0.35, 0.8)) for _ in range(70)]

    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.hypot(u, v)
        a = math.atan2(v, u)
        best = 0.0
        for angle, width, start, bright in streaks:
            if r <= start or r >= 0.98:
                continue
            da = abs((a - angle + math.pi) % (2 * math.pi) - math.pi)
            if da >= width:
                continue
            along = min(1.0, (r - start) / 0.2) * min(1.0, (0.98 - r) / 0.12)
            best = max(best, bright * along * (1 - da / width))
        c = int(round(255 * min(1.0, best)))
        return (c, c, c, 255)
    return png(size, size, pixel)


def clouds_png():
    """Soft white cloud puffs on clear ground, repeating at the edges (it scrolls)."""
    rng = random.Random(21)
    size = 128
    puffs = [(rng.uniform(0, 1), rng.uniform(0, 1), rng.uniform(0.04, 0.11)) for _ in range(26)]

    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        dens = 0.0
        for px, py, rad in puffs:
            dx = min(abs(u - px), 1 - abs(u - px))
            dy = min(abs(v - py), 1 - abs(v - py))
            dens += math.exp(-(dx * dx + dy * dy) / (rad * rad))
        a = max(0.0, min(1.0, (dens - 0.4) * 1.2))
        return (255, 255, 255, int(round(150 * a)))
    return png(size, size, pixel)


def puff_png():
    """A soft round puff for smoke and glow particles."""
    size = 32

    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        a = max(0.0, 1 - math.hypot(u, v)) ** 1.5
        return (255, 255, 255, int(round(255 * a)))
    return png(size, size, pixel)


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


def run_cycle(name, length=0.5, lean=0.0, low=0.0, girl=False):
    # Eight steps a stride: arms and legs swing against each other, the body bobs twice and
    # twists with the arms; the female cycle swings the arms closer and sways the hips.
    keys = []
    steps = 8
    arm, leg = (42, 46) if girl else (55, 50)
    for i in range(steps + 1):
        t = length * i / steps
        a = 2 * math.pi * i / steps
        s = math.sin(a)
        bob = 4.62 - low + 0.45 * abs(math.cos(a))
        keys.append((t, pose(body__rx=10 + (20 if low else 0), body__rz=lean + (4 * s if girl else 0),
                             body__ry=-7 * s, body__y=bob, head__rx=-4 + 2 * abs(s),
                             armL__rx=-arm * s - 10, armR__rx=arm * s - 10,
                             armL__rz=-18 if girl else -8, armR__rz=18 if girl else 8,
                             legL__rx=leg * s - 6, legR__rx=-leg * s - 6)))
    return clip(name, length, "Loop", keys)


def fly_cycle(name, bank=0.0):
    # Hanging under the flypack: legs trail and kick slowly, arms hold the straps.
    keys = []
    for i in range(5):
        t = 0.8 * i / 4
        s = math.sin(2 * math.pi * i / 4)
        keys.append((t, pose(body__rx=18, body__rz=bank, body__y=4.62 + 0.3 * s, armL__rx=-25,
                             armR__rx=-25, armL__rz=-20, armR__rz=20, legL__rx=14 + 12 * s,
                             legR__rx=14 - 12 * s)))
    return clip(name, 0.8, "Loop", keys)


def one_shot(name, length, poses, wrap="Once"):
    return clip(name, length, wrap, [(length * f, p) for f, p in poses])


def prop_clip():
    """The tossed token of the coin-flip idle: up, turning over and over, and caught (frames of
    the idle at 30 a second: thrown at 0.36 s, caught at 1.26 s)."""
    keys = [(0, 0, 0), (0.36, 0, 0), (0.81, 7.0, 540), (1.26, 0, 1080), (1.8, 0, 1080)]
    return {"generator": NOTE, "name": "prop_flip", "frameRate": 30, "length": 1.8, "wrapMode": "Once",
            "curves": [{"path": "Spin", "property": "m_LocalPosition.y", "keys": [[t, y] for t, y, _ in keys]},
                       {"path": "Spin", "property": "localEulerAnglesRaw.x", "keys": [[t, r] for t, _, r in keys]}]}


SPEED_EVENT = [{"time": 0, "functionName": "SetAnimationSpeedEvent", "messageOptions": "DontRequireReceiver"}]


RIDES = {
    # Crouched in the mine cart, hands on its rim.
    "cart": dict(body__y=2.6, body__rx=12, legL__rx=-85, legR__rx=-85, armL__rx=-55, armR__rx=-55,
                 armL__rz=-12, armR__rz=12, head__rx=-6),
    # Knees bent on the hill board, arms out for balance.
    "hill": dict(body__y=3.7, body__rx=8, legL__rx=-28, legR__rx=18, armL__rz=-70, armR__rz=70),
    # Spread out in the fall, arms high.
    "fall": dict(body__rx=50, armL__rz=-140, armR__rz=140, legL__rx=20, legR__rx=-20),
}


def ride_leans():
    """The lean clips of the rides, for both body types: the ride's pose tipped to one side, the
    arms reaching the other way; a small bob keeps it alive."""
    out = []
    for ride, base in RIDES.items():
        for side, sign in (("L", -1), ("R", 1)):
            for nv in ("", "_nv"):
                keys = []
                for i in range(5):
                    t = 0.6 * i / 4
                    bob = 0.15 * math.sin(2 * math.pi * i / 4)
                    p = dict(base)
                    p["body__rz"] = sign * (20 if ride != "fall" else 28)
                    p["body__y"] = base.get("body__y", 4.62) + bob
                    p["head__rx"] = base.get("head__rx", 0) - sign * 2
                    if nv:
                        p["armL__rz"] = base.get("armL__rz", -6) * 0.8
                        p["armR__rz"] = base.get("armR__rz", 6) * 0.8
                    p["armL__rz" if sign > 0 else "armR__rz"] = p.get("armL__rz" if sign > 0 else "armR__rz", 0) * 1.3
                    keys.append((t, pose(**p)))
                out.append(clip("%s_lean%s%s" % (ride, side, nv), 0.6, "Loop", keys))
    return out


def ride_moves():
    """The runner's moves on the rides, for both body types (the female set with the arms held a
    little closer): the mine cart's run, jumps, rolls, dodges, hits, fall, boarding and stumble,
    and the hill board's and the fall's run, dodges and hit."""
    out = []
    for nv in ("", "_nv"):
        arms = 0.8 if nv else 1.0

        def ride_pose(base, **over):
            p = dict(base)
            for k in ("armL__rz", "armR__rz"):
                if k in p:
                    p[k] = p[k] * arms
            p.update(over)
            return pose(**p)

        for ride, base in RIDES.items():
            y = base.get("body__y", 4.62)
            bob = [(0.6 * i / 4, ride_pose(base, body__y=y + 0.2 * math.sin(math.pi * i / 2),
                                           head__rx=base.get("head__rx", 0) + 2 * math.sin(math.pi * i / 2)))
                   for i in range(5)]
            out.append(clip("%s_run%s" % (ride, nv), 0.6, "Loop", bob))
            for side, sign in (("Left", -1), ("Right", 1)):
                tip = ride_pose(base, body__rz=-26 * sign, body__ry=12 * sign)
                out.append(one_shot("%s_dodge%s%s" % (ride, side, nv), 0.35,
                                    [(0, ride_pose(base)), (0.45, tip), (1, ride_pose(base))]))
            thrown = ride_pose(base, body__rx=-70, body__y=y + 1.5, armL__rz=-100, armR__rz=100)
            out.append(one_shot("%s_hit%s" % (ride, nv), 0.6, [(0, ride_pose(base)), (1, thrown)],
                                "ClampForever"))
        cart = RIDES["cart"]
        up = ride_pose(cart, body__y=4.4, armL__rx=-150, armR__rx=-150, legL__rx=-40, legR__rx=-40)
        out.append(one_shot("cart_jump" + nv, 0.6, [(0, ride_pose(cart)), (0.4, up), (1, up)]))
        out.append(one_shot("cart_hangtime" + nv, 0.6, [(0, up), (0.5, ride_pose(cart, body__y=4.6,
                            armL__rx=-140, armR__rx=-140, legL__rx=-35, legR__rx=-45)), (1, up)], "Loop"))
        out.append(one_shot("cart_land" + nv, 0.25, [(0, ride_pose(cart, body__y=2.0)), (1, ride_pose(cart))]))
        duck = ride_pose(cart, body__y=1.2, body__rx=40, head__rx=30, armL__rx=-100, armR__rx=-100)
        out.append(one_shot("cart_roll" + nv, 0.7, [(0, ride_pose(cart)), (0.2, duck), (0.8, duck),
                                                   (1, ride_pose(cart))]))
        out.append(one_shot("cart_fall" + nv, 1.0, [(0, ride_pose(cart)), (1, ride_pose(cart, body__y=-5,
                            armL__rz=-160, armR__rz=160))], "ClampForever"))
        out.append(one_shot("cart_getOn" + nv, 0.5, [(0, pose(legL__rx=-40)), (0.5, ride_pose(cart, body__y=5.5,
                            legL__rx=-90, legR__rx=-60)), (1, ride_pose(cart))]))
        out.append(one_shot("cart_stumble" + nv, 0.5, [(0, ride_pose(cart)), (0.4, ride_pose(cart, body__rx=35,
                            head__rx=20)), (1, ride_pose(cart))]))
    return out


def clips():
    out = ride_leans() + ride_moves()
    out.append(dict(run_cycle("run"), events=SPEED_EVENT))
    out.append(run_cycle("run_ph"))
    out.append(run_cycle("runL", lean=-14))
    out.append(run_cycle("runR", lean=14))
    out.append(run_cycle("run_hua", length=0.6, low=2.0))
    out.append(dict(run_cycle("run_nv", girl=True), events=SPEED_EVENT))
    out.append(fly_cycle("fly_run"))
    out.append(fly_cycle("fly_dodgeLeft", bank=-25))
    out.append(fly_cycle("fly_dodgeRight", bank=25))
    tuck = pose(body__rx=-10, armL__rx=-150, armR__rx=-150, legL__rx=-50, legR__rx=-20)
    out.append(one_shot("jump", 0.9, [(0, pose(legL__rx=-30)), (0.3, tuck), (1, pose(legL__rx=-20))]))
    out.append(one_shot("jump2", 0.9, [(0, pose(legR__rx=-30)), (0.3, pose(
        armL__rx=-120, armR__rx=20, legL__rx=30, legR__rx=-60)), (1, pose(legR__rx=-20))]))
    out.append(one_shot("jump_salto", 0.9, [(0, pose()), (0.15, tuck), (0.85, pose(
        body__rx=-360, armL__rx=-150, armR__rx=-150, legL__rx=-50, legR__rx=-50)), (1, pose(body__rx=-360))]))
    out.append(one_shot("jump_nv", 0.9, [(0, pose(legL__rx=-30, armL__rz=-30, armR__rz=30)),
                                         (0.35, pose(body__rx=-8, armL__rz=-120, armR__rz=120,
                                                     legL__rx=-70, legR__rx=40)),
                                         (1, pose(legL__rx=-20))]))
    out.append(one_shot("hangtime_nv", 0.6, [(0, pose(armL__rz=-70, armR__rz=70, legL__rx=-30, legR__rx=20)),
                                             (0.5, pose(armL__rz=-90, armR__rz=90, legL__rx=-20, legR__rx=30)),
                                             (1, pose(armL__rz=-70, armR__rz=70, legL__rx=-30, legR__rx=20))],
                        "Loop"))
    out.append(one_shot("hangtime", 0.6, [(0, pose(armL__rz=-60, armR__rz=60, legL__rx=-20)),
                                          (0.5, pose(armL__rz=-80, armR__rz=80, legR__rx=-20)),
                                          (1, pose(armL__rz=-60, armR__rz=60, legL__rx=-20))], "Loop"))
    out.append(one_shot("landing", 0.2, [(0, pose(body__y=3.8, legL__rx=-30, legR__rx=-30)),
                                         (1, pose())]))
    curl = dict(body__y=1.8, head__rx=30, armL__rx=-90, armR__rx=-90, legL__rx=-120, legR__rx=-120)
    for name in ("roll", "roll_nv"):
        out.append(one_shot(name, 0.7, [(0, pose(body__y=3.0, armL__rx=-60, armR__rx=-60, legL__rx=-60,
                                                legR__rx=-60)), (0.15, pose(**curl)),
                                        (0.85, pose(body__rx=360, **curl)), (1, pose(body__rx=360))]))
    out.append(one_shot("landing_nv", 0.2, [(0, pose(body__y=3.9, legL__rx=-25, legR__rx=-35,
                                                     armL__rz=-40, armR__rz=40)), (1, pose())]))
    for side, sign in (("Left", -1), ("Right", 1)):
        out.append(one_shot("dodge" + side, 0.3, [(0, pose()), (0.4, pose(body__rz=-22 * sign,
                            armL__rz=-40, armR__rz=40, legL__rx=-20, legR__rx=20)), (1, pose())]))
        out.append(one_shot("dodge" + side + "_nv", 0.3, [(0, pose()), (0.4, pose(body__rz=-18 * sign,
                            body__ry=10 * sign, armL__rz=-55, armR__rz=55, legL__rx=-25)), (1, pose())]))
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
    out.append(one_shot("idle_look", 2.4, [(0, pose()), (0.3, pose(body__ry=25, head__rx=-6)),
                                           (0.7, pose(body__ry=-25, head__rx=-6)), (1, pose())]))
    out.append(one_shot("idle_stretch", 2.0, [(0, pose()), (0.4, pose(armL__rz=-170, armR__rz=170, body__y=4.9)),
                                              (0.7, pose(armL__rz=-170, armR__rz=170, body__y=4.9)), (1, pose())]))
    out.append(one_shot("highscore_cheer", 1.2, [(0, pose()), (0.3, pose(armL__rz=-160, armR__rz=160, body__y=5.6,
                                                  legL__rx=-30)), (0.6, pose(armL__rz=-150, armR__rz=150)),
                                                 (1, pose(armL__rz=-160, armR__rz=160))], "Loop"))
    # The menu avatar: breathing, a hello to start, looks about, a stretch and a coin flip; the
    # female hello waves both hands and the female look rests a hand on the hip.
    out.append(one_shot("menu_breath", 2.4, [(0, pose()), (0.5, pose(body__y=4.75, head__rx=-3,
                        armL__rz=-9, armR__rz=9)), (1, pose())], "Loop"))
    wave = lambda z: pose(armR__rz=z, armR__rx=-10, head__rx=-4)
    out.append(one_shot("menu_hello", 1.6, [(0, pose()), (0.2, wave(150)), (0.35, wave(120)),
                                            (0.5, wave(150)), (0.65, wave(120)), (0.8, wave(150)),
                                            (1, pose())]))
    wave2 = lambda z: pose(armR__rz=z, armL__rz=-z, body__y=4.8)
    out.append(one_shot("menu_hello_nv", 1.6, [(0, pose()), (0.2, wave2(145)), (0.4, wave2(115)),
                                               (0.6, wave2(145)), (0.8, wave2(115)), (1, pose())]))
    out.append(one_shot("menu_look", 2.4, [(0, pose()), (0.3, pose(body__ry=25, head__rx=-6)),
                                           (0.7, pose(body__ry=-25, head__rx=-6)), (1, pose())]))
    hip = dict(armL__rz=-40, armL__rx=15, body__rz=4)
    out.append(one_shot("menu_look_nv", 2.4, [(0, pose()), (0.25, pose(body__ry=20, **hip)),
                                              (0.75, pose(body__ry=-15, **hip)), (1, pose())]))
    out.append(one_shot("menu_stretch", 2.0, [(0, pose()), (0.4, pose(armL__rz=-170, armR__rz=170, body__y=4.9)),
                                              (0.7, pose(armL__rz=-170, armR__rz=170, body__y=4.9)), (1, pose())]))
    hold = pose(armR__rx=-70, armR__rz=4)
    out.append(one_shot("menu_coinflip", 1.8, [(0, pose()), (0.12, hold), (0.2, pose(armR__rx=-95, armR__rz=4)),
                                               (0.3, hold), (0.62, hold), (0.7, pose(armR__rx=-60, head__rx=6)),
                                               (0.85, pose(armR__rx=-60, head__rx=6)), (1, pose())]))
    out.append(one_shot("highscore_jump", 1.0, [(0, pose()), (0.2, pose(body__y=3.8, legL__rx=-30, legR__rx=-30)),
                                                (0.5, pose(body__y=7.2, armL__rz=-150, armR__rz=150, legL__rx=-50,
                                                           legR__rx=-50)), (0.8, pose(body__y=4.0)), (1, pose())]))
    out.append(one_shot("unlock_pose", 1.0, [(0, pose()), (0.5, pose(armR__rx=-170, armL__rz=-30, body__rz=-6)),
                                             (1, pose(armR__rx=-170, armL__rz=-30, body__rz=-6))], "ClampForever"))
    for name in ("Intorrun", "WomanIntorrun"):
        out.append(one_shot(name, 1.5, [(0, pose(body__ry=180)), (0.3, pose(body__ry=180,
                            armL__rz=-40, armR__rz=40)), (0.8, pose(body__ry=0, legL__rx=30,
                            legR__rx=-30)), (1, pose())]))
    for name, sign in (("startWallRun", 1), ("wallRun", 1), ("endWallRun", 0)):
        out.append(one_shot(name, 0.4, [(0, pose(body__rz=25 * sign)), (1, pose(body__rz=25 * sign))],
                            "Loop" if name == "wallRun" else "Once"))
    # Facing a robber: a crouch toward its side with the near arm drawn back, then the run that
    # shoves past it (the near arm pushes out on every stride).
    for side, sign in (("left", -1), ("right", 1)):
        near = "armL" if sign < 0 else "armR"
        for nv in ("", "_nv"):
            ready = pose(body__y=4.1, body__rz=-16 * sign, body__ry=18 * sign, legL__rx=-25, legR__rx=-25,
                         **{near + "__rx": -40, near + "__rz": sign * 50 * (0.85 if nv else 1)})
            out.append(one_shot("%s_attack_ready%s" % (side, nv), 0.3, [(0, pose()), (0.6, ready), (1, ready)],
                                "ClampForever"))
            run = run_cycle("%s_attack_run%s" % (side, nv), lean=10 * sign, girl=bool(nv))
            for cv in run["curves"]:
                if cv["path"] == "Body/" + near[0].upper() + near[1:] and cv["property"] == "localEulerAnglesRaw.z":
                    cv["keys"] = [[t, round(sign * (80 if i % 4 == 2 else 45), 4)] for i, (t, _) in enumerate(cv["keys"])]
            out.append(run)
    out.append(one_shot("pickChest", 0.6, [(0, pose()), (0.5, pose(armL__rx=-170, armR__rx=-170)),
                                           (1, pose())]))
    return out


# ---- the ride props: the mine cart and the hill ride's start gate, with the runner's clips ----

RIDE_MATERIALS = {
    "Ride/CartIron": "#5a5f66", "Ride/CartRust": "#9a4e2a", "Ride/CartRim": "#d9a93a",
    "Ride/Wheel": "#2b2b30", "Ride/GateWood": "#8a5a32", "Ride/GateFlag": "#e8462f",
    "Ride/GateStripe": "#f4f0e6",
}


def rmesh(name, m, material, position, scale, rotation=None):
    return {
        "name": name, "position": position, "scale": scale,
        **({"rotation": rotation} if rotation else {}),
        "components": [{"type": "MeshFilter", "fields": {"mesh": m}},
                       {"type": "MeshRenderer", "fields": {"materials": ["Materials/" + material]}}]}


def pairs(*names):
    """Clip pairs: the man's clip and the woman's (_nv) of each move."""
    return [{"manAnimationClip": "Animations/Runner/" + n, "womanAnimationClip": "Animations/Runner/" + n + "_nv"}
            for n in names]


def tramcar_template():
    # Built along x: the ride turns it a quarter to lie along the track. Its floor is the
    # runner's feet (the anchor sits at the runner's root, 0.68 above the ground).
    parts = [rmesh("Floor", "box", "Ride/CartIron", [0, 0.3, 0], [9.0, 0.6, 6.4])]
    for side in (-1, 1):
        parts.append(rmesh("Side%s" % ("L" if side < 0 else "R"), "box", "Ride/CartRust",
                           [0, 2.0, 3.0 * side], [9.0, 3.4, 0.4]))
        parts.append(rmesh("End%s" % ("B" if side < 0 else "F"), "box", "Ride/CartRust",
                           [4.3 * side, 2.0, 0], [0.4, 3.4, 6.4]))
        parts.append(rmesh("Rim%s" % ("L" if side < 0 else "R"), "box", "Ride/CartRim",
                           [0, 3.8, 3.1 * side], [9.4, 0.35, 0.6]))
        for end in (-1, 1):
            parts.append(rmesh("Wheel%d%d" % (side + 1, end + 1), "cylinder", "Ride/Wheel",
                               [2.9 * end, -0.2, 2.8 * side], [1.6, 0.35, 1.6], [90, 0, 0]))
    run, fall = "cart_run", "cart_fall"
    fields = {
        "runAnimations": pairs(run), "jumpAnimations": pairs("cart_jump"),
        "hangtimeAnimations": pairs("cart_hangtime"), "landAnimations": pairs("cart_land"),
        "dodgeLeftAnimations": pairs("cart_dodgeLeft"), "dodgeRightAnimations": pairs("cart_dodgeRight"),
        "rollAnimations": pairs("cart_roll"),
        "leanLeftAnimations": pairs("cart_leanL"), "leanRightAnimations": pairs("cart_leanR"),
        "getOnCarAnimations": pairs("cart_getOn"), "fallAnimations": pairs(fall),
        "defaultAnimation": "Animations/Runner/" + run,
    }
    for key in ("hitOne", "hitTwo", "hitThree", "hitLower", "hitMid", "hitUp", "hitMoving", "stumbleDeath"):
        fields[key + "Animations"] = pairs("cart_hit")
    for key in ("stumble", "stumbmixle", "stumbleleftcorner", "stumblerightcorner", "stumbleleftside",
                "stumblerightside"):
        fields[key + "Animations"] = pairs("cart_stumble")
    return {"generator": NOTE, "name": "Tramcar", "components": [{"type": "TramcarRendering", "fields": fields}],
            "children": [{"name": "Body", "position": [0, -0.68, 0], "children": parts}]}


def hill_template():
    # The start gate of a hill or fall section: two posts and a striped banner across the lanes,
    # built along x like the cart (the ride turns it a quarter).
    parts = []
    for side in (-1, 1):
        parts.append(rmesh("Post%s" % ("L" if side < 0 else "R"), "cylinder", "Ride/GateWood",
                           [0, 9, 31 * side], [1.6, 9, 1.6]))
        parts.append(rmesh("Cap%s" % ("L" if side < 0 else "R"), "sphere", "Ride/GateFlag",
                           [0, 18.6, 31 * side], [2.4, 2.4, 2.4]))
    for i in range(6):
        parts.append(rmesh("Banner%d" % i, "box", "Ride/GateFlag" if i % 2 == 0 else "Ride/GateStripe",
                           [0, 16, -25 + 10 * i], [0.4, 3, 10]))
    hill = {"runAnimations": pairs("hill_run"), "dodgeLeftAnimations": pairs("hill_dodgeLeft"),
            "dodgeRightAnimations": pairs("hill_dodgeRight"), "hitOneAnimations": pairs("hill_hit"),
            "leanLeftAnimations": pairs("hill_leanL"), "leanRightAnimations": pairs("hill_leanR")}
    fall = {"runAnimations": pairs("fall_run"), "dodgeLeftAnimations": pairs("fall_dodgeLeft"),
            "dodgeRightAnimations": pairs("fall_dodgeRight"), "hitOneAnimations": pairs("fall_hit"),
            "leanLeftAnimations": pairs("fall_leanL"), "leanRightAnimations": pairs("fall_leanR")}
    return {"generator": NOTE, "name": "HillRide",
            "components": [{"type": "HillRendering", "fields": hill}, {"type": "FallRendering", "fields": fall}],
            "children": [{"name": "Gate", "children": parts}]}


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
    for color in palette_files():
        files[pal(color) + ".json"] = {"generator": NOTE, "shader": "Lit", "colors": {"_Color": color}}
    for name, spec in FX_MATERIALS.items():
        shader, colors = spec[0], spec[1]
        doc = {"generator": NOTE, "shader": shader, "colors": colors}
        if len(spec) > 2:
            doc["textures"] = spec[2]
        if len(spec) > 3:
            doc["floats"] = spec[3]
        files["Materials/Run/%s.json" % name] = doc
    for name, color in FLYPACK_MATERIALS.items():
        files["Materials/Run/%s.json" % name] = {"generator": NOTE, "shader": "Lit", "colors": {"_Color": color}}
    for c in wing_clips():
        files["Animations/Wings/%s.json" % c["name"]] = c
    files["Prefabs/Run/Runner.json"] = runner_template()
    files["Prefabs/Run/CharacterSample.json"] = sample_template()
    files["Prefabs/Run/CharacterBanner.json"] = banner_template()
    files["Prefabs/Run/CharacterHead.json"] = head_template()
    files["Prefabs/Run/RunnerEffects.json"] = effects_template()
    files["Prefabs/Run/Tramcar.json"] = tramcar_template()
    files["Prefabs/Run/HillRide.json"] = hill_template()
    for name, color in RIDE_MATERIALS.items():
        files["Materials/%s.json" % name] = {"generator": NOTE, "shader": "Lit", "colors": {"_Color": color}}
    for c in clips() + [prop_clip()]:
        files["Animations/Runner/%s.json" % c["name"]] = c
    for c in camera_clips():
        files["Animations/Camera/%s.json" % c["name"]] = c
    out = {path: json.dumps(doc, indent=1) + "\n" for path, doc in files.items()}
    out["Textures/Run/SpeedLines.png"] = speed_lines_png()
    out["Textures/Run/Clouds.png"] = clouds_png()
    out["Textures/Run/Puff.png"] = puff_png()
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in sorted(outputs().items()):
        full = os.path.join(ASSETS, path)
        binary = isinstance(text, bytes)
        old = open(full, "rb" if binary else "r").read() if os.path.exists(full) else None
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb" if binary else "w") as f:
            f.write(text)
    if stale:
        print("stale: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

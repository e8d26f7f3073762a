#!/usr/bin/env python3
"""Writes the menu stage's clips: the character banner beside the runner rises, turns to the
camera and then sways in the wind, played in that order by the stage sequence (the last clip
repeats); the sign over the Forest's start and the Mine's hanging lamps swing, one clip looped.

  gen_stage_clips.py          write assets/Animations/Menu/*.json
  gen_stage_clips.py --check  exit 1 if a file would change
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Animations", "Menu"))
GENERATOR = "tools/menu/gen_stage_clips.py; do not edit"


def clip(name, length, curves):
    return {"generator": GENERATOR, "name": name, "frameRate": 30, "length": length,
            "wrapMode": "Once",
            "curves": [{"path": "", "property": p, "keys": k} for p, k in curves]}


CLIPS = [
    clip("banner_rise", 0.8, [("m_LocalScale.y", [[0, 0.2], [0.5, 1.08], [0.8, 1]]),
                              ("m_LocalScale.x", [[0, 1], [0.8, 1]]),
                              ("m_LocalScale.z", [[0, 1], [0.8, 1]])]),
    clip("banner_turn", 1.6, [("localEulerAnglesRaw.y", [[0, 0], [0.6, 24], [1.6, 0]])]),
    clip("banner_sway", 3.0, [("localEulerAnglesRaw.z", [[0, 0], [0.75, 2.5], [2.25, -2.5],
                                                         [3.0, 0]])]),
    clip("hanging_swing", 2.4, [("localEulerAnglesRaw.x", [[0, 0], [0.6, 6], [1.8, -6],
                                                           [2.4, 0]])]),
]


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for c in CLIPS:
        path = os.path.join(OUT, c["name"] + ".json")
        text = json.dumps(c, indent=1) + "\n"
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(OUT, exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if stale:
        print("stale: " + ", ".join(stale) + "; run tools/menu/gen_stage_clips.py")
        sys.exit(1)


if __name__ == "__main__":
    main()

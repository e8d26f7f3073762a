#!/usr/bin/python3
"""Adds the game's UI (camera, root, anchors and the screen controller) to the main scene.

    python3 tools/launch/add_merge_ui.py          # adds or refreshes the "UICamera" object
    python3 tools/launch/add_merge_ui.py --check  # fails when the scene lacks it or differs

Only the "UICamera" root object is written; the run's objects are left as they are.
"""

import argparse
import collections
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Scenes", "Merge.json"))
ROOT = "UICamera/UIRoot"

UI = {
    "name": "UICamera",
    "position": [0, 0, -10],
    "components": [{
        "type": "Camera",
        "fields": {
            "orthographic": True,
            "orthographicSize": 1,
            # Over the run camera: only the depth is cleared.
            "clearFlags": "Depth",
            "depth": 10,
            # Widgets only: the track at the origin must not show through its box.
            "cullingMask": 1 << 5,
            "nearClipPlane": 0.1,
            "farClipPlane": 100,
        },
    }],
    "children": [{
        "name": "UIRoot",
        "position": [0, 0, 10],
        "components": [
            {"type": "UIRoot", "fields": {"manualWidth": 720, "manualHeight": 1280}},
            {"type": "UIRootScaler"},
        ],
        "children": [
            {"name": "Background"},
            {"name": "Screens"},
            {"name": "Popups"},
            {"name": "SuperPopups"},
            {
                "name": "Controller",
                "components": [{
                    "type": "UIScreenController",
                    "fields": {
                        "backgroundAnchor": ROOT + "/Background",
                        "screenAnchor": ROOT + "/Screens",
                        "popupAnchor": ROOT + "/Popups",
                        "superPopupAnchor": ROOT + "/SuperPopups",
                        "CameraOverlay2d": "UICamera",
                        "root": ROOT,
                    },
                }],
            },
        ],
    }],
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    with open(SCENE) as f:
        text = f.read()
    scene = json.loads(text, object_pairs_hook=collections.OrderedDict)
    objs = scene["objects"]
    ui = json.loads(json.dumps(UI), object_pairs_hook=collections.OrderedDict)
    at = next((i for i, o in enumerate(objs) if o.get("name") == "UICamera"), None)
    if args.check:
        if at is None or objs[at] != ui:
            print("Merge.json: the UI objects are missing or stale; run add_merge_ui.py")
            return 1
        return 0
    if at is None:
        objs.append(ui)
    else:
        objs[at] = ui
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Adds the game's UI (camera, root, anchors, the screen controller, its tuning values, the slide-in
notices and the message label) to the main scene.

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
NOTICES = ROOT + "/Notices"


def label(name, y, size, color="ffffff", width=600, depth=3):
    return {"name": name, "position": [0, y, 0], "components": [{"type": "UILabel", "fields": {
        "text": "", "width": width, "height": size + 12, "depth": depth, "fontSize": size,
        "color": color, "overflow": "ShrinkContent", "fontStyle": "Bold",
        "effectStyle": "Outline", "effectColor": "1e3f6b", "effectDistance": [2, 2]}}]}


def banner(name, kind, labels, fields, height=120, extra=None):
    """A banner at the top of the display: a plate and its labels; it waits above the screen."""
    plate = {"name": "Plate", "components": [{"type": "UISprite", "fields": {
        "atlas": "UIAtlas", "spriteName": "panel_title", "width": 640, "height": height,
        "depth": 1, "type": "Sliced"}}]}
    comp = {"type": kind, "fields": dict(
        {"posOff": [0, 250, 0], "posOn": [0, -90, 0]},
        **{k: NOTICES + "/" + name + "/" + v for k, v in fields.items()})}
    return {"name": name, "position": [0, 250, 0], "components": [comp],
            "children": [plate] + labels + (extra or [])}


def sprite(name, x, y, sprite_name, size, atlas):
    return {"name": name, "position": [x, y, 0], "components": [{"type": "UISprite", "fields": {
        "atlas": atlas, "spriteName": sprite_name, "width": size, "height": size,
        "depth": 3, "type": "Simple"}}]}


# The slide-in notices over every screen and popup, and the message label of the run.
NOTICES_OBJECT = {
    "name": "Notices",
    "components": [
        {"type": "UIPanel", "fields": {"depth": 90}},
        {"type": "UIAnchor", "fields": {"side": "Top", "pixelOffset": [0, 0], "runOnlyOnce": False}},
        {"type": "UISliderInController", "fields": {
            "messageHelper": ROOT + "/Message",
            "taskHelperSlide": NOTICES + "/Task",
            "taskSetHelperSlide": NOTICES + "/TaskSet",
            "unlockSlide": NOTICES + "/Unlock",
            "errorMessageSlide": NOTICES + "/Error",
            "topRunTipSlide": NOTICES + "/TopRunTip",
        }},
    ],
    "children": [
        banner("Task", "UISlideInTaskHelper",
               [label("line1", 18, 36), label("line2", -26, 28, "ffe680")],
               {"line1": "line1", "line2": "line2"}),
        banner("TaskSet", "UISlideInTaskSetHelper",
               [label("line1", 18, 34), label("lineRewardShadow", -27, 30, "1e3f6b", 300, 2),
                label("lineReward", -25, 30, "ffe680", 300), label("coinLabel", -25, 28, "ffe680", 160)],
               {"line1": "line1", "lineReward": "lineReward", "lineRewardShadow": "lineRewardShadow",
                "superChest": "superChest", "coinIcon": "coinIcon", "coinLabel": "coinLabel"},
               extra=[sprite("superChest", -250, 0, "prop_superchest", 80, "IconAtlas"),
                      sprite("coinIcon", 120, -25, "jinbi", 40, "IconAtlas")]),
        banner("Unlock", "UISlideInUnlock",
               [label("youUnlockLbl", 18, 30, "ffe680"), label("UnlockName", -24, 36)],
               {"youUnlockLbl": "youUnlockLbl", "UnlockName": "UnlockName"}),
        banner("Error", "UISlideInErrorMessage", [label("messageLabel", 0, 32)],
               {"messageLabel": "messageLabel"}, height=96),
        banner("TopRunTip", "UISlideInTopRunTip", [label("_tipLabel", 0, 40, "ffe680")],
               {"_tipLabel": "_tipLabel"}, height=96),
    ],
}

# Hints of the run, below the notices.
MESSAGE_OBJECT = {
    "name": "Message",
    "position": [0, 260, 0],
    "components": [
        {"type": "UILabel", "fields": {
            "text": "", "width": 640, "height": 60, "depth": 91, "fontSize": 40, "color": "ffffff",
            "overflow": "ShrinkContent", "fontStyle": "Bold", "effectStyle": "Outline",
            "effectColor": "1e3f6b", "effectDistance": [2, 2]}},
        {"type": "UIMessageHelper"},
    ],
}

# The menus' 3D previews: a camera over the UI that draws only the preview layer ("3DGUI"),
# seeing the UI root's plane as the UI camera does, and the anchors the previews are placed
# under (in UI units, so they follow the layout), with the controller and the helmet models.
PREVIEW_LAYER = 10
MODELS = ROOT + "/MenuModels"
HELMET_KINDS = ["normal", "bouncer", "snowhelm", "miami", "monster", "rome", "star"]


def model_anchor(name, kind, scale):
    return {"name": name, "layer": "3DGUI", "scale": [scale, scale, scale], "components": [{
        "type": "CharacterScaler", "fields": {"_camera": "UICamera/CharCamInMenu",
                                              "_anchorType": kind}}]}


CHAR_CAM = {
    "name": "CharCamInMenu",
    "components": [
        {"type": "Camera", "fields": {
            "fieldOfView": 11.42, "clearFlags": "Depth", "depth": 11,
            "cullingMask": 1 << PREVIEW_LAYER, "nearClipPlane": 0.1, "farClipPlane": 100}},
        {"type": "UIModelController", "fields": {
            "CharacterAnchor": MODELS + "/CharacterAnchor",
            "GameOverAnchor": MODELS + "/GameOverAnchor",
            "CelebrationPopupAnchor": MODELS + "/CelebrationPopupAnchor",
            "TutorialPopupAnchor": MODELS + "/TutorialPopupAnchor",
            "PauseScreenAnchor": MODELS + "/PauseScreenAnchor",
            "ModelPrefab": "Prefabs/Run/Runner"}},
        # On a display wider than the design the previews are clipped to the screens' width.
        {"type": "UICameraScreenClipping"},
        {"type": "HelmetModelPreviewFactory", "fields": {
            "HelmetSelector": [{"helmType": k, "helmetPrefab": "Prefabs/Helmets/helm_" + k}
                               for k in HELMET_KINDS],
            "helmets": [{"name": "helm_" + k, "eulerAngles": [-38, 0, 0], "menuYPos": 0,
                         "helmetPrefab": "Prefabs/Helmets/helm_" + k} for k in HELMET_KINDS]}},
    ],
}

MENU_MODELS = {
    "name": "MenuModels",
    "layer": "3DGUI",
    "children": [
        model_anchor("CharacterAnchor", "CharacterAnchor", 1.15),
        model_anchor("GameOverAnchor", "GameOverAnchor", 1.3),
        model_anchor("CelebrationPopupAnchor", "CelebrationPopupAnchor", 1.3),
        model_anchor("TutorialPopupAnchor", "TutorialPupupAnchor", 1.3),
        {"name": "PauseScreenAnchor", "layer": "3DGUI"},
    ],
}

# The fly-in effects that carry a reward to the currency bar: sparkles (drawn by the preview
# camera, over the screens) with a glowing head.
FLY_KINDS = [("ScoreBooster", "scorebooster", "ffd34a"), ("TurtleShell", "turtleShell", "6fd0ff"),
             ("Coin", "coin", "ffd34a"), ("Key", "key", "7ff0ff"),
             ("HeadSprint", "headSprint", "ff9a3a"), ("TwoPole", "twoPole", "c07aff")]


def fly_effect(name, colour):
    path = ROOT + "/RewardFly/" + name
    return {"name": name, "layer": "3DGUI", "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"duration": 1, "loop": True, "startLifetime": 0.4, "startSpeed": 40,
                     "startSize": 18, "maxParticles": 40, "playOnAwake": False,
                     "simulationSpace": "World"},
            "emission": {"rateOverTime": 50},
            "shape": {"shapeType": "Sphere", "radius": 10},
            "renderer": {"renderMode": "Billboard", "material": "Materials/Run/Fx/Star"}}},
        {"type": "FlyEffect", "fields": {"particleSystems": [path], "trailRenderers": [path + "/Trail"]}},
    ], "children": [{"name": "Trail", "components": [{"type": "UISprite", "fields": {
        "atlas": "UIAtlas", "spriteName": "glow_round", "width": 64, "height": 64, "depth": 95,
        "type": "Simple", "color": colour}}]}]}


REWARD_FLY = {
    "name": "RewardFly",
    "layer": "3DGUI",
    "components": [{"type": "UIPanel", "fields": {"depth": 95}}, {
        "type": "UIRewardFlyingEffects",
        "fields": {field: ROOT + "/RewardFly/" + name for name, field, _ in FLY_KINDS}}],
    "children": [fly_effect(name, colour) for name, _, colour in FLY_KINDS],
}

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
            MENU_MODELS,
            REWARD_FLY,
            NOTICES_OBJECT,
            MESSAGE_OBJECT,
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
                        "messageHelper": ROOT + "/Message",
                    },
                }, {
                    # The UI's tuning values and sprite names, read by many screens.
                    "type": "UIPosScalesAndAtlas",
                    "fields": {
                        "characterScreenSelectedButtonPos": [0, -400, 0],
                        # The previews' poses under their anchors (scaled 1.3).
                        "characterScreenCharacterModelLocalPos": [0, -130, 0],
                        "helmetScreenCharacterModelLocalPos": [120, -60, 0],
                        "helmetScreenCharacterModelLocalScl": [18, 18, 18],
                        "celebrationCharacterUnlockCharacterModelLocalPos": [0, -40, 0],
                    },
                }],
            },
        ],
    }, CHAR_CAM],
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

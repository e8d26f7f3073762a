#!/usr/bin/env python3
"""Writes the celebration screen "CelebrationPopup" with its chests, prize models, prize label
and hint, and the daily log-in popup "DailyRewardsPopup" with its day cells and the tip popup
"DailyLandingTipPopup".

Run from anywhere: /usr/bin/python3 tools/screens/gen_celebration.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre.
"""

import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_screens import (write_files, node, sprite, label, keyed, collider, click,  # noqa: E402
                         open_button, dim)
import gen_shop  # noqa: E402

GENERATOR = "tools/screens/gen_celebration.py; do not edit"
GOLD = "ffd75a"
INK = "1d2a44"
CELEBRATION = "Prefabs/Celebration/"
# The chest model of each chest origin, after the shop's opening chests.
CHESTS = {"Chest": "Normal", "SuperChest": "Gold", "MiniChest": "Sliver"}
# The prize models: the sprite that flies out of the chest.
PRIZES = {"RewardCoins": "jinbi", "RewardKey": "diamond",
          "RewardHeadstart2000": "headstart2000", "RewardScoreBooster": "scorebooster"}


def stamp(root):
    return {"generator": GENERATOR, **root}


def widget(w, h, depth):
    return {"type": "UIWidget", "fields": {"width": w, "height": h, "depth": depth}}


# ---------------------------------------------------------------- celebration pieces


def shade():
    return node("Dim", (0, 0), [
        {"type": "UITexture", "fields": {"width": 4000, "height": 4000, "depth": 0,
                                         "color": "101a30f0"}},
        collider()])


def chest(name, kind):
    """The shop's opening chest with the celebration's clips: pressed ("down") and opened
    ("up")."""
    c = copy.deepcopy(gen_shop.chest_open(kind))
    c.pop("generator", None)
    c["name"] = name
    c["components"] = [{"type": "Animation", "fields": {
        "clips": [{"clip": "Animations/UI/CelebrationChest_Down", "name": "down"},
                  {"clip": "Animations/UI/Chest_Open", "name": "up"}],
        "playAutomatically": False}}]
    return stamp(c)


def super_chest_glow():
    """The super chest's glow: a golden halo behind the chest that fades in and out, and gold
    sparkles around it while it is on (its SuperChestEffect switches both)."""
    halo = {"name": "Halo", "position": [0, 0, 60], "scale": [460, 460, 1],
            "layer": gen_shop.MODEL_LAYER,
            "components": [{"type": "MeshFilter", "fields": {"mesh": "quad"}},
                           {"type": "MeshRenderer",
                            "fields": {"materials": ["Materials/Chests/SparkGold"]}}]}
    sparkles = gen_shop.fx("Sparkles", (0, 0), {
        "loop": True, "duration": 2, "startLifetime": 1.0, "startSpeed": 110,
        "startSize": 30 * gen_shop.PX, "maxParticles": 24}, {"rateOverTime": 12},
        {"shapeType": "Sphere", "radius": 90}, "SparkGold", color=gen_shop.FADE,
        size=gen_shop.GROW_SHRINK)
    root = node("SuperChestGlow", (0, 0), [{"type": "SuperChestEffect", "fields": {
        "particleSystems": ["Sparkles"], "glowRenderers": ["Halo"]}}], [halo, sparkles])
    root["layer"] = gen_shop.MODEL_LAYER
    return stamp(root)


def down_clip():
    return gen_shop.clip("CelebrationChest_Down", [
        ("", "m_LocalScale.x", [(0, 34), (0.12, 38)]),
        ("", "m_LocalScale.y", [(0, 34), (0.12, 29)]),
    ])


def prize(name, icon):
    return stamp(node(name, (0, 0), [sprite(icon, 48, 48, 12, atlas="IconAtlas",
                                            kind="Simple")]))


def reward_label():
    big = node("Big", (0, 0), [label("", 660, 76, 2, 54, color=GOLD, outline="6b3a00")])
    sub = node("Sub", (0, -63), [label("", 620, 44, 2, 28, color="000000", outline="ffffff",
                                       bold=False)])
    return stamp(node("RewardLabel", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 34}},
        {"type": "CelebrationPopupLabelTemplate", "fields": {
            "bigLabel": "Normal/Big", "subLabel": "Normal/Sub", "normalStateGO": "Normal"}},
    ], [node("Normal", (0, 0), children=[big, sub], active=False)]))


def tap_hint():
    return stamp(node("TapHint", (0, 0), [{"type": "UIPanel", "fields": {"depth": 34}}], [
        node("Text", (0, 0), [label("", 600, 44, 2, 32, color="ffffff", outline=INK)])]))


def sparkles():
    """Stars on a circle around the prize, copied from one."""
    star = node("Star", (0, 0), [sprite("sparkle", 46, 46, 3, kind="Simple",
                                        color="fff3c0d0")])
    return node("Sparkles", (0, 120), [{"type": "CelebrationClone", "fields": {
        "_targetObject": "Stage/Sparkles/Star", "_copyCount": 8, "_radius": 0.42, "_axis": "Z",
        "_alignToCloner": False, "_destroyOriginal": True}}], [star])


def watch_double():
    button = node("Watch", (0, -62), [sprite("AX_greenBtn", 300, 88, 23), collider()], [
        node("Icon", (-100, 2), [sprite("icon_video", 56, 56, 24, kind="Simple")]),
        node("Text", (26, 4), [label("", 190, 56, 24, 34, outline="2e6b1e"),
                               keyed("UI_POPUP_CELEBRATION_DOUBLE")]),
    ])
    return node("WatchDouble", (0, -430), children=[
        node("Plate", (0, 0), [sprite("panel_popup", 560, 250, 20)]),
        node("Title", (0, 76), [label("", 500, 50, 22, 36, color=GOLD, outline="6b3a00")]),
        node("Description", (0, 24), [label("", 500, 40, 22, 26, color="2b3a55", outline=None,
                                            bold=False)]),
        button,
    ], active=False)


def celebration_popup():
    background = node("Background", (0, 120), [{"type": "CelebrationBackground", "fields": {
        "backgroundRoot": "Stage/Background/Rays", "shouldRotate": True}}], [
        node("Rays", (0, 0), [sprite("light_rays", 760, 760, 2, kind="Simple",
                                     color="ffe9a070")]),
    ])
    stage = node("Stage", (0, 0), children=[
        background,
        sparkles(),
        node("Glow", (0, 120), [sprite("glow_round", 560, 560, 4, kind="Simple",
                                       color="fff0b0ff")]),
        node("UnlockPicture", (0, 130), [sprite("slick_icon", 300, 300, 8,
                                                atlas="CharacterAtlas", kind="Simple")],
             active=False),
        # The chests' slots are made here; the prize sprites fly out of the first one.
        node("ChestRoot", (0, 40)),
        node("ChestTouch", (0, 60), [widget(380, 340, 6), collider()]),
        node("ChestCamera", (0, 0), [{"type": "Camera", "fields": {
            "orthographic": True, "orthographicSize": 1, "clearFlags": "Depth", "depth": 11,
            "cullingMask": 1024, "nearClipPlane": 0.05, "farClipPlane": 20}}]),
    ])
    stage["children"][-1]["position"] = [0, 0, -1200]
    fields = {
        "isPopup": True,
        "boxParent": "Stage/ChestRoot",
        "rewardLabelTemplate": CELEBRATION + "RewardLabel",
        "openButton": "Stage/ChestTouch",
        "continueButton": "Continue",
        "watchDoubleButton": "WatchDouble/Watch",
        "watchSprites": ["WatchDouble/Watch"],
        "tapToStartLabelPrefab": CELEBRATION + "TapHint",
        "watchDoublePrefab": "WatchDouble",
        "chestPrefab": CELEBRATION + "Chest",
        "superChestPrefab": CELEBRATION + "SuperChest",
        "miniChestPrefab": CELEBRATION + "MiniChest",
        "superChestEffectPrefab": CELEBRATION + "SuperChestGlow",
        "rewardCoins": CELEBRATION + "RewardCoins",
        "rewardKey": CELEBRATION + "RewardKey",
        "rewardPowerupHeadstart2000": CELEBRATION + "RewardHeadstart2000",
        "rewardPowerupScoreBooster": CELEBRATION + "RewardScoreBooster",
        "GlowEffect": "Stage/Glow",
        "_backgroundPanel": ".",
        "_NewHighScoreHandlerPrefab": "Prefabs/NewHighScoreView",
        "doubleLabe": "WatchDouble/Title",
        "doubleScriptLabel": "WatchDouble/Description",
        "unlockPicture": "Stage/UnlockPicture",
        # Placement for our chests (their own scale is 34) and the prize sprites.
        "_boxRotation": [0, 0, 0],
        "_boxScale": [34, 34, 34],
        "_continueLabelPosition": [0, -330, -5],
        "_continueHighestscoreLabelPosition": [0, -400, -5],
        "_labelPosition": [0, -150, -5],
        "_labelPositionUnlock": [0, -90, -5],
        "_outOfScreenPosition": [0, -900, 0],
        "_rewardLocalPosition": [0, 60, 0],
        "_rewardStartScale": [1.5, 1.5, 1.5],
        "_rewardStartRotation": [0, -10.5, 0],
        "_rewardEndScale": [4.5, 4.5, 4.5],
    }
    continue_area = node("Continue", (0, 0), [widget(4000, 4000, 1), collider()])
    root = node("CelebrationPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 33}},
        {"type": "CelebrationPopup", "fields": fields},
    ], [shade(), continue_area, stage, watch_double()])
    return stamp(root)


# ---------------------------------------------------------------- daily log-in


def day_cell(i):
    """Cell of day i (1-based): four in the first row, three in the second."""
    row, col = (0, i - 1) if i <= 4 else (1, i - 5)
    per_row = 4 if row == 0 else 3
    x = (col - (per_row - 1) / 2) * (128 if row == 0 else 150)
    y = 130 - row * 185
    big = i == 7
    w = 150 if big else 116
    at = "Frame/Cells/Day%d/" % i  # references name objects from the template's root
    return node("Day%d" % i, (x, y), [{"type": "DailyLandingHelp", "fields": {
        "dayLbl": at + "Day", "rewardLbl": at + "Amount", "checkMskSpr": at + "Tick",
        "backgroundInactive": at + "Inactive", "backgroundActive": at + "Active",
        "rewardIcon": at + "Icon"}}], [
        node("Inactive", (0, 0), [sprite("day_bg_inactive", w, 164, 3)]),
        node("Active", (0, 0), [sprite("day_bg_active", w, 164, 3)], active=False),
        node("Day", (0, 60), [label("", w - 10, 32, 5, 24, outline=None, color="2b3a55")]),
        node("Icon", (0, 6), [sprite("jinbi", 64, 64, 5, atlas="IconAtlas", kind="Simple")]),
        node("Amount", (0, -52), [label("", w - 10, 34, 6, 28, color="ffffff", outline=INK)]),
        node("Tick", (30, -30), [sprite("checkmark", 56, 56, 7, kind="Simple")],
             active=False),
    ])


def daily_popup():
    cells = [day_cell(i) for i in range(1, 8)]
    collect = node("Collect", (0, -230), [sprite("AX_greenBtn", 280, 92, 4), collider(),
                                           click("OnReceiceClick", "")],
                   [node("Text", (0, 4), [label("", 240, 60, 5, 38, outline="2e6b1e")])])
    close = node("Close", (280, 300), [sprite("btn_close", 76, 76, 5, kind="Simple"),
                                        collider(),
                                        open_button("QueuePopup", "DailyLandingTipPopup"),
                                        click("OnCloseClick", "")],
                 active=False)
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 620, 700, 1)]),
        node("TitlePlate", (0, 320), [sprite("panel_title", 420, 92, 2)], [
            node("Title", (0, 6), [label("", 380, 56, 3, 38, outline="1e3f6b")])]),
        node("Cells", (0, 0), children=cells),
        collect,
        node("Tomorrow", (0, -230), [label("", 540, 70, 4, 28, color="2b3a55", outline=None)],
             active=False),
        close,
    ])
    fields = {"titleLbl": "Frame/TitlePlate/Title", "getLbl": "Frame/Collect/Text",
              "tomorrowLbl": "Frame/Tomorrow", "closeSpr": "Frame/Close",
              "helps": ["Frame/Cells/Day%d" % i for i in range(1, 8)],
              "getGo": "Frame/Collect"}
    return stamp(node("DailyRewardsPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "DailyLandingPopup", "fields": fields},
    ], [dim(), frame]))


def tip_popup():
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 580, 640, 1)]),
        node("Glow", (0, 90), [sprite("glow_round", 380, 380, 2, kind="Simple",
                                      color="ffe9a0a0")]),
        node("Role", (0, 90), [sprite("frank_theme0", 300, 300, 3, atlas="CharacterAtlas",
                                      kind="Simple")]),
        node("Title", (0, -130), [label("", 520, 110, 4, 32, color="2b3a55", outline=None,
                                        overflow="ResizeHeight")]),
        node("Know", (0, -240), [sprite("AX_yellowBtn", 240, 88, 4), collider(),
                                 click("OnKnowClick", "")],
             [node("Text", (0, 4), [label("", 210, 58, 5, 36, outline="6b4a00")])]),
    ])
    fields = {"titleLbl": "Frame/Title", "knowLbl": "Frame/Know/Text",
              "rolePicture": "Frame/Role"}
    return stamp(node("DailyLandingTipPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 31}},
        {"type": "DailyLandingTipPopup", "fields": fields},
    ], [dim(), frame]))


def outputs():
    out = {
        "assets/Prefabs/popups/CelebrationPopup.json": celebration_popup(),
        "assets/Prefabs/popups/DailyRewardsPopup.json": daily_popup(),
        "assets/Prefabs/popups/DailyLandingTipPopup.json": tip_popup(),
        "assets/" + CELEBRATION + "RewardLabel.json": reward_label(),
        "assets/" + CELEBRATION + "TapHint.json": tap_hint(),
        "assets/" + CELEBRATION + "SuperChestGlow.json": super_chest_glow(),
        "assets/Animations/UI/CelebrationChest_Down.json": down_clip(),
    }
    for name, kind in CHESTS.items():
        out["assets/" + CELEBRATION + name + ".json"] = chest(name, kind)
    for name, icon in PRIZES.items():
        out["assets/" + CELEBRATION + name + ".json"] = prize(name, icon)
    return out


def main():
    write_files(outputs())


if __name__ == "__main__":
    main()

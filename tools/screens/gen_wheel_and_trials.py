#!/usr/bin/env python3
"""Writes the lottery wheel popup "WheelSurfPopup" (its prize table, slot sizes and turning
values), the video box popup "WatchVideoPopup", the trial popup "TrialPopup", the video box's
clips, and adds to the main scene "Merge" the video box on the menu stage and the trial
manager with its campaign.

Run from anywhere: /usr/bin/python3 tools/screens/gen_wheel_and_trials.py [--check]
Run it after tools/launch/add_merge_ui.py and before tools/server/gen_server_ui.py; it only
replaces its own objects in the scene ("MenuStage/FreeViewBox" and "TrialManager").
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_screens as gs  # noqa: E402
from gen_screens import node, sprite, label, keyed, collider, click, dim  # noqa: E402

ROOT = gs.ROOT
GENERATOR = "tools/screens/gen_wheel_and_trials.py; do not edit"
INK = "2b3a55"

# ---------------------------------------------------------------- the wheel

# One record per slot, clockwise from the top. Symbols sit only on slots 3 (one token) and 7
# (five tokens); the wheel gives those to the characters that still lack them.
PRIZES = [
    # type, icon, atlas, count, weight
    ("Coin", "jinbi", "IconAtlas", 200, 24),
    ("Key", "diamond", "IconAtlas", 1, 8),
    ("Scorebooster", "scorebooster", "IconAtlas", 1, 14),
    ("Symbol", "w_token01", "IconAtlas", 1, 14),
    ("Coin", "jinbi1", "IconAtlas", 500, 10),
    ("Headstart", "headstart2000", "IconAtlas", 1, 12),
    ("MEB", "exp_bottle_m", "IconAtlas", 2, 12),
    ("Symbol", "w_token01", "IconAtlas", 5, 6),
]
SLOT_SIZE = 45  # each slot's angular size in degrees (the disc sprite has eight equal slots)
WHEEL = 500
PATH = "Frame/WheelRoot/Wheel/"


def wheel_slot(i, icon, atlas):
    # Slot i spans 45 i .. 45 (i + 1) degrees clockwise from the top; its things face outwards.
    return {"name": "Slot%d" % i, "position": [0, 0, 0],
            "rotation": [0, 0, -(SLOT_SIZE * i + SLOT_SIZE / 2)], "children": [
        node("Icon", (0, 158), [sprite(icon, 80, 80, 13, atlas=atlas, kind="Simple")]),
        node("Count", (0, 100), [label("", 110, 40, 14, 30, color="ffffff", outline="1d2a44")]),
    ]}


def spin_button():
    path = "Frame/Spin/"
    return node("Spin", (0, -330), [
        sprite("AX_greenBtn", 320, 110, 6), collider(), click("OnClick", "Frame/Spin"),
        {"type": "LotteryButtonHelp", "fields": {
            "fill": path[:-1], "freeFillSpriteName": "AX_greenBtn",
            "payFillSpriteName": "AX_yellowBtn",
            "nextLbl": path + "NextFree/Caption", "adLbl": path + "Video/Text",
            "timeLbl": path + "NextFree/Time", "usecoinAmound": path + "Pay/Amount",
            "freeLabel": path + "Free/Text", "freeVideoLabel": path + "Video/Text",
            "nextFreeTimeGo": path + "NextFree", "free": path + "Free",
            "watchVideo": path + "Video", "usePay": path + "Pay", "amount": 300,
            "tweenScale": path[:-1]}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [1, 1, 1], "to": [1.06, 1.06, 1], "duration": 0.6, "style": "PingPong",
            "method": "EaseInOut", "ignoreTimeScale": False}},
    ], [
        node("Free", (0, 4), children=[
            node("Text", (0, 0), [label("", 280, 64, 8, 40, outline="1f5a2a")])]),
        node("Video", (0, 4), children=[
            node("Icon", (-110, 0), [sprite("icon_video", 60, 60, 8, kind="Simple")]),
            node("Text", (30, 0), [label("", 210, 70, 8, 26, outline="1f5a2a")])],
             active=False),
        node("Pay", (0, 4), children=[
            node("Spin", (-50, 0), [label("", 150, 60, 8, 36, outline="6b4a00")]),
            node("Icon", (48, 0), [sprite("jinbi", 48, 48, 8, atlas="IconAtlas",
                                          kind="Simple")]),
            node("Amount", (108, 0), [label("", 80, 50, 8, 32, outline="6b4a00")])],
             active=False),
        node("NextFree", (0, -92), children=[
            node("Caption", (-70, 0), [label("", 260, 40, 8, 26, color=INK, outline=None)]),
            node("Time", (120, 0), [label("", 130, 40, 8, 28, color="d65c2a", outline=None)])],
             active=False),
    ])


def wheel_popup():
    slots = [wheel_slot(i, icon, atlas) for i, (_, icon, atlas, _, _) in enumerate(PRIZES)]
    wheel = {"name": "Wheel", "position": [0, 0, 0], "children": [
        # The disc's slot 0 is centred on the top; turned half a slot, slot i starts at 45 i.
        {"name": "Disc", "position": [0, 0, 0], "rotation": [0, 0, -SLOT_SIZE / 2],
         "components": [sprite("lottery_wheel", WHEEL, WHEEL, 12, kind="Simple")]},
    ] + slots}
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 640, 980, 1)]),
        node("TitlePlate", (0, 470), [sprite("panel_title", 420, 96, 2)], [
            node("Title", (0, 6), [label("", 380, 60, 3, 40, outline="1e3f6b")])]),
        node("Coins", (0, 385), children=[
            node("Bg", (0, 0), [sprite("coinbox_bg", 200, 56, 3)]),
            node("Icon", (-80, 0), [sprite("jinbi", 56, 56, 4, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Amount", (10, 0), [label("0", 130, 40, 5, 30, outline=None,
                                           effectStyle="Shadow", effectColor="1d2a44")])]),
        node("WheelRoot", (0, 40), children=[
            node("Glow", (0, 0), [sprite("light_rays", 620, 620, 10, kind="Simple",
                                         color="fff3c480")]),
            wheel,
            node("Hub", (0, 0), [sprite("lottery_center", 120, 120, 16, kind="Simple")]),
            # The pointer swings about its top.
            node("Pointer", (0, 268), children=[
                node("Needle", (0, -30), [sprite("lottery_pointer", 64, 80, 17,
                                                 kind="Simple")])]),
        ]),
        spin_button(),
        node("Close", (280, 450), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        # While a spin runs nothing of the popup can be pressed.
        node("Mask", (0, 0), [{"type": "UIWidget", "fields": {"width": 4000, "height": 4000,
                                                                "depth": 40}},
                              collider(4000, 4000)], active=False),
    ])
    fields = {
        "titleLbl": "Frame/TitlePlate/Title", "freeSpinLbl": "Frame/Spin/Free/Text",
        "spinLbl": "Frame/Spin/Pay/Spin", "coinLabel": "Frame/Coins/Amount",
        "mask": "Frame/Mask", "wheel": "Frame/WheelRoot/Wheel",
        "pointer": "Frame/WheelRoot/Pointer", "willInitUI": True,
        "rewardDisplayWeights": [SLOT_SIZE] * len(PRIZES),
        "rewardItems_FrontUI": [{"type": t, "icon": icon, "count": n, "probability": w}
                                for t, icon, _, n, w in PRIZES],
        "rewardUIs": [{"icon": PATH + "Slot%d/Icon" % i, "count": PATH + "Slot%d/Count" % i}
                      for i in range(len(PRIZES))],
        "targetAngel": 1800, "targetVelocity": 720, "acc": 900, "dec": 260,
        "isClockWise": True, "pointerTargetAngel": 28, "pointerFrequency": 8,
        "buttonHelp": "Frame/Spin", "tween": "",
    }
    root = node("WheelSurfPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "WheelSurfPopup", "fields": fields},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- the video box popup


def video_popup():
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 580, 600, 1)]),
        node("TitlePlate", (0, 280), [sprite("panel_title", 400, 92, 2)], [
            node("Title", (0, 6), [label("", 360, 56, 3, 38, outline="1e3f6b")])]),
        node("Content", (0, 180), [label("", 480, 70, 3, 26, color=INK, outline=None,
                                         bold=False)]),
        node("Reward", (0, 30), children=[
            node("Glow", (0, 0), [sprite("light_rays", 300, 300, 2, kind="Simple",
                                         color="fff3c4a0")]),
            node("Icon", (0, 10), [sprite("jinbi2", 150, 150, 4, atlas="IconAtlas",
                                          kind="Simple")]),
            node("Amount", (0, -90), [label("", 300, 50, 5, 40, outline=None)]),
        ]),
        node("Watch", (0, -170), [
            sprite("AX_greenBtn", 280, 96, 4), collider(), click("OnFreeViewClick", ""),
            {"type": "TweenScale", "enabled": False, "fields": {
                "from": [1, 1, 1], "to": [1.06, 1.06, 1], "duration": 0.6,
                "style": "PingPong", "method": "EaseInOut", "ignoreTimeScale": False}},
        ], [
            node("Icon", (-88, 2), [sprite("icon_video", 56, 56, 5, kind="Simple")]),
            node("Text", (26, 4), [label("", 170, 60, 5, 36, outline="1f5a2a")]),
        ]),
        node("Remain", (0, -250), children=[
            node("Icon", (-40, 0), [sprite("icon_video", 36, 36, 4, kind="Simple",
                                           color="8a93a6")]),
            node("Count", (10, 0), [label("", 60, 36, 4, 28, color=INK, outline=None)]),
        ]),
        node("Close", (260, 270), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
    ])
    fields = {
        "titleLbl": "Frame/TitlePlate/Title", "contentLbl": "Frame/Content",
        "freeRewardLbl": "Frame/Watch/Text", "remainTimeLbl": "Frame/Remain/Count",
        "rewardNum": "Frame/Reward/Amount", "fillSpr": "Frame/Watch",
        "freeSpr": "Frame/Watch/Icon", "btn_collider": "Frame/Watch",
        "btn_tween": "Frame/Watch", "remainGo": "Frame/Remain",
        "rewardSprite": "Frame/Reward/Icon", "tween": "",
    }
    root = node("WatchVideoPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "WatchFreeViewPopup", "fields": fields},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- the trial popup


def trial_popup():
    def skill(name, y):
        return node(name, (0, y), children=[
            node("Icon", (-200, 0), [sprite("Try_h_skill_icon1", 64, 64, 4, atlas="IconAtlas",
                                            kind="Simple")]),
            node("Text", (40, 0), [label("", 400, 56, 4, 24, color=INK, outline=None,
                                         bold=False, alignment="Left")]),
        ])
    tips = node("Tips", (0, 0), [{"type": "UIWidget", "fields": {"width": 4000, "height": 4000,
                                                                   "depth": 20}},
                                 collider(4000, 4000)], [
        node("Panel", (0, 0), [sprite("panel_inner", 540, 520, 21)]),
        node("Title", (0, 210), [label("", 460, 50, 22, 34, color="1e3f6b", outline=None)]),
        node("Tip1", (0, 110), [label("", 460, 90, 22, 24, color=INK, outline=None,
                                      bold=False)]),
        node("Tip2", (0, 10), [label("", 460, 90, 22, 24, color=INK, outline=None,
                                     bold=False)]),
        node("Tip3", (0, -90), [label("", 460, 90, 22, 24, color=INK, outline=None,
                                      bold=False)]),
        node("Ok", (0, -200), [sprite("AX_yellowBtn", 200, 76, 22), collider(),
                               click("OnTipCloseClick", "")],
             [node("Text", (0, 4), [label("", 180, 50, 23, 32, outline="6b4a00"),
                                    keyed("UI_POPUP_SETTING_INPUT_REDEEM_OK")])]),
    ], active=False)
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 640, 940, 1)]),
        node("TitlePlate", (0, 450), [sprite("panel_title", 440, 96, 2)], [
            node("Title", (0, 6), [label("", 400, 60, 3, 38, outline="1e3f6b")])]),
        node("Thing", (0, 250), children=[
            node("Glow", (0, 0), [sprite("light_rays", 360, 360, 2, kind="Simple",
                                         color="fff3c4a0")]),
            node("Icon", (0, 0), [sprite("helm_bouncer", 220, 220, 3, atlas="IconAtlas",
                                         kind="Simple")]),
        ]),
        node("Time", (0, 100), children=[
            node("Icon", (-90, 0), [sprite("icon_clock", 44, 44, 4, kind="Simple")]),
            node("Text", (20, 0), [label("", 180, 44, 4, 30, color="d65c2a", outline=None)]),
        ]),
        node("SkillTitle", (0, 40), [label("", 480, 44, 3, 30, color="1e3f6b", outline=None)]),
        skill("Skill1", -20),
        skill("Skill2", -84),
        node("Progress", (0, -160), children=[
            node("Bar", (0, 0), [{"type": "UIProgressBar", "fields": {
                "foreground": "Frame/Progress/Bar/Fill", "background": "Frame/Progress/Bar/Bg",
                "value": 0}}], [
                node("Bg", (0, 0), [sprite("progress_bg", 420, 34, 3)]),
                node("Fill", (0, 0), [sprite("progress_fill_green", 420, 34, 4, kind="Filled",
                                             fillDirection="Horizontal", fillAmount=0)]),
            ]),
            node("Count", (0, 0), [label("", 120, 32, 5, 26)]),
        ]),
        node("Message", (0, -225), [label("", 520, 60, 3, 24, color=INK, outline=None,
                                          bold=False)]),
        node("Try", (-145, -335), [sprite("AX_greenBtn", 260, 100, 4), collider(),
                                   click("OnTryClick", "")], [
            node("Icon", (-80, 2), [sprite("icon_video", 52, 52, 5, kind="Simple")]),
            node("Text", (24, 4), [label("", 160, 60, 5, 32, outline="1f5a2a")]),
        ]),
        node("Buy", (145, -335), [sprite("AX_yellowBtn", 260, 100, 4), collider(),
                                  click("OnBuyClick", "")], [
            node("Icon", (-70, 2), [sprite("jinbi", 52, 52, 5, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Price", (24, 4), [label("", 150, 60, 5, 34, outline="6b4a00")]),
        ]),
        node("Question", (-280, 430), [sprite("btn_round_white", 72, 72, 5, kind="Simple",
                                              color="2f7be0"),
                                       collider(), click("OnQuestionClick", "")], [
            node("Icon", (0, 0), [sprite("icon_question", 48, 48, 6, kind="Simple")])]),
        node("Close", (280, 430), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        tips,
    ])
    fields = {
        "tryGo": "Frame/Try", "buyGo": "Frame/Buy", "tipGo": "Frame/Tips",
        "tryLbl": "Frame/Try/Text", "priceLbl": "Frame/Buy/Price",
        "titleLbl": "Frame/TitlePlate/Title", "skillLbl": "Frame/SkillTitle",
        "skill1Lbl": "Frame/Skill1/Text", "skill2Lbl": "Frame/Skill2/Text",
        "tip1Lbl": "Frame/Tips/Tip1", "tip2Lbl": "Frame/Tips/Tip2", "tip3Lbl": "Frame/Tips/Tip3",
        "tipTitleLbl": "Frame/Tips/Title", "messageLbl": "Frame/Message",
        "timeLbl": "Frame/Time/Text", "sliderLbl": "Frame/Progress/Count",
        "buyIcon": "Frame/Buy/Icon", "thingIcon": "Frame/Thing/Icon",
        "skill1Icon": "Frame/Skill1/Icon", "skill2Icon": "Frame/Skill2/Icon",
        "tryFace": "Frame/Try", "slider": "Frame/Progress/Bar", "tween": "",
    }
    root = node("TrialPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "TrialPopup", "fields": fields},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- the menu stage and campaign


def key(t, v):
    return {"time": t, "value": v, "inTangent": 0, "outTangent": 0}


def clip(name, curves, wrap="Once"):
    return {"name": name, "frameRate": 30, "wrapMode": wrap,
            "curves": [{"path": p, "property": prop, "keys": [key(t, v) for t, v in ks]}
                       for p, prop, ks in curves]}


def box_clips():
    fall = clip("Box_fall", [
        ("Model", "m_LocalPosition.y", [(0, 14), (0.35, 0), (0.5, 1.4), (0.62, 0)]),
        ("Model", "m_LocalScale.y", [(0, 1), (0.35, 1), (0.4, 0.78), (0.5, 1.08), (0.62, 1)]),
    ])
    alert = clip("Prop_box_Alert", [
        ("Model", "localEulerAngles.z", [(0, 0), (0.1, 8), (0.2, -8), (0.3, 6), (0.4, -4),
                                         (0.5, 0), (1.6, 0)]),
        ("Model", "m_LocalPosition.y", [(0, 0), (0.12, 0.6), (0.5, 0), (1.6, 0)]),
    ], wrap="Loop")
    return {"assets/Animations/Menu/Box_fall.json": fall,
            "assets/Animations/Menu/Prop_box_Alert.json": alert}


def mesh(name, prim, pos, scale, material, rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation),
            "scale": list(scale),
            "components": [{"type": "MeshFilter", "fields": {"mesh": prim}},
                           {"type": "MeshRenderer", "fields": {"materials": [material]}}]}


def video_box():
    body, band, gold = ("Materials/Chests/ChestPurple", "Materials/Chests/ChestSilver",
                        "Materials/Pickups/Gold")
    model = {"name": "Model", "position": [0, 0, 0], "children": [
        {"name": "Body", "position": [0, 1.1, 0], "rotation": [0, -28, 0], "children": [
            mesh("box", "box", (0, 0, 0), (3, 1.8, 2), body),
            mesh("band", "box", (0, 0, -1.03), (0.5, 1.85, 0.1), band),
            mesh("bandL", "box", (-1.2, 0, 0), (0.25, 1.85, 2.05), band),
            mesh("bandR", "box", (1.2, 0, 0), (0.25, 1.85, 2.05), band),
            mesh("lid", "cylinder", (0, 0.9, 0), (1.8, 1.5, 1.8), body, (0, 0, 90)),
            mesh("lidBand", "cylinder", (0, 0.9, 0), (1.85, 0.5, 1.85), band, (0, 0, 90)),
            mesh("lock", "box", (0, 0.3, -1.1), (0.45, 0.55, 0.15), gold),
        ]},
    ]}
    sparkle = {"name": "Sparkle", "position": [0, 1.5, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"playOnAwake": False, "loop": True, "duration": 1.0, "startLifetime": 0.8,
                     "startSpeed": 2.5, "startSize": 0.7, "maxParticles": 30},
            "emission": {"rateOverTime": 10},
            "shape": {"shapeType": "Sphere", "radius": 1.6},
            "renderer": {"renderMode": "Billboard", "material": "Materials/Chests/SparkViolet"},
            "colorOverLifetime": {"enabled": True, "color": {"colorKeys": [
                {"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}},
        }}]}
    return {"name": "FreeViewBox", "position": [3.7, 0, 6], "scale": [1.35, 1.35, 1.35],
            "components": [
                {"type": "Animation", "fields": {
                    "clips": [{"clip": "Animations/Menu/Box_fall", "name": "Box_fall"},
                              {"clip": "Animations/Menu/Prop_box_Alert",
                               "name": "Prop_box_Alert"}],
                    "playAutomatically": False}},
                {"type": "BoxCollider", "fields": {"center": [0, 1.4, 0],
                                                   "size": [4, 3.4, 3]}},
                {"type": "FreeViewBox", "fields": {"ps": "MenuStage/FreeViewBox/Sparkle"}},
            ],
            "children": [model, sparkle]}


# The campaign: a character and a helmet, a week each, one after the other and round again.
CAMPAIGN = {
    "infos": [
        {"type": "Character", "characterType": "Torvik", "characterThemeId": 0,
         "helmetType": "normal", "days": 7, "aim": 3, "taskAim": 60, "icon": "Torvik_icon",
         "idel": "", "alert": ""},
        {"type": "Helmet", "characterType": "slick", "characterThemeId": 0,
         "helmetType": "bouncer", "days": 7, "aim": 3, "taskAim": 150, "icon": "helm_bouncer",
         "idel": "", "alert": ""},
    ],
    "orders": [0, 1],
    "year": 2026, "month": 12, "day": 1,
    "isContinue": True, "limitNumber": 2, "intervalDays": 0,
}


def patch_merge(path):
    with open(path) as f:
        scene = json.load(f)
    objs = scene["objects"]
    for o in objs:
        if o.get("name") == "MenuStage":
            kids = [c for c in o.get("children", []) if c.get("name") != "FreeViewBox"]
            o["children"] = kids + [video_box()]
    manager = {"name": "TrialManager", "components": [
        {"type": "TrialManager", "fields": CAMPAIGN}]}
    names = [o.get("name") for o in objs]
    # In place when there, else before the server's object, which its generator keeps last.
    if "TrialManager" in names:
        objs[names.index("TrialManager")] = manager
    elif "ServerData" in names:
        objs.insert(names.index("ServerData"), manager)
    else:
        objs.append(manager)
    return scene


FILES = {
    "assets/Prefabs/popups/WheelSurfPopup.json": wheel_popup,
    "assets/Prefabs/popups/WatchVideoPopup.json": video_popup,
    "assets/Prefabs/popups/TrialPopup.json": trial_popup,
}


def main():
    out = {rel: make() for rel, make in FILES.items()}
    out.update(box_clips())
    out["assets/Scenes/Merge.json"] = patch_merge(os.path.join(ROOT, "assets/Scenes/Merge.json"))
    gs.write_files(out)


if __name__ == "__main__":
    main()

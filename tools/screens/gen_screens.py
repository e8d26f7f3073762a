#!/usr/bin/env python3
"""Writes the main menu template "FrontUI" and the least-form screens and popups it opens
(the shop side's templates come from tools/screens/gen_shop.py).

Run from anywhere: /usr/bin/python3 tools/screens/gen_screens.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre; groups hold to the screen's edges with
anchors so the layout stays tidy at other aspect ratios.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GENERATOR = "tools/screens/gen_screens.py; do not edit"

INK = "1d2a44"
CREAM = "fff6df"


def node(name, pos=(0, 0), comps=None, children=None, active=True, scale=None):
    n = {"name": name, "position": [pos[0], pos[1], 0]}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def sprite(sprite_name, w, h, depth, atlas="UIAtlas", kind="Sliced", color=None, **extra):
    f = {"atlas": atlas, "spriteName": sprite_name, "width": w, "height": h, "depth": depth,
         "type": kind}
    if color:
        f["color"] = color
    f.update(extra)
    return {"type": "UISprite", "fields": f}


def label(text, w, h, depth, size, color="ffffff", outline=INK, bold=True, **extra):
    f = {"text": text, "width": w, "height": h, "depth": depth, "fontSize": size, "color": color,
         "overflow": "ShrinkContent"}
    if bold:
        f["fontStyle"] = "Bold"
    if outline:
        f["effectStyle"] = "Outline"
        f["effectColor"] = outline
        f["effectDistance"] = [2, 2]
    f.update(extra)
    return {"type": "UILabel", "fields": f}


def keyed(key):
    return {"type": "MulLanguage", "fields": {"lankey": key}}


def collider(w=None, h=None):
    return {"type": "UICollider", "fields": {"size": [w, h, 1]}} if w else {"type": "UICollider"}


def open_button(kind, name):
    return {"type": "UIButtonChangeScreen",
            "fields": {"screenChangeType": kind, "ScreenNameToOpen": name}}


def click(method, target=None):
    f = {"method": method}
    if target is not None:
        f["target"] = target
    return {"type": "UIClickAction", "fields": f}


def analytics(message):
    return {"type": "UIGameOverScreenButton", "fields": {"messageType": message}}


def anchor(side, x=0, y=0):
    return {"type": "UIAnchor", "fields": {"side": side, "pixelOffset": [x, y],
                                           "runOnlyOnce": False}}


def dim():
    return node("Dim", comps=[
        {"type": "UITexture", "fields": {"width": 4000, "height": 4000, "depth": 0,
                                         "color": "000000b0"}},
        collider()])


# ---------------------------------------------------------------- the main menu


def tile(name, face, icon, caption_key, actions, pos, caption_label=None, tips=()):
    """A square menu button: face, glyph, caption."""
    cap = [label("", 136, 34, 6, 24)]
    if caption_key:
        cap.append(keyed(caption_key))
    children = [
        node("Icon", (0, 16), [sprite(icon, 64, 64, 5, kind="Simple")]),
        node(caption_label or "Caption", (0, -36), cap),
    ]
    children += list(tips)
    return node(name, pos, [sprite(face, 150, 124, 4)] + [collider()] + actions, children)


def round_button(name, icon, caption_key, actions, pos, tint, icon_atlas="UIAtlas", icon_size=64,
                 active=True, caption_label=None, tips=()):
    cap = [label("", 150, 30, 6, 22)]
    if caption_key:
        cap.append(keyed(caption_key))
    children = [
        node("Icon", (0, 4), [sprite(icon, icon_size, icon_size, 5, atlas=icon_atlas,
                                     kind="Simple")]),
        node(caption_label or "Caption", (0, -64), cap),
    ]
    children += list(tips)
    return node(name, pos, [sprite("btn_round_white", 104, 104, 4, kind="Simple", color=tint),
                            collider()] + actions, children, active=active)


def red_dot(name, pos=(40, 40), active=False):
    return node(name, pos, [sprite("red_dot", 32, 32, 8, kind="Simple")], active=active)


def tutorial_tip(step, pos, key, width):
    """The bubble of one tutorial step of the menu; MainScreen shows the step's own."""
    return node("TutorialTip%d" % step, pos, [sprite("tooltip_bg", width, 76, 38)], [
        node("Text", (0, 2), [label("", width - 28, 60, 39, 26, color=INK, outline=None),
                              keyed(key)])], active=False)


def counter(name, x, icon, icon_atlas, add_name):
    return node(name, (x, 0), children=[
        node("Bg", (0, 0), [sprite("coinbox_bg", 184, 56, 1)]),
        node("Icon", (-78, 0), [sprite(icon, 58, 58, 3, atlas=icon_atlas, kind="Simple")]),
        node("Amount", (4, 0), [label("0", 104, 40, 4, 28, outline=None,
                                      effectStyle="Shadow", effectColor=INK)]),
        node(add_name, (76, 0), [sprite("btn_add", 40, 40, 3, kind="Simple"), collider()]),
    ])


def front_ui():
    top_bar = node("TopBar", (0, 580), [
        anchor("Top", 0, -62),
        {"type": "MainScreenTopUI", "fields": {
            "coinAmountLabel": "TopBar/Coins/Amount", "keyAmountLabel": "TopBar/Keys/Amount",
            "levelAmountLabel": "TopBar/Level/Number", "expSlider": "TopBar/Level/Exp",
            "coinAdd": "TopBar/Coins/Add", "keyAdd": "TopBar/Keys/Add"}},
    ], [
        node("Level", (-262, 0), [{"type": "UIWidget", "fields": {"width": 180, "height": 72}},
                                  collider(), open_button("PushPopup", "PlayerLevelPopup")],
             children=[
            node("Bg", (14, 0), [sprite("coinbox_bg", 172, 56, 1)]),
            node("Badge", (-62, 0), [sprite("level_badge", 72, 72, 3, kind="Simple")]),
            node("Number", (-62, 0), [label("1", 56, 38, 4, 28)]),
            node("Caption", (28, 12), [label("", 100, 24, 4, 18), keyed("LEVEL")]),
            node("Exp", (28, -12), [{"type": "UIProgressBar", "fields": {
                "foreground": "TopBar/Level/Exp/Fill", "background": "TopBar/Level/Exp/Bg",
                "value": 0}}], [
                node("Bg", (0, 0), [sprite("progress_bg", 104, 16, 2)]),
                node("Fill", (0, 0), [sprite("progress_fill_blue", 104, 16, 3, kind="Filled",
                                             fillDirection="Horizontal", fillAmount=0)]),
            ]),
        ]),
        counter("Coins", -62, "jinbi", "IconAtlas", "Add"),
        counter("Keys", 142, "diamond", "IconAtlas", "Add"),
        node("Settings", (304, 0), [sprite("btn_settings", 80, 80, 4, kind="Simple"), collider(),
                                    open_button("PushPopup", "SettingsPopup")]),
    ])

    title = node("Title", (0, 420), [anchor("Top", 0, -200)], [
        node("Shadow", (0, -8), [label("LANEWILD", 640, 110, 2, 96, color="1d2a4488",
                                       outline=None)]),
        node("Logo", (0, 0), [label("LANEWILD", 640, 110, 3, 96, color="ffd54a",
                                    outline="7a3b0c", effectDistance=[4, 4])]),
    ])

    # The announcement line: hidden until an announcement is live, then scrolled across.
    ticker = node("Ticker", (0, 518), [anchor("Top", 0, -124)], [
        node("Bg", (0, 0), [sprite("panel_dark", 620, 44, 2, color="ffffffd0")], active=False),
        node("Icon", (-284, 0), [sprite("icon_info", 34, 34, 4, kind="Simple")], active=False),
        node("View", (22, 0), [
            {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip",
                                           "baseClipRegion": [0, 0, 540, 40],
                                           "clipSoftness": [12, 0]}},
            {"type": "UIScrollView", "fields": {
                "movement": "Horizontal", "dragEffect": "None",
                "horizontalScrollBar": "Ticker/View/bar"}},
        ], [
            node("Track", (0, 0), [sprite("white", 500, 36, 1, kind="Simple",
                                          color="ffffff00")]),
            node("Label", (0, 0), [
                label("", 40, 32, 5, 24, color="ffe680", overflow="ResizeFreely"),
                {"type": "SetscrollviewBgSize", "fields": {
                    "Obj": "Ticker/View/Track", "oriWith": 500,
                    "Obj_Icon": "Ticker/Icon", "Obj_bg": "Ticker/Bg"}}]),
            node("bar", (0, 0), [{"type": "UIScrollBar", "fields": {"value": 0}}]),
        ]),
    ])

    left = node("LeftColumn", (-290, 330), [anchor("Left", 76, 330)], [
        node("Table", (0, 0), [{"type": "UITable", "fields": {
            "columns": 1, "direction": "Down", "sorting": "None", "hideInactive": True,
            "padding": [0, 30]}},
], [
            # The mailbox: its badge lights when the mail service reports new mail.
            round_button("MailBtn", "icon_mail", "BUTTON_LABEL_MAIL",
                         [open_button("PushPopup", "EmailPopup"),
                          {"type": "EmailButton", "fields": {
                              "tip": "LeftColumn/Table/MailBtn/MailTip"}}],
                         (0, 0), "d65c7a", tips=[red_dot("MailTip")]),
            # The wheel: its badge lights while a free spin waits.
            round_button("WheelBtn", "lottery_wheel", "BUTTON_LABEL_LUCK",
                         [open_button("PushPopup", "WheelSurfPopup"),
                          {"type": "LotteryHelper", "fields": {
                              "tip": "LeftColumn/Table/WheelBtn/LuckTip",
                              "lbl": "LeftColumn/Table/WheelBtn/Caption", "interval": 30}}],
                         (0, -170), "7b5cd6", icon_size=80, tips=[red_dot("LuckTip")]),
            round_button("MapBtn", "icon_map", "MAP_SELETED",
                         [open_button("PushPopup", "MapPopup"), analytics("MainMap")],
                         (0, -340), "2f9e6e", tips=[
                             node("MapTutorial", (40, 44), [sprite("badge_new", 64, 40, 8,
                                                                   kind="Simple")],
                                  active=False)]),
            round_button("WeeklyButton", "icon_gift", "WEEKLY_TITLE", [click("OpenTaskweekly", "")],
                         (0, -510), "e08a00", active=False),

        ]),
    ])

    right = node("RightColumn", (290, 160), [
        anchor("Right", -84, 160),
        # The trial badge shows the trial button while an offer runs.
        {"type": "TrialHelper", "fields": {
            "lbl": "RightColumn/TrialBtn/Caption", "icon": "RightColumn/TrialBtn/Icon",
            "showGo": "RightColumn/TrialBtn"}}], [
        round_button("TrialBtn", "helm_bouncer", None, [open_button("PushPopup", "TrialPopup")],
                     (0, 180), "d65c2a", icon_atlas="IconAtlas", icon_size=84, active=False),
        round_button("ChallengeBtn", "icon_rank", "UI_SCREEN_RANK_HIGHSCORE_TITLE",
                     [open_button("PushScreen", "ScoringChallengeScreen")], (0, -493),
                     "2f7be0"),
        round_button("TaskBtn", "icon_task", "BUTTON_LABEL_TASK",
                     [click("OnClick"), analytics("MainTask"),
                      {"type": "TaskHelper", "fields": {
                          "tip": "RightColumn/TaskBtn/TaskBadge",
                          "lbl": "RightColumn/TaskBtn/Caption"}}], (0, 0),
                     "2f7be0", tips=[
                         red_dot("TaskTipsCanGetReward"),
                         node("TaskBadge", (-40, 40), [sprite("badge_num", 36, 36, 8,
                                                              kind="Simple")]),
                         node("TaskTips", (0, 84), [sprite("tooltip_bg", 200, 48, 7)],
                              [node("lab", (0, 0), [label("", 184, 36, 8, 20, color=INK,
                                                          outline=None)])], active=False),
                         node("TaskTutorial", (-44, 40), [sprite("badge_new", 64, 40, 8,
                                                                 kind="Simple")], active=False),
                     ]),
        node("Menu", (0, -120), [{"type": "MenuSlider", "fields": {
            "direction": "Down", "menuBg": "RightColumn/Menu/Bg",
            "menuArrow": "RightColumn/Menu/Toggle/Arrow", "_menuMask": "RightColumn/Menu/Mask",
            "menuTip": "RightColumn/Menu/Toggle/Tip",
            "tweens": [{"tween": "RightColumn/Menu/Items/AchievementBtn"},
                       {"tween": "RightColumn/Menu/Items/RankButton"},
                       {"tween": "RightColumn/Menu/Items/RankLockButton"}],
            "menuBgHideValue": 72, "duration": 0.35}}], [
            node("Bg", (0, 36), [sprite("panel_dark", 156, 300, 1, pivot="Top",
                                        color="ffffffc0")]),
            node("Items", (0, 0), children=[
                round_button("AchievementBtn", "icon_trophy", None,
                             [open_button("PushScreen", "AchievementScreen")], (0, -130),
                             "c9a227", caption_label="AchievementLabel",
                             tips=[red_dot("Badge")]),
                round_button("RankButton", "icon_rank", None,
                             [open_button("PushScreen", "RankScreen"),
                              analytics("MainLeadboard")], (0, -260), "2f7be0",
                             active=False, caption_label="RankLabel",
                             tips=[red_dot("RankTip")]),
                round_button("RankLockButton", "icon_lock", None, [], (0, -260), "8a93a6",
                             active=False, tips=[
                                 node("LockLevel", (0, -64), [label("", 150, 30, 7, 20)])]),
            ]),
            node("Toggle", (0, 0), [sprite("btn_round_white", 72, 72, 4, kind="Simple",
                                           color="3b4660"), collider(), click("Show", "RightColumn/Menu")], [
                node("Arrow", (0, 0), [sprite("icon_arrow_down", 44, 44, 5, kind="Simple")]),
                red_dot("Tip", (26, 26)),
            ]),
            node("Mask", (0, -130), [{"type": "UIWidget", "fields": {"width": 150, "height": 360}},
                                     collider()]),
        ]),
    ])

    bottom = node("Bottom", (0, -640), [anchor("Bottom", 0, 0)], [
        node("GoTween", (0, 300), children=[
            node("GoBtn", (0, 0), [
                sprite("AX_orangeBtn", 380, 132, 4), collider(), click("TapStartOnClick", ""),
                analytics("MainGo"),
                # A band of light sweeps over the button every few seconds.
                {"type": "EffectFlowLightForTex", "fields": {"mCurMaterial": "Materials/UI/FlowLight"}},
                {"type": "FlowLightForSprite"},
                {"type": "TweenScale", "enabled": False, "fields": {
                    "from": [1, 1, 1], "to": [1.06, 1.06, 1], "duration": 0.6,
                    "style": "PingPong", "method": "EaseInOut", "ignoreTimeScale": False}},
            ], [
                node("Icon", (-118, 2), [sprite("icon_play", 60, 60, 5, kind="Simple")]),
                node("Label", (22, 4), [label("", 240, 80, 6, 60, outline="7a3b0c",
                                              effectDistance=[3, 3])]),
            ]),
        ]),
        node("Row", (0, 118), children=[
            node("CharTween", (-258, 0), children=[
                tile("CharBtn", "AX_blueBtn", "icon_role", None,
                     [open_button("PushScreen", "CharacterScreen"), analytics("Mainrole")],
                     (0, 0), caption_label="RoleLabel", tips=[
                         # The tip holds the character badge's dot; the badge lights it.
                         node("CharTip", (58, 46), children=[red_dot("Dot", (0, 0))],
                              active=False),
                         node("CharNewSkillTip", (46, 50), [sprite("badge_new", 64, 40, 8,
                                                                   kind="Simple")],
                              active=False)]),
            ]),
            tile("HelmBtn", "AX_blueBtn", "icon_helm", "UI_POPUP_LEVEL_UP_HELMET",
                 [open_button("PushScreen", "HelmScreen")], (-86, 0)),
            tile("UpgradeBtn", "AX_blueBtn", "icon_upgrade", "UPGRADES_TITLE",
                 [open_button("PushScreen", "UpgradesUI_shop")], (86, 0)),
            node("ChestTween", (258, 0), children=[
                tile("ChestBtn", "AX_greenBtn", "icon_chest", "SHOP_TITLE_LAB",
                     [click("OnClick"), analytics("MainStore"),
                      {"type": "BoxHelper", "fields": {
                          "tipGo": "Bottom/Row/ChestTween/ChestBtn/FreeTip",
                          "lbl": "Bottom/Row/ChestTween/ChestBtn/Caption", "popindex": 1}},
                      {"type": "TweenScale", "enabled": False, "fields": {
                          "from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.5,
                          "style": "PingPong", "ignoreTimeScale": False}}], (0, 0),
                     tips=[red_dot("FreeTip", (58, 46))]),
            ]),
        ]),
    ])

    tutorial = node("Tutorial", (0, 0), children=[
        node("Finger", (0, 0), [sprite("hand_finger", 96, 96, 40, kind="Simple")], active=False),
    ])
    # What each tutorial step's finger asks for, in a bubble by the button it points at.
    bottom["children"].append(tutorial_tip(0, (0, 418), "TUTORIAL_MENU_PLAY", 420))
    bottom["children"][1]["children"].append(
        tutorial_tip(1, (-10, 76), "TUTORIAL_MENU_CHARACTER", 300))
    bottom["children"][1]["children"].append(
        tutorial_tip(2, (10, 76), "TUTORIAL_MENU_CHEST", 300))
    right["children"].append(tutorial_tip(4, (-250, 24), "TUTORIAL_MENU_MISSIONS", 320))
    hints = node("Hints", (0, 0), children=[
        node("TutorialUpdate", (0, -330), [sprite("tooltip_bg", 260, 56, 9)],
             [node("Text", (0, 0), [label("", 240, 40, 10, 22, color=INK, outline=None),
                                    keyed("TASK_TIPS_01")])], active=False),
        node("TutorialRank", (220, 0), [sprite("tooltip_bg", 220, 56, 9)],
             [node("Text", (0, 0), [label("", 200, 40, 10, 22, color=INK, outline=None),
                                    keyed("BUTTON_LABEL_RANK")])], active=False),
    ])

    # The version notice: hidden at start; the notice button opens the update popup.
    version = node("Version", (0, 0), [{"type": "Version", "fields": {
        "child": "Version/NewVersion"}}], [
        node("NewVersion", (0, 330), [sprite("AX_purpleBtn", 240, 64, 4), collider(),
                                       click("ShowUpdate", "Version")],
             [node("Text", (0, 2), [label("", 220, 44, 5, 26), keyed("BUTTON_LABEL_NEW_VERSION")])]),
    ])

    screen_fields = {
        "goBtn": "Bottom/GoTween/GoBtn", "goTween": "Bottom/GoTween", "goAnim": "Bottom/GoTween/GoBtn",
        "charBtn": "Bottom/Row/CharTween/CharBtn", "charTween": "Bottom/Row/CharTween",
        "chestBtn": "Bottom/Row/ChestTween/ChestBtn", "chestTween": "Bottom/Row/ChestTween",
        "chestAnim": "Bottom/Row/ChestTween/ChestBtn",
        "taskBtn": "RightColumn/TaskBtn", "topUI": "TopBar",
        "tutorialRoot": "Tutorial", "finger": "Tutorial/Finger",
        "tutorialTips": ["Bottom/TutorialTip0", "Bottom/Row/TutorialTip1",
                         "Bottom/Row/TutorialTip2", "RightColumn/TutorialTip4"],
        "gameobjectsToTween": ["LeftColumn", "RightColumn", "Bottom/Row/HelmBtn",
                               "Bottom/Row/UpgradeBtn"],
        "rankLabel": "RightColumn/Menu/Items/RankButton/RankLabel",
        "achivementLabel": "RightColumn/Menu/Items/AchievementBtn/AchievementLabel",
        "roleLabel": "Bottom/Row/CharTween/CharBtn/RoleLabel",
        "goLabel": "Bottom/GoTween/GoBtn/Label",
        "MapTutorial": "LeftColumn/Table/MapBtn/MapTutorial", "TaskTutorial": "RightColumn/TaskBtn/TaskTutorial",
        "TaskTips": "RightColumn/TaskBtn/TaskTips",
        "TaskTipsCanGetReward": "RightColumn/TaskBtn/TaskTipsCanGetReward",
        "CharTip": "Bottom/Row/CharTween/CharBtn/CharTip",
        "CharNewSkillTip": "Bottom/Row/CharTween/CharBtn/CharNewSkillTip",
        "RankButton": "RightColumn/Menu/Items/RankButton",
        "RankLockButton": "RightColumn/Menu/Items/RankLockButton",
        "LockRnakLevelLable": "RightColumn/Menu/Items/RankLockButton/LockLevel",
        "RankTip": "RightColumn/Menu/Items/RankButton/RankTip",
        "tutorialUpdateObj": "Hints/TutorialUpdate", "tutorialRankObj": "Hints/TutorialRank",
        "WeeklyButton": "LeftColumn/Table/WeeklyButton",
        "uigiftbtntable_left": "LeftColumn/Table",
        "noticeScrollview": "Ticker/View/Label",
        "tween": "",
    }
    root = node("FrontUI", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 2}},
        {"type": "TweenAlpha", "enabled": False, "fields": {
            "from": 0, "to": 1, "duration": 0.25, "ignoreTimeScale": False}},
        {"type": "MainScreen", "fields": screen_fields},
        # The badges: the character dot lights for a character to unlock or an upgrade to buy
        # (kind 3), the achievement dot for an achievement reward to claim (kind 0).
        {"type": "Notification", "fields": {
            "dots": ["Bottom/Row/CharTween/CharBtn/CharTip/Dot",
                     "RightColumn/Menu/Items/AchievementBtn/Badge"],
            "ids": [8, 1]}},
    ], [top_bar, ticker, title, left, right, bottom, version, hints, tutorial])
    root = {"generator": GENERATOR, **root}
    return root


# ---------------------------------------------------------------- least forms


def least_popup(name, component, title_key, extra_buttons=(), extra_fields=None,
                text_key="Map_ComeSoon"):
    fields = {"titleLbl": "Frame/TitlePlate/Title", "textLbl": "Frame/Text",
              "titleKey": title_key, "textKey": text_key, "isPopup": True, "tween": ""}
    if extra_fields:
        fields.update(extra_fields)
    buttons = list(extra_buttons) or [
        node("Ok", (0, -110), [sprite("AX_yellowBtn", 220, 84, 4), collider(),
                               click("OnCloseClick", "")],
             [node("Text", (0, 4), [label("", 200, 56, 5, 34, outline="6b4a00"),
                                    keyed("UI_POPUP_SETTING_INPUT_REDEEM_OK")])]),
    ]
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 560, 420, 1)]),
        node("TitlePlate", (0, 200), [sprite("panel_title", 400, 92, 2)], [
            node("Title", (0, 6), [label("", 360, 56, 3, 38, outline="1e3f6b")])]),
        node("Text", (0, 40), [label("", 480, 60, 3, 32, color="2b3a55", outline=None)]),
        node("Close", (250, 180), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
    ] + buttons)
    root = node(name, (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": component, "fields": fields},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


def claim_burst(name, pos, material):
    """Sparkles bursting over a reward slot when its amount is credited (the 3D UI layer)."""
    fade = [(0, "ffffffff"), (0.6, "ffffffc0"), (1, "ffffff00")]
    n = node(name, pos, [{"type": "ParticleSystem", "fields": {
        "main": {"playOnAwake": False, "loop": False, "duration": 0.5, "startLifetime": 0.7,
                 "startSpeed": 200, "startSize": 36 * 2 / 1280.0, "maxParticles": 40},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]},
        "shape": {"shapeType": "Sphere", "radius": 50},
        "colorOverLifetime": {"enabled": True, "color": {"colorKeys": [
            {"time": t, "color": c} for t, c in fade]}},
        "renderer": {"material": "Materials/Chests/" + material}}}])
    n["layer"] = "3DGUI"
    return n


def email_popup():
    """The mail popup: one mail with its title, text, two reward slots and the claim button."""
    line_path = "Frame/Line/"

    def slot(name, x):
        return node(name, (x, -10), children=[
            node("Bg", (0, 0), [sprite("slot_bg", 150, 130, 3)]),
            node("Icon", (0, 14), [sprite("jinbi", 70, 70, 4, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (0, -40), [label("", 130, 34, 5, 26)]),
        ])

    line = node("Line", (0, 20), [{"type": "EmailLine", "fields": {
        "titleLbl": line_path + "Title", "mailLbl": line_path + "Text",
        "reward1BgSpr": line_path + "Reward1/Bg", "reward1Spr": line_path + "Reward1/Icon",
        "reward1Lbl": line_path + "Reward1/Amount",
        "reward2BgSpr": line_path + "Reward2/Bg", "reward2Spr": line_path + "Reward2/Icon",
        "reward2Lbl": line_path + "Reward2/Amount",
        "claimGo": line_path + "Claim", "deletingSpr": line_path + "Waiting",
        # By the reward's id: "0" keys, "1" coins.
        "spriteNames": ["diamond", "jinbi"], "timeout": 20,
        # Element 1 bursts for coins, element 2 for keys.
        "particleSystems": [None, line_path + "CoinsFx", line_path + "KeysFx"]}}], [
        node("Title", (0, 150), [label("", 480, 44, 3, 32, color="1e3f6b", outline=None)]),
        node("Text", (0, 90), [label("", 480, 60, 3, 24, color="2b3a55", outline=None,
                                     bold=False)]),
        slot("Reward2", -90),
        slot("Reward1", 90),
        node("Claim", (0, -150), [sprite("AX_greenBtn", 220, 80, 4), collider(),
                                  click("OnClaimClick", "Frame/Line")],
             [node("Text", (0, 4), [label("", 200, 52, 5, 32, outline="1f5a2a"),
                                    keyed("UI_POPUP_MAIL_CLAIM")])]),
        node("Waiting", (0, -150), [sprite("icon_clock", 64, 64, 6, kind="Simple")],
             active=False),
        claim_burst("CoinsFx", (90, -10), "SparkGold"),
        claim_burst("KeysFx", (-90, -10), "SparkViolet"),
    ], active=False)
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 580, 520, 1)]),
        node("TitlePlate", (0, 250), [sprite("panel_title", 400, 92, 2)], [
            node("Title", (0, 6), [label("", 360, 56, 3, 38, outline="1e3f6b"),
                                   keyed("UI_POPUP_MAIL_TITLE")])]),
        node("Empty", (0, 20), [sprite("icon_mail", 120, 120, 3, kind="Simple",
                                       color="7f95bf")], [
            node("Text", (0, -110), [label("", 460, 60, 3, 28, color="2b3a55", outline=None),
                                     keyed("UI_POPUP_MAIL_EMPTY")])]),
        line,
        node("Close", (260, 230), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
    ])
    root = node("EmailPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "EmailPopup", "fields": {"line": "Frame/Line", "emptyGo": "Frame/Empty",
                                          "tween": ""}},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


def update_popup():
    """The update popup: the new-version notice, or the two app-update rewards and a claim."""
    def reward(name, x):
        return node(name, (x, -10), children=[
            node("Bg", (0, 0), [sprite("slot_bg", 150, 130, 3)]),
            node("Icon", (0, 14), [sprite("jinbi", 70, 70, 4, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (0, -40), [label("", 130, 34, 5, 26)]),
        ])

    def button(name, face, caption, method, outline):
        return node(name, (0, -160), [sprite(face, 240, 80, 4), collider(), click(method, "")],
                    [node("Text", (0, 4), [label("", 220, 52, 5, 32, outline=outline)])])

    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 580, 520, 1)]),
        node("TitlePlate", (0, 250), [sprite("panel_title", 420, 92, 2)], [
            node("Title", (0, 6), [label("", 380, 56, 3, 36, outline="1e3f6b")])]),
        node("Content", (0, 140), [label("", 480, 80, 3, 26, color="2b3a55", outline=None,
                                         bold=False)]),
        reward("Reward1", -90),
        reward("Reward2", 90),
        button("Update", "AX_purpleBtn", "UI_POPUP_NEWUPDATE_BUTTON_UPDATEB", "OnUpdateClick",
               "3b2470"),
        button("GetReward", "AX_greenBtn", "UI_POPUP_GET_FREE_REWARD_TITLE", "OnGetRewardClick",
               "1f5a2a"),
        node("Close", (260, 230), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
    ])
    root = node("NewUpdatePopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "NewUpdatePopup", "fields": {
            "titleLbl": "Frame/TitlePlate/Title", "contentLbl": "Frame/Content",
            "updateLbl": "Frame/Update/Text", "rewardLbl": "Frame/GetReward/Text",
            "uiReward1": "Frame/Reward1", "uiReward2": "Frame/Reward2",
            "updateGo": "Frame/Update", "getRewardGo": "Frame/GetReward", "tween": ""}},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


def least_screen(name, component, title_key, changed_text="", footer_button=0):
    fields = {"titleLbl": "Top/TitlePlate/Title", "textLbl": "Card/Text", "titleKey": title_key,
              "textKey": "Map_ComeSoon", "isPopup": False, "tween": "",
              "changedScreenText": changed_text}
    if footer_button:
        fields.update(footer(footer_button))
    root = node(name, (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}},
        {"type": "TweenAlpha", "enabled": False, "fields": {
            "from": 0, "to": 1, "duration": 0.2, "ignoreTimeScale": False}},
        {"type": component, "fields": fields},
    ], [
        node("Top", (0, 470), [anchor("Top", 0, -170)], [  # under the currency bar
            node("Back", (-300, 0), [sprite("btn_back", 88, 88, 5, kind="Simple"), collider(),
                                     click("OnCloseClick", "")]),
            node("TitlePlate", (20, 0), [sprite("panel_title", 420, 96, 2)], [
                node("Title", (0, 6), [label("", 380, 60, 3, 40, outline="1e3f6b")])]),
        ]),
        node("Card", (0, 0), children=[
            node("Panel", (0, 0), [sprite("panel_page", 600, 360, 1)]),
            node("Icon", (0, 60), [sprite("icon_clock", 96, 96, 2, kind="Simple",
                                          color="8a93a6")]),
            node("Text", (0, -60), [label("", 520, 64, 3, 36, color="2b3a55", outline=None)]),
        ]),
    ])
    return {"generator": GENERATOR, **root}


def tutorial_tasks_popup():
    """The tutorial pop-up of the first finished mission: Ok opens the missions, Later leaves
    the finger on the missions button."""
    def button(name, x, face, key, action, outline):
        return node(name, (x, -120), [sprite(face, 220, 84, 4), collider(), click("OnClick"),
                                      {"type": "TutorialButton", "fields": {
                                          "buttonAction": action, "tutorialType": "Tasks1"}}],
                    [node("Text", (0, 4), [label("", 200, 56, 5, 34, outline=outline),
                                           keyed(key)])])
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 560, 440, 1)]),
        node("TitlePlate", (0, 210), [sprite("panel_title", 400, 92, 2)], [
            node("Title", (0, 6), [label("", 360, 56, 3, 38, outline="1e3f6b"),
                                   keyed("TUTORIAL_TASKS_TITLE")])]),
        node("Icon", (0, 96), [sprite("btn_round_white", 104, 104, 3, kind="Simple",
                                      color="2f7be0")],
             [node("Glyph", (0, 0), [sprite("icon_task", 64, 64, 4, kind="Simple")])]),
        node("Text", (0, 0), [label("", 480, 100, 3, 28, color="2b3a55", outline=None),
                              keyed("TUTORIAL_TASKS_TEXT")]),
        button("Later", -125, "AX_blueBtn", "TUTORIAL_TASKS_LATER", "Cancel", "1e3f6b"),
        button("Ok", 125, "AX_yellowBtn", "UI_POPUP_SETTING_INPUT_REDEEM_OK", "Ok", "6b4a00"),
    ])
    root = node("TutorialTasksPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "UIBaseScreen", "fields": {"tween": ""}},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


def footer(selected):
    """The fields of a screen that shows the footer bar (tools/screens/gen_footer.py) with its
    button `selected` lit: 1 character, 2 helmet, 3 upgrades, 4 shop."""
    return {"FooterPrefab": "Prefabs/DynamicLoad/Footer", "selectedFooterButton": selected}


FILES = {
    "assets/Prefabs/screens/FrontUI.json": front_ui,
    # "CharacterScreen" and "HelmScreen" come from tools/screens/gen_character_screens.py.
    "assets/Prefabs/popups/NewTipsPopup.json":
        lambda: least_popup("NewTipsPopup", "NewTipsPopup", "GLOBAL_TITLE"),
    "assets/Materials/UI/FlowLight.json": {"generator": GENERATOR, "shader": "Unlit/Transparent Colored"},
    "assets/Prefabs/popups/EmailPopup.json": email_popup,
    "assets/Prefabs/popups/NewUpdatePopup.json": update_popup,
    "assets/Prefabs/popups/TutorialTasksPopup.json": tutorial_tasks_popup,
}


def write_files(files):
    """Writes each generated file (a value, or a function giving it), or with --check only
    reports those that differ."""
    check = "--check" in sys.argv[1:]
    bad = 0
    for rel, make in files.items():
        path = os.path.join(ROOT, rel)
        text = json.dumps(make() if callable(make) else make, indent=1) + "\n"
        if check:
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                print("differs: " + rel)
                bad += 1
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if check and bad:
        sys.exit(1)


def main():
    write_files(FILES)


if __name__ == "__main__":
    main()

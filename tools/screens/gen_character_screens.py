#!/usr/bin/env python3
"""Writes the character and helmet screens and their popups: "CharacterScreen" (the carousel of
faces, the outfit row, the skill rows, the select and try buttons and the skill panel with the
tap skills), "HelmScreen" (the carousel of helmet models), "HelmetPopup" (consumable helmets)
and "UnlockCharacterPopup" (the unlock celebration) and "FreeRolePopup" (the keys character for
videos), with the helmet models they show
(assets/Prefabs/Helmets, assets/Materials/Helmets), each helmet of the catalogue its own shape.

Run from anywhere: /usr/bin/python3 tools/screens/gen_character_screens.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_screens import (INK, anchor, click, collider, dim, footer, keyed, label, node,  # noqa: E402
                         sprite, write_files)

GENERATOR = "tools/screens/gen_character_screens.py; do not edit"

# The tap skills of the skill panel: (kind, icon, caption key, description key, level needed).
TAP_SKILLS = [
    ("Sprint", "sprint", "SKILL_SPRINT_DESCRIPTION", "", 1),
    ("Shield", "shield", "SKILL_SHIELD_DESCRIPTION", "", 3),
    ("Magnet", "magnet", "SKILL_MAGNET_DESCRIPTION", "", 5),
    ("GetGold", "skill_coin", "", "SKILL_COIN_DESCRIPTION", 5),
    ("AddScore", "score_up", "", "SKILL_SCORE_DESCRIPTION", 10),
    ("AddGems", "skill_gem", "SKILL_GEM_DESCRIPTION", "", 15),
    ("SuperSprint", "super_sprint", "SKILL_S_SPRINT_DESCRIPTION", "", 0),
]


def text(name, pos, w, h, depth, size, key=None, color="ffffff", outline=INK, **extra):
    comps = [label("", w, h, depth, size, color=color, outline=outline, **extra)]
    if key:
        comps.append(keyed(key))
    return node(name, pos, comps)


def button(name, pos, face, w, h, method, target="", children=(), depth=4, active=True):
    return node(name, pos, [sprite(face, w, h, depth), collider(), click(method, target)],
                list(children), active=active)


def icon(name, pos, sprite_name, size, depth, atlas="IconAtlas", color=None, active=True):
    return node(name, pos, [sprite(sprite_name, size, size, depth, atlas=atlas, kind="Simple",
                                   color=color)], active=active)


# ---------------------------------------------------------------- the character screen


def character_cell():
    """The carousel cell template: a face on a slot, the selection frame and the index tip."""
    return node("Cell", (0, 0), [
        {"type": "CharacterHead", "fields": {"headSpr": "Cell/Face", "selectSpr": "Cell/Frame"}},
        {"type": "OverlayIndex"},
    ], [
        node("Bg", (0, 0), [sprite("slot_bg", 96, 96, 2)]),
        node("Face", (0, 0), [sprite("slick_icon", 84, 84, 3, atlas="CharacterAtlas",
                                     kind="Simple")]),
        node("Frame", (0, 0), [sprite("glow_round", 150, 150, 1, kind="Simple", color="ffe680")]),
        node("tip", (36, 36), [sprite("red_dot", 24, 24, 5, kind="Simple")], active=False),
    ], active=False)


def theme_button(i):
    b = "Themes/Theme%d/" % i
    return node("Theme%d" % i, (0, 0), [
        sprite("slot_bg", 96, 96, 2), collider(), click("clickForChose"),
        {"type": "CharacterThemeNewButton", "fields": {
            "characterThemePic": b + "Pic", "selectPic": b + "InUse", "chosePic": b + "Chosen",
            "lockPic": b + "Lock", "_index": i}},
    ], [
        node("Pic", (0, 0), [sprite("slick_theme%d" % min(i, 2), 80, 80, 3, atlas="CharacterAtlas",
                                    kind="Simple")]),
        node("Chosen", (0, 0), [sprite("AX_slot1", 108, 108, 4)]),
        node("InUse", (30, -30), [sprite("icon_check", 36, 36, 6, kind="Simple")]),
        node("Lock", (0, 0), [sprite("lock_icon", 44, 44, 5, kind="Simple")]),
    ])


def skill_row(i):
    r = "LeftAnchor/Tween_Right/Skills/Row%d/" % i
    return node("Row%d" % i, (0, -i * 52), [
        {"type": "CharSkillUI", "fields": {"skilldes": r + "Des", "locklv": r + "Lv",
                                           "locked": r + "Locked", "star": r + "Star"}},
    ], [
        # The icon column (star or lock over the level) keeps clear of the text beside it.
        node("Star", (-102, 2), [sprite("star_on", 28, 28, 4, kind="Simple")]),
        text("Des", (11, 0), 174, 44, 4, 18, outline=INK, alignment="Left",
             overflow="ShrinkContent"),
        text("Lv", (-102, -18), 40, 20, 5, 14, color="ffe680"),
        node("Locked", (-102, 4), [sprite("icon_lock", 22, 22, 6, kind="Simple")]),
    ])


def select_button():
    btn = "SelectBtn/"
    fields = {
        "fill": btn[:-1], "selectedLabel": btn + "Select/Label",
        "buyPriceLabel": btn + "Buy/Price", "buyCoinSprite": btn + "Buy/Coin",
        "buyKeySprite": btn + "Buy/Key",
        "lockedThemeAmount": btn + "LockedTheme/Amount", "lockedThemeCoin": btn + "LockedTheme/Coin",
        "lockedThemeKey": btn + "LockedTheme/Key",
        "lockedThemeFeedback": btn + "LockedTheme/Feedback",
        "lockedSymbolProgress": btn + "LockedSymbol/Progress",
        "lockedSymbolToken": btn + "LockedSymbol/Token",
        "findLbl": btn + "LockedSymbol/Find", "inLbl": btn + "LockedSymbol/In",
        "levelLbl": btn + "Level/Label",
        "buy": btn + "Buy", "select": btn + "Select", "lockedTheme": btn + "LockedTheme",
        "lockedSymbol": btn + "LockedSymbol", "Level": btn + "Level", "daily": btn + "Daily",
        "tryButton": "TryBtn", "watchLbl": "TryBtn/Watch", "tryLbl": "TryBtn/Try",
        "freeTrySprs": ["TryBtn", "TryBtn/Icon"],
        "selectOutlineColor": "2e6b1e", "selectedOutlineColor": "1e3f6b",
    }
    node_ = node("SelectBtn", (0, -400), [
        sprite("AX_greenBtn", 300, 100, 6), collider(), click("OnClick"),
        {"type": "CharacterScreenSelectButton", "fields": fields},
    ], [
        node("Buy", (0, 0), children=[
            icon("Coin", (-60, 2), "jinbi", 56, 7),
            icon("Key", (-60, 2), "diamond", 56, 7),
            text("Price", (30, 2), 150, 60, 7, 40, outline="2e6b1e"),
        ]),
        node("Select", (0, 0), children=[text("Label", (0, 4), 260, 60, 7, 38)]),
        node("LockedTheme", (0, 0), children=[
            node("Coin", (-60, 2), [sprite("jinbi", 56, 56, 7, atlas="IconAtlas", kind="Simple")], [
                node("token (1)", (18, -18), [sprite("sparkle", 28, 28, 8, kind="Simple")]),
                node("tip", (22, 22), [sprite("red_dot", 20, 20, 8, kind="Simple")]),
            ]),
            icon("Key", (-60, 2), "diamond", 56, 7),
            text("Amount", (30, 2), 150, 60, 7, 36, outline="7a3b0c"),
            text("Feedback", (0, 80), 560, 40, 7, 24, color="ffe680"),
        ]),
        node("LockedSymbol", (0, 0), children=[
            text("Find", (-95, 18), 100, 30, 7, 22, outline="7a3b0c"),
            icon("Token", (-10, 4), "slick_token", 50, 7, atlas="CharacterAtlas"),
            text("In", (60, 18), 120, 30, 7, 20, outline="7a3b0c"),
            text("Progress", (60, -16), 120, 36, 7, 28, outline="7a3b0c"),
        ]),
        node("Level", (0, 0), children=[text("Label", (0, 4), 270, 60, 7, 30, outline="3b3b3b")]),
        node("Daily", (0, 0), active=False),
    ])
    return node_


def try_button():
    return node("TryBtn", (250, -400), [
        sprite("AX_purpleBtn", 150, 96, 6), collider(), click("OnTryVideo", "SelectBtn"),
    ], [
        icon("Icon", (-46, 0), "btn_video", 44, 7, atlas="UIAtlas"),
        text("Watch", (18, 18), 96, 30, 7, 20, outline="4a1e6b"),
        text("Try", (18, -16), 96, 36, 7, 28, outline="4a1e6b"),
    ], active=False)


def use_skill(i, kind, icon_name, caption_key, descrip_key, level):
    x = -155 if i % 2 == 0 else 155
    y = 150 - (i // 2) * 128
    base = "SkillView/Frame/TapSkills/" + kind + "/"
    desc = text("Des", (38, 22), 180, 56, 6, 18, key=caption_key or None, color="2b3a55",
                outline=None)
    fields = {"curskill": kind, "LimitMaxLevel": level, "usebtn": base + "Use" + kind,
              "lockbtn": base + "Lock", "usedbtn": base + "Used",
              "locklabel": base + "Lock/Label", "newtip": base + "New", "locklevel": level}
    if descrip_key:
        fields.update({"DescripLabel": base + "Des", "DescripLankey": descrip_key})
    return node(kind, (x, y), [
        sprite("panel_inner", 296, 118, 4), {"type": "UseSkill", "fields": fields},
    ], [
        icon("Icon", (-100, 0), icon_name, 76, 5),
        desc,
        node("Use" + kind, (38, -30), [sprite("AX_greenBtn", 150, 50, 5), collider(),
                                click("USESkill", base[:-1])], [
            # The lesson's tap area: above the button and its label, so a tap reaches it.
            node("fill", (0, 0), [{"type": "UIWidget", "fields": {"width": 150, "height": 50,
                                                                "depth": 7}},
                                  {"type": "UICollider", "enabled": False,
                                   "fields": {"size": [150, 50, 1]}}]),
            text("Label", (0, 2), 130, 36, 6, 24, key="SKILL_USE", outline="2e6b1e")]),
        node("Lock", (38, -30), [sprite("AX_grayBtn", 150, 50, 5)], [
            icon("Icon", (-60, 0), "icon_lock", 28, 6, atlas="UIAtlas"),
            text("Label", (12, 2), 120, 36, 6, 18, outline="3b3b3b")]),
        node("Used", (38, -30), [sprite("AX_blueBtn", 150, 50, 5)], [
            text("Label", (0, 2), 130, 36, 6, 24, key="SKILL_USED", outline="1e3f6b")]),
        node("New", (130, 44), [sprite("badge_new", 48, 28, 7, kind="Simple")]),
    ])


def skill_view():
    skills = [use_skill(i, *s) for i, s in enumerate(TAP_SKILLS)]
    return node("SkillView", (0, 0), [{"type": "UIPanel", "fields": {"depth": 6}}], [
        dim(),
        node("Frame", (0, 0), children=[
            node("Panel", (0, 0), [sprite("panel_popup", 660, 800, 1)]),
            node("TitlePlate", (0, 380), [sprite("panel_title", 400, 92, 2)], [
                text("Title", (0, 6), 360, 56, 3, 38, key="SKILL_POPUP_TITLE", outline="1e3f6b")]),
            text("Tip", (0, 290), 600, 40, 3, 24, key="SKILL_TIP_01", color="2b3a55", outline=None),
            text("Tip2", (0, 250), 600, 40, 3, 22, key="SKILL_TIP_02", color="2b3a55", outline=None),
            node("TapSkills", (0, 0), children=skills),
            button("CloseBtn", (290, 360), "btn_close", 76, 76, "CloseSkill", "", depth=5),
        ]),
    ], active=False)


def character_screen():
    fields = {
        "headViewGameObj": "HeadView", "characterAnchor": "HeadView/Scroll/Grid",
        "characterNameLbl": "Top/NamePlate/Name", "characterGrid": "HeadView/Scroll/Grid",
        "scrollPanel": "HeadView/Scroll", "dummyObject": "Cell",
        "selectSound": "Sounds/UI_select_character",
        "characterThemeNewShifter": "Themes", "_characterSelectButton": "SelectBtn",
        "SkillVeiw": "SkillView", "SkillNewTip": "LeftAnchor/Tween_Right/Skill_button/New",
        "SkillIcon": "LeftAnchor/Tween_Right/Skill_button/iocn", "drag": "HeadView/DragArea",
        "charskilldes": "LeftAnchor/Tween_Right/Skills", "Rank": "Top/Rank",
        "close": "Top/Back", "play": "BottomAnchor/PlayBtn",
        "SkillBtn": "LeftAnchor/Tween_Right/Skill_button",
        "UseSkillBtn": "SkillView/Frame/TapSkills/Sprint/UseSprint",
        "UseSkillPanelCloseBtn": "SkillView/Frame/CloseBtn", "tween": "",
    }
    fields.update(footer(1))
    themes = [theme_button(i) for i in range(4)]
    rows = [skill_row(i) for i in range(4)]
    root = node("CharacterScreen", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}},
        {"type": "TweenAlpha", "enabled": False, "fields": {
            "from": 0, "to": 1, "duration": 0.2, "ignoreTimeScale": False}},
        {"type": "CharacterScreen", "fields": fields},
    ], [
        node("Top", (0, 470), [anchor("Top", 0, -170)], [
            button("Back", (-300, 0), "btn_back", 88, 88, "OnCloseClick", "", depth=5),
            node("NamePlate", (0, 0), [sprite("panel_title", 420, 96, 2)], [
                text("Name", (0, 6), 380, 60, 3, 40, outline="1e3f6b")]),
            node("Rank", (300, 0), [sprite("btn_round_white", 88, 88, 4, kind="Simple",
                                           color="3d7bd9"), collider(),
                                    click("OnRankClick", "")], [
                icon("Icon", (0, 0), "icon_rank", 52, 5, atlas="UIAtlas")]),
        ]),
        node("LeftAnchor", (-250, 250), [anchor("Left", 110, 250)], [
            node("Tween_Right", (0, 0), children=[
                node("Skill_button", (0, 0), [sprite("btn_round_white", 104, 104, 4, kind="Simple",
                                                     color="f2a33a"), collider(),
                                              click("ShowSkill", "")], [
                    icon("iocn", (0, 4), "sprint", 64, 5),
                    text("Caption", (0, -62), 150, 30, 6, 22, key="SKILL_POPUP_TITLE"),
                    node("New", (40, 40), [sprite("red_dot", 32, 32, 8, kind="Simple")],
                         active=False)]),
                node("FreeRoleBtn", (0, -380), [
                    sprite("btn_round_white", 96, 96, 4, kind="Simple", color="7a3bd9"),
                    collider(), {"type": "UIButtonChangeScreen", "fields": {
                        "screenChangeType": "QueuePopup", "ScreenNameToOpen": "FreeRolePopup"}}], [
                    icon("Icon", (0, 4), "explorer_icon", 72, 5, atlas="CharacterAtlas"),
                    text("Caption", (0, -60), 150, 30, 6, 22,
                         key="UI_SCREEN_HELM_SELECT_BUTTON_FREE")]),
                node("Skills", (25, -150), [{"type": "CharSkillUICtl", "fields": {
                    "charskill": ["LeftAnchor/Tween_Right/Skills/Row%d" % i for i in range(4)]}}],
                     [node("Bg", (-10, -78), [sprite("panel_dark", 230, 220, 1, color="ffffffb0")])]
                     + rows),
            ]),
        ]),
        node("Themes", (0, 0), [anchor("Right", -70, 120), {
            "type": "CharacterTheamNewShifter", "fields": {
                "_customButtons": ["Themes/Theme%d" % i for i in range(4)],
                "RewardUITable": "Themes"}},
            {"type": "UIGrid", "fields": {"arrangement": "Vertical", "cellWidth": 110,
                                          "cellHeight": 110, "pivot": "Top"}}], themes),
        node("HeadView", (0, -250), children=[
            node("Scroll", (0, 0), [
                {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                               "baseClipRegion": [0, 0, 560, 140],
                                               "clipSoftness": [30, 0]}},
                {"type": "UIScrollView", "fields": {"movement": "Horizontal",
                                                    "dragEffect": "None",
                                                    "restrictWithinPanel": False}},
            ], [node("Grid", (0, 0), [
                {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 110,
                                              "cellHeight": 110, "pivot": "Center"}},
                {"type": "CenterOnChild"}])]),
            node("DragArea", (0, 0), [
                collider(560, 140), {"type": "UIDrag", "fields": {"sensitivity": 40}},
                {"type": "UIScrollClick", "fields": {"target": ""}}]),
            button("ArrowLeft", (-310, 0), "btn_round_white", 70, 70, "ButtonLeft", "",
                   children=[icon("Icon", (0, 0), "icon_arrow_left", 44, 5, atlas="UIAtlas")]),
            button("ArrowRight", (310, 0), "btn_round_white", 70, 70, "ButtonRight", "",
                   children=[icon("Icon", (0, 0), "icon_arrow_right", 44, 5, atlas="UIAtlas")]),
        ]),
        select_button(),
        try_button(),
        node("BottomAnchor", (0, -520), [anchor("Bottom", 0, 170)], [
            button("PlayBtn", (0, 0), "AX_orangeBtn", 280, 90, "OnPlayClick", "", children=[
                text("Text", (0, 4), 250, 60, 5, 38, key="UI_SCREEN_CHARACTER_SELECT_BUTTON_PLAY",
                     outline="7a3b0c")]),
        ]),
        character_cell(),
        skill_view(),
    ])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- the helmet screen


def helm_screen():
    btn = "SelectBtn/"
    select_fields = {
        "fillSprite": btn[:-1], "selectLabel": btn + "Select/Label",
        "buypriceSprite": btn + "Buy/Price", "buycoinSprite": btn + "Buy/Coin",
        "buykeySprite": btn + "Buy/Key", "levelLabel": btn + "Level/Label",
        "buyGo": btn + "Buy", "select": btn + "Select", "level": btn + "Level",
        "tryGo": "TryBtn", "watchLbl": "TryBtn/Watch", "tryLbl": "TryBtn/Try",
        "freeTrySprs": ["TryBtn", "TryBtn/Icon"],
        "selectOutlineColor": "2e6b1e", "selectedOutlineColor": "1e3f6b",
    }
    fields = {
        "scrollAnchor": "Models", "scrollGrid": "Carousel/Scroll/Grid",
        "scrollPanel": "Carousel/Scroll", "dummyObject": "Cell",
        "skill1Go": "Skills/Skill1", "skill2Go": "Skills/Skill2",
        "skill1Title": "Skills/Skill1/Title", "skill2Title": "Skills/Skill2/Title",
        "skill1Label": "Skills/Skill1/Text", "skill2Label": "Skills/Skill2/Text",
        "nameLabel": "Top/NamePlate/Name", "selectSound": "Sounds/UI_select_helmet",
        "selectBtn": "SelectBtn", "minScale": 34, "maxScale": 62, "drag": "Carousel/DragArea",
        "modelLayer": 10, "tween": "",
    }
    fields.update(footer(2))

    def skill(name, y, icon_name):
        return node(name, (0, y), [sprite("panel_inner", 300, 84, 2)], [
            icon("Icon", (-112, 0), icon_name, 60, 3),
            text("Title", (30, 18), 210, 30, 3, 22, color="1e3f6b", outline=None),
            text("Text", (30, -14), 210, 36, 3, 18, color="2b3a55", outline=None),
        ])

    root = node("HelmScreen", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}},
        {"type": "TweenAlpha", "enabled": False, "fields": {
            "from": 0, "to": 1, "duration": 0.2, "ignoreTimeScale": False}},
        {"type": "HelmScreen", "fields": fields},
    ], [
        node("Top", (0, 470), [anchor("Top", 0, -170)], [
            button("Back", (-300, 0), "btn_back", 88, 88, "OnCloseClick", "", depth=5),
            node("NamePlate", (20, 0), [sprite("panel_title", 420, 96, 2)], [
                text("Name", (0, 6), 380, 60, 3, 40, outline="1e3f6b")]),
        ]),
        node("Skills", (-190, 230), children=[skill("Skill1", 0, "Try_h_skill_icon1"),
                                              skill("Skill2", -96, "Try_h_skill_icon2")]),
        node("Carousel", (0, -200), children=[
            node("Scroll", (0, 0), [
                {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                               "baseClipRegion": [0, 0, 720, 220]}},
                {"type": "UIScrollView", "fields": {"movement": "Horizontal",
                                                    "dragEffect": "None",
                                                    "restrictWithinPanel": False}},
            ], [node("Grid", (0, 0), [
                # Cell p at x = p x the cell width: the models follow the same row.
                {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 210,
                                              "cellHeight": 200, "pivot": "Left"}},
                {"type": "CenterOnChild"}])]),
            node("Stand", (0, -70), [sprite("glow_round", 300, 90, 1, kind="Simple",
                                            color="ffffff60")]),
            node("DragArea", (0, 0), [
                collider(720, 220), {"type": "UIDrag", "fields": {"sensitivity": 40}},
                {"type": "UIScrollClick", "fields": {"target": ""}}]),
        ]),
        # The helmet models, moved sideways with the carousel (drawn by the model camera).
        node("Models", (0, -200)),
        node("SelectBtn", (0, -400), [
            sprite("AX_greenBtn", 300, 100, 6), collider(), click("OnClick"),
            {"type": "HelmetSelectButton", "fields": select_fields},
        ], [
            node("Buy", (0, 0), children=[
                icon("Coin", (-60, 2), "jinbi", 56, 7), icon("Key", (-60, 2), "diamond", 56, 7),
                text("Price", (30, 2), 150, 60, 7, 40, outline="2e6b1e")]),
            node("Select", (0, 0), children=[text("Label", (0, 4), 260, 60, 7, 38)]),
            node("Level", (0, 0), children=[text("Label", (0, 4), 270, 60, 7, 30,
                                                 outline="3b3b3b")]),
        ]),
        node("TryBtn", (250, -400), [sprite("AX_purpleBtn", 150, 96, 6), collider(),
                                     click("OnTryVideo", "SelectBtn")], [
            icon("Icon", (-46, 0), "btn_video", 44, 7, atlas="UIAtlas"),
            text("Watch", (18, 18), 96, 30, 7, 20, outline="4a1e6b"),
            text("Try", (18, -16), 96, 36, 7, 28, outline="4a1e6b"),
        ], active=False),
        node("Cell", (0, 0), [{"type": "OverlayIndex"}], [
            node("tip", (60, 60), [sprite("red_dot", 24, 24, 5, kind="Simple")], active=False)],
             active=False),
    ])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- the popups


def popup_root(name, component, fields, children, depth=30):
    return {"generator": GENERATOR, **node(name, (0, 0), [
        {"type": "UIPanel", "fields": {"depth": depth}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": component, "fields": dict(fields, tween="")},
    ], children)}


def helmet_popup():
    f = "Frame/"
    fields = {"popupTitle": f + "TitlePlate/Title", "helmetAmountLabel": f + "Count/Amount",
              "helmetDescription1": f + "Desc1", "helmetDescription2": f + "Desc2",
              "adLbl": f + "Video/Tip", "coinsLabel": f + "Coins/Amount",
              "gemsLabel": f + "Keys/Amount", "getLbl": f + "Video/Text"}
    buy = node("Buy", (-130, -170), [
        sprite("AX_greenBtn", 230, 90, 4), collider(), click("OnBuyClick"),
        {"type": "BuyHelmetButton", "fields": {
            "number": 1, "freeViewGo": f + "Video", "freeViewSprs": [f + "Video"],
            "freeViewLbl": f + "Video/Text", "priceLabel": f + "Buy/Price"}},
    ], [icon("Coin", (-62, 2), "jinbi", 50, 5), text("Price", (24, 2), 130, 56, 5, 36,
                                                     outline="2e6b1e")])
    video = node("Video", (130, -170), [sprite("AX_purpleBtn", 230, 90, 4), collider(),
                                        click("OnFreeViewClick", f + "Buy")], [
        icon("Icon", (-78, 2), "btn_video", 48, 5, atlas="UIAtlas"),
        text("Text", (22, 2), 150, 56, 5, 32, outline="4a1e6b"),
        text("Tip", (0, -72), 260, 30, 5, 20, color="2b3a55", outline=None)])

    def amount(name, x, icon_name):
        return node(name, (x, 180), [sprite("coinbox_bg", 184, 56, 2)], [
            icon("Icon", (-70, 0), icon_name, 52, 3), text("Amount", (10, 0), 110, 40, 3, 28,
                                                            outline=None)])
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 600, 560, 1)]),
        node("TitlePlate", (0, 270), [sprite("panel_title", 400, 92, 2)], [
            text("Title", (0, 6), 360, 56, 3, 38, outline="1e3f6b")]),
        node("Close", (270, 250), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        amount("Coins", -110, "jinbi"), amount("Keys", 110, "diamond"),
        node("Count", (0, 70), children=[icon("Icon", (-40, 0), "prop_helmet", 100, 3),
                                         text("Amount", (50, -20), 90, 50, 4, 40)]),
        text("Desc1", (0, -20), 520, 36, 3, 24, color="2b3a55", outline=None),
        text("Desc2", (0, -60), 520, 36, 3, 24, color="2b3a55", outline=None),
        buy, video,
    ])
    return popup_root("HelmetPopup", "HelmetPopup", fields, [dim(), frame])


def unlock_popup():
    fields = {"bigLabel": "Frame/Plate/Big", "tapclick": "Frame/Tap", "sound": "Sounds/Hr_unlock"}
    frame = node("Frame", (0, 0), children=[
        node("Rays", (0, 60), [sprite("light_rays", 700, 700, 1, kind="Simple",
                                      color="ffe68090")]),
        node("Plate", (0, 380), [sprite("panel_title", 560, 110, 2)], [
            text("Big", (0, 6), 520, 80, 3, 40, outline="1e3f6b")]),
        text("Tap", (0, -420), 560, 50, 3, 32, color="ffe680"),
    ])
    tap = node("TapArea", (0, 0), [
        collider(4000, 4000), click("UnLockCharacter", "")])
    return popup_root("UnlockCharacterPopup", "UnlockCharacterPopup", fields,
                      [dim(), frame, tap], depth=40)


def free_role_popup():
    f = "Frame/"
    pieces = []
    for i in range(12):
        x = -165 + (i % 4) * 110
        y = 150 - (i // 4) * 110
        pieces.append(node("Piece%d" % i, (x, y), [
            sprite("explorer_icon", 100, 100, 3, atlas="CharacterAtlas", kind="Simple"),
            {"type": "SetUISpriteToGray"}]))
    fields = {"progress": f + "Progress", "remainTimeLbl": f + "Remain/Label",
              "skill1": f + "Skill1", "skill2": f + "Skill2", "collectet": f + "Collect",
              "remainGo": f + "Remain", "fillSpr": f + "Remain/Video",
              "freeSpr": f + "Remain/Video/Icon", "btn_collider": f + "Remain/Video",
              "puzzles": [f + "Pieces/Piece%d" % i for i in range(12)]}
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 620, 900, 1)]),
        node("TitlePlate", (0, 420), [sprite("panel_title", 420, 92, 2)], [
            text("Title", (0, 6), 380, 56, 3, 36, key="CHARACTERS_EXPLORER", outline="1e3f6b")]),
        node("Close", (280, 400), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        text("Des", (0, 330), 560, 60, 3, 24, key="PUZZLE_DES", color="2b3a55", outline=None),
        node("Pieces", (0, 60), [sprite("panel_inner", 460, 350, 2)], pieces),
        text("Progress", (0, -150), 400, 40, 3, 30, color="1e3f6b", outline=None),
        text("SkillTitle", (0, -200), 400, 34, 3, 24, key="PUZZLE_SKILL_TITLE", color="2b3a55",
             outline=None),
        text("Skill1", (0, -240), 500, 32, 3, 22, color="2b3a55", outline=None),
        text("Skill2", (0, -275), 500, 32, 3, 22, color="2b3a55", outline=None),
        node("Remain", (0, -360), children=[
            node("Video", (0, 0), [sprite("AX_purpleBtn", 260, 90, 4), collider(),
                                   click("OnFreeViewClick", "")], [
                icon("Icon", (-90, 2), "btn_video", 48, 5, atlas="UIAtlas"),
                text("Label", (20, 2), 180, 56, 5, 24, outline="4a1e6b")])]),
        node("Collect", (0, -360), [sprite("AX_greenBtn", 260, 90, 4), collider(),
                                    click("CollectRole", "")], [
            text("Label", (0, 4), 230, 60, 5, 34, key="UI_POPUP_MAIL_CLAIM", outline="2e6b1e")],
             active=False),
    ])
    return popup_root("FreeRolePopup", "FreeRolePopup", fields, [dim(), frame])


# ---------------------------------------------------------------- helmet models

HELMET_COLOURS = {
    "HelmRed": "#d93b30", "HelmWhite": "#f2f2f2", "HelmVisor": "#2a3550", "HelmGold": "#f2c23a",
    "HelmIce": "#9fdcf2", "HelmPink": "#f25fa8", "HelmTeal": "#2fc2b0", "HelmGreen": "#5cbf3a",
    "HelmPurple": "#7a3bd9", "HelmBronze": "#b0763a", "HelmBlue": "#3b6fd9", "HelmDark": "#3b3b46",
}


def part(name, mesh, pos, scale, material, rot=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {
                               "materials": ["Materials/Helmets/" + material]}}]}


def shell(material, size=1.0):
    return [part("Shell", "sphere", (0, 0, 0), (2 * size, 1.7 * size, 2.1 * size), material),
            part("Visor", "box", (0, -0.15, -0.9), (1.5, 0.5, 0.35), "HelmVisor")]


def helmet_parts(kind):
    if kind == "normal":  # a plain red helmet with a white stripe
        return shell("HelmRed") + [part("Stripe", "box", (0, 0.55, 0), (0.3, 0.6, 2.0),
                                        "HelmWhite")]
    if kind == "bouncer":  # springs on top
        return shell("HelmTeal") + [
            part("Spring%d" % i, "cylinder", (x, 0.95, 0), (0.28, 0.35, 0.28), "HelmWhite")
            for i, x in enumerate((-0.45, 0.45))] + [
            part("Pad%d" % i, "sphere", (x, 1.3, 0), (0.45, 0.2, 0.45), "HelmGold")
            for i, x in enumerate((-0.45, 0.45))]
    if kind == "snowhelm":  # an ice dome with a bobble
        return shell("HelmIce") + [part("Bobble", "sphere", (0, 1.05, 0), (0.5, 0.5, 0.5),
                                        "HelmWhite"),
                                   part("Band", "cylinder", (0, -0.45, 0), (2.05, 0.12, 2.1),
                                        "HelmWhite")]
    if kind == "miami":  # pink with a sun fin
        return shell("HelmPink") + [part("Fin", "wedge", (0, 0.75, 0.2), (0.2, 0.8, 1.4),
                                         "HelmGold"),
                                    part("Shade", "box", (0, -0.1, -0.98), (1.6, 0.3, 0.2),
                                         "HelmDark")]
    if kind == "monster":  # green with horns
        return shell("HelmGreen") + [
            part("Horn%d" % i, "cone", (x, 0.85, 0), (0.35, 0.7, 0.35), "HelmWhite", (0, 0, r))
            for i, (x, r) in enumerate(((-0.6, 25), (0.6, -25)))] + [
            part("Eye%d" % i, "sphere", (x, 0.35, -0.85), (0.3, 0.3, 0.2), "HelmGold")
            for i, x in enumerate((-0.35, 0.35))]
    if kind == "rome":  # bronze with a crest
        return shell("HelmBronze") + [
            part("Crest", "box", (0, 1.0, 0), (0.25, 0.55, 1.9), "HelmRed")] + [
            part("Guard%d" % i, "box", (x, -0.5, -0.35), (0.15, 0.7, 0.7), "HelmBronze")
            for i, x in enumerate((-0.9, 0.9))]
    if kind == "star":  # purple with five golden points
        points = []
        for i in range(5):
            a = math.radians(90 + i * 72)
            points.append(part("Point%d" % i, "cone",
                               (round(0.8 * math.cos(a), 3), 0.55 + round(0.35 * math.sin(a), 3), 0),
                               (0.3, 0.55, 0.3), "HelmGold", (0, 0, round(i * 72, 1))))
        return shell("HelmPurple") + points
    raise KeyError(kind)


HELMETS = ["normal", "bouncer", "snowhelm", "miami", "monster", "rome", "star"]


def helmet_model(kind):
    return {"generator": GENERATOR, "name": "helm_" + kind, "children": helmet_parts(kind)}


def helmet_material(colour):
    return {"generator": GENERATOR, "shader": "Lit", "colors": {"_Color": colour}}


FILES = {
    "assets/Prefabs/screens/CharacterScreen.json": character_screen,
    "assets/Prefabs/screens/HelmScreen.json": helm_screen,
    "assets/Prefabs/popups/HelmetPopup.json": helmet_popup,
    "assets/Prefabs/popups/UnlockCharacterPopup.json": unlock_popup,
    "assets/Prefabs/popups/FreeRolePopup.json": free_role_popup,
}
for _kind in HELMETS:
    FILES["assets/Prefabs/Helmets/helm_%s.json" % _kind] = (lambda k=_kind: helmet_model(k))
for _name, _colour in HELMET_COLOURS.items():
    FILES["assets/Materials/Helmets/%s.json" % _name] = helmet_material(_colour)


def main():
    write_files(FILES)


if __name__ == "__main__":
    main()

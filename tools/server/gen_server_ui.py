#!/usr/bin/env python3
"""Writes the leaderboard and scoring-challenge templates, the packaged rank-list copies, the
in-run rival banner inside "IngameUI" and the server objects of the game scene "Merge".

Run from anywhere: /usr/bin/python3 tools/server/gen_server_ui.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "screens"))
from gen_screens import (INK, write_files, node, sprite, label, keyed, collider, click, anchor, dim)  # noqa: E402

GENERATOR = "tools/server/gen_server_ui.py; do not edit"
DARK = "2b3a55"

# Preset rivals of the run, strongest first: a new player meets the last one first.
RIVALS = [("Maya", 60000), ("Otto", 32000), ("Juno", 18000), ("Felix", 9500), ("Iris", 5200),
          ("Bruno", 2600), ("Nell", 1200), ("Kit", 500)]

# The packaged weekly boards, as a list answer of the server would hold them.
BOARD = [
    ("Skylar", "CA", 31, 248300), ("Ravi", "IN", 28, 231950), ("Lotte", "NL", 27, 219400),
    ("Mateo", "ES", 25, 187200), ("Hana", "JP", 24, 166880), ("Owen", "GB", 22, 150210),
    ("Chloe", "FR", 22, 141700), ("Diego", "MX", 20, 129340), ("Ingrid", "NO", 19, 118050),
    ("Tariq", "EG", 18, 104900), ("Aylin", "TR", 17, 97260), ("Bao", "VN", 16, 90180),
    ("Sofia", "IT", 15, 84420), ("Lukas", "DE", 15, 79900), ("Amara", "NG", 14, 71340),
    ("Kenji", "JP", 13, 66050), ("Elena", "RU", 12, 60120), ("Caleb", "US", 12, 55800),
    ("Priya", "IN", 11, 50310), ("Joon", "KR", 10, 46720), ("Freya", "SE", 10, 42150),
    ("Marco", "BR", 9, 38600), ("Zara", "AU", 9, 34980), ("Nils", "DK", 8, 30420),
    ("Lina", "PL", 8, 27150), ("Omar", "SA", 7, 23800), ("Tess", "IE", 6, 20110),
    ("Hugo", "BE", 6, 16540), ("Noor", "AE", 5, 13200), ("Eli", "IL", 5, 10080),
]
VIP_BOARD = BOARD[:12:2]

BANDS = [(1, 1, 5000, 5), (2, 3, 3000, 3), (4, 10, 2000, 1), (11, 50, 1000, 0), (51, 0, 500, 0)]


def board_answer(rows):
    data = {}
    for i, (name, country, lvl, score) in enumerate(rows):
        data["u%03d" % (i + 1)] = {"playerName": name, "country": country, "playerLvl": str(lvl),
                                   "subscription": "no", "picturlurl": "", "score": score}
    return {"status": 1, "msg": "", "data": data}


def left(text, w, h, depth, size, color=DARK, outline=None, **extra):
    return label(text, w, h, depth, size, color=color, outline=outline, alignment="Left",
                 pivot="Left", **extra)


def outside(text, w, h, depth, size, color=DARK, **extra):
    """A label for other players' names: tags are not read."""
    return left(text, w, h, depth, size, color=color, supportEncoding=False, **extra)


def button(name, pos, face, w, h, key, method, outline="6b4a00", size=30, target=""):
    return node(name, pos, [sprite(face, w, h, 4), collider(), click(method, target)],
                [node("Text", (0, 4), [label("", w - 30, h - 24, 5, size, outline=outline),
                                       keyed(key)] if key else
                      [label("", w - 30, h - 24, 5, size, outline=outline)])])


def backdrop():
    """An opaque ground so the screen below does not show around the page."""
    return node("Backdrop", comps=[
        {"type": "UITexture", "fields": {"width": 4000, "height": 4000, "depth": 0,
                                         "color": "27406b"}}, collider()])


def screen_tween():
    return {"type": "TweenAlpha", "enabled": False, "fields": {
        "from": 0, "to": 1, "duration": 0.2, "ignoreTimeScale": False}}


def popup_tween():
    return {"type": "TweenScale", "enabled": False, "fields": {
        "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
        "ignoreTimeScale": False}}


def top_bar(title_path_name="Title", back_method="OnCloseClick", offset=-80):
    return node("Top", (0, 560), [anchor("Top", 0, offset)], [
        node("Back", (-300, 0), [sprite("btn_back", 88, 88, 5, kind="Simple"), collider(),
                                 click(back_method, "")]),
        node("TitlePlate", (20, 0), [sprite("panel_title", 440, 96, 2)], [
            node(title_path_name, (0, 6), [label("", 400, 60, 3, 40, outline="1e3f6b")])]),
    ])


# ---------------------------------------------------------------- leaderboard rows


def prefixed(prefix, fields):
    return {k: (prefix + "/" + v if isinstance(v, str) else v) for k, v in fields.items()}


def rank_row(name="RowTemplate", active=False, prefix="Lists/Global/RowTemplate"):
    """An entry row: the gold set for places 1 to 3, the blue set from place 4."""
    drag = {"type": "UIDragScrollView", "fields": {"scrollView": "Lists/Global/View"}}
    return node(name, (0, 0), [{"type": "TopRunCell", "fields": prefixed(prefix, {
        "rankSpr": "Medal", "rankLbl": "Rank", "fillTopSpr": "FillTop", "fillSpr": "Fill",
        "avatarTopSpr": "AvatarTop", "avatarSpr": "Avatar", "headTopTxt": "AvatarTop/Head",
        "headTxt": "Avatar/Head", "playerNameToplbl": "NameTop", "playerNamelbl": "Name",
        "scroeTopLbl": "ScoreTop", "scroeLbl": "Score", "playerLevelLbl": "Level",
        "countrySpr": "Flag", "vipTip": "Vip"})}, collider(600, 100), drag], [
        node("FillTop", (0, 0), [sprite("row_gold", 600, 100, 2)]),
        node("Fill", (0, 0), [sprite("row_blue", 600, 100, 2)]),
        node("Medal", (-250, 0), [sprite("1st_icon", 72, 72, 4, atlas="IconAtlas", kind="Simple")]),
        node("Rank", (-250, 0), [label("", 80, 44, 5, 30, color="ffffff", outline=INK)]),
        node("AvatarTop", (-160, 0), [sprite("avatar_frame", 76, 76, 4, kind="Simple")], [
            node("Glyph", (0, 0), [sprite("icon_star", 34, 34, 3, kind="Simple", color="e0b040")]),
            node("Head", (0, 0), [{"type": "UITexture", "fields": {"width": 64, "height": 64,
                                                                   "depth": 3}}])]),
        node("Avatar", (-160, 0), [sprite("avatar_frame", 76, 76, 4, kind="Simple",
                                          color="c8d4ea")], [
            node("Glyph", (0, 0), [sprite("icon_star", 34, 34, 3, kind="Simple", color="9fb3d6")]),
            node("Head", (0, 0), [{"type": "UITexture", "fields": {"width": 64, "height": 64,
                                                                   "depth": 3}}])]),
        node("Flag", (-104, -26), [sprite("NotSet@2x", 38, 26, 6, atlas="FlagAtlas",
                                          kind="Simple")]),
        node("NameTop", (-100, 14), [outside("", 230, 40, 5, 30, color="5a3a00")]),
        node("Name", (-100, 14), [outside("", 230, 40, 5, 30)]),
        node("Level", (-76, -24), [left("", 150, 30, 5, 22, color="5b6b88")]),
        node("Vip", (100, 24), [sprite("vip_tip", 54, 27, 6, kind="Simple")], active=False),
        node("ScoreTop", (200, 0), [label("", 170, 44, 5, 32, color="7a4a00", outline=None,
                                          bold=True)]),
        node("Score", (200, 0), [label("", 170, 44, 5, 32, color=DARK, outline=None)]),
    ], active=active)


def reward_row():
    drag = {"type": "UIDragScrollView", "fields": {"scrollView": "Lists/Global/View"}}
    return node("RewardTemplate", (0, 0), [{"type": "RankRewardCell", "fields": prefixed(
        "Lists/Global/RewardTemplate", {
            "rankID": "Places", "keyAmount": "Keys/Amount", "coinAmount": "Coins/Amount",
            "keySpr": "Keys/Icon"})}, collider(600, 64), drag], [
        node("Bg", (0, 0), [sprite("panel_dark", 600, 56, 2, color="3b4a6cd0")]),
        node("Places", (-276, 0), [left("", 270, 40, 4, 26, color="ffe9a8", outline=INK)]),
        node("Coins", (60, 0), children=[
            node("Icon", (-34, 0), [sprite("jinbi", 40, 40, 4, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (26, 0), [left("", 90, 36, 4, 24, color="ffffff", outline=INK)])]),
        node("Keys", (230, 0), children=[
            node("Icon", (-30, 0), [sprite("diamond", 40, 40, 4, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (20, 0), [left("", 60, 36, 4, 24, color="ffffff", outline=INK)])]),
    ], active=False)


def tab(name, pos, key_label, method, active=True):
    return node(name, pos, [{"type": "TopRunToggle", "fields": {
        "on_bg": "Tabs/%s/On" % name, "on_icon": "Tabs/%s/Icon" % name,
        "titleLbl": "Tabs/%s/Title" % name}},
        sprite("tab_off", 260, 76, 3), collider(), click(method, "")], [
        node("On", (0, 0), [sprite("tab_on", 260, 76, 4)]),
        node("Icon", (-92, 2), [sprite("icon_rank", 40, 40, 5, kind="Simple")]),
        node("Title", (14, 2), [label("", 170, 44, 6, 28, color="ffe27a", outline=INK)]),
    ], active=active)


def my_row():
    return node("MyRank", (0, -455), [{"type": "MyRankCell", "fields": {
        "rankLbl": "MyRank/Rank", "scoreLbl": "MyRank/Score", "playerNameLbl": "MyRank/Name",
        "playerLevelLbl": "MyRank/Level", "headTxt": "MyRank/Avatar/Head", "vipSpr": "MyRank/Vip",
        "coutrySpr": "MyRank/Flag", "changeNameBtn": "MyRank/ChangeName",
        "inputGo": "MyRank/Editor", "inputField": "MyRank/Editor/Field",
        "changeNameCollider": "MyRank/ChangeName"}}], [
        node("Bg", (0, 0), [sprite("row_self", 640, 116, 2)]),
        node("Rank", (-262, 0), [label("--", 90, 46, 4, 32, color="ffffff", outline=INK)]),
        node("Avatar", (-170, 0), [sprite("avatar_frame", 80, 80, 4, kind="Simple")], [
            node("Glyph", (0, 0), [sprite("icon_star", 36, 36, 3, kind="Simple", color="f08a3c")]),
            node("Head", (0, 0), [{"type": "UITexture", "fields": {"width": 66, "height": 66,
                                                                   "depth": 3}}], active=False)]),
        node("Flag", (-112, -28), [sprite("NotSet@2x", 40, 27, 6, atlas="FlagAtlas",
                                          kind="Simple")]),
        node("Name", (-106, 16), [outside("", 230, 40, 5, 30)]),
        node("Level", (-80, -26), [left("", 150, 30, 5, 22, color="5b6b88")]),
        node("Vip", (96, 26), [sprite("vip_tip", 54, 27, 6, kind="Simple")], active=False),
        node("Score", (196, 0), [label("-----", 170, 46, 5, 32, color=DARK, outline=None)]),
        node("ChangeName", (292, 30), [sprite("btn_round_white", 48, 48, 5, kind="Simple",
                                              color="2f7be0"), collider()], [
            node("Icon", (0, 0), [sprite("icon_star", 28, 28, 6, kind="Simple")])]),
        node("Editor", (0, 455), children=[
            node("Dim", comps=[{"type": "UITexture", "fields": {
                "width": 4000, "height": 4000, "depth": 9, "color": "000000b0"}}, collider()]),
            node("Panel", (0, 0), [sprite("panel_popup", 560, 220, 10)]),
            node("Title", (0, 62), [label("", 480, 44, 11, 30, color=DARK, outline=None)]),
            node("Field", (0, 0), [sprite("row_white", 420, 64, 11), collider(),
                                   {"type": "UIInput", "fields": {"label": "MyRank/Editor/Field/Text",
                                                                  "characterLimit": 16}}], [
                node("Text", (0, 0), [label("", 390, 44, 12, 28, color=DARK, outline=None)])]),
            node("Submit", (0, -70), [sprite("AX_greenBtn", 200, 64, 11), collider(),
                                      click("SubmitNameClick", "MyRank")], [
                node("Text", (0, 4), [label("", 170, 44, 12, 26, outline="2e6b1e")])]),
            node("Close", (250, 80), [sprite("btn_close", 56, 56, 12, kind="Simple"), collider(),
                                      click("OnChangeNameCloseClick", "MyRank")]),
        ], active=False),
    ])


def rank_helper():
    """The best score and the level beside the connect button."""
    digits = [node(n, (30, 0), [sprite("1", 30, 40, 6, kind="Simple")]) for n in ("Num3", "Num2", "Num1")]
    return node("Helper", (0, -570), [{"type": "RankHelper", "fields": {
        "scoreLbl": "Helper/Best/Score", "scoreMultiplier": "Helper/Level/Digits"}}], [
        node("Best", (-245, 0), [sprite("panel_dark", 190, 62, 4)], [
            node("Icon", (-66, 0), [sprite("icon_trophy", 40, 40, 5, kind="Simple")]),
            node("Score", (20, 0), [label("0", 130, 40, 5, 28, color="ffffff", outline=None)]),
        ]),
        node("Level", (245, 0), [sprite("panel_dark", 190, 62, 4)], [
            node("Digits", (-70, 0), [{"type": "NumberSprite", "fields": {
                "x": "Helper/Level/Digits/X", "num1": "Helper/Level/Digits/Num1",
                "num2": "Helper/Level/Digits/Num2", "num3": "Helper/Level/Digits/Num3"}}], [
                node("X", (0, 0), [sprite("level_badge", 44, 44, 5, kind="Simple")]), *digits]),
        ]),
    ])


def rank_screen():
    fields = {
        "titleLbl": "Top/TitlePlate/Title", "globalLbl": "Tabs/Global/Title",
        "vipLbl": "Tabs/Vip/Title", "friendLbl": "Tabs/Friend/Title",
        "changeNameLbl": "MyRank/Editor/Title", "submitLbl": "MyRank/Editor/Submit/Text",
        "connectLbl": "Connect/Text", "connectCollider": "Connect",
        "myRankCell": "MyRank", "timeLeft": "TimeLeft", "highScore": "Lists/Global",
        "vip": "Lists/Vip", "friends": "Lists/Friends", "toggles": "Tabs", "vipGo": "VipDecor",
        "tween": ""}
    view_h = 740
    global_list = node("Global", (0, 0), [{"type": "GlobalScrollView", "fields": {
        "rewardPrefab": "Lists/Global/RewardTemplate", "rankcellPrefab": "Lists/Global/RowTemplate",
        "scrollView": "Lists/Global/View", "table": "Lists/Global/View/Table",
        "topRunCellCachedCount": 10,
        "rankRewards": [{"min": a, "max": b, "coinReward": c, "keyReward": k}
                        for a, b, c, k in BANDS]}}], [
        node("View", (0, view_h / 2), [
            {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                           "baseClipRegion": [0, -view_h / 2, 620, view_h],
                                           "clipSoftness": [0, 8]}},
            {"type": "ScrollViewRecyclel", "fields": {"movement": "Vertical",
                                                      "dragEffect": "MomentumAndSpring",
                                                      "_itemSizes": [64, 108]}}],
             [node("Table", (0, 0))]),
        reward_row(), rank_row(),
    ], active=False)
    vip_list = node("Vip", (0, 0), [{"type": "VipScrollView", "fields": {
        "rankcellPrefab": "Lists/Global/RowTemplate", "scrollView": "Lists/Vip/View",
        "table": "Lists/Vip/View"}}], [
        node("View", (0, view_h / 2), [
            {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                           "baseClipRegion": [0, -view_h / 2, 620, view_h]}},
            {"type": "RankCellScrollView", "fields": {"movement": "Vertical", "elseCount": 8,
                                                      "cellHeight": 108}}])], active=False)
    friends = node("Friends", (0, 0), [{"type": "FriendsScrollView", "fields": {
        "rankcellPrefab": "Lists/Global/RowTemplate", "table": "Lists/Friends/Table",
        "_separateGo": "Lists/Friends/Table/Separator", "rowHeight": 112}}], [
        node("Table", (0, view_h / 2 - 60), children=[
            node("Separator", (0, 0), [sprite("panel_dark", 560, 6, 3)], active=False)]),
    ], active=False)
    root = node("RankScreen", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}}, screen_tween(),
        {"type": "RankScreen", "fields": fields},
    ], [
        backdrop(),
        node("Page", (0, -40), [sprite("panel_page", 680, 1040, 1)]),
        top_bar(),
        node("Tabs", (0, 432), [{"type": "RankToggles", "fields": {
            "global": "Tabs/Global", "vip": "Tabs/Vip", "friend": "Tabs/Friend"}}], [
            tab("Global", (-140, 0), "Title", "ToggleGlobalScrollView"),
            tab("Vip", (0, 0), "Title", "ToggleVIPScrollView"),
            tab("Friend", (140, 0), "Title", "ToggleFriendScrollView"),
        ]),
        node("TimeLeft", (0, 362), [{"type": "TimeLeft", "fields": {
            "frontLbl": "TimeLeft/Front", "timeLbl": "TimeLeft/Time"}}], [
            node("Icon", (-200, 0), [sprite("icon_clock", 36, 36, 3, kind="Simple",
                                            color="5b6b88")]),
            node("Front", (-170, 0), [left("", 160, 36, 3, 26, color="5b6b88")]),
            node("Time", (-10, 0), [left("", 240, 36, 3, 28, color=DARK)]),
        ], active=False),
        node("Lists", (0, -34), children=[global_list, vip_list, friends]),
        my_row(),
        rank_helper(),
        node("Connect", (0, -570), [sprite("AX_blueBtn", 260, 72, 4), collider(),
                                    click("OnConnectClick", "")], [
            node("Text", (0, 4), [label("", 230, 48, 5, 28, outline="1e3f6b")])]),
        node("VipDecor", (0, 0), active=False),
    ])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- popups


def loading_popup():
    root = node("RankLoadingPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 40}}, popup_tween(),
        {"type": "RankLoadingPopup", "fields": {"bgBtn": "Dim", "tipLbl": "Card/Tip", "tween": ""}},
    ], [
        dim(),
        node("Card", (0, 0), children=[
            node("Panel", (0, 0), [sprite("panel_dark", 420, 200, 2)]),
            node("Spinner", (0, 36), [sprite("icon_clock", 64, 64, 3, kind="Simple"),
                                      {"type": "TweenRotation", "fields": {
                                          "from": [0, 0, 0], "to": [0, 0, -360], "duration": 1.2,
                                          "style": "Loop", "ignoreTimeScale": True}}]),
            node("Tip", (0, -48), [label("", 380, 44, 3, 26),
                                   {"type": "TweenAlpha", "enabled": False, "fields": {
                                       "from": 0, "to": 1, "duration": 0.4}}]),
        ]),
    ])
    return {"generator": GENERATOR, **root}


def no_network_popup():
    root = node("NoNetworkPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 40}},
        {"type": "TweenAlpha", "enabled": False, "fields": {"from": 0, "to": 1, "duration": 0.3,
                                                             "ignoreTimeScale": True}},
        {"type": "NoNetworkPopup", "fields": {"background": "Bg", "textLbl": "Card/Text",
                                              "duartion": 1.5, "tween": ""}},
    ], [
        node("Bg", (0, 0), [{"type": "UISprite", "fields": {
            "atlas": "UIAtlas", "spriteName": "panel_dark", "width": 4000, "height": 4000,
            "depth": 0, "type": "Sliced", "color": "000000"}}, collider()]),
        node("Card", (0, 40), children=[
            node("Panel", (0, 0), [sprite("panel_popup", 560, 240, 2)]),
            node("Icon", (0, 44), [sprite("icon_clock", 72, 72, 3, kind="Simple", color="c0392b")]),
            node("Text", (0, -44), [label("", 500, 60, 3, 30, color=DARK, outline=None)]),
        ]),
    ])
    return {"generator": GENERATOR, **root}


def reward_popup():
    root = node("RankRewardPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}}, popup_tween(),
        {"type": "HornorRewardPopup", "fields": {
            "title": "Frame/TitlePlate/Title", "Scorelab": "Frame/Score", "Ranktip": "Frame/Tip",
            "RankIndex": "Frame/Place", "scoreIcon": "Frame/Icon", "tween": ""}},
    ], [
        dim(),
        node("Frame", (0, 0), children=[
            node("Panel", (0, 0), [sprite("panel_popup", 580, 520, 1)]),
            node("TitlePlate", (0, 250), [sprite("panel_title", 400, 92, 2)], [
                node("Title", (0, 6), [label("", 360, 56, 3, 38, outline="1e3f6b")])]),
            node("Icon", (0, 100), [sprite("rank_reward_1st", 150, 150, 3, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Place", (0, 100), [label("", 150, 90, 4, 64, color="ffd54a", outline="7a3b0c")]),
            node("Score", (0, -10), [label("", 420, 56, 3, 40, color=DARK, outline=None)]),
            node("Tip", (0, -80), [label("", 500, 60, 3, 26, color="5b6b88", outline=None)]),
            node("Claim", (0, -180), [sprite("AX_orangeBtn", 240, 84, 4), collider(),
                                      click("GetHornorReward", "")], [
                node("Text", (0, 4), [label("", 210, 56, 5, 34, outline="7a3b0c"),
                                      keyed("UI_POPUP_DAILY_BUTTON_GET")])]),
        ]),
    ])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- scoring challenge


def honour_row(name, pos=(0, 0), me=False, prefix="Board/View/Rows"):
    cell = {"name": "Name", "Vipname": "VipName", "score": "Score", "Index": "Index",
            "headbg": "Avatar/Icon", "CountrySpr": "Flag", "VIPtip": "Vip", "HornorSpr": "Medal",
            "BoxSpr": "Box", "headtopTex": "Avatar/Head", "TipFillSpr": "Box", "tipcollider": "Box"}
    fields = prefixed(prefix + "/" + name, cell)
    fields["thecollider"] = prefix + "/" + name
    return node(name, pos, [{"type": "HornorRewardCell", "fields": fields},
                            collider(600, 130),
                            {"type": "UIDragScrollView",
                             "fields": {"scrollView": "Board/View"}}], [
        node("Bg", (0, 0), [sprite("row_self" if me else "row_white", 600, 130, 2)]),
        node("Medal", (-246, 0), [sprite("1st_icon", 80, 80, 4, atlas="IconAtlas", kind="Simple")]),
        node("Index", (-246, 0), [label("", 80, 44, 4, 32, color=DARK, outline=None)]),
        node("Avatar", (-150, 0), [sprite("avatar_frame", 92, 92, 4, kind="Simple")], [
            node("Icon", (0, 0), [sprite("icon_tx01", 78, 78, 3, atlas="CharacterAtlas",
                                         kind="Simple")]),
            node("Head", (0, 0), [{"type": "UITexture", "fields": {"width": 78, "height": 78,
                                                                   "depth": 3}}], active=False)]),
        node("Flag", (-86, -34), [sprite("US@2x", 40, 27, 6, atlas="FlagAtlas", kind="Simple")]),
        node("Name", (-80, 18), [outside("", 250, 44, 5, 30)]),
        node("VipName", (-80, 18), [outside("", 250, 44, 5, 30, color="b3561a")], active=False),
        node("Vip", (-44, -28), [sprite("vip_tip", 54, 27, 6, kind="Simple")], active=False),
        node("Score", (140, -2), [label("", 170, 44, 5, 34, color=DARK, outline=None)]),
        node("Box", (250, 0), [sprite("reward_icon01", 84, 84, 4, atlas="IconAtlas",
                                      kind="Simple"), collider()]),
    ], active=False)


def reward_tip():
    """The reward tooltip over a row's box: up to three rewards of the place's band."""
    cells = []
    for i in range(3):
        base = "Board/Tip/Panel/Cell%d" % i
        cells.append(node("Cell%d" % i, (-84 + i * 84, 4), [{"type": "scoringReward", "fields": {
            "Spr": base + "/Icon", "Lab": base + "/Amount", "ScorePlus": base + "/Seconds"}}], [
            node("Icon", (0, 14), [sprite("jinbi", 52, 52, 11, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (0, -30), [label("", 84, 30, 12, 22, color="ffffff", outline=INK)]),
            node("Seconds", (0, 44), [label("", 84, 26, 12, 18, color="ffe9a8", outline=INK)],
                 active=False),
        ], active=False))
    return node("Tip", (0, 0), [{"type": "UIPanel", "fields": {"depth": 8}},
                                {"type": "TweenScale", "enabled": False, "fields": {
                                    "from": [0.2, 0.2, 1], "to": [1, 1, 1], "duration": 0.15}}], [
        node("Panel", (-110, 104), [sprite("tooltip_bg", 270, 118, 10)], cells),
    ], active=False)


def challenge_screen():
    view_h = 700
    rows = [honour_row("Row%02d" % i) for i in range(50)]
    popup = node("Board", (0, -50), [{"type": "ScoringChallengePopup", "fields": {
        "NonetTip": "Board/NoData", "OtherRankCell": ["Board/View/Rows/Row%02d" % i
                                                      for i in range(50)],
        "MeCell": "Board/View/Rows/Me", "timeLbl": "Header/Time", "currentWeek": "Header/Week",
        "MyRankPos": "Board/View/Rows/MyRankPos", "scrollView": "Board/View",
        "Top_myRankTransformPar": "Board/TopPin", "Bottom_myRankTransformPar": "Board/BottomPin",
        "myRankOldTransformPar": "Board/View/Rows",
        "rewardTable": ["Board/Tip/Panel/Cell%d" % i for i in range(3)], "TipSpr": "Board/Tip",
        "TipSprTween": "Board/Tip", "closetipcollider": "Board/TipCloser",
        "UIScorePanel": "Board/View", "bar": "Board/Bar"}}], [
        node("TipCloser", (0, 0), [{"type": "UITexture", "fields": {
            "width": 680, "height": 900, "depth": 1, "color": "ffffff00"}}, collider()]),
        node("View", (0, view_h / 2), [
            {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                           "baseClipRegion": [0, -view_h / 2, 620, view_h],
                                           "clipSoftness": [0, 10]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical",
                                                "dragEffect": "MomentumAndSpring",
                                                "verticalScrollBar": "Board/Bar"}}],
             [node("Rows", (0, -70), children=rows + [honour_row("Me", me=True),
                                                       node("MyRankPos", (0, 0))])]),
        node("Bar", (318, 0), [{"type": "UIScrollBar", "fields": {
            "foreground": "Board/Bar/Thumb", "background": "Board/Bar/Track",
            "fillDirection": "TopToBottom", "value": 0}}], [
            node("Track", (0, 0), [sprite("row_white", 10, view_h - 20, 3, color="e6dcc4ff")]),
            node("Thumb", (0, 0), [sprite("row_white", 10, 120, 4, color="b49a6aff")]),
        ]),
        reward_tip(),
        node("TopPin", (0, view_h / 2 - 65), [{"type": "UIPanel", "fields": {"depth": 6}}]),
        node("BottomPin", (0, -view_h / 2 + 65), [{"type": "UIPanel", "fields": {"depth": 6}}]),
        node("NoData", (0, 60), children=[
            node("Icon", (0, 60), [sprite("icon_clock", 96, 96, 3, kind="Simple", color="8a93a6")]),
            node("Text", (0, -40), [label("", 520, 60, 3, 30, color=DARK, outline=None),
                                    keyed("UI_TOP_TIP_NET_ERROR")]),
        ], active=False),
    ])
    root = node("ScoringChallengeScreen", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}}, screen_tween(),
        {"type": "ScoringChallengeScreen", "fields": {
            "scoringChallengePopup": "Board", "connectLbl": "Connect/Text",
            "connectCollider": "Connect", "tween": ""}},
    ], [
        backdrop(),
        node("Page", (0, -80), [sprite("panel_page", 680, 960, 1)]),
        top_bar(back_method="onclickClose", offset=-150),
        node("Header", (0, 340), children=[
            node("Week", (-150, 0), [label("", 260, 50, 3, 34, color=DARK, outline=None)]),
            node("Clock", (90, 0), [sprite("icon_clock", 40, 40, 3, kind="Simple",
                                           color="5b6b88")]),
            node("Time", (200, 0), [label("", 200, 44, 3, 30, color=DARK, outline=None)]),
        ]),
        popup,
        node("Connect", (-150, -560), [sprite("AX_blueBtn", 260, 80, 4), collider(),
                                       click("OnConnectClick", "")], [
            node("Text", (0, 4), [label("", 230, 52, 5, 28, outline="1e3f6b")])]),
        node("Play", (150, -560), [sprite("AX_orangeBtn", 260, 80, 4), collider(),
                                   click("PlayToChangeMap", "")], [
            node("Text", (0, 4), [label("", 230, 52, 5, 30, outline="7a3b0c"),
                                  keyed("UI_SCREEN_CHARACTER_SELECT_BUTTON_PLAY")])]),
    ])
    root["components"][0]["fields"]["depth"] = 3
    root["name"] = "ScoringChallengeScreen"
    title = root["children"][2]["children"][1]["children"][0]
    assert title["name"] == "Title"
    title["components"].append(keyed("UI_SCREEN_RANK_HIGHSCORE_TITLE"))
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- new best view


def new_high_score_view():
    def side(prefix, x, highlight):
        return node(prefix, (x, -60), children=[
            node("Bg", (0, 0), [sprite("row_self" if highlight else "row_white", 300, 170, 2)]),
            node("Rank", (0, 56), [label("", 120, 46, 3, 34, color=DARK, outline=None)]),
            node("Head", (-90, -10), [{"type": "UITexture", "fields": {"width": 64, "height": 64,
                                                                       "depth": 3}}]),
            node("Name", (20, -10), [outside("", 180, 40, 3, 26)]),
            node("Score", (0, -56), [label("", 220, 40, 3, 28, color="7a4a00", outline=None)]),
        ])
    root = node("NewHighScoreView", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 35}},
        {"type": "NewHighScoreHandler", "fields": {
            "_Title": "Title", "_highScoreLbl": "Score", "_myRankLbl": "Up/Me/Rank",
            "_myScoreLbl": "Up/Me/Score", "_myNameLbl": "Up/Me/Name", "_myHeadTxt": "Up/Me/Head",
            "_otherRankLbl": "Up/Other/Rank", "_otherScoreLbl": "Up/Other/Score",
            "_otherNameLbl": "Up/Other/Name", "_otherHeadTxt": "Up/Other/Head", "upAnim": "Up"}},
    ], [
        node("Title", (0, 260), [label("", 600, 80, 3, 56, color="ffd54a", outline="7a3b0c")]),
        node("Score", (0, 160), [label("", 500, 80, 3, 64, color="ffffff", outline=INK)]),
        node("Up", (0, 0), [{"type": "TweenPosition", "enabled": False, "fields": {
            "from": [0, -60, 0], "to": [0, 0, 0], "duration": 0.5}},
            {"type": "Animation", "fields": {"clips": ["Animations/UI/ChestCard_Appear"],
                                             "playAutomatically": False}}], [
            side("Me", -160, True), side("Other", 160, False)], active=False),
    ])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- the game scene and run screen


def rival_banner():
    """The rival banner, held to the left edge; it slides in from beyond that edge."""
    base = "RivalAnchor/RivalBanner/"
    banner = node("RivalBanner", (-720, 0), [{"type": "HighestScoreHelper", "fields": {
        "background": base + "Bg", "iconBg": base + "Frame", "points": base + "Points",
        "scoreType": base + "Name", "head": base + "Frame/Head",
        "_inPosition": [0, 0, 0], "_outPosition": [0, -185, 0],
        "_resetPosition": [-720, 0, 0], "_duration": 0.5}}], [
        node("Bg", (30, 0), [sprite("panel_dark", 250, 84, 1, color="ffffffd8")]),
        node("Frame", (-70, 0), [sprite("avatar_frame", 70, 70, 2, kind="Simple")], [
            node("Icon", (0, 0), [sprite("icon_star", 36, 36, 3, kind="Simple", color="ffd54a")]),
            node("Head", (0, 0), [{"type": "UITexture", "fields": {"width": 58, "height": 58,
                                                                   "depth": 4}}], active=False)]),
        node("Name", (-26, 16), [outside("", 170, 32, 3, 24, color="ffffff",
                                         effectStyle="Outline", effectColor=INK,
                                         effectDistance=[2, 2])]),
        node("Points", (-26, -18), [left("", 170, 34, 3, 28, color="ffd54a", outline=INK)]),
    ])
    return node("RivalAnchor", (-200, 120), [anchor("Left", 160, 120)], [banner])


def patch_ingame(path):
    with open(path) as f:
        ui = json.load(f)
    kids = [c for c in ui.get("children", []) if c.get("name") not in ("RivalAnchor", "RivalBanner")]
    banner = rival_banner()
    kids.append(banner)
    ui["children"] = kids
    return ui


def server_object():
    return {"name": "ServerData", "components": [
        {"type": "NetworkRequestHost"},
        {"type": "HighestScoreSystem", "fields": {
            "minimumInterval": 100,
            "topRuns_AI": [{"userId": n, "highestScore": s, "rank": i + 1}
                           for i, (n, s) in enumerate(RIVALS)]}},
        {"type": "ScoringChallengeData"},
    ]}


def patch_merge(path):
    with open(path) as f:
        scene = json.load(f)
    objs = [o for o in scene["objects"] if o.get("name") != "ServerData"]
    objs.append(server_object())
    scene["objects"] = objs
    return scene


FILES = {
    "assets/Prefabs/screens/RankScreen.json": rank_screen,
    "assets/Prefabs/screens/ScoringChallengeScreen.json": challenge_screen,
    "assets/Prefabs/popups/RankLoadingPopup.json": loading_popup,
    "assets/Prefabs/popups/NoNetworkPopup.json": no_network_popup,
    "assets/Prefabs/popups/RankRewardPopup.json": reward_popup,
    "assets/Prefabs/NewHighScoreView.json": new_high_score_view,
    "assets/Rank/allRank.json": lambda: board_answer(BOARD),
    "assets/Rank/VipRun.json": lambda: board_answer(VIP_BOARD),
}
PATCHES = {
    "assets/Prefabs/screens/IngameUI.json": patch_ingame,
    "assets/Scenes/Merge.json": patch_merge,
}


def main():
    # Patches read the files they change, so every output is made before any is written.
    out = {rel: make() for rel, make in FILES.items()}
    for rel, patch in PATCHES.items():
        out[rel] = patch(os.path.join(ROOT, rel))
    write_files(out)


if __name__ == "__main__":
    main()

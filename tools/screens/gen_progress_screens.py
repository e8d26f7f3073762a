#!/usr/bin/env python3
"""Writes the progression templates: the mission popup "Task_popup" (missions, weekly pack and
season tabs), the achievements screen "AchievementScreen" with its row, the level popups
"LevelUpPopup", "PlayerLevelPopup", "NewLevelVersionTip" and "UnlockNewScreenPopup", and the mission lists inside the pause screen "PauseUI"
and the game-over screen "GameoverUI" (their node "Tasks" is replaced, the rest kept).

Run from anywhere: /usr/bin/python3 tools/screens/gen_progress_screens.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre. Every sprite named here is drawn by
tools/atlas/gen_atlas.py; every text key is in assets/CSV/english_locale.csv.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_screens as g  # noqa: E402

from gen_screens import node, sprite, label, keyed, collider, click, dim, red_dot  # noqa: E402
from gen_screens import open_button  # noqa: E402

ROOT = g.ROOT
GENERATOR = "tools/screens/gen_progress_screens.py; do not edit"
INK = "2b3a55"


def bar(path, w, h, depth, fill="progress_fill_green", pos=(0, 0), name="Bar"):
    return node(name, pos, [{"type": "UIProgressBar", "fields": {
        "foreground": path + "/Fill", "background": path + "/Bg", "value": 0}}], [
        node("Bg", (0, 0), [sprite("progress_bg", w, h, depth)]),
        node("Fill", (0, 0), [sprite(fill, w, h, depth + 1, kind="Filled",
                                     fillDirection="Horizontal", fillAmount=0)]),
    ])


def button(name, face, w, h, depth, text_key, actions, pos=(0, 0), outline="2e6b1e", size=28,
           active=True, extra=(), label_name="Text"):
    cap = [label("", w - 24, h - 20, depth + 2, size, outline=outline)]
    if text_key:
        cap.append(keyed(text_key))
    return node(name, pos, [sprite(face, w, h, depth), collider()] + list(actions),
                [node(label_name, (0, 3), cap)] + list(extra), active=active)


# ---------------------------------------------------------------- mission rows


def mission_rows(base, ys, w, h, claim, depth=3):
    """Three mission rows under base (a template path); the TaskList fields that point at them."""
    rows = []
    f = {k: [] for k in ("taskGoes", "taskDescriptions", "CompleteGameObjs", "taskProgressSilders",
                         "progressLabel", "getRewardSprite", "getRewardButtons", "getRewardLabel",
                         "taskReward_Coin", "taskRewardSpr_Coin", "taskReward_Exp",
                         "taskRewardSpr_Exp", "getBtnColliders")}
    for k, y in enumerate(ys):
        p = "%s/Task%d" % (base, k)
        f["taskGoes"].append(p)
        f["taskDescriptions"].append(p + "/Text")
        f["CompleteGameObjs"].append(p + "/Done")
        f["taskProgressSilders"].append(p + "/Bar")
        f["progressLabel"].append(p + "/Bar/Progress")
        f["taskReward_Coin"].append(p + "/Reward/Amount")
        f["taskRewardSpr_Coin"].append(p + "/Reward/Icon")
        f["taskReward_Exp"].append(p + "/Exp/Amount")
        f["taskRewardSpr_Exp"].append(p + "/Exp/Icon")
        text_w = w - (300 if claim else 250)
        left = -w // 2
        children = [
            node("Bg", (0, 0), [sprite("row_white", w, h, depth)]),
            node("Badge", (left + 44, 0), [sprite("icon_task", 52, 52, depth + 1, kind="Simple",
                                                  color="3b5b8f")]),
            node("Text", (left + 80 + text_w // 2, 16), [label("", text_w, h // 2 - 4, depth + 2, 24,
                                                                color=INK, outline=None,
                                                                alignment="Left")]),
            bar(p + "/Bar", text_w, 22, depth + 1, pos=(left + 80 + text_w // 2, -h // 4 + 2)),
            node("Reward", (w // 2 - (190 if claim else 70), 0), children=[
                node("Icon", (-26, 0), [sprite("jinbi", 46, 46, depth + 2, atlas="IconAtlas",
                                               kind="Simple")]),
                node("Amount", (30, 0), [label("", 70, 36, depth + 2, 24, color="8a5a00",
                                               outline=None, alignment="Left")]),
            ]),
            node("Exp", (w // 2 - 70, -30), children=[
                node("Icon", (-20, 0), [sprite("exp_bottle_s", 30, 30, depth + 2,
                                               atlas="IconAtlas", kind="Simple")]),
                node("Amount", (16, 0), [label("+1", 40, 28, depth + 2, 20, color=INK,
                                               outline=None)]),
            ], active=False),
            node("Done", (w // 2 - 60 if claim else w // 2 - 130, 0),
                 [sprite("checkmark", 56, 56, depth + 3, kind="Simple")], active=False),
            node("Particles", (w // 2 - 70, 0), [{"type": "ParticleSystem", "fields": {
                "playOnAwake": False}}]),
        ]
        # The progress figure sits on the bar.
        children[3]["children"].append(node("Progress", (0, 0), [
            label("", 160, 24, depth + 3, 18, color="ffffff", outline=INK)]))
        if claim:
            bname = "Claim%d" % (k + 1)
            f["getRewardSprite"].append(p + "/" + bname)
            f["getRewardButtons"].append(p + "/" + bname)
            f["getRewardLabel"].append(p + "/" + bname + "/Text")
            f["getBtnColliders"].append(p + "/" + bname)
            children.append(button(bname, "AX_greenBtn", 120, 64, depth + 2, None,
                                   [click("OnClickGetReward", base)], pos=(w // 2 - 72, 0),
                                   size=24, active=False))
            children[-1]["components"][2]["fields"]["argument"] = bname
        rows.append(node("Task%d" % k, (0, y), children=children))
    f["getRewardPar"] = ["%s/Task%d/Particles" % (base, k) for k in range(3)]
    return rows, f


def pause_tasks():
    rows, f = mission_rows("Frame/Tasks", [60, -50, -160], 540, 100, claim=False)
    return node("Tasks", (0, 70), [{"type": "TaskList", "fields": f}], rows)


def gameover_tasks():
    base = "BottomAnchor/Result/TaskBlock/Tasks"
    rows, f = mission_rows(base, [-56, -150, -244], 540, 88, claim=False)
    f["inGameoverUI"] = True
    return node("Tasks", (0, 0), [{"type": "TaskList", "fields": f}], rows)


# ---------------------------------------------------------------- the mission popup


def tab(name, x, key, method, badge=None):
    on = node("On", (0, 0), [sprite("tab_on", 196, 76, 5)], [
        node("Text", (0, 2), [label("", 176, 50, 7, 26, outline="1e3f6b"), keyed(key)])])
    off = node("Off", (0, 0), [sprite("tab_off", 196, 76, 5)], [
        node("Text", (0, 2), [label("", 176, 50, 7, 24, color="d8e4ff", outline="1e3f6b"),
                              keyed(key)])])
    kids = [on, off]
    if badge:
        kids.append(red_dot(badge, (84, 28)))
    return node(name, (x, 0), [{"type": "UIWidget", "fields": {"width": 196, "height": 76,
                                                                 "depth": 5}},
                               collider(), click(method, "")], kids)


def notice(name, icon, key, active=True, extra=()):
    return node(name, (0, 40), children=[
        node("Icon", (0, 90), [sprite(icon, 120, 120, 6, kind="Simple", color="8a93a6")]),
        node("Text", (0, -40), [label("", 520, 90, 6, 30, color=INK, outline=None), keyed(key)]),
    ] + list(extra), active=active)


def mission_page():
    base = "Frame/Pages/Missions"
    rows, f = mission_rows(base, [170, 10, -150], 580, 140, claim=True)
    wait = node("Wait", (0, 10), [sprite("panel_inner", 560, 420, 3)], [
        node("Icon", (0, 130), [sprite("icon_clock", 90, 90, 5, kind="Simple", color="3b5b8f")]),
        node("Title", (0, 50), [label("", 500, 50, 5, 32, color=INK, outline=None)]),
        node("Time", (0, -4), [label("", 300, 56, 5, 44, color="e08a00", outline=None)]),
        button("Free", "AX_greenBtn", 360, 96, 5, None, [click("OnClickFree", base)],
               pos=(0, -120), extra=[node("Badge", (150, 34), [sprite("badge_free", 72, 44, 9,
                                                                          kind="Simple")])]),
        node("Video", (0, -120), [sprite("AX_yellowBtn", 360, 96, 5), collider(),
                                  click("OnClickSkipWaitTime", base),
                                  {"type": "TweenScale", "enabled": False, "fields": {
                                      "from": [1, 1, 1], "to": [1.05, 1.05, 1], "duration": 0.6,
                                      "style": "PingPong", "ignoreTimeScale": False}}], [
            node("VideoIcon", (-130, 0), [sprite("btn_video", 60, 60, 7, kind="Simple")]),
            node("Text", (30, 14), [label("", 260, 40, 7, 28, outline="6b4a00")]),
            node("Ad", (30, -22), [label("", 260, 30, 7, 18, color="6b4a00", outline=None)]),
        ], active=False),
    ], active=False)
    f.update({
        "inFrontUI": True,
        "nextTaskViewGo": base + "/Wait",
        "nextTaskDescription": base + "/Wait/Title",
        "nextTaskTime": base + "/Wait/Time",
        "freeViewGo": base + "/Wait/Video",
        "freeViewSprs": [base + "/Wait/Video", base + "/Wait/Video/VideoIcon"],
        "freeViewTween": base + "/Wait/Video",
        "waitNextTaskBtnLabel": base + "/Wait/Video/Text",
        "adLbl": base + "/Wait/Video/Ad",
        "nextTaskFreeBtnLabel": base + "/Wait/Free/Text",
        "freeGo": base + "/Wait/Free",
        "levelLabel": "Frame/Header/LevelText",
        "expLabel": "Frame/Header/Exp/Figure",
        "expSlider": "Frame/Header/Exp",
        "closeCollider": "Frame/Close",
    })
    hint = node("Hint", (0, -270), [label("", 560, 40, 4, 22, color="5a6785", outline=None),
                                    keyed("TASK_POPUP_LABEL0")])
    return node("Missions", (0, 0), [{"type": "TaskList", "fields": f}], rows + [wait, hint])


def weekly_page():
    base = "Frame/Pages/Weekly"
    content = node("Content", (0, 40), [sprite("panel_inner", 560, 420, 3)], [
        node("Token", (-200, 120), [sprite("w_token01", 96, 96, 5, atlas="IconAtlas",
                                           kind="Simple")]),
        node("Title", (40, 120), [label("", 360, 60, 5, 30, color=INK, outline=None)]),
        bar(base + "/Content/Bar", 440, 30, 5, fill="progress_fill_yellow", pos=(0, 20)),
        node("Progress", (0, -24), [label("", 200, 36, 6, 26, color=INK, outline=None)]),
        node("Reward", (0, -110), children=[
            node("Icon", (-40, 0), [sprite("jinbi2", 80, 80, 6, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Num", (40, 0), [label("", 100, 44, 6, 30, color="8a5a00", outline=None)]),
            node("Got", (0, 0), [sprite("checkmark", 70, 70, 8, kind="Simple")], active=False),
        ]),
        button("Collect", "AX_greenBtn", 240, 80, 6, "UI_POPUP_DAILY_BUTTON_GET",
               [click("Reward", base)], pos=(0, -190), active=False),
    ], active=False)
    ended = node("TimeEnd", (0, 40), [sprite("panel_inner", 560, 420, 3)], [
        node("Caption", (0, 160), [label("", 500, 44, 5, 28, color=INK, outline=None),
                                   keyed("WEEKLY_END")]),
        node("Token", (-200, 80), [sprite("w_token01", 80, 80, 5, atlas="IconAtlas",
                                          kind="Simple")]),
        node("Title", (40, 80), [label("", 360, 50, 5, 26, color=INK, outline=None)]),
        bar(base + "/TimeEnd/Bar", 440, 26, 5, fill="progress_fill_yellow", pos=(0, 0)),
        node("Progress", (0, -40), [label("", 200, 34, 6, 24, color=INK, outline=None)]),
        node("Reward", (0, -120), children=[
            node("Icon", (-40, 0), [sprite("jinbi2", 70, 70, 6, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Num", (40, 0), [label("", 100, 40, 6, 28, color="8a5a00", outline=None)]),
            node("cheak", (80, 20), [sprite("checkmark", 50, 50, 8, kind="Simple")],
                 active=False),
        ]),
    ], active=False)
    no_net = node("NoNet", (0, 0), children=[
        notice("NonetNow", "icon_globe", "UI_TOP_TIP_NET_ERROR"),
        node("ComingSoon", (0, 40), children=[
            node("Icon", (0, 90), [sprite("icon_gift", 120, 120, 6, kind="Simple",
                                          color="8a93a6")]),
            node("Text", (0, -40), [label("", 520, 90, 6, 30, color=INK, outline=None)]),
        ], active=False),
        node("Tip", (0, -160), [label("", 520, 60, 5, 24, color="5a6785", outline=None),
                                keyed("WEEKLY_TITLE")]),
    ])
    f = {"noNet": base + "/NoNet", "Content": base + "/Content", "TimeEnd": base + "/TimeEnd",
         "ComingSoon": base + "/NoNet/ComingSoon", "NonetNow": base + "/NoNet/NonetNow",
         "RewardGet_obj": base + "/Content/Reward/Got", "collect": base + "/Content/Collect",
         "TimeCd": base + "/TimeCd", "rewardnum": base + "/Content/Reward/Num",
         "title": base + "/Content/Title", "progress": base + "/Content/Progress",
         "comingson": base + "/NoNet/ComingSoon/Text", "title_end": base + "/TimeEnd/Title",
         "progress_timeend": base + "/TimeEnd/Progress",
         "rewardnum_timeend": base + "/TimeEnd/Reward/Num",
         "sl": base + "/Content/Bar", "sl_timeend": base + "/TimeEnd/Bar",
         "rewardicon": base + "/Content/Reward/Icon",
         "rewardicon_timeend": base + "/TimeEnd/Reward/Icon",
         "Tokenicon": base + "/Content/Token", "Tokenicon_end": base + "/TimeEnd/Token",
         "taskPopup": ""}
    timer = node("TimeCd", (0, 290), [label("", 300, 40, 5, 26, color="e08a00", outline=None)],
                 active=False)
    return node("Weekly", (0, 0), [{"type": "WeeklyShow", "fields": f}],
                [no_net, content, ended, timer], active=False)


def season_row(n):
    y = 240 - (n - 1) * 110
    return node("misson_lv%d" % n, (0, y), [{"type": "GlobalBattlePassItem"}], [
        node("Bg", (0, 0), [sprite("row_white", 520, 96, 4)]),
        node("Step", (-220, 0), [sprite("level_badge", 60, 60, 5, kind="Simple")], [
            node("Num", (0, 0), [label(str(n), 44, 34, 6, 24)])]),
        node("misssion_lab", (-80, 0), [label("", 180, 40, 5, 24, color=INK, outline=None)]),
        node("Rewards", (80, 0), children=[
            node("1Icon", (-30, 0), [sprite("jinbi", 52, 52, 5, atlas="IconAtlas",
                                            kind="Simple")]),
            node("Num", (30, 0), [label("", 70, 36, 5, 24, color="8a5a00", outline=None)]),
        ]),
        node("Checkmark", (200, 0), [sprite("checkmark", 52, 52, 6, kind="Simple")],
             active=False),
        button("collectBtn", "AX_greenBtn", 110, 60, 6, "UI_POPUP_DAILY_BUTTON_GET",
               [click("Reward", "")], pos=(200, 0), size=20, active=False),
    ])


def season_page():
    base = "Frame/Pages/Season"
    content = node("Content", (0, 0), children=[
        bar(base + "/Content/Track", 20, 440, 4, fill="progress_fill_purple", pos=(-300, 0),
            name="Track"),
        bar(base + "/Content/Move", 20, 440, 4, fill="progress_fill_blue", pos=(-300, 0),
            name="Move"),
        node("Zero", (-300, -240), [label("", 120, 30, 5, 20, color=INK, outline=None)]),
        node("Scroll", (20, -20), [
            {"type": "UIPanel", "fields": {"depth": 32, "clipping": "SoftClip",
                                           "baseClipRegion": [0, 0, 540, 480]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical"}}], [
            node("Table", (0, 0), children=[season_row(n) for n in range(1, 18)]),
        ]),
    ], active=False)
    no_net = node("NoNet", (0, 0), children=[
        notice("NoNetIcon", "icon_globe", "UI_TOP_TIP_NET_ERROR"),
        notice("ComingSoon", "icon_trophy", "Map_ComeSoon", active=False),
        node("Tip", (0, -160), [label("", 520, 60, 5, 24, color="5a6785", outline=None),
                                keyed("GLOBAL_TIPS")]),
    ])
    timer = node("TimeCd", (0, 290), [label("", 300, 40, 5, 26, color="e08a00", outline=None)],
                 active=False)
    f = {"noNet": base + "/NoNet", "noNeticon": base + "/NoNet/NoNetIcon",
         "Comingsoon": base + "/NoNet/ComingSoon", "Content": base + "/Content",
         "TimeCd": base + "/TimeCd", "table": base + "/Content/Scroll/Table",
         "sl": base + "/Content/Track", "moveslider": base + "/Content/Move",
         "zeroM": base + "/Content/Zero", "taskPopup": ""}
    return node("Season", (0, 0), [{"type": "GlobalShow", "fields": f}],
                [no_net, content, timer], active=False)


def task_popup():
    header = node("Header", (0, 370), children=[
        node("Badge", (-220, 0), [sprite("level_badge", 84, 84, 4, kind="Simple")], [
            node("Level", (0, 0), [label("1", 60, 44, 5, 32)])]),
        node("LevelText", (-110, 18), [label("", 130, 36, 4, 26, color=INK, outline=None,
                                             alignment="Left")]),
        bar("Frame/Header/Exp", 300, 26, 4, fill="progress_fill_blue", pos=(60, -18), name="Exp"),
        node("Rank", (250, 0), [sprite("icon_rank", 64, 64, 5, kind="Simple"), collider()],
             active=False),
    ])
    header["children"][2]["children"].append(node("Figure", (0, 0), [
        label("", 160, 24, 7, 18, outline=INK)]))
    tabs = node("Tabs", (0, 270), children=[
        tab("TabMissions", -200, "TASK_POPUP_MAIN_TITLE", "ShowMission"),
        tab("TabWeekly", 0, "WEEKLY_TITLE", "ShowWeekly", badge="Tip"),
        tab("TabSeason", 200, "GLOBAL_TITLE", "ShowGlobal", badge="Tip"),
    ])
    pages = node("Pages", (0, -60), children=[mission_page(), weekly_page(), season_page()])
    frame = node("Frame", (0, -10), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 660, 1000, 1)]),
        node("TitlePlate", (0, 480), [sprite("panel_title", 420, 92, 2)], [
            node("Title", (0, 6), [label("", 380, 56, 3, 38, outline="1e3f6b")])]),
        node("Close", (296, 460), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("onclickClose", "")]),
        header, tabs, pages,
    ])
    t = "Frame/Tabs/"
    fields = {
        "tween": "", "taskList": "Frame/Pages/Missions", "titleLabel": "Frame/TitlePlate/Title",
        "Close": "Frame/Close", "levelSlider": "Frame/Header/Exp",
        "maxLevel": "Frame/Header/Badge/Level", "Rank": "Frame/Header/Rank",
        "taskon": t + "TabMissions/On", "weeklyon": t + "TabWeekly/On",
        "globalon": t + "TabSeason/On", "taskofftext": t + "TabMissions/Off",
        "weekofftext": t + "TabWeekly/Off", "globalofftext": t + "TabSeason/Off",
        "taskon_list": "Frame/Pages/Missions", "weeklyon_list": "Frame/Pages/Weekly",
        "globalon_list": "Frame/Pages/Season", "weeklyshowtip": t + "TabWeekly/Tip",
        "globalshowtip": t + "TabSeason/Tip",
    }
    root = node("Task_popup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "TaskPopup", "fields": fields},
    ], [dim(), frame])
    # The two panels refresh the popup's tab badges.
    for page in pages["children"][1:]:
        page["components"][0]["fields"]["taskPopup"] = "."
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- achievements


def achievement_cell():
    b = "ListTop/Scroll/Table/Cell"
    cell = {
        "fillWhilte": b + "/White", "fillGreen": b + "/Green", "iconSpr": b + "/Icon",
        "context": b + "/Text", "progressLabel": b + "/Bar/Progress",
        "progressSlider": b + "/Bar", "getRewardBtn": b + "/Claim",
        "hasGetReward": b + "/Claimed", "getRewardSpr": b + "/Claim",
        "getRewardLbl": b + "/Claim/Text", "rewardIconSpr": b + "/Reward/Icon",
        "rewardLbl": b + "/Reward/Amount", "bCollider": b + "/Claim",
        "getColor": "8a5a00", "unColor": "8a93a6", "lockedTint": "b9c0cc",
    }
    bar_node = bar(b + "/Bar", 300, 24, 5, pos=(-40, -26))
    bar_node["children"].append(node("Progress", (0, 0), [label("", 200, 24, 8, 18,
                                                                  outline=INK)]))
    return node("Cell", (0, 0), [{"type": "UIWidget", "fields": {"width": 620, "height": 140,
                                                                   "depth": 3}},
                                 {"type": "AchievementCell", "fields": cell},
                                 {"type": "Animator", "fields": {"controller": CELL_STATES}}], [
        node("White", (0, 0), [sprite("row_white", 620, 132, 3)]),
        node("Green", (0, 0), [sprite("row_green", 620, 132, 3)]),
        node("IconBg", (-250, 0), [sprite("slot_bg", 104, 104, 4)]),
        node("Icon", (-250, 0), [sprite("ach_coins", 88, 88, 5, atlas="IconAtlas",
                                        kind="Simple")]),
        node("Text", (-40, 24), [label("", 300, 56, 5, 24, color=INK, outline=None,
                                       alignment="Left")]),
        bar_node,
        node("Reward", (200, 36), children=[
            node("Icon", (-30, 0), [sprite("jinbi", 40, 40, 6, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Amount", (24, 0), [label("", 70, 32, 6, 22, color="8a5a00", outline=None,
                                           alignment="Left")]),
        ]),
        node("Claim", (200, -26), [sprite("AX_greenBtn", 150, 64, 5), collider(),
                                   click("OnClick", b),
                                   {"type": "TweenScale", "enabled": False, "fields": {
                                       "from": [1, 1, 1], "to": [1.06, 1.06, 1],
                                       "duration": 0.6, "style": "PingPong",
                                       "ignoreTimeScale": False}}], [
            node("Text", (0, 3), [label("", 130, 44, 7, 24, outline="2e6b1e")])]),
        node("Claimed", (200, 0), [sprite("checkmark", 72, 72, 6, kind="Simple")],
             active=False),
    ], active=False)


def achievement_screen():
    # The title and the back arrow carry shadows one depth below them.
    top = node("Top", (0, 560), [g.anchor("Top", 0, -80)], [
        node("BackShadow", (-300, -6), [sprite("btn_back", 88, 88, 4, kind="Simple",
                                               color="1b2438")]),
        node("Back", (-300, 0), [sprite("btn_back", 88, 88, 5, kind="Simple"), collider(),
                                 click("OnBackClick", ""),
                                 {"type": "UISpriteShadowHelper", "fields": {
                                     "shadow": "Top/BackShadow", "shadowOffset": [0, -6, 0],
                                     "frontColor": "ffffff", "shadowColor": "1b2438"}}]),
        node("TitlePlate", (20, 0), [sprite("panel_title", 420, 96, 2)], [
            node("TitleShadow", (0, 2), [label("", 380, 60, 3, 40, color="1e3f6b",
                                               outline=None)]),
            node("Title", (0, 6), [label("", 380, 60, 4, 40, outline="1e3f6b"),
                                   {"type": "UITextShadowHelper", "fields": {
                                       "shadow": "Top/TitlePlate/TitleShadow",
                                       "shadowOffset": [0, -4, 0], "updateDynamically": True,
                                       "frontColor": "ffffff", "shadowColor": "1e3f6b"}}])]),
    ])
    # The list under the title: its clip, drag area and scroll bar fit the design height
    # (everything but the 210 units of title and margins).
    scroll = node("ListTop", (0, 480), children=[
        node("Scroll", (0, 0), [
            {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                           "baseClipRegion": [0, -535, 660, 1070]}},
            {"type": "AchievementScrollView", "fields": {
                "movement": "Vertical", "elseCount": 20, "cellHeight": 146,
                "verticalScrollBar": "ScrollBarBase/ScrollBar"}}], [
            node("Table", (0, 0), children=[achievement_cell()]),
        ])])
    drag = node("ScrollDrag", (0, -55), [
        {"type": "UIWidget", "fields": {"width": 1, "height": 1, "depth": 2}},
        {"type": "UICollider", "fields": {"size": [1, 1, 1]}},
        {"type": "UIDragScrollView", "fields": {"scrollView": "ListTop/Scroll"}}],
        scale=None)
    drag["scale"] = [660, 1070, 1]
    bar = node("ScrollBarBase", (322, -590), children=[
        node("ScrollBar", (0, 535), [
            {"type": "UIScrollBar", "fields": {"foreground": "ScrollBarBase/ScrollBar/Fg",
                                               "background": "ScrollBarBase/ScrollBar/Bg",
                                               "value": 0, "fillDirection": "BottomToTop"}}], [
            node("Bg", (0, 0), [sprite("progress_bg", 8, 1070, 5)]),
            node("Fg", (0, 0), [sprite("progress_fill_green", 8, 1070, 6)]),
        ])])
    fit = node("ListFit", (0, 0), [{"type": "ScrollViewHeightResizer", "fields": {
        "_scrollBar": "ScrollBarBase/ScrollBar", "_scrollCollider": "ScrollDrag",
        "_scrollPanel": "ListTop/Scroll", "_grid": "ListTop/Scroll/Table",
        "_staticObjectsHeight": 210, "_centerOffset": -695}}])
    # The page reaches from under the title to the bottom of the display; the resizer lays the
    # list out first, so the scroll bar sizes its thumb over the fitted track.
    back = node("Page", (0, -42), [sprite("panel_page", 680, 1196, 1),
                                   {"type": "UIWidgetResizer",
                                    "fields": {"_anchorBackground": "Page"}}])
    root = node("AchievementScreen", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}},
        {"type": "TweenAlpha", "enabled": False, "fields": {
            "from": 0, "to": 1, "duration": 0.2, "ignoreTimeScale": False}},
        {"type": "Animator", "fields": {"controller": SCREEN_STATES}},
        {"type": "UIAnimatorController", "fields": {
            "self": ".", "limit": True, "limitCount": 6, "interval": 0.5}},
        {"type": "AchievementScreen", "fields": {
            "tween": "", "animatorCtrl": ".", "titleLbl": "Top/TitlePlate/Title",
            "scrollView": "ListTop/Scroll", "table": "ListTop/Scroll/Table",
            "achievementCellPrefab": "ListTop/Scroll/Table/Cell"}},
    ], [back, fit, drag, scroll, bar, top])
    return {"generator": GENERATOR, **root}


# ---------------------------------------------------------------- screen transitions

SCREEN_STATES = "Animators/UI/ScreenPanel"
CELL_STATES = "Animators/UI/ListCell"


def scale_clip(name, keys):
    """A clip of the object's own scale (x and y; z stays 1) through (time, value) keys."""
    def curve(prop, ks):
        return {"path": "", "property": prop, "keys": [
            {"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in ks]}
    end = keys[-1][0]
    return {"name": name, "frameRate": 30, "wrapMode": "Once", "curves": [
        curve("m_LocalScale.x", keys), curve("m_LocalScale.y", keys),
        curve("m_LocalScale.z", [(0, 1), (end, 1)])]}


def once(to):
    return [{"to": to, "hasExitTime": True, "exitTime": 1, "duration": 0, "conditions": []}]


def screen_states():
    """Enter (a small grow into place; the screen's AfterShow at 60 %), Idle, then on "trigger"
    Exit (a small shrink; PrepareHide half-way, Hide as it is left) and Gone."""
    return {"parameters": [{"name": "trigger", "type": "Trigger"}], "defaultState": "Enter",
            "states": [
                {"name": "Enter", "clip": "Animations/UI/Screen_In", "loop": False,
                 "behaviours": [{"type": "UIAnimatorEnterBehaviour",
                                 "fields": {"normalizedTime": 0.6}}],
                 "transitions": once("Idle")},
                {"name": "Idle", "length": 1, "loop": True},
                {"name": "Exit", "clip": "Animations/UI/Screen_Out", "loop": False,
                 "behaviours": [{"type": "UIAnimatorExitBehaviour",
                                 "fields": {"normalizedTime": 0.5}}],
                 "transitions": once("Gone")},
                {"name": "Gone", "length": 1, "loop": True}],
            "anyStateTransitions": [{"to": "Exit", "conditions": [
                {"parameter": "trigger", "mode": "If"}]}]}


def cell_states():
    """A list row pops into place once, then rests."""
    return {"parameters": [], "defaultState": "Enter", "states": [
        {"name": "Enter", "clip": "Animations/UI/Cell_In", "loop": False,
         "transitions": once("Idle")},
        {"name": "Idle", "length": 1, "loop": True}]}


TRANSITION_FILES = {
    "assets/" + SCREEN_STATES + ".json": screen_states,
    "assets/" + CELL_STATES + ".json": cell_states,
    "assets/Animations/UI/Screen_In.json": scale_clip("Screen_In", [(0, 0.94), (0.25, 1)]),
    "assets/Animations/UI/Screen_Out.json": scale_clip("Screen_Out", [(0, 1), (0.15, 0.94)]),
    "assets/Animations/UI/Cell_In.json": scale_clip("Cell_In", [(0, 0), (0.16, 1.06),
                                                                (0.22, 1)]),
}


# ---------------------------------------------------------------- level popups


def digits(base, pos, size=(64, 88), depth=8):
    kids = [node("X", (-size[0], 0), [sprite("num_x", 52, 60, depth, kind="Simple")])]
    for i in range(3):
        kids.append(node("D%d" % i, (i * (size[0] - 8), 0),
                         [sprite("A_sz1", size[0], size[1], depth, kind="Simple")],
                         active=i == 0))
    return node("Digits", pos, children=kids), ["%s/Digits/D%d" % (base, i) for i in range(3)]


def award_row(i):
    return node("Award%d" % i, (0, -140), [{"type": "LevelUpAwardUI", "fields": {
        "title": "Frame/Awards/Award%d/Title" % i, "bottom": "Frame/Awards/Award%d/Bottom" % i,
        "icon": "Frame/Awards/Award%d/Icon" % i}}], [
        node("Bg", (0, 10), [sprite("slot_bg", 160, 160, 4)]),
        node("Icon", (0, 20), [sprite("A_new_level_score_icon", 100, 100, 5, atlas="IconAtlas",
                                      kind="Simple")]),
        node("Title", (0, -50), [label("", 170, 34, 6, 20, color=INK, outline=None)]),
        node("Bottom", (0, -84), [label("", 170, 40, 6, 16, color="5a6785", outline=None)]),
    ])


def level_up_popup():
    dig, dig_paths = digits("Frame/Multiplier", (40, 0))
    frame = node("Frame", (0, 0), children=[
        node("Rays", (0, 300), [sprite("light_rays", 520, 520, 1, kind="Simple",
                                       color="ffd54a90")]),
        node("Panel", (0, -20), [sprite("panel_popup", 600, 820, 2)]),
        node("Badge", (0, 360), [sprite("level_badge", 170, 170, 4, kind="Simple")], [
            node("Level", (0, 0), [label("", 110, 80, 5, 64)])]),
        node("Title", (0, 240), [label("", 520, 70, 4, 50, color="ffd54a", outline="7a3b0c",
                                       effectDistance=[3, 3])]),
        node("Multiplier", (0, 130), children=[
            node("Caption", (0, 70), [label("", 520, 40, 4, 24, color=INK, outline=None)]),
            dig,
            node("Max", (200, 0), [label("", 100, 40, 4, 26, color="8a5a00", outline=None)],
                 active=False),
        ]),
        node("LockTip", (0, 40), [label("", 480, 40, 4, 26, color=INK, outline=None)]),
        node("Awards", (0, 50), children=[award_row(i) for i in range(3)]),
        node("Scene", (0, -255), children=[
            node("Forest", (0, 0), [sprite("env_Forest", 120, 68, 4, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Mine", (0, 0), [sprite("env_Mine", 120, 68, 4, atlas="IconAtlas",
                                         kind="Simple")], active=False),
            node("ToLock", (0, -46), [label("", 300, 28, 5, 18, color="5a6785", outline=None)]),
            node("Unlocked", (56, 24), [sprite("checkmark", 40, 40, 6, kind="Simple")],
                 active=False),
        ]),
        button("Ok", "AX_yellowBtn", 260, 84, 4, "UI_POPUP_SETTING_INPUT_REDEEM_OK",
               [click("OnCloseClick", "")], pos=(0, -360), outline="6b4a00", size=34),
        node("Particles", (40, 130), [{"type": "ParticleSystem", "fields": {
            "playOnAwake": False}}]),
    ])
    fields = {
        "tween": "", "label_levelup": "Frame/Title", "label_multiple": "Frame/Multiplier/Caption",
        "label_locktip": "Frame/LockTip", "level": "Frame/Badge/Level",
        "MaxMultiple": "Frame/Multiplier/Max", "tolock": "Frame/Scene/ToLock",
        "scoreMultiple": dig_paths,
        "levelUpAwards": ["Frame/Awards/Award%d" % i for i in range(3)],
        "scoreMultiplyPs": "Frame/Particles", "forest": "Frame/Scene/Forest",
        "mine": "Frame/Scene/Mine", "unlocked": "Frame/Scene/Unlocked",
    }
    root = node("LevelUpPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 40}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.7, 0.7, 1], "to": [1, 1, 1], "duration": 0.25, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "LevelUpPopUp", "fields": fields},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


def player_level_popup():
    dig, dig_paths = digits("Frame/Multiplier", (40, 0), size=(52, 72))
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 580, 640, 1)]),
        node("TitlePlate", (0, 300), [sprite("panel_title", 400, 92, 2)], [
            node("Title", (0, 6), [label("", 360, 56, 3, 38, outline="1e3f6b"),
                                   keyed("LEVEL")])]),
        node("Close", (260, 280), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        node("NowLevel", (0, 200), [label("", 300, 56, 3, 40, color=INK, outline=None)]),
        bar("Frame/Exp", 420, 30, 3, fill="progress_fill_blue", pos=(0, 140), name="Exp"),
        node("ExpLabel", (0, 100), [label("", 200, 30, 4, 22, color=INK, outline=None)]),
        node("ExpText", (0, 58), [label("", 500, 44, 3, 20, color="5a6785", outline=None)]),
        node("Multiplier", (0, -50), children=[
            node("Caption", (0, 60), [label("", 500, 40, 4, 22, color=INK, outline=None)]),
            dig]),
        node("Tip", (0, -135), [label("", 500, 44, 3, 22, color=INK, outline=None)]),
        node("Lock", (0, -200), children=[
            node("Text", (0, 0), [label("", 500, 50, 3, 22, color="8a5a00", outline=None)])]),
        # The open environment's line also opens its announcement.
        node("Unlock", (0, -200), children=[
            node("EnvUnlock", (0, 0), [label("", 500, 50, 3, 22, color="3b7d2a", outline=None),
                                       collider(), open_button("PushPopup",
                                                               "UnlockNewScreenPopup")])],
             active=False),
        node("LevelInfo", (-260, 280), [sprite("btn_round_white", 64, 64, 5, kind="Simple",
                                               color="3b7be0"), collider(),
                                        open_button("PushPopup", "NewLevelVersionTip")], [
            node("Icon", (0, 2), [sprite("icon_question", 36, 36, 6, kind="Simple")])]),
    ])
    fields = {"tween": "", "tip": "Frame/Tip", "scoretip": "Frame/Multiplier/Caption",
              "nowLevel": "Frame/NowLevel", "expLabel": "Frame/ExpLabel",
              "expDescripe": "Frame/ExpText", "lockDescripe": "Frame/Lock/Text",
              "unlockDescripe": "Frame/Unlock/EnvUnlock", "expSlider": "Frame/Exp",
              "scoreMultiple": dig_paths}
    root = node("PlayerLevelPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "PlayerLevelPopup", "fields": fields},
    ], [dim(), frame])
    return {"generator": GENERATOR, **root}


def number_sprite(path, pos):
    """A NumberSprite: "x" and up to three digit sprites named by the digit itself."""
    kids = [node("X", (0, 0), [sprite("num_x", 40, 64, 6, kind="Simple")])]
    for name in ("Num3", "Num2", "Num1"):
        kids.append(node(name, (40, 0), [sprite("1", 48, 64, 6, kind="Simple")]))
    return node("Multiplier", pos, [{"type": "NumberSprite", "fields": {
        "x": path + "/X", "num1": path + "/Num1", "num2": path + "/Num2",
        "num3": path + "/Num3"}}], kids)


def small_popup(name, component, fields, frame_children, depth):
    root = node(name, (0, 0), [
        {"type": "UIPanel", "fields": {"depth": depth}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": component, "fields": dict({"tween": ""}, **fields)},
    ], [dim(), node("Frame", (0, 0), children=frame_children)])
    return {"generator": GENERATOR, **root}


def new_level_version_tip():
    frame = [
        node("Panel", (0, 0), [sprite("panel_popup", 580, 660, 1)]),
        node("TitlePlate", (0, 320), [sprite("panel_title", 440, 92, 2)], [
            node("Title", (0, 6), [label("", 400, 56, 3, 34, outline="1e3f6b")])]),
        node("Close", (260, 300), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        node("Badge", (0, 200), [sprite("level_badge", 120, 120, 3, kind="Simple")]),
        node("Level", (0, 110), [label("", 300, 50, 3, 36, color=INK, outline=None)]),
        bar("Frame/Exp", 420, 30, 3, fill="progress_fill_blue", pos=(0, 60), name="Exp"),
        node("ExpLabel", (0, 60), [label("", 200, 26, 6, 20, outline=INK)]),
        node("Plan", (0, -20), [label("", 500, 80, 3, 24, color="5a6785", outline=None)]),
        node("Caption", (0, -100), [label("", 500, 40, 3, 22, color=INK, outline=None)]),
        number_sprite("Frame/Multiplier", (-22, -160)),
        button("Ok", "AX_yellowBtn", 240, 80, 4, "UI_POPUP_SETTING_INPUT_REDEEM_OK",
               [click("OnCloseClick", "")], pos=(0, -265), outline="6b4a00", size=32),
    ]
    fields = {"levelLabel": "Frame/Level", "expLabel": "Frame/ExpLabel", "expSlider": "Frame/Exp",
              "expPlanLabel": "Frame/Plan", "titleLabel": "Frame/TitlePlate/Title",
              "scoreMulite": "Frame/Caption", "scoreMultiple": "Frame/Multiplier"}
    return small_popup("NewLevelVersionTip", "NewLevelVersionTip", fields, frame, 50)


def unlock_new_screen_popup():
    frame = [
        node("Rays", (0, 90), [sprite("light_rays", 460, 460, 1, kind="Simple",
                                      color="ffd54a90")]),
        node("Panel", (0, 0), [sprite("panel_popup", 580, 600, 2)]),
        node("TitlePlate", (0, 290), [sprite("panel_title", 440, 92, 3)], [
            node("Title", (0, 6), [label("", 400, 56, 4, 34, outline="1e3f6b")])]),
        node("Close", (260, 270), [sprite("btn_close", 76, 76, 6, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        node("City", (0, 120), [sprite("map_icon", 170, 170, 4, atlas="IconAtlas",
                                       kind="Simple")]),
        node("Tip", (0, -20), [label("", 500, 56, 4, 32, color="8a5a00", outline=None)]),
        node("Content", (0, -100), [label("", 500, 80, 4, 24, color="5a6785", outline=None)]),
        button("Ok", "AX_yellowBtn", 240, 80, 5, "UI_POPUP_SETTING_INPUT_REDEEM_OK",
               [click("OnCloseClick", "")], pos=(0, -225), outline="6b4a00", size=32),
    ]
    fields = {"titleLbl": "Frame/TitlePlate/Title", "tipLbl": "Frame/Tip",
              "contentLbl": "Frame/Content"}
    return small_popup("UnlockNewScreenPopup", "UnlockNewScreenPopup", fields, frame, 50)


# ---------------------------------------------------------------- patched hosts


def replace_node(tree, path, make):
    """Replaces the node at path (names from the root's children) with make()."""
    names = path.split("/")
    n = tree
    for name in names[:-1]:
        n = next(c for c in n["children"] if c["name"] == name)
    kids = n["children"]
    for i, c in enumerate(kids):
        if c["name"] == names[-1]:
            kids[i] = make()
            return tree
    kids.append(make())
    return tree


def patched(rel, path, make, fields):
    def build():
        tree = json.load(open(os.path.join(ROOT, rel)))
        replace_node(tree, path, make)
        for c in tree["components"]:
            if c["type"] in fields:
                c["fields"].update(fields[c["type"]])
        return tree
    return build


FILES = {
    "assets/Prefabs/popups/Task_popup.json": task_popup,
    "assets/Prefabs/screens/AchievementScreen.json": achievement_screen,
    "assets/Prefabs/popups/LevelUpPopup.json": level_up_popup,
    "assets/Prefabs/popups/PlayerLevelPopup.json": player_level_popup,
    "assets/Prefabs/popups/NewLevelVersionTip.json": new_level_version_tip,
    "assets/Prefabs/popups/UnlockNewScreenPopup.json": unlock_new_screen_popup,
    "assets/Prefabs/screens/PauseUI.json": patched(
        "assets/Prefabs/screens/PauseUI.json", "Frame/Tasks", pause_tasks,
        {"PauseScreen": {"taskList": "Frame/Tasks"}}),
    "assets/Prefabs/screens/GameoverUI.json": patched(
        "assets/Prefabs/screens/GameoverUI.json", "BottomAnchor/Result/TaskBlock/Tasks",
        gameover_tasks,
        {"GameOverScreen": {"taskList": "BottomAnchor/Result/TaskBlock/Tasks",
                            "lerpTool": "."}}),
}


def main():
    g.write_files({**FILES, **TRANSITION_FILES})


if __name__ == "__main__":
    main()

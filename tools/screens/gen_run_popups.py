#!/usr/bin/env python3
"""Writes the settings popup "SettingsPopup" and the scene picker "MapPopup".

Run from anywhere: /usr/bin/python3 tools/screens/gen_run_popups.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre. The map's two pictures are in-game
screenshots of each environment (assets/Textures/Map/Forest.png and Mine.png).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_screens as g  # noqa: E402

GENERATOR = "tools/screens/gen_run_popups.py; do not edit"
DARK = "2b3a55"


def popup_root(name, component, fields, children):
    root = g.node(name, (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": component, "fields": fields},
    ], [g.dim()] + children)
    return {"generator": GENERATOR, **root}


def caption(name, pos, key, w=220, size=30, color=DARK, align=None):
    extra = {"alignment": align} if align else {}
    comps = [g.label("", w, 44, 4, size, color=color, outline=None, **extra)]
    if key:
        comps.append(g.keyed(key))
    return g.node(name, pos, comps)


def button(name, pos, face, w, h, method, text_key=None, outline="6b4a00", icon=None,
           text_name="Text", size=30, active=True):
    children = []
    if icon:
        children.append(g.node("Icon", (-w // 2 + 34, 2), [g.sprite(icon, 40, 40, 6,
                                                                    kind="Simple")]))
    label = [g.label("", w - 24, h - 24, 6, size, outline=outline)]
    if text_key:
        label.append(g.keyed(text_key))
    children.append(g.node(text_name, (14 if icon else 0, 4), label))
    return g.node(name, pos, [g.sprite(face, w, h, 5), g.collider(), g.click(method, "")],
                  children, active=active)


def switch(name, pos, on, icon, method):
    """One state of a switch: the toggle face with its glyph; a tap flips it."""
    return g.node(name, pos, [g.sprite("toggle_on" if on else "toggle_off", 132, 64, 5,
                                       kind="Simple"), g.collider(), g.click(method, "")],
                  active=on)


def row_bg(y, h=92):
    return g.node("RowBg%d" % abs(y), (0, y), [g.sprite("panel_inner", 520, h, 2,
                                                       color="ffffffd8")])


def input_panel(name, title_path, field_path, submit, close, limit, extra=()):
    """A small panel over the popup: a title, one text field, a confirm button and a close."""
    return g.node(name, (0, 0), [{"type": "UIWidget", "fields": {"width": 10, "height": 10,
                                                                  "depth": 10}}], [
        g.node("Block", (0, 0), [g.sprite("white", 4000, 4000, 10, kind="Simple",
                                          color="00000080"), g.collider()]),
        g.node("Panel", (0, 0), [g.sprite("panel_popup", 540, 330, 11)]),
        g.node("Title", (0, 112), [g.label("", 460, 48, 12, 32, color=DARK, outline=None)]),
        g.node("Field", (0, 30), [g.sprite("input_bg", 420, 70, 12), g.collider(),
                                  {"type": "UIInput", "fields": {
                                      "label": field_path + "/Text",
                                      "characterLimit": limit}}], [
            g.node("Text", (0, 0), [g.label("", 390, 48, 13, 30, color=DARK, outline=None)])]),
    ] + list(extra) + [
        g.node("Confirm", (0, -100), [g.sprite("AX_greenBtn", 220, 76, 12), g.collider(),
                                      g.click(submit, "")], [
            g.node("Text", (0, 4), [g.label("", 190, 50, 13, 30, outline="2e6b1e")])]),
        g.node("Close", (240, 134), [g.sprite("btn_close", 64, 64, 13, kind="Simple"),
                                     g.collider(), g.click(close, "")]),
    ], active=False)


def settings_popup():
    f = "Frame/"
    fields = {
        "tween": "",
        "titleLbl": f + "TitlePlate/Title",
        "score": f + "Best/Value",
        "nameLbl": f + "Name/Caption", "playerNameLbl": f + "Name/Value",
        "changeNameSprs": [f + "Name/Rename", f + "Name/Rename/Icon"],
        "changeNameCollider": f + "Name/Rename",
        "coutrySpr": f + "Name/Flag",
        "MusicOn": f + "Music/MusicOn", "MusicOff": f + "Music/MusicOff",
        "SoundOn": f + "Sound/SoundOn", "SoundOff": f + "Sound/SoundOff",
        "redeemLbl": f + "Redeem/Caption",
        "followLbl": f + "Follow/Text",
        "VersionLabel": f + "Version",
        "redeemGo": f + "RedeemDone", "googleGo": f + "Google",
        "connectLbl": f + "Google/Connect", "loginedLbl": f + "Google/Logined",
        "changeNamePanel": "ChangeName", "inputField": "ChangeName/Field",
        "enterNameLbl": "ChangeName/Title", "submitLbl": "ChangeName/Confirm/Text",
        "sendRecodePanel": "SendRecode", "inputRecodeField": "SendRecode/Field",
        "redeemCodeLbl": "SendRecode/Title", "okLbl": "SendRecode/Confirm/Text",
        "followUsLbl": "SendRecode/FollowUs", "followUsRedeemLbl": "Frame/Redeem/Open/Text",
    }
    frame = g.node("Frame", (0, 0), children=[
        g.node("Panel", (0, 0), [g.sprite("panel_popup", 600, 860, 1)]),
        g.node("TitlePlate", (0, 420), [g.sprite("panel_title", 400, 92, 2)], [
            g.node("Title", (0, 6), [g.label("", 360, 56, 3, 38, outline="1e3f6b")])]),
        g.node("Close", (270, 400), [g.sprite("btn_close", 76, 76, 5, kind="Simple"),
                                     g.collider(), g.click("OnCloseClick", "")]),
        row_bg(310, 88), row_bg(210, 88), row_bg(110, 88), row_bg(10, 88), row_bg(-90, 88),
        row_bg(-190, 88),
        g.node("Best", (0, 310), children=[
            g.node("Icon", (-212, 0), [g.sprite("crown_icon", 56, 56, 4, kind="Simple")]),
            caption("Caption", (-70, 0), "INGAME_UI_HIGHSCORE", w=220),
            g.node("Value", (130, 0), [g.label("0", 220, 48, 4, 34, color="c27a00",
                                               outline=None)]),
        ]),
        g.node("Name", (0, 210), children=[
            caption("Caption", (-170, 0), None, w=150),
            g.node("Flag", (-78, 0), [g.sprite("US@2x", 44, 30, 4, atlas="FlagAtlas",
                                               kind="Simple")]),
            g.node("Value", (56, 0), [g.label("", 200, 44, 4, 28, color=DARK, outline=None)]),
            g.node("Rename", (204, 0), [g.sprite("btn_round_white", 64, 64, 4, kind="Simple",
                                                 color="ffffff"), g.collider()], [
                g.node("Icon", (0, 0), [g.sprite("icon_edit", 36, 36, 5, kind="Simple")])]),
        ]),
        g.node("Music", (0, 110), children=[
            g.node("Icon", (-212, 0), [g.sprite("icon_music_on", 52, 52, 4, kind="Simple", color="3b5b8a")]),
            caption("Caption", (-80, 0), "UI_POPUP_SETTING_MUSIC", w=200),
            switch("MusicOn", (160, 0), True, "icon_music_on", "CloseMusic"),
            switch("MusicOff", (160, 0), False, "icon_music_off", "OpenMusic"),
        ]),
        g.node("Sound", (0, 10), children=[
            g.node("Icon", (-212, 0), [g.sprite("icon_sound_on", 52, 52, 4, kind="Simple", color="3b5b8a")]),
            caption("Caption", (-80, 0), "UI_POPUP_SETTING_SOUND", w=200),
            switch("SoundOn", (160, 0), True, "icon_sound_on", "CloseSound"),
            switch("SoundOff", (160, 0), False, "icon_sound_off", "OpenSound"),
        ]),
        g.node("Volume", (0, -90), [{"type": "SoundSlider", "fields": {
            "slider": f + "Volume/Slider"}}], [
            g.node("Icon", (-212, 0), [g.sprite("icon_sound_on", 52, 52, 4, kind="Simple",
                                                color="3b5b8a")]),
            g.node("Minus", (-150, 0), [g.sprite("icon_minus", 32, 32, 4, kind="Simple",
                                                 color="3b5b8a")]),
            g.node("Slider", (30, 0), [
                {"type": "UISlider", "fields": {"background": f + "Volume/Slider/Track",
                                                "foreground": f + "Volume/Slider/Level",
                                                "thumb": f + "Volume/Slider/Thumb",
                                                "value": 1}},
                g.collider(300, 60)], [
                g.node("Track", (0, 0), [g.sprite("progress_bg", 290, 22, 4)]),
                g.node("Level", (0, 0), [g.sprite("progress_fill_blue", 290, 22, 5,
                                                  kind="Filled", fillDirection="Horizontal",
                                                  fillAmount=1)]),
                g.node("Thumb", (145, 0), [g.sprite("slider_thumb", 48, 48, 6,
                                                    kind="Simple")]),
            ]),
            g.node("Plus", (212, 0), [g.sprite("icon_plus", 32, 32, 4, kind="Simple",
                                               color="3b5b8a")]),
        ]),
        g.node("Redeem", (0, -190), children=[
            g.node("Icon", (-212, 0), [g.sprite("icon_gift", 52, 52, 4, kind="Simple", color="3b5b8a")]),
            caption("Caption", (-80, 0), None, w=200),
            button("Open", (150, 0), "AX_blueBtn", 170, 68, "OnSendGiftClick",
                   outline="1e3f6b", size=26),
        ]),
        button("Follow", (-130, -300), "AX_purpleBtn", 230, 80, "URL", outline="3b1e6b",
               icon="icon_share", size=26),
        g.node("Rate", (130, -300), [g.sprite("AX_greenBtn", 230, 80, 4), g.collider(),
                                     g.open_button("PushPopup", "RatingPopup")],
               [g.node("Icon", (-80, 2), [g.sprite("star_on", 40, 40, 5, kind="Simple")]),
                g.node("Text", (20, 4), [g.label("", 160, 50, 5, 26, outline="1e5b2b"),
                                         g.keyed("RATING_TITLE")])]),
        g.node("Version", (0, -385), [g.label("", 400, 36, 4, 22, color="6a7894",
                                              outline=None)]),
        g.node("RedeemDone", (0, -190), [g.sprite("icon_check", 40, 40, 6, kind="Simple")],
               active=False),
        g.node("Google", (0, -330), children=[
            g.node("Connect", (-90, 0), [g.label("", 160, 36, 4, 24, color=DARK, outline=None)]),
            g.node("Logined", (90, 0), [g.label("", 160, 36, 4, 24, color=DARK, outline=None)]),
        ], active=False),
    ])
    change_name = input_panel("ChangeName", "ChangeName/Title", "ChangeName/Field",
                              "SubmitNameClick", "OnChangeNameCloseClick", 16)
    send_recode = input_panel("SendRecode", "SendRecode/Title", "SendRecode/Field",
                              "SendGiftRecode", "CloseSendRecodePanel", 24, extra=[
                                  g.node("FollowUs", (0, -36), [g.label(
                                      "", 460, 36, 12, 22, color="6a7894", outline=None)])])
    return popup_root("SettingsPopup", "SettingsPopup", fields,
                      [frame, change_name, send_recode])


def map_card(name, x, env, title_key, select_method, bar_name):
    """One environment: its picture, name, the in-use mark, the switch button and its bar."""
    children = [
        g.node("Frame", (0, 0), [g.sprite("panel_inner", 270, 420, 2)]),
        g.node("Picture", (0, 40), [{"type": "UITexture", "fields": {
            "texture": "Textures/Map/" + env, "width": 244, "height": 300, "depth": 3}}]),
        g.node("Name", (0, -150), [g.label("", 240, 48, 4, 34, outline="1e3f6b"),
                                   g.keyed(title_key)]),
        g.node("Select" + env, (96, 172), [g.sprite("checkmark", 64, 64, 6, kind="Simple")],
               active=False),
        g.node(bar_name, (0, -110), [{"type": "UIProgressBar", "fields": {
            "foreground": "Frame/%s/%s/Fill" % (name, bar_name),
            "background": "Frame/%s/%s/Bg" % (name, bar_name), "value": 0}},
            # The bar's shine pulses faster as the load fills.
            {"type": "Tutorial5", "fields": {"progressBar": "Frame/%s/%s" % (name, bar_name)}}], [
            g.node("Bg", (0, 0), [g.sprite("progress_bg", 230, 22, 5)]),
            g.node("Fill", (0, 0), [g.sprite("progress_fill_green", 230, 22, 6, kind="Filled",
                                             fillDirection="Horizontal", fillAmount=0)]),
            g.node("Shine", (0, 0), [g.sprite("progress_bg", 238, 30, 4, color="fff3a0"),
                                     {"type": "TweenAlpha", "fields": {
                                         "from": 0.15, "to": 0.8, "duration": 2,
                                         "style": "PingPong"}}]),
        ], active=False),
        g.node("Select%s_btn" % env, (0, -240), [g.sprite("AX_blueBtn", 220, 72, 4),
                                                 g.collider(), g.click(select_method, "")], [
            g.node("Text", (0, 4), [g.label("", 190, 48, 5, 30, outline="1e3f6b"),
                                    g.keyed("MAP_SELETED")])], active=False),
    ]
    return g.node(name, (x, 40), [{"type": "UIWidget", "fields": {"width": 270, "height": 420,
                                                                   "depth": 2}},
                                  g.collider()], children)


def map_popup():
    f = "Frame/"
    fields = {
        "tween": "",
        "CloseObj": f + "Close",
        "slider_forestB": f + "Forest/ForestBar", "slider_mineB": f + "Mine/MineBar",
        "SelectMine": f + "Mine/SelectMine", "SelectForest": f + "Forest/SelectForest",
        "SelectMine_btn": f + "Mine/SelectMine_btn",
        "SelectForest_btn": f + "Forest/SelectForest_btn",
        "MineLockBtnB": f + "Mine/MineLockBtnB", "playBtu": f + "PlayBtn",
        "selectMap02": f + "Mine",
    }
    mine = map_card("Mine", 148, "Mine", "Sence_name02", "OnSelectMine", "MineBar")
    # The locked Mine: a veil, the lock, the level that opens it and the key price.
    mine["children"].append(g.node("MineLockBtnB", (0, -20), [
        {"type": "UIWidget", "fields": {"width": 250, "height": 400, "depth": 7}}], [
        g.node("Veil", (0, 20), [g.sprite("white", 250, 340, 7, kind="Simple",
                                          color="1d2a44b0")]),
        g.node("Lock", (0, 90), [g.sprite("lock_icon", 84, 84, 8, kind="Simple")]),
        g.node("Level", (0, 20), [g.label("", 240, 40, 8, 26)]),
        g.node("Buy", (0, -220), [g.sprite("AX_orangeBtn", 220, 72, 8), g.collider(),
                                  g.click("BuyMineScene", "")], [
            g.node("Icon", (-60, 2), [g.sprite("diamond", 44, 44, 9, atlas="IconAtlas",
                                               kind="Simple")]),
            g.node("Price", (20, 4), [g.label("50", 100, 48, 9, 32, outline="7a3b0c")])]),
    ]))
    frame = g.node("Frame", (0, 0), children=[
        g.node("Panel", (0, 0), [g.sprite("panel_popup", 640, 760, 1)]),
        g.node("TitlePlate", (0, 370), [g.sprite("panel_title", 400, 92, 2)], [
            g.node("Title", (0, 6), [g.label("", 360, 56, 3, 38, outline="1e3f6b"),
                                     g.keyed("MAP_SELETED")])]),
        g.node("Close", (290, 350), [g.sprite("btn_close", 76, 76, 5, kind="Simple"),
                                     g.collider(), g.click("OnCloseClick", "")]),
        map_card("Forest", -148, "Forest", "Sence_name01", "OnSelectForest", "ForestBar"),
        mine,
        g.node("PlayBtn", (0, -300), [g.sprite("AX_orangeBtn", 280, 96, 4), g.collider(),
                                      g.click("PlayGame", "")],
               [g.node("Icon", (-90, 2), [g.sprite("icon_play", 48, 48, 5, kind="Simple")]),
                g.node("Text", (20, 4), [g.label("", 200, 60, 5, 40, outline="7a3b0c"),
                                         g.keyed("UI_SCREEN_CHARACTER_SELECT_BUTTON_PLAY")])]),
    ])
    # A plate under the currency bar, so the menu's own top bar does not show through it.
    strip = g.node("TopStrip", (0, 580), [g.anchor("Top", 0, -60),
                                          g.sprite("white", 2000, 132, 0, kind="Simple",
                                                   color="1d2a44f2")])
    return popup_root("MapPopup", "MapPopup", fields, [strip, frame])


FILES = {
    "assets/Prefabs/popups/SettingsPopup.json": settings_popup,
    "assets/Prefabs/popups/MapPopup.json": map_popup,
}


if __name__ == "__main__":
    g.write_files(FILES)

#!/usr/bin/env python3
"""Writes the shop side's templates: the upgrades screen "UpgradesUI_shop", the shop
"CoinsUI_shop", the chest preview "BoxPreviewPopup", the chest opening "Box_Open", the
information popups (not enough currency, the double-coins confirmation, the rating request and
the redeem reward), the chest models (flat ones for the shop cells, primitive meshes
for the opening) and their clips.

Run from anywhere: /usr/bin/python3 tools/screens/gen_shop.py [--check]
--check compares the files with what would be written and fails on a difference.
Design size 720 x 1280, y up, origin at the centre (as tools/screens/gen_screens.py).
"""

import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_screens import (ROOT, INK, write_files, node, sprite, label, keyed, collider, click,  # noqa: E402
                         anchor, dim, footer)

GENERATOR = "tools/screens/gen_shop.py; do not edit"
PAGE_INK = "2b3a55"
CHEST_KINDS = ["Normal", "Sliver", "Gold", "View", "Free", "Game"]
# The layer the opening's chest camera draws.
MODEL_LAYER = "3DGUI"


def stamp(root):
    return {"generator": GENERATOR, **root}


def left_label(text, w, h, depth, size, color=PAGE_INK, bold=True):
    return label(text, w, h, depth, size, color=color, outline=None, bold=bold, pivot="Left",
                 alignment="Left")


def face_button(name, face, w, h, pos, actions, children, active=True):
    return node(name, pos, [sprite(face, w, h, 6), collider()] + actions, children, active=active)


def back_bar(title_key, back_method):
    return node("Top", (0, 470), [anchor("Top", 0, -170)], [
        node("Back", (-296, 0), [sprite("btn_back", 84, 84, 8, kind="Simple"), collider(),
                                 click(back_method, "")]),
        node("TitlePlate", (16, 0), [sprite("panel_title", 400, 88, 6)], [
            node("Title", (0, 6), [label("", 360, 56, 7, 38, outline="1e3f6b"),
                                   keyed(title_key)])]),
    ])


def scroll_list(name, top, bottom, rows):
    """A vertical list clipped between top and bottom (design y); rows go under List/Table."""
    height = top - bottom
    centre = (top + bottom) / 2
    return node(name, (0, centre), [
        {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                       "baseClipRegion": [0, 0, 700, height]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical",
                                            "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}},
    ], [node("Table", (-330, height / 2 - 10), [{"type": "UITable", "fields": {
        "columns": 1, "direction": "Down", "sorting": "None", "hideInactive": True,
        "padding": [0, 6]}}], rows)])


def static_backing(children):
    """The backdrop and page of a screen that never move: their own panel, treated as static
    once it has settled for two frames after each showing."""
    return node("Static", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 2}},
        {"type": "UIPanelStaticDelayer", "fields": {"framesToWait": 2,
                                                    "refreshOnEnable": True}}], children)


def steady_list(name, top, bottom, rows):
    """scroll_list whose view stops gliding when a drag ends and stays on whole pixels."""
    n = scroll_list(name, top, bottom, rows)
    for c in n["components"]:
        if c["type"] == "UIScrollView":
            c["type"] = "ScrollViewOptimize"
            c["fields"]["panelTrans"] = name
    n["components"].append({"type": "ScrollPanelPixelPerfect"})
    return n


def shop_list(rows):
    """The shop's list: the screen sets its clip area when it starts (200 units shorter than
    the UI's height, its top at the list's origin), so the list sits under an object at the
    top of its area."""
    a = 1080
    return node("ListTop", (0, 420), children=[node("List", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip",
                                       "baseClipRegion": [0, 0, 700, a],
                                       "clipOffset": [0, -a / 2]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical",
                                            "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}},
    ], [node("Table", (-330, -10), [{"type": "UITable", "fields": {
        "columns": 1, "direction": "Down", "sorting": "None", "hideInactive": True,
        "padding": [0, 6]}}], rows)])])


# ---------------------------------------------------------------- upgrades


def upgrade_row():
    B = "UpgradeRow/Button/"
    price = node("Price", (0, -14), children=[
        node("Coin", (-40, 0), [sprite("jinbi", 34, 34, 9, atlas="IconAtlas", kind="Simple")]),
        node("Amount", (14, 0), [label("0", 100, 34, 9, 26, outline="1e3f6b")]),
    ])
    button = node("Button", (222, 0), [
        {"type": "BuyButtonIngame", "fields": {
            "fill": B + "Show/Face", "freelbl": B + "Show/Free/Text",
            "priceLbl": B + "Show/Buy/Price/Amount", "upgradeLbl": B + "Show/Buy/Caption",
            "showGo": B + "Show", "freeGo": B + "Show/Free", "buyGo": B + "Show/Buy",
            "hideGo": B + "Max", "btnCollider": B + "Show/Face", "upgradePs": B + "Fx"}},
    ], [
        node("Show", (0, 0), children=[
            node("Face", (0, 0), [sprite("btn_blue", 168, 92, 6), collider(),
                                  click("OnClick", B[:-1])]),
            node("Buy", (0, 0), children=[
                node("Caption", (0, 18), [label("", 150, 30, 8, 24, outline="1e3f6b")]),
                price,
            ]),
            node("Free", (0, 0), children=[
                node("Icon", (-44, 0), [sprite("icon_video", 40, 40, 8, kind="Simple")]),
                node("Text", (18, 0), [label("", 100, 36, 8, 26, outline="2e6b1e")]),
            ], active=False),
        ]),
        node("Max", (0, 0), [sprite("AX_grayBtn", 168, 92, 6)], [
            node("Text", (0, 2), [label("MAX", 150, 40, 8, 30, outline="4a5160")]),
        ], active=False),
        # A burst of sparkles over the button when a tier is bought.
        fx("Fx", (0, 0), {"duration": 0.5, "startLifetime": 0.6, "startSpeed": 220,
                          "startSize": 40 * PX, "maxParticles": 40},
           {"rateOverTime": 0, "bursts": [{"time": 0, "count": 26}]},
           {"shapeType": "Sphere", "radius": 50}, "SparkGold", color=FADE, size=GROW_SHRINK),
    ])
    return node("UpgradeRow", (0, 0), [
        sprite("panel_inner", 660, 148, 5),
        {"type": "UpgradeHelper", "fields": {
            "powerupIcon": "UpgradeRow/Icon", "titleLbl": "UpgradeRow/Title",
            "decriptionLbl": "UpgradeRow/Description", "button": "UpgradeRow/Button",
            "tierHelper": "UpgradeRow/Tiers", "Tutoriallab": "UpgradeRow/Button/Tutorial",
            "PriceObj": "UpgradeRow/Button/Show/Buy"}},
        {"type": "UIDragScrollView"},
        collider(660, 148),
    ], [
        node("IconBg", (-268, 0), [sprite("slot_bg", 104, 104, 6, kind="Simple")]),
        node("Icon", (-268, 0), [sprite("prop_coinmagnet", 84, 84, 7, atlas="IconAtlas",
                                        kind="Simple")]),
        node("Title", (-204, 40), [left_label("", 300, 34, 7, 26, color=INK)]),
        node("Description", (-204, 2), [left_label("", 310, 40, 7, 18, bold=False)]),
        node("Tiers", (-204, -60), [{"type": "UITierHelper", "fields": {"usedAtlas": "UIAtlas"}}]),
        button_with_tutorial(button),
    ], active=False)


def button_with_tutorial(button):
    button["children"].append(
        node("Tutorial", (0, 0), [sprite("AX_greenBtn", 168, 92, 6)], [
            node("Text", (0, 2), [label("", 150, 40, 8, 28, outline="2e6b1e"),
                                  keyed("SHOP_BOX_LABEL_FERR")])], active=False))
    return button


def upgrades_screen():
    fields = {"PermanentPrefab": "UpgradeRow", "_table": "List/Table", "_parentDragPanel": "List",
              "Rank": "Top/Rank", "close": "Top/Back", "bar": "Bar", **footer(3)}
    top = back_bar("UPGRADES_TITLE", "OnCloseClick")
    top["children"].append(node("Rank", (296, 0), [sprite("icon_rank", 64, 64, 8,
                                                          kind="Simple"), collider(),
                                                   click("OnRankClick", "")], active=False))
    root = node("UpgradesUI_shop", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}},
        {"type": "UpgradeScreen", "fields": fields},
    ], [
        static_backing([
            node("Backdrop", (0, 0), [
                {"type": "UITexture", "fields": {"width": 4000, "height": 4000, "depth": 0,
                                                 "color": "25406dff"}}]),
            node("Page", (0, -90), [sprite("panel_page", 690, 1000, 1)])]),
        top,
        node("Hint", (0, 380), [label("", 640, 32, 3, 22, color="ffffff", outline="1e3f6b"),
                                keyed("PROP_DESCRIPTION")]),
        steady_list("List", 350, -570, []),
        node("Bar", (0, -594), [{"type": "UIProgressBar", "fields": {
            "foreground": "Bar/Fill", "background": "Bar/Bg", "value": 0}}], [
            node("Bg", (0, 0), [sprite("progress_bg", 300, 12, 2)]),
            node("Fill", (0, 0), [sprite("progress_fill_blue", 300, 12, 3, kind="Filled",
                                         fillDirection="Horizontal", fillAmount=0)]),
        ], active=False),
        upgrade_row(),
        fx_camera(),
    ])
    return stamp(root)


def fx_camera():
    """Draws the effects layer over the widgets; it stands in front of the screen, looking at
    it, and goes with the screen."""
    n = node("FxCamera", (0, 0), [{"type": "Camera", "fields": {
        "orthographic": True, "orthographicSize": 1, "clearFlags": "Depth", "depth": 11,
        "cullingMask": 1 << 10, "nearClipPlane": 0.05, "farClipPlane": 20}}])
    n["position"] = [0, 0, -1200]
    return n


# ---------------------------------------------------------------- shop

CHEST_CELLS = [("Normal", "coin"), ("Sliver", "key"), ("Gold", "key"), ("View", "view"),
               ("Free", "free")]


def chest_cell(name, kind, pos, w=320, h=300):
    """A chest cell; paths in the UIChestButton fields are relative to root_path."""
    def p(rel):
        return name + "/" + rel
    faces = node("Faces", (0, -104), children=[
        node("Buy", (0, 0), [sprite("AX_yellowBtn", 220, 70, 8)], [
            node("Icon", (-62, 0), [sprite("jinbi", 40, 40, 9, atlas="IconAtlas", kind="Simple")]),
            node("Price", (18, 2), [label("0", 130, 40, 9, 30, outline="6b4a00")]),
        ]),
        node("View", (0, 0), [sprite("AX_purpleBtn", 220, 70, 8)], [
            node("Icon", (-62, 0), [sprite("icon_video", 40, 40, 9, kind="Simple")]),
            node("Text", (18, 2), [label("", 130, 40, 9, 28, outline="3b1e6b")]),
        ], active=False),
        node("Free", (0, 0), children=[
            node("Fill", (0, 0), [sprite("AX_greenBtn", 220, 70, 8)]),
            node("Text", (0, 2), [label("", 200, 40, 9, 30, outline="2e6b1e")]),
            node("Time", (0, 2), [label("", 200, 40, 9, 28, outline="1e3f6b")]),
        ], active=False),
    ])
    fields = {"_chestType": kind, "chestModelParent": p("Model"), "boxCollider": name,
              "description": p("Name"), "buyPrice": p("Faces/Buy/Price"),
              "freeLbl": p("Faces/Free/Text"), "timeLbl": p("Faces/Free/Time"),
              "viewLbl": p("Faces/View/Text"), "amountTipLbl": p("Tip/Count"),
              "buyGo": p("Faces/Buy"), "freeGo": p("Faces/Free"), "viewGo": p("Faces/View"),
              "tipGo": p("Tip"), "buyIcon": p("Faces/Buy/Icon"), "fillSpr": p("Faces/Free/Fill"),
              "viewSprs": [p("Faces/View"), p("Faces/View/Icon")], "tipTween": p("Ready"),
              "button": name}
    return node(name, pos, [
        sprite("panel_inner", w, h, 5),
        collider(w, h), click("OnClick"),
        {"type": "UIDragScrollView"},
        {"type": "UIChestButton", "fields": fields},
    ], [
        node("Name", (0, 118), [label("", 280, 36, 8, 26, color=INK, outline=None)]),
        node("Model", (0, 10), []),
        faces,
        node("Tip", (118, 100), [sprite("red_dot", 44, 44, 10, kind="Simple")], [
            node("Count", (0, 0), [label("0", 40, 30, 11, 22, outline=None)])], active=False),
        node("Ready", (-112, 40), [sprite("badge_free", 90, 56, 10, kind="Simple"),
                                   {"type": "TweenScale", "fields": {
                                       "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.6,
                                       "style": "PingPong", "ignoreTimeScale": False}}],
             active=False),
    ])


def consumable(name, prop):
    return node(name, (0, 0), [
        sprite("panel_inner", 660, 120, 5), collider(660, 120), {"type": "UIDragScrollView"},
        {"type": "UIUpgradeButton", "fields": {
            "type": prop, "powerupIcon": "ListTop/List/Table/" + name + "/Icon",
            "titleLbl": "ListTop/List/Table/" + name + "/Title",
            "priceLbl": "ListTop/List/Table/" + name + "/Buy/Price",
            "haveLbl": "ListTop/List/Table/" + name + "/Have/Count"}},
    ], [
        node("Icon", (-268, 0), [sprite("prop_helmet", 84, 84, 7, atlas="IconAtlas",
                                        kind="Simple")]),
        node("Title", (-204, 22), [left_label("", 280, 34, 7, 26, color=INK)]),
        node("Have", (-204, -22), [left_label("", 110, 30, 7, 20, bold=False),
                                   keyed("UPGRADE_SCREEN_SINGLE_USE")], [
            node("Count", (160, 0), [label("0", 80, 30, 7, 24, color=INK, outline=None)])]),
        node("Buy", (222, 0), [sprite("AX_yellowBtn", 168, 84, 6), collider(),
                               click("OnClick", "ListTop/List/Table/" + name)], [
            node("Icon", (-46, 0), [sprite("jinbi", 36, 36, 8, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Price", (18, 2), [label("0", 100, 36, 8, 28, outline="6b4a00")]),
        ]),
    ])


def section_title(name, big_key, small_key):
    return node(name, (0, 0), [{"type": "UIWidget", "fields": {"width": 660, "height": 70}},
                               {"type": "ListTitleComponentHelper", "fields": {
                                   "bigLabel": "ListTop/List/Table/" + name + "/Big",
                                   "smallLabel": "ListTop/List/Table/" + name + "/Small"}}], [
        node("Big", (0, 12), [label("", 640, 40, 7, 32, outline="1e3f6b"), keyed(big_key)]),
        node("Small", (0, -22), [label("", 640, 26, 7, 20, color="dfe8ff", outline=None),
                                 keyed(small_key)]),
    ])


def shop_screen():
    pairs = []
    for i in range(0, len(CHEST_CELLS), 2):
        pair = CHEST_CELLS[i:i + 2]
        row_name = "Chests%d" % (i // 2 + 1)
        cells = []
        for j, (kind, _) in enumerate(pair):
            x = 0 if len(pair) == 1 else (-168 if j == 0 else 168)
            cells.append(chest_cell("ListTop/List/Table/%s/%s" % (row_name, kind), kind, (x, 0)))
        # chest_cell names carry their path for the fields; the node name is the last part.
        for c in cells:
            c["name"] = c["name"].split("/")[-1]
        pairs.append(node(row_name, (0, 0), [{"type": "UIWidget", "fields": {
            "width": 660, "height": 310}}], cells))
    items = [("Helmet", "helmet"), ("HeadStart", "headstart2000"),
             ("ScoreBooster", "scorebooster")]
    rows = [section_title("ChestTitle", "SHOP_TITLE_LAB", "BOX_PREVIEW_POPUP_REWARD_LABEL")] + \
        pairs + [section_title("ItemsTitle", "ListTitle_label_05", "PROP_DESCRIPTION")] + \
        [consumable(n, p) for n, p in items]
    cell_paths = []
    for r in pairs:
        for c in r["children"]:
            cell_paths.append("ListTop/List/Table/%s/%s" % (r["name"], c["name"]))
    fields = {"scrollView": "ListTop/List", "absolutes": [0, 0, 390, 700], "table": "ListTop/List/Table",
              "promotionManager": "ListTop/List/Table", "close": "Top/Back",
              "uiChestButtons": cell_paths, "upgradeTitle": "ListTop/List/Table/ItemsTitle",
              "uiUpgradeButtons": ["ListTop/List/Table/" + n for n, _ in items],
              "strength": 10, **footer(4)}
    # The shop fades in; once shown (the fade's end) it fits the chest cells' models and effects
    # to the list's clip area and jumps to the current section.
    fields["tween"] = ""
    root = node("CoinsUI_shop", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 3}},
        {"type": "TweenAlpha", "enabled": False, "fields": {
            "from": 0, "to": 1, "duration": 0.2, "ignoreTimeScale": True}},
        {"type": "UIShopScreen", "fields": fields},
        chest_factory(),
    ], [
        node("Backdrop", (0, 0), [
            {"type": "UITexture", "fields": {"width": 4000, "height": 4000, "depth": 0,
                                             "color": "1f5a4aff"}}]),
        node("Page", (0, -122), [sprite("panel_page", 690, 1064, 1, color="ffffff60")]),
        back_bar("SHOP_TITLE_LAB", "OnCloseClick"),
        shop_list(rows),
    ])
    return stamp(root)


def chest_factory():
    return {"type": "ChestModelFactory", "fields": {"chestSelections": [
        {"chestType": k, "chestPrefabInCell": "Prefabs/Chests/ChestCell_" + k,
         "chestPrefabForOpen": "Prefabs/Chests/ChestOpen_" + k} for k in CHEST_KINDS]}}


# ---------------------------------------------------------------- effects

# One design pixel in world units (the UI root scales 1280 design pixels to 2 units); particle
# sizes are in world units, their positions and speeds in the design pixels of their parent.
PX = 2 / 1280.0


def fx(name, pos, main, emission, shape, material, color=None, size=None, layer=MODEL_LAYER):
    """A particle effect drawn by the opening's chest camera (its layer) or left idle."""
    fields = {"main": dict({"playOnAwake": False, "loop": False}, **main), "emission": emission,
              "shape": shape, "renderer": {"material": "Materials/Chests/" + material}}
    if color:
        fields["colorOverLifetime"] = {"enabled": True, "color": {"colorKeys": [
            {"time": t, "color": c} for t, c in color]}}
    if size:
        fields["sizeOverLifetime"] = {"enabled": True, "size": {"keys": [
            {"time": t, "value": v} for t, v in size]}}
    n = node(name, pos, [{"type": "ParticleSystem", "fields": fields}])
    n["layer"] = layer
    return n


FADE = [(0, "ffffffff"), (0.6, "ffffffc0"), (1, "ffffff00")]
GROW_SHRINK = [(0, 0.4), (0.3, 1), (1, 0.2)]

def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = b"".join(b"\0" + bytes(v for x in range(width) for v in pixel(x, y))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6,
                                                               0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def sparkle_pixel(x, y, size=64):
    """A soft round glow with a four-pointed glint, white, brightness in the alpha too."""
    u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
    r = math.hypot(u, v)
    glow = max(0.0, 1 - r) ** 2
    glint = max(0.0, 1 - abs(u) * 9) * max(0.0, 1 - abs(v)) + \
        max(0.0, 1 - abs(v) * 9) * max(0.0, 1 - abs(u))
    a = min(1.0, glow * 0.9 + glint * 0.8)
    c = int(round(255 * a))
    return (c, c, c, c)


FX_TEXTURE = "Textures/Fx/Sparkle"

# name -> (shader, tint)
FX_MATERIALS = {
    "SparkGold": ("Particles Additive", [1.0, 0.85, 0.35, 1.0]),
    "SparkWhite": ("Particles Additive", [1.0, 1.0, 0.95, 1.0]),
    "SparkViolet": ("Particles Additive", [0.75, 0.55, 1.0, 1.0]),
}


# ---------------------------------------------------------------- chest preview


def preview_popup():
    cell = chest_cell("Frame/Cell", "Normal", (0, 150), w=340, h=320)
    cell["name"] = "Cell"
    cell["components"] = [c for c in cell["components"] if c["type"] != "UIDragScrollView"]
    cell_effects(cell, "Frame/Cell", (0, 150))
    rows = node("Amounts", (0, -70), children=[
        node("One", (-120, 0), [sprite("panel_inner", 220, 60, 3)], [
            node("Icon", (-80, 0), [sprite("jinbi", 44, 44, 4, atlas="IconAtlas", kind="Simple")]),
            node("Range", (22, 0), [label("", 150, 36, 4, 26, color=INK, outline=None)])]),
        node("Two", (120, 0), [sprite("panel_inner", 220, 60, 3)], [
            node("Icon", (-80, 0), [sprite("diamond", 44, 44, 4, atlas="IconAtlas",
                                           kind="Simple")]),
            node("Range", (22, 0), [label("", 150, 36, 4, 26, color=INK, outline=None)])]),
    ])

    def card(name, x):
        return node(name, (x, 0), [{"type": "UICard", "fields": {
            "bg": "Frame/Features/" + name, "icon": "Frame/Features/" + name + "/Icon"}},
            sprite("card_small_gold", 72, 90, 4, atlas="IconAtlas", kind="Simple")], [
            node("Icon", (0, 0), [sprite("jinbi", 56, 56, 5, atlas="IconAtlas", kind="Simple")])])
    features = node("Features", (-234, -190), children=[card("Card1", 0), card("Card2", 78)])
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 600, 820, 1)]),
        node("TitlePlate", (0, 400), [sprite("panel_title", 420, 92, 2)], [
            node("Title", (0, 6), [label("", 380, 56, 3, 36, outline="1e3f6b"),
                                   keyed("SHOP_TITLE_LAB")])]),
        node("Close", (272, 384), [sprite("btn_close", 76, 76, 9, kind="Simple"), collider(),
                                   click("OnCloseClick", "")]),
        cell,
        rows,
        node("RewardLabel", (0, -130), [label("", 500, 34, 4, 26, color=PAGE_INK, outline=None)]),
        features,
    ])
    fields = {"titleLbl": "Frame/TitlePlate/Title",
              "rewardLbl": "Frame/RewardLabel", "chestModelParent": "Frame/Cell/Model",
              "oneSpr": "Frame/Amounts/One/Icon", "oneLbl": "Frame/Amounts/One/Range",
              "twoSpr": "Frame/Amounts/Two/Icon", "twoLbl": "Frame/Amounts/Two/Range",
              "featureParent": "Frame/Features", "defaultFeature": "Frame/Features/Card1",
              "cusomFeature": "Frame/Features/Card2", "chestButton": "Frame/Cell"}
    # Its opening tween ends in AfterShow, where the tutorial's finger comes onto the button.
    fields["tween"] = ""
    root = node("BoxPreviewPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 30}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "BoxPreviewPopup", "fields": fields},
        chest_factory(),
    ], [dim(), frame])
    return stamp(root)


def cell_effects(cell, path, at):
    """The preview's chest glitters: a shine and a glow behind it, sparkles of the kind's
    colours and a drift of white glints (played while the popup has the focus). They sit
    under the model's parent, which the popup hides when another popup comes over it, and so
    does their camera."""
    loop = {"loop": True, "duration": 2, "playOnAwake": True}
    model = next(c for c in cell["children"] if c["name"] == "Model")
    my = at[1] + model["position"][1]
    camera = fx_camera()
    camera["position"] = [-at[0], -my, -1200]
    model["children"] = [
        fx("Shine", (0, 0), dict(loop, startLifetime=1.6, startSpeed=0, startSize=230 * PX,
                                 maxParticles=4),
           {"rateOverTime": 1.6}, {"shapeType": "Point"}, "SparkWhite",
           color=[(0, "ffffff00"), (0.5, "ffffff90"), (1, "ffffff00")]),
        fx("Glow", (0, -10), dict(loop, startLifetime=1.2, startSpeed=24, startSize=90 * PX,
                                  maxParticles=12),
           {"rateOverTime": 6}, {"shapeType": "Sphere", "radius": 70}, "SparkWhite",
           color=FADE),
        fx("Sparkles", (0, 0), dict(loop, startLifetime=0.9, startSpeed=110,
                                    startSize=30 * PX, maxParticles=16),
           {"rateOverTime": 9}, {"shapeType": "Sphere", "radius": 50}, "SparkWhite",
           color=FADE, size=GROW_SHRINK),
        fx("Fx", (0, 0), {"loop": True, "duration": 2, "playOnAwake": True,
                          "startLifetime": 1.4, "startSpeed": 40,
                          "startSize": 28 * PX, "maxParticles": 24},
           {"rateOverTime": 10}, {"shapeType": "Sphere", "radius": 120}, "SparkWhite",
           color=FADE, size=GROW_SHRINK),
        camera,
    ]
    fields = next(c for c in cell["components"] if c["type"] == "UIChestButton")["fields"]
    fields.update({"fxPs": path + "/Model/Fx", "shinePs": path + "/Model/Shine",
                   "glowPs": path + "/Model/Glow", "xxPs": path + "/Model/Sparkles"})


# ---------------------------------------------------------------- chest opening


def result_card(name, pos, gameover, path):
    """A prize card; path is its whole path from the popup's root."""
    P = path
    return node(name, pos, [
        {"type": "UIChestReward", "fields": {
            "anim": P, "iconSpr": P + "/Skins/Icon", "iconSpr_prop": P + "/Prop/Icon",
            "numberLbl": P + "/Skins/Amount", "descripeLbl": P + "/Name",
            "numberLbl_prop": P + "/Prop/Amount", "progressLbl": P + "/Progress/Count",
            "sliderGo": P + "/Progress", "slider": P + "/Progress",
            "Propreward": P + "/Prop", "Skinsreward": P + "/Skins",
            "IsGameoverChest": gameover}},
        {"type": "Animation", "fields": {"clips": [{"clip": "Animations/UI/ChestCard_Appear",
                                                    "name": "Appear"}],
                                         "playAutomatically": False}},
    ], [
        node("Card", (0, 0), [sprite("card_large_gold", 160, 200, 40, atlas="IconAtlas",
                                     kind="Simple")]),
        node("Prop", (0, 10), children=[
            node("Icon", (0, 12), [sprite("jinbi", 96, 96, 42, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (0, -58), [label("", 150, 40, 43, 32, outline=INK)]),
        ]),
        node("Skins", (0, 10), children=[
            node("Icon", (0, 12), [sprite("slick_token", 96, 96, 42, atlas="IconAtlas",
                                          kind="Simple")]),
            node("Amount", (0, -58), [label("", 150, 40, 43, 32, outline=INK)]),
        ], active=False),
        node("Name", (0, -128), [label("", 220, 36, 43, 24, outline=INK)]),
        node("Progress", (0, -166), [{"type": "UIProgressBar", "fields": {
            "foreground": P + "/Progress/Fill", "background": P + "/Progress/Bg",
            "value": 0}}], [
            node("Bg", (0, 0), [sprite("progress_bg", 150, 22, 41)]),
            node("Fill", (0, 0), [sprite("progress_fill_blue", 150, 22, 42, kind="Filled",
                                         fillDirection="Horizontal", fillAmount=0)]),
            node("Count", (0, 0), [label("", 150, 22, 43, 18, outline=INK)]),
        ], active=False),
    ])


def box_open():
    points = [(-240, 60), (-160, 60), (0, 60), (160, 60), (240, 60), (-160, -220), (0, -220),
              (160, -220)]
    panel_cards = ["Panel/Cards/Card%d" % (i + 1) for i in range(5)]
    panel = node("Panel", (0, 3000), [
        {"type": "UIFinishPanel", "fields": {
            "okLbl": "Panel/Ok/Text", "freeViewLbl": "Panel/Again/Text",
            "uiChestRewards": panel_cards,
            "points": ["Panel/Points/P%d" % i for i in range(len(points))],
            "okTrans": "Panel/Ok", "freeTrans": "Panel/Again"}},
    ], [
        node("Title", (0, 300), [label("", 600, 60, 38, 44, color="ffd54a", outline="7a3b0c"),
                                 keyed("UI_TOP_TIP_GOT_SUCCESSFULLY")]),
        node("Points", (0, 0), children=[node("P%d" % i, p) for i, p in enumerate(points)]),
        node("Cards", (0, 0), children=[result_card("Card%d" % (i + 1), (0, 0), False,
                                                    "Panel/Cards/Card%d" % (i + 1))
                                        for i in range(5)]),
        node("Ok", (150, -420), [sprite("AX_orangeBtn", 240, 90, 44), collider(),
                                 click("OnOkClick", "")], [
            node("Text", (0, 4), [label("", 220, 60, 45, 38, outline="7a3b0c")])], active=False),
        node("Again", (-150, -420), [sprite("AX_purpleBtn", 240, 90, 44), collider(),
                                     click("OnFreeViewClick", "Panel")], [
            node("Icon", (-84, 0), [sprite("icon_video", 44, 44, 45, kind="Simple")]),
            node("Text", (20, 4), [label("", 160, 50, 45, 30, outline="3b1e6b")])],
             active=False),
    ])
    fields = {"titleDis": "Stage/Description", "skipLbl": "Stage/Skip/Text",
              "boxParent": "Stage/ChestRoot/Chest", "numberAnim": "Stage/Badge",
              "numberLbl": "Stage/Badge/Count", "tapToCollectLabel": "Stage/Hint",
              "openButton": "Stage/Box", "skipButton": "Stage/Skip",
              "uiChestReward": "Stage/Reward/Card", "finishPanel": "Panel",
              "loopPs": "Stage/LoopFx", "appearPs": "Stage/AppearFx", "openPs": "Stage/OpenFx",
              "endPs": "Stage/EndFx", "fly": "Stage/Fly"}
    stage = node("Stage", (0, 0), children=[
        node("Collect", (0, 0), [{"type": "UIWidget", "fields": {"width": 4000, "height": 4000,
                                                                 "depth": 2}},
                                 collider(), click("Claim", "")]),
        node("Glow", (0, -230), [sprite("glow_round", 560, 560, 3, kind="Simple",
                                        color="ffe9a0a0")]),
        node("ChestRoot", (0, -230), children=[
            {**node("Chest", (0, 0), []), "layer": MODEL_LAYER},
        ]),
        node("Box", (0, -230), [{"type": "UIWidget", "fields": {"width": 380, "height": 340,
                                                                "depth": 4}}, collider()]),
        node("Reward", (0, 220), [], [result_card("Card", (0, 0), True, "Stage/Reward/Card")]),
        node("Description", (0, -470), [label("", 620, 44, 20, 32, color="ffffff",
                                              outline=INK)]),
        node("Hint", (0, -520), [label("", 600, 40, 20, 28, color="ffffff", outline=INK)]),
        node("Badge", (150, -110), [sprite("red_dot", 64, 64, 20, kind="Simple"),
                                    {"type": "Animation", "fields": {
                                        "clips": [{"clip": "Animations/UI/ChestBadge_Pop",
                                                   "name": "Pop"}],
                                        "clip": "Animations/UI/ChestBadge_Pop",
                                        "playAutomatically": False}}], [
            node("Count", (0, 0), [label("x0", 60, 36, 21, 26, outline=None)])]),
        node("Skip", (260, -580), [collider(140, 60)], [
            node("Text", (0, 0), [label("", 140, 40, 20, 26, color="ffffff", outline=INK)])],
             active=False),
        # The chest's effects: a slow twinkle while it waits, dust as it lands, a burst where
        # the card comes out and a shine behind the shown card.
        fx("LoopFx", (0, -200), {"loop": True, "duration": 1, "startLifetime": 1.6,
                                 "startSpeed": 40, "startSize": 34 * PX, "maxParticles": 40},
           {"rateOverTime": 14}, {"shapeType": "Sphere", "radius": 190}, "SparkGold",
           color=FADE, size=GROW_SHRINK),
        fx("AppearFx", (0, -300), {"duration": 0.5, "startLifetime": 0.7, "startSpeed": 260,
                                   "startSize": 44 * PX, "gravityModifier": 0,
                                   "maxParticles": 60},
           {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
           {"shapeType": "Sphere", "radius": 60}, "SparkWhite", color=FADE, size=GROW_SHRINK),
        fx("OpenFx", (0, 220), {"duration": 0.6, "startLifetime": 0.9, "startSpeed": 420,
                                "startSize": 50 * PX, "maxParticles": 90},
           {"rateOverTime": 0, "bursts": [{"time": 0, "count": 60},
                                          {"time": 0.15, "count": 20}]},
           {"shapeType": "Sphere", "radius": 40}, "SparkGold", color=FADE, size=GROW_SHRINK),
        fx("EndFx", (0, 220), {"duration": 2, "loop": True, "startLifetime": 1.2,
                               "startSpeed": 60, "startSize": 40 * PX, "maxParticles": 40},
           {"rateOverTime": 18}, {"shapeType": "Sphere", "radius": 120}, "SparkViolet",
           color=FADE, size=GROW_SHRINK),
        # A stream towards the currency bar (its target is moved there before each card).
        node("Fly", (0, 220), [{"type": "Fly", "fields": {
            "fly": "Stage/Fly/Stream", "target": "Stage/Fly/Target", "count": 16}}], [
            fx("Stream", (0, 0), {"duration": 1, "startLifetime": 1.5, "startSpeed": 300,
                                  "startSize": 36 * PX, "maxParticles": 40},
               {"rateOverTime": 0}, {"shapeType": "Sphere", "radius": 30}, "SparkGold",
               color=[(0, "ffffffff"), (1, "ffffff80")]),
            node("Target", (0, 600)),
        ]),
        node("ChestCamera", (0, 0, ), [{"type": "Camera", "fields": {
            "orthographic": True, "orthographicSize": 1, "clearFlags": "Depth", "depth": 11,
            "cullingMask": 1 << 10, "nearClipPlane": 0.05, "farClipPlane": 20}}]),
    ])
    # The camera stands in front of the popup, looking at it.
    stage["children"][-1]["position"] = [0, 0, -1200]
    root = node("Box_Open", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 36}},
        {"type": "OpenBoxPopup", "fields": fields},
        chest_factory(),
    ], [
        node("Dim", (0, 0), [{"type": "UITexture", "fields": {"width": 4000, "height": 4000,
                                                              "depth": 0, "color": "101a30f4"}},
                             collider()]),
        stage, panel,
    ])
    return stamp(root)


# ---------------------------------------------------------------- not enough


def not_enough_popup():
    frame = node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", 560, 520, 1)]),
        node("TitlePlate", (0, 250), [sprite("panel_title", 420, 92, 2)], [
            node("Title", (0, 6), [label("", 380, 56, 3, 34, outline="1e3f6b")])]),
        node("Close", (250, 232), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnCancelClick", "")]),
        node("Description", (0, 130), [label("", 480, 90, 3, 30, color="3a2f0b", outline=None,
                                              supportEncoding=True, multiLine=True)]),
        node("Table", (-150, 14), [{"type": "UITable", "fields": {
            "columns": 1, "direction": "Down", "sorting": "None", "hideInactive": True,
            "padding": [0, 0]}}], [
            node("Video", (0, 0), [sprite("AX_purpleBtn", 300, 96, 4), collider(),
                                   click("OnVideoClick", "")], [
                node("Icon", (-100, 0), [sprite("icon_video", 48, 48, 5, kind="Simple")]),
                node("Coin", (-30, 0), [sprite("jinbi", 48, 48, 5, atlas="IconAtlas",
                                               kind="Simple")]),
                node("Amount", (60, 4), [label("", 120, 50, 5, 34, outline="3b1e6b")]),
            ]),
            node("Buy", (0, -110), [sprite("AX_yellowBtn", 300, 84, 4), collider()], [
                node("Text", (0, 4), [label("", 260, 56, 5, 34, outline="6b4a00")])],
                 active=False),
        ]),
        node("VideoLabel", (0, -70), [label("", 480, 34, 4, 24, color="2b3a55", outline=None),
                                      keyed("UI_SCREEN_SHOP__FREE_COINS_GEMS")]),
        node("Cancel", (0, -200), [sprite("AX_redBtn", 220, 80, 4), collider(),
                                   click("OnCancelClick", "")], [
            node("Text", (0, 4), [label("", 200, 52, 5, 32, outline="6b1e1e"),
                                  keyed("UI_POPUP_SETTING_INPUT_REDEEM_OK")])]),
    ])
    fields = {"popupTitle": "Frame/TitlePlate/Title", "popupDescription": "Frame/Description",
              "buyLbl": "Frame/Table/Buy/Text", "amountLbl": "Frame/Table/Video/Amount",
              "iconSpr": "Frame/Table/Video/Coin", "fillSpr": "Frame/Table/Video",
              "buy": "Frame/Table/Buy", "video": "Frame/Table/Video",
              "videoLable": "Frame/VideoLabel", "table": "Frame/Table",
              "freeCollider": "Frame/Table/Video"}
    root = node("NotEnoughCurencyPopup", (0, 0), [
        {"type": "UIPanel", "fields": {"depth": 40}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": "NotEnoughCurencyPopup", "fields": fields},
    ], [dim(), frame])
    return stamp(root)


def popup_root(name, component, fields, frame, depth=40):
    return stamp(node(name, (0, 0), [
        {"type": "UIPanel", "fields": {"depth": depth}},
        {"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.2, "method": "EaseOut",
            "ignoreTimeScale": False}},
        {"type": component, "fields": fields},
    ], [dim(), frame]))


def popup_frame(w, h, close_method, children):
    return node("Frame", (0, 0), children=[
        node("Panel", (0, 0), [sprite("panel_popup", w, h, 1)]),
        node("TitlePlate", (0, h // 2 - 10), [sprite("panel_title", 420, 92, 2)], [
            node("Title", (0, 6), [label("", 380, 56, 3, 34, outline="1e3f6b")])]),
    ] + ([node("Close", (w // 2 - 30, h // 2 - 28), [sprite("btn_close", 76, 76, 5,
                                                           kind="Simple"),
                                                    collider(), click(close_method, "")])]
         if close_method else []) + children)


def text_button(name, face, pos, w, h, method, text_outline, depth=4, size=34, icon=None,
                active=True):
    kids = [node("Text", (24 if icon else 0, 4), [label("", w - (70 if icon else 30), h - 28,
                                                        depth + 1, size,
                                                        outline=text_outline)])]
    if icon:
        kids.insert(0, node("Icon", (-w // 2 + 44, 0), [sprite(icon, 48, 48, depth + 1,
                                                               kind="Simple")]))
    return node(name, pos, [sprite(face, w, h, depth), collider(), click(method, "")], kids,
                active=active)


def check_box(name, pos, text_key, path, depth=4, w=440):
    """A toggle: a box, its tick (the toggle's active widget) and a caption; path is the
    toggle's whole path from the popup's root."""
    return node(name, pos, [{"type": "UIWidget", "fields": {"width": w, "height": 56,
                                                            "depth": depth}},
                            collider(), {"type": "UIToggle", "fields": {
                                "activeSprite": path + "/Tick", "startsActive": False}}], [
        node("Box", (-w // 2 + 30, 0), [sprite("checkbox_off", 48, 48, depth + 1,
                                               kind="Simple")]),
        node("Tick", (-w // 2 + 30, 0), [sprite("checkbox_on", 48, 48, depth + 2,
                                                kind="Simple")]),
        node("Caption", (-w // 2 + 66, 0), [
            left_label("", w - 80, 40, depth + 1, 26, color=PAGE_INK, bold=False)] +
             ([keyed(text_key)] if text_key else [])),
    ])


def confirm_popup():
    frame = popup_frame(560, 520, "OnCloseClick", [
        node("Coins", (0, 120), [sprite("jinbi2", 120, 120, 3, atlas="IconAtlas",
                                        kind="Simple")], [
            node("Times", (70, -36), [label("x2", 90, 50, 4, 40, color="ffd54a",
                                            outline="7a3b0c")])]),
        node("Description", (0, 10), [label("", 480, 80, 3, 30, color="3a2f0b", outline=None,
                                            multiLine=True)]),
        text_button("Watch", "AX_purpleBtn", (0, -100), 300, 96, "OnDoubleClick", "3b1e6b",
                    icon="icon_video"),
        check_box("NoReminder", (0, -200), None, "Frame/NoReminder", w=360),
    ])
    # The watch button's click comes from the popup's own listener.
    frame["children"][-2]["components"] = frame["children"][-2]["components"][:2]
    fields = {"titleLbl": "Frame/TitlePlate/Title", "descriptionLbl": "Frame/Description",
              "watchLbl": "Frame/Watch/Text", "reminderLbl": "Frame/NoReminder/Caption",
              "confirmGo": "Frame/Watch", "toggle": "Frame/NoReminder"}
    return popup_root("GameOverDoubleConfirmPopup", "GameOverDoubleConfirmPopup", fields, frame)


def rating_popup():
    reasons = ["RATING_01", "RATING_02", "RATING_03", "RATING_04"]
    feedback = node("Feedback", (0, 0), [{"type": "UIPanel", "fields": {"depth": 45}}], [
        # The panel takes the taps meant for the question under it.
        node("Panel", (0, 0), [sprite("panel_popup", 560, 600, 1), collider()]),
        node("Title", (-20, 234), [label("", 420, 50, 3, 32, color=PAGE_INK, outline=None),
                                 keyed("RATING_SUGGEST_TITLE")]),
        node("Close", (250, 270), [sprite("btn_close", 76, 76, 5, kind="Simple"), collider(),
                                   click("OnSendCloseClick", "")]),
    ] + [check_box("Reason%d" % (i + 1), (0, 150 - 76 * i), k,
                  "Frame/Feedback/Reason%d" % (i + 1)) for i, k in enumerate(reasons)] + [
        text_button("Send", "AX_greenBtn", (0, -220), 240, 84, "OnSendClick", "1e5b2b"),
    ], active=False)
    feedback["children"][-1]["children"][0]["components"].append(keyed("UI_POPUP_RATE_SEND"))
    android = node("Android", (0, -130), children=[
        text_button("Yes", "AX_greenBtn", (110, 0), 200, 88, "OnYesClick", "1e5b2b"),
        text_button("No", "AX_grayBtn", (-110, 0), 200, 88, "OnNoClick", "3a3a3a"),
    ])
    ios = node("Ios", (0, -130), children=[
        text_button("Rate", "AX_greenBtn", (0, 0), 260, 88, "OnRateClick", "1e5b2b")],
               active=False)
    stars = node("Stars", (0, 110), children=[
        node("Star%d" % i, (-120 + 60 * i, 0), [sprite("star_on", 56, 56, 3, kind="Simple")])
        for i in range(5)])
    frame = popup_frame(560, 540, "OnCloseClick", [
        stars,
        node("Content", (0, 10), [label("", 480, 100, 3, 28, color="3a2f0b", outline=None,
                                        multiLine=True), keyed("UI_POPUP_RATE_CONTENT")]),
        android, ios,
        text_button("RateGo", "AX_greenBtn", (0, -220), 220, 70, "OnRateClick", "1e5b2b",
                    size=28, active=False),
        feedback,
    ])
    frame["children"][1]["children"][0]["components"].append(keyed("UI_POPUP_RATE_TITLE"))
    fields = {"rateYesLbl": "Frame/Android/Yes/Text", "rateNoLbl": "Frame/Android/No/Text",
              "sendEmailGo": "Frame/Feedback", "rateGo": "Frame/RateGo", "Ios": "Frame/Ios",
              "android": "Frame/Android"}
    for i in range(4):
        fields["t%d" % (i + 1)] = "Frame/Feedback/Reason%d" % (i + 1)
    return popup_root("RatingPopup", "RatingPopup", fields, frame)


def redeem_popup():
    def amount(name, x, icon):
        return node(name, (x, 40), [sprite("panel_inner", 200, 160, 3)], [
            node("Icon", (0, 24), [sprite(icon, 88, 88, 4, atlas="IconAtlas", kind="Simple")]),
            node("Amount", (0, -50), [label("X0", 180, 44, 4, 34, color=PAGE_INK, outline=None)]),
        ])
    # No close button: the one way out collects what the code gave.
    frame = popup_frame(560, 480, None, [
        amount("Coins", -110, "jinbi"),
        amount("Keys", 110, "diamond"),
        text_button("Get", "AX_yellowBtn", (0, -150), 260, 88, "OnGetClick", "6b4a00"),
    ])
    fields = {"titleLbl": "Frame/TitlePlate/Title", "getLbl": "Frame/Get/Text",
              "coinNum": "Frame/Coins/Amount", "gemNum": "Frame/Keys/Amount"}
    return popup_root("RedeemPopup", "RedeemPopup", fields, frame)


# ---------------------------------------------------------------- chest models

# kind -> (body colour material, band material, cell sprite)
CHEST_LOOK = {
    "Normal": ("Materials/Pickups/ChestWood", "Materials/Pickups/Gold"),
    "Sliver": ("Materials/Chests/ChestSilver", "Materials/Chests/ChestBlue"),
    "Gold": ("Materials/Chests/ChestGoldBody", "Materials/Pickups/Gold"),
    "View": ("Materials/Chests/ChestPurple", "Materials/Chests/ChestSilver"),
    "Free": ("Materials/Chests/ChestGreen", "Materials/Pickups/Gold"),
    "Game": ("Materials/Pickups/ChestWood", "Materials/Chests/ChestSilver"),
}

MATERIALS = {
    "ChestSilver": "#c7d0dc", "ChestBlue": "#3b78dc", "ChestGoldBody": "#f2b829",
    "ChestPurple": "#8554d1", "ChestGreen": "#38a85c",
}


def mesh(name, prim, pos, scale, material, rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation),
            "scale": list(scale), "layer": MODEL_LAYER,
            "components": [{"type": "MeshFilter", "fields": {"mesh": prim}},
                           {"type": "MeshRenderer", "fields": {"materials": [material]}}]}


def chest_open(kind):
    body, band = CHEST_LOOK[kind]
    lid = {"name": "Lid", "position": [0, 1.8, 2.0], "layer": MODEL_LAYER, "children": [
        mesh("top", "cylinder", (0, 0, -2.0), (3.6, 6, 3.6), body, (0, 0, 90)),
        mesh("bandTop", "cylinder", (0, 0, -2.0), (3.7, 1.0, 3.7), band, (0, 0, 90)),
    ]}
    model = {"name": "Model", "position": [0, 0, 0], "rotation": [18, -24, 0],
             "layer": MODEL_LAYER, "children": [
        mesh("box", "box", (0, 0, 0), (6, 3.6, 4), body),
        mesh("band", "box", (0, 0, -2.05), (1, 3.7, 0.2), band),
        mesh("bandL", "box", (-2.4, 0, 0), (0.5, 3.7, 4.1), band),
        mesh("bandR", "box", (2.4, 0, 0), (0.5, 3.7, 4.1), band),
        mesh("lock", "box", (0, 0.6, -2.2), (0.9, 1.1, 0.3), "Materials/Pickups/Gold"),
        lid,
    ]}
    return stamp({"name": "ChestOpen_" + kind, "layer": MODEL_LAYER,
                  "scale": [34, 34, 34],
                  "components": [{"type": "Animation", "fields": {
                      "clips": [{"clip": "Animations/UI/Chest_Appear", "name": "Appear"},
                                {"clip": "Animations/UI/Chest_Open", "name": "Open"}],
                      "playAutomatically": False}}],
                  "children": [model]})


def chest_cell_model(kind):
    return stamp({"name": "ChestCell_" + kind, "children": [
        node("Shadow", (0, -70), [sprite("glow_round", 200, 60, 6, kind="Simple",
                                         color="00000040")]),
        node("Picture", (0, 0), [sprite("chest_" + kind, 170, 170, 7, atlas="IconAtlas",
                                        kind="Simple")]),
    ]})


def key(t, v):
    return {"time": t, "value": v, "inTangent": 0, "outTangent": 0}


def clip(name, curves, wrap="Once"):
    return {"name": name, "frameRate": 30, "wrapMode": wrap,
            "curves": [{"path": p, "property": prop, "keys": [key(t, v) for t, v in ks]}
                       for p, prop, ks in curves]}


def clips():
    scale = [(0, 0), (0.25, 40), (0.4, 32), (0.5, 34)]
    appear = clip("Chest_Appear", [("", "m_LocalScale." + a, scale) for a in "xyz"] +
                  [("", "m_LocalPosition.y", [(0, 120), (0.25, -10), (0.5, 0)])])
    opening = clip("Chest_Open", [
        ("Model/Lid", "localEulerAngles.x", [(0, 0), (0.1, 8), (0.35, -70), (0.5, -62)]),
        ("", "m_LocalScale.x", [(0, 34), (0.1, 37), (0.2, 33), (0.3, 34)]),
        ("", "m_LocalScale.y", [(0, 34), (0.1, 30), (0.2, 36), (0.3, 34)]),
    ])
    card = clip("ChestCard_Appear", [("", "m_LocalScale." + a,
                                      [(0, 0.2), (0.18, 1.15), (0.3, 1)]) for a in "xy"])
    badge = clip("ChestBadge_Pop", [("", "m_LocalScale." + a, [(0, 0), (0.15, 1.3), (0.25, 1)])
                                    for a in "xy"])
    return {"assets/Animations/UI/Chest_Appear.json": appear,
            "assets/Animations/UI/Chest_Open.json": opening,
            "assets/Animations/UI/ChestCard_Appear.json": card,
            "assets/Animations/UI/ChestBadge_Pop.json": badge}


def outputs():
    out = {
        "assets/Prefabs/screens/UpgradesUI_shop.json": upgrades_screen(),
        "assets/Prefabs/screens/CoinsUI_shop.json": shop_screen(),
        "assets/Prefabs/popups/BoxPreviewPopup.json": preview_popup(),
        "assets/Prefabs/popups/Box_Open.json": box_open(),
        "assets/Prefabs/popups/NotEnoughCurencyPopup.json": not_enough_popup(),
        "assets/Prefabs/popups/GameOverDoubleConfirmPopup.json": confirm_popup(),
        "assets/Prefabs/popups/RatingPopup.json": rating_popup(),
        "assets/Prefabs/popups/RedeemPopup.json": redeem_popup(),
    }
    for k in CHEST_KINDS:
        out["assets/Prefabs/Chests/ChestOpen_%s.json" % k] = chest_open(k)
        out["assets/Prefabs/Chests/ChestCell_%s.json" % k] = chest_cell_model(k)
    out.update(clips())
    for name, rgb in MATERIALS.items():
        out["assets/Materials/Chests/%s.json" % name] = material(rgb)
    for name, (shader, tint) in FX_MATERIALS.items():
        out["assets/Materials/Chests/%s.json" % name] = {
            "generator": GENERATOR, "shader": shader, "colors": {"_TintColor": tint},
            "textures": {"_MainTex": FX_TEXTURE}}
    return out


def material(colour):
    return {"generator": GENERATOR, "shader": "Lit", "colors": {"_Color": colour}}


def binaries():
    return {"assets/%s.png" % FX_TEXTURE: png(64, 64, sparkle_pixel)}


def write_binaries(files):
    check = "--check" in sys.argv[1:]
    bad = 0
    for rel, data in files.items():
        path = os.path.join(ROOT, rel)
        if check:
            old = open(path, "rb").read() if os.path.exists(path) else None
            if old != data:
                print("differs: " + rel)
                bad += 1
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return bad


def main():
    if write_binaries(binaries()):
        sys.exit(1)
    write_files(outputs())


if __name__ == "__main__":
    main()

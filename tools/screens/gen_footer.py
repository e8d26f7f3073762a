#!/usr/bin/env python3
"""Writes the footer bar "Prefabs/DynamicLoad/Footer" that the character, helmet, upgrades and
shop screens clone on their first show: four buttons that switch between those screens, the
selected one raised and lit, with the badges for an unlockable character or helmet and the
count of affordable upgrades.

Run from anywhere: /usr/bin/python3 tools/screens/gen_footer.py [--check]
--check compares the file with what would be written and fails on a difference.
Design size 720 x 1280, y up; the bar holds to the bottom edge with an anchor.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_screens import INK, write_files, node, sprite, label, keyed, collider, open_button  # noqa: E402

GENERATOR = "tools/screens/gen_footer.py; do not edit"
PATH = "Prefabs/DynamicLoad/Footer"

# (node name, screen it opens, icon, caption key)
ITEMS = [
    ("FootCharacter", "CharacterScreen", "foot_icon_role", "BUTTON_LABEL_ROLE"),
    ("FootHelm", "HelmScreen", "foot_icon_helm", "UI_POPUP_LEVEL_UP_HELMET"),
    ("FootUpgrade", "UpgradesUI_shop", "foot_icon_upgrade", "UPGRADES_TITLE"),
    ("FootStore", "CoinsUI_shop", "foot_icon_shop", "SHOP_TITLE_LAB"),
]
SPACING = 176
WIDTH = 168


def badge(i):
    if i == 2:  # the upgrade badge carries the count
        return node("FootBadge", (62, 44), [sprite("badge_num", 48, 40, 20)], [
            node("lab", (0, 1), [label("", 40, 30, 21, 24, outline="7a1010")])])
    return node("FootBadge", (62, 44), [sprite("red_dot", 30, 30, 20, kind="Simple")])


def item(i):
    name, screen, icon, key = ITEMS[i]
    x = (i - 1.5) * SPACING
    children = [
        node("FootUnfill", (0, 0), [sprite("foot_btn_off", WIDTH, 104, 11)]),
        node("FootUnIcon", (0, 12), [sprite(icon, 64, 64, 12, kind="Simple")]),
        node("FootUnLab", (0, -34), [label("", 156, 28, 13, 22), keyed(key)]),
        node("FootFill", (0, 8), [sprite("foot_btn_on", WIDTH, 120, 14)]),
        node("FootFillIcon", (0, 22), [sprite(icon, 80, 80, 15, kind="Simple")]),
        node("FootArrow", (0, -30), [label("", 156, 30, 16, 24, color="ffe27a"), keyed(key)]),
    ]
    if i < 3:
        children.append(badge(i))
    if i == 2:
        hint = node("FootUpgradeHint", (0, 104), [sprite("hand_finger", 72, 72, 22,
                                                         kind="Simple")], active=False)
        hint["rotation"] = [0, 0, 180]  # pointing down at the button
        children.append(hint)
    return node(name, (x, 0), [collider(WIDTH, 104), open_button("SwitchScreen", screen)],
                children)


def footer():
    fields = {}
    for i, (name, _, _, _) in enumerate(ITEMS):
        field = ["character", "helm", "upgrade", "store"][i]
        fields[field] = {"fill": "Bar/%s/FootFill" % name, "arrow": "Bar/%s/FootArrow" % name,
                         "fillIcon": "Bar/%s/FootFillIcon" % name}
    fields["upgrade_unfill"] = "Bar/FootUpgrade/FootUnfill"
    own = ["FootCharacter", "FootUpgrade", "FootStore"]  # character, upgrades, shop screens
    fields["unicon"] = ["Bar/%s/FootUnIcon" % n for n in own]
    fields["unfillLab"] = ["Bar/%s/FootUnLab" % n for n in own]
    fields["tips"] = ["Bar/%s/FootBadge" % n for n in ("FootCharacter", "FootHelm", "FootUpgrade")]
    fields["UpgradeTutorial"] = "Bar/FootUpgrade/FootUpgradeHint"
    root = node("Footer", (0, 0), [
        {"type": "UIAnchor", "fields": {"side": "Bottom", "runOnlyOnce": False}},
        {"type": "UIPanel", "fields": {"depth": 8}},
        {"type": "UIFooterHandler", "fields": fields},
    ], [
        node("Bar", (0, 66), children=[
            node("FootBackground", (0, -6), [sprite("footer_bg", 760, 136, 10), collider(760, 136)]),
        ] + [item(i) for i in range(len(ITEMS))]),
    ])
    return {"generator": GENERATOR, **root}


def main():
    write_files({"assets/" + PATH + ".json": footer})


if __name__ == "__main__":
    main()

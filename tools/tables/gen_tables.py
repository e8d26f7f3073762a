#!/usr/bin/python3
"""Writes the game's static data tables from the design data below.

The tables are JSON text assets in the forms the game's readers expect, several of them doubly
encoded (an object whose member values are strings holding each record's own JSON). Editing
those by hand is error-prone, so the design lives here and the files are generated:

    /usr/bin/python3 tools/tables/gen_tables.py           # writes the tables under assets/
    /usr/bin/python3 tools/tables/gen_tables.py --check   # fails when a file on disk is stale

The checker program (tools/tables/TableChecker.cpp, ctest "tables_check") then loads every
table with the game's own readers and checks names, sprites, text keys and cross-references.

Balance in brief: a run of a minute or two brings 1,000 to 2,000 coins, so the first tier of
an upgrade (2,500 to 6,000 coins) is a few runs away and the last tier (25,000 coins and more)
a goal of many runs; a wooden chest costs two or three runs; keys come a few a
day (daily award, some missions, pickups, chests) and buy the key characters, silver and gold
chests and save-mes.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def document(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


# ---------------------------------------------------------------------------------------------
# Characters ("Characters/data") and outfits ("Text/CharacterThemes")

# kind, name key, unlock, price, level, token name key
CHARACTERS = [
    ("slick", "CHARACTERS_ELLEN", "free", 0, 1, "BOX_REWARD_TITLE_TOKEN"),
    ("spike", "CHARACTERS_TAG", "symbols", 20, 1, "UI_MYSTERY_BOX_LEE_S"),
    ("frank", "CHARACTERS_FRANK", "coins", 2500, 3, "BOX_REWARD_TITLE_TOKEN"),
    ("nijia", "CHARACTERS_NINJA", "symbols", 40, 2, "UI_MYSTERY_BOX_TURTLEFOK_S"),
    ("darcy", "CHARACTERS_DARCY", "coins", 15000, 5, "BOX_REWARD_TITLE_TOKEN"),
    # The free-character videos pay 80 keys and then buy this one at its price.
    ("explorer", "CHARACTERS_EXPLORER", "keys", 80, 1, "BOX_REWARD_TITLE_TOKEN"),
    ("princess", "CHARACTERS_EVA", "symbols", 60, 4, "UI_MYSTERY_BOX_EVA_S"),
    ("Caesar", "CHARACTERS_CAESAR", "coins", 30000, 8, "BOX_REWARD_TITLE_TOKEN"),
    ("Jack", "CHARACTERS_JACK", "keys", 120, 6, "BOX_REWARD_TITLE_TOKEN"),
    ("Pia", "CHARACTERS_PIA", "symbols", 80, 6, "BOX_REWARD_TITLE_TOKEN"),
    ("Anna", "CHARACTERS_ANNA", "coins", 45000, 10, "BOX_REWARD_TITLE_TOKEN"),
    ("Eily", "CHARACTERS_EILY", "keys", 180, 12, "BOX_REWARD_TITLE_TOKEN"),
    ("Velanna", "CHARACTERS_VELANNA", "symbols", 120, 12, "BOX_REWARD_TITLE_TOKEN"),
    ("Seven", "CHARACTERS_SEVEN", "coins", 75000, 15, "BOX_REWARD_TITLE_TOKEN"),
    ("Torvik", "CHARACTERS_TORVIK", "keys", 300, 18, "BOX_REWARD_TITLE_TOKEN"),
]

# kind -> outfits 1 and 2: (title key, unlock description key, unlock, price)
OUTFITS = {
    "slick": [("ELLEN_ARMY_THEME_TITLE", "ELLEN_ARMY_THEME_UNLOCK_DESCRIPTION", "symbols", 30),
              ("ELLEN_COOL_THEME_TITLE", "ELLEN_COOL_THEME_UNLOCK_DESCRIPTION", "coins", 6000)],
    "spike": [("TAG_SMOOTH_THEME_TITLE", "TAG_THEME_UNLOCK_DESCRIPTION", "symbols", 25)],
    "frank": [("FRANK_PHARAOH_THEME_TITLE", "FRANK_PHARAOH_THEME_UNLOCK_DESCRIPTION", "symbols", 40)],
    "nijia": [("NIJIA_DARK_THEME_TITLE", "NIJIA_THEME_UNLOCK_DESCRIPTION", "symbols", 30)],
    "darcy": [("DARCY_SMOOTH_THEME_TITLE", "DARCY_THEME_UNLOCK_DESCRIPTION", "symbols", 35)],
    "explorer": [("EXPLORER_THEME1_THEME_TITLE", "EXPLORER_THEME_UNLOCK_DESCRIPTION", "symbols", 40)],
    "princess": [("VENICE_SMOOTH_THEME_TITLE", "VENICE_THEME_UNLOCK_DESCRIPTION", "symbols", 40)],
    "Caesar": [("STRONG_SMOOTH_THEME_TITLE", "STRONG_THEME_UNLOCK_DESCRIPTION", "symbols", 45),
               ("STRONG_BASKET_THEME_TITLE", "STRONG_THEME_UNLOCK_DESCRIPTION", "keys", 40)],
    "Jack": [("LEE_STAR_THEME_TITLE", "LEE_THEME_UNLOCK_DESCRIPTION", "symbols", 45)],
    "Pia": [("CLOWN_THEME1_THEME_TITLE", "CLOWN_THEME_UNLOCK_DESCRIPTION", "symbols", 50),
            ("CLOWN_THEME2_THEME_TITLE", "CLOWN_THEME_UNLOCK_DESCRIPTION", "coins", 15000)],
    "Anna": [("KELVIN_SMOOTH_THEME_TITLE", "KELVIN_THEME_UNLOCK_DESCRIPTION", "symbols", 50),
             ("KELVIN_BASKET_THEME_TITLE", "KELVIN_THEME_UNLOCK_DESCRIPTION", "keys", 50)],
    "Eily": [("TURTLEFOK_THEME1_THEME_TITLE", "TURTLEFOK_THEME_UNLOCK_DESCRIPTION", "symbols", 55)],
    "Velanna": [("TAG_SMOOTH_THEME_TITLE", "TAG_THEME_UNLOCK_DESCRIPTION", "symbols", 60)],
    "Seven": [("TAG_SMOOTH_THEME_TITLE", "TAG_THEME_UNLOCK_DESCRIPTION", "symbols", 60)],
    "Torvik": [("TURTLEFOK_THEME2_THEME_TITLE", "TURTLEFOK_THEME_UNLOCK_DESCRIPTION", "symbols", 70),
               ("TURTLEFOK_THEME1_THEME_TITLE", "TURTLEFOK_THEME_UNLOCK_DESCRIPTION", "keys", 80)],
}

# kind -> skills: (skill kind, lock level, value). Values of the *_up kinds and the bonuses are
# percentages; the chances are percentages of a pickup (or of a head start for lucky).
SKILLS = {
    "slick": [("coin_bonus", 1, 5), ("magnet_up", 3, 10)],
    "spike": [("sprint_up", 1, 10), ("frantic", 4, 3), ("score_bonus", 6, 5)],
    "frank": [("shield_up", 1, 20), ("super_shield", 5, 1), ("guard", 8, 3)],
    "nijia": [("magnetic_force", 1, 3), ("magnet_up", 3, 15), ("coin_bonus", 6, 8)],
    "darcy": [("double_up", 1, 20), ("multiple", 5, 1), ("score_bonus", 9, 10)],
    "explorer": [("free_savene", 1, 1), ("lucky", 3, 10), ("coin_bonus", 5, 5)],
    "princess": [("multiple", 1, 1), ("double_up", 4, 15), ("coin_bonus", 8, 10)],
    "Caesar": [("guard", 1, 5), ("shield_up", 5, 25), ("super_shield", 10, 1), ("multiple", 12, 1)],
    "Jack": [("lucky", 1, 15), ("sprint_up", 4, 15), ("frantic", 8, 5)],
    "Pia": [("coin_bonus", 1, 10), ("magnet_up", 5, 20), ("magnetic_force", 9, 5)],
    "Anna": [("score_bonus", 1, 10), ("double_up", 6, 25), ("multiple", 12, 2)],
    "Eily": [("super_print", 1, 1), ("sprint_up", 6, 20), ("coin_bonus", 12, 12)],
    "Velanna": [("free_savene", 1, 1), ("guard", 8, 6), ("shield_up", 12, 30), ("lucky", 15, 20)],
    "Seven": [("frantic", 1, 6), ("super_print", 8, 1), ("sprint_up", 14, 25), ("multiple", 18, 2)],
    "Torvik": [("super_shield", 1, 2), ("free_savene", 8, 1), ("multiple", 16, 3),
               ("coin_bonus", 20, 15)],
}

# The display text of each skill kind: a text key formatting the value as {0}.
SKILL_TEXTS = [
    ("sprint_up", "PASSIVE_SPRINT_UP", "The sprint lasts longer."),
    ("magnet_up", "PASSIVE_MAGNET_UP", "The coin magnet lasts longer."),
    ("score_bonus", "PASSIVE_SCORE_BONUS", "Extra score at the end of every run."),
    ("coin_bonus", "CHARACTER_BUFF_COIN", "Extra coins at the end of every run."),
    ("shield_up", "PASSIVE_SHIELD_UP", "The shield lasts longer."),
    ("double_up", "PASSIVE_DOUBLE_UP", "Double score lasts longer."),
    ("multiple", "PASSIVE_MULTIPLE_UP", "A higher score multiplier."),
    ("super_shield", "PASSIVE_SUPER_SHIELD", "The shield takes more hits."),
    ("super_print", "PASSIVE_SUPER_SPRINT", "The coin magnet works while sprinting."),
    ("free_savene", "UI_POPUP_TRY_HOVERBOARD_SKILL1_R", "Free save-mes in every run."),
    ("distance_bonus", "PASSIVE_DISTANCE_BOUNUS", "A distance bonus."),
    ("magnetic_force", "PASSIVE_MAGNETIC_FORCE", "A pickup may bring a coin magnet."),
    ("guard", "PASSIVE_GUARD", "A pickup may bring a shield."),
    ("frantic", "PASSIVE_FRANTIC", "A pickup may start a sprint."),
    ("lucky", "PASSIVE_LUCKY", "A head start may bring a key."),
]


def character_tables():
    data, themes, skill_lists = {}, {}, {}
    for order, (kind, name, unlock, price, level, token) in enumerate(CHARACTERS):
        skills = SKILLS[kind]
        value = lambda k: sum(v for s, _, v in skills if s == k)
        data[kind] = compact({
            "name": name,
            "modelName": kind,
            "Price": price,
            "unlockType": unlock,
            "Level": level,
            "symbolName": token,
            "symbolSprite2dName": kind + "_token",
            "taskTargetKey": "none",
            "buttonBgSpriteName": "role_btn_bg",
            "buttonIconSpriteName": kind + "_icon",
            "freeReviveCount": value("free_savene"),
            "order": order,
            "CoinBonus": value("coin_bonus"),
            "Theme0": kind + "_theme0",
            "Theme1": kind + "_theme1",
            "Theme2": kind + "_theme2",
        })
        outfits = []
        for i, (title, unlock_text, outfit_unlock, outfit_price) in enumerate(OUTFITS.get(kind, [])):
            number = i + 1
            outfits.append(compact({
                "price": outfit_price,
                "unlockType": outfit_unlock,
                "buttonBgSpriteName": "role_btn_bg",
                # A token outfit's locked button shows the token.
                "buttonIconSpriteName": kind + ("_token" if outfit_unlock == "symbols"
                                                else "_theme%d" % number),
                "unlockDescription": unlock_text,
                "title": title,
                "description": "",
                "uiPriority": number,
            }))
        themes[kind] = compact(outfits)
        skill_lists[kind] = compact([compact({
            "skillname": dict((k, t) for k, t, _ in SKILL_TEXTS)[s],
            "skilldescript": "",
            "locklevel": lock,
            "value": v,
            "curCharskillType": s,
        }) for s, lock, v in skills])
    skill_texts = {}
    for kind, key, note in SKILL_TEXTS:
        skill_texts[kind] = compact({"skillname": key, "skilldescript": note, "locklevel": 0,
                                     "value": 0, "curCharskillType": kind})
    return data, themes, skill_lists, skill_texts


# ---------------------------------------------------------------------------------------------
# Chests and prizes ("Text/Chest/...")

CHEST_TYPES = ["Normal", "Sliver", "Gold", "View", "Free", "Game"]
PRIZE_TYPES = ["Coin", "Key", "Symbol", "Headspirnt", "Scorebooster", "SEB", "MEB", "LEB",
               "Symboleva", "Symbolexplorer", "Symbolfrank", "Symbolspike", "SymbolSlick",
               "Symboldarcy", "SymbolCaesar", "SymbolJack", "SymbolPia", "SymbolAnna",
               "SymbolEily", "SymbolVelanna", "SymbolSeven", "SymbolTorvik"]
TOKEN_KIND = {
    "Symbol": "nijia", "Symboleva": "princess", "Symbolexplorer": "explorer",
    "Symbolfrank": "frank", "Symbolspike": "spike", "SymbolSlick": "slick",
    "Symboldarcy": "darcy", "SymbolCaesar": "Caesar", "SymbolJack": "Jack", "SymbolPia": "Pia",
    "SymbolAnna": "Anna", "SymbolEily": "Eily", "SymbolVelanna": "Velanna",
    "SymbolSeven": "Seven", "SymbolTorvik": "Torvik",
}
CHARACTER_KINDS = [c[0] for c in CHARACTERS]


def prize(kind, weight, low, high, note=""):
    """One pool entry; the amount is drawn from low to high inclusive."""
    return {"itemType": PRIZE_TYPES.index(kind), "weight": weight, "min": low, "max": high + 1,
            "discription": note}


# type -> (unlock kind, price, pools)
CHESTS = {
    "Normal": ("coin", 4000, [
        [prize("Coin", 55, 400, 1000), prize("SEB", 20, 1, 2), prize("Headspirnt", 10, 1, 1),
         prize("Key", 5, 1, 1), prize("Scorebooster", 10, 1, 1)],
        [prize("Coin", 35, 300, 800), prize("Symbolspike", 15, 1, 3), prize("Symbol", 12, 1, 3),
         prize("SymbolSlick", 10, 1, 3), prize("Symboldarcy", 8, 1, 3), prize("SEB", 20, 1, 3)],
        [prize("Coin", 50, 600, 1600), prize("MEB", 15, 1, 1), prize("Symbolfrank", 10, 1, 3),
         prize("Scorebooster", 15, 1, 2), prize("Key", 10, 1, 2)],
    ]),
    "Sliver": ("key", 12, [
        [prize("Coin", 50, 800, 1500), prize("Key", 15, 2, 4), prize("MEB", 20, 1, 2),
         prize("Headspirnt", 15, 1, 2)],
        [prize("Symbolexplorer", 15, 2, 4), prize("Symboleva", 15, 2, 4), prize("SymbolCaesar", 12, 2, 4),
         prize("SymbolJack", 12, 2, 4), prize("SymbolPia", 12, 2, 4), prize("Coin", 34, 500, 1000)],
        [prize("Scorebooster", 30, 1, 2), prize("Headspirnt", 30, 1, 2), prize("SEB", 40, 2, 4)],
        [prize("Coin", 60, 600, 1200), prize("Key", 20, 1, 3), prize("LEB", 5, 1, 1),
         prize("Symbolspike", 15, 2, 4)],
    ]),
    "Gold": ("key", 35, [
        [prize("Coin", 60, 2000, 4000), prize("Key", 40, 4, 8)],
        [prize("SymbolAnna", 15, 3, 6), prize("SymbolEily", 15, 3, 6),
         prize("SymbolVelanna", 15, 3, 6), prize("SymbolSeven", 15, 3, 6),
         prize("SymbolTorvik", 15, 3, 6), prize("Symboleva", 25, 3, 6)],
        [prize("LEB", 40, 1, 2), prize("MEB", 60, 2, 3)],
        [prize("Headspirnt", 50, 2, 3), prize("Scorebooster", 50, 2, 3)],
        [prize("Coin", 40, 1500, 3000), prize("SymbolCaesar", 15, 3, 6), prize("SymbolJack", 15, 3, 6),
         prize("SymbolPia", 15, 3, 6), prize("Symbolexplorer", 15, 3, 6)],
    ]),
    "View": ("view", 0, [
        [prize("Coin", 70, 300, 800), prize("SEB", 20, 1, 2), prize("Key", 10, 1, 1)],
        [prize("Coin", 40, 200, 600), prize("Symbol", 20, 1, 2), prize("Symbolspike", 20, 1, 2),
         prize("SymbolPia", 20, 1, 2)],
        [prize("Headspirnt", 40, 1, 1), prize("Scorebooster", 40, 1, 1), prize("MEB", 20, 1, 1)],
    ]),
    "Free": ("free", 0, [
        [prize("Coin", 80, 200, 600), prize("SEB", 20, 1, 1)],
        [prize("Coin", 50, 200, 400), prize("SymbolSlick", 15, 1, 2), prize("Symboldarcy", 15, 1, 2),
         prize("Key", 5, 1, 1), prize("Scorebooster", 15, 1, 1)],
    ]),
    # One pool per chest a run can hold (five chest pieces at most).
    "Game": ("free", 0, [
        [prize("Coin", 60, 200, 600), prize("SEB", 20, 1, 1), prize("Symbolspike", 10, 1, 2),
         prize("Key", 5, 1, 1), prize("Headspirnt", 5, 1, 1)],
        [prize("Coin", 60, 300, 700), prize("Symbol", 15, 1, 2), prize("SEB", 20, 1, 2),
         prize("Scorebooster", 5, 1, 1)],
        [prize("Coin", 55, 400, 800), prize("Symboleva", 15, 1, 2), prize("MEB", 20, 1, 1),
         prize("Key", 10, 1, 1)],
        [prize("Coin", 55, 500, 1000), prize("SymbolJack", 15, 1, 2), prize("SymbolVelanna", 15, 1, 2),
         prize("Headspirnt", 15, 1, 1)],
        [prize("Coin", 50, 600, 1200), prize("Key", 20, 1, 2), prize("LEB", 10, 1, 1),
         prize("SymbolTorvik", 10, 1, 2), prize("SymbolSeven", 10, 1, 2)],
    ]),
}

PRIZE_LOOK = {
    "Coin": ("BOX_REWARD_TITLE_COIN", "gold", "jinbi"),
    "Key": ("BOX_REWARD_TITLE_GEM", "blue", "diamond"),
    "Headspirnt": ("UPGRADES_MEGAHEADSTART", "blue", "headstart2000"),
    "Scorebooster": ("BOX_REWARD_TITLE_PROP", "blue", "scorebooster"),
    "SEB": ("UI_CHEST_REWARD_SEXP", "green", "exp_bottle_s"),
    "MEB": ("UI_CHEST_REWARD_MEXP", "green", "exp_bottle_m"),
    "LEB": ("UI_CHEST_REWARD_LEXP", "green", "exp_bottle_l"),
}
BOTTLE_EXPERIENCE = {"SEB": 1, "MEB": 2, "LEB": 4}
CHEST_NAMES = {"Normal": "BOX_NAME_NORMAL", "Sliver": "BOX_NAME_SLIVER", "Gold": "BOX_NAME_GOLD",
               "View": "BOX_NAME_VIEW", "Free": "BOX_NAME_FREE", "Game": "BOX_NAME_GAME"}


def chest_tables():
    chests, templates, prizes = {}, {}, {}
    for t in CHEST_TYPES:
        unlock, price, pools = CHESTS[t]
        chests[t] = compact({
            "type": CHEST_TYPES.index(t),
            "unlockType": ["coin", "key", "view", "free"].index(unlock),
            "price": price,
            "entryCount": len(pools),
            "PrizeEntryses": [{"prizeEntries": pool} for pool in pools],
        })
        entries = [e for pool in pools for e in pool]
        coins = [e for e in entries if e["itemType"] == 0]
        keys = [e for e in entries if e["itemType"] == 1]
        kinds = []
        for e in entries:
            if e["itemType"] not in kinds:
                kinds.append(e["itemType"])
        templates[t] = compact({
            "description": CHEST_NAMES[t],
            "one": {"icon": "jinbi", "min": min((e["min"] for e in coins), default=0),
                    "max": max((e["max"] - 1 for e in coins), default=0)},
            "two": {"icon": "diamond", "min": min((e["min"] for e in keys), default=0),
                    "max": max((e["max"] - 1 for e in keys), default=0)},
            "features": kinds,
        })
    tokens = dict((c[0], c[5]) for c in CHARACTERS)
    for p in PRIZE_TYPES:
        if p in TOKEN_KIND:
            kind = TOKEN_KIND[p]
            record = {"description": tokens[kind], "bg_small": "card_small_purple",
                      "bg_large": "card_large_purple", "icon": kind + "_token", "isSymbol": True,
                      "characterType": CHARACTER_KINDS.index(kind), "isProp": False,
                      "propType": 0, "isExp": False, "ExpPoint": 0}
        else:
            text, card, icon = PRIZE_LOOK[p]
            record = {"description": text, "bg_small": "card_small_" + card,
                      "bg_large": "card_large_" + card, "icon": icon, "isSymbol": False,
                      "characterType": 0, "isProp": p in ("Headspirnt", "Scorebooster"),
                      "propType": {"Headspirnt": 2, "Scorebooster": 13}.get(p, 0),
                      "isExp": p in BOTTLE_EXPERIENCE, "ExpPoint": BOTTLE_EXPERIENCE.get(p, 0)}
        prizes[p] = compact(record)
    return chests, templates, prizes


# ---------------------------------------------------------------------------------------------
# Levels ("Characters/levelExp") and the daily log-in awards ("Text/dailyLanding")

# key -> (first level, end level (exclusive), coefficient, coins, keys)
LEVEL_BRACKETS = [
    (1, 1, 5, 10, 200, 1),
    (2, 5, 10, 15, 400, 1),
    (3, 10, 20, 20, 600, 2),
    (4, 20, 40, 25, 800, 2),
    (5, 40, 70, 30, 1000, 3),
    (6, 70, 100, 35, 1200, 3),
    (7, 100, 200, 40, 1500, 4),
    (8, 200, 500, 50, 2000, 5),
    # The last key equals the number of brackets, so it also serves any level outside the others.
    (9, 500, 1000, 60, 2500, 5),
]


def level_table():
    table = {}
    for key, low, high, coefficient, coins, keys in LEVEL_BRACKETS:
        big = min(3, 1 + low // 100)
        table[str(key)] = compact({
            "minLevel": low, "maxLevel": high, "expCoefficient": coefficient,
            "levelAwardAmount": 2,
            "levelAwards": [{"levelAwardType": 0, "awardNum": coins},
                            {"levelAwardType": 2, "awardNum": keys}],
            "prizeEntries": [{"itemType": 0, "weight": 70, "min": 1, "max": 1 + big},
                             {"itemType": 1, "weight": 25, "min": 1, "max": 2},
                             {"itemType": 2, "weight": 5, "min": 1, "max": 2}],
        })
    return table


DAILY = [
    {"type": "Coins", "Amount": 300},
    {"type": "Keys", "Amount": 1},
    {"type": "Chest", "Amount": 1, "chestType": "Normal"},
    {"type": "Coins", "Amount": 800},
    {"type": "Keys", "Amount": 2},
    {"type": "Chest", "Amount": 1, "chestType": "Sliver"},
    {"type": "Character", "Amount": 1, "characterType": "frank", "characterThemeIndex": 0},
]


# ---------------------------------------------------------------------------------------------
# Missions ("Text/Task/...")

def texts(stem, single=None, ultra=None, ultra_single=None):
    """The four text keys of a template from the usual key family."""
    return {
        "description": stem + "_DESCRIPTION",
        "descriptionSingle": single or stem + "_DESCRIPTION_SINGLE",
        "ultraShortDescription": ultra or stem + "_ULTRASHORT_DESCRIPTION",
        "ultraShortDescriptionSingle": ultra_single or stem + "_ULTRASHORT_DESCRIPTION_SINGLE",
    }


def same(key):
    return {"description": key, "descriptionSingle": key, "ultraShortDescription": key,
            "ultraShortDescriptionSingle": key}


# type -> (target, single run, complete when equal, texts)
TEMPLATES = {
    "none": ("none", False, False, same("NULL")),
    "EarnCoin": ("EarnCoin", False, False, texts("TASK_EARNCOIN")),
    "EarnCoinSingleRun": ("EarnCoin", True, False, texts("TASK_EARNCOIN_SINGLERUN")),
    "SpendCoin": ("SpendCoin", False, False, texts("TASK_SPENDCOIN")),
    "PickupKeys": ("PickupKeys", False, False, texts("TASK_PICKUP_KEYS")),
    "PickupKeysSingleRun": ("PickupKeys", True, False, texts("TASK_PICKUP_KEYS_SINGLERUN")),
    "SpendKeys": ("SpendKeys", False, False, texts("TASK_SPEND_KEYS")),
    "Score": ("Score", False, False, texts("TASK_SCORE")),
    "ScoreSingleRun": ("Score", True, False, texts("TASK_SCORE_SINGLERUN")),
    "NoCoinsWithoutScore": ("NoCoinsWithoutScore", True, False, texts("TASK_NOCOINS_WITHOUTSCORE")),
    "ScoreWithScorebooster": ("ScoreWithScorebooster", False, False,
                              texts("TASK_SCOOREWITH_SCORE_BOOSTER")),
    "NoJumpsWithoutScore": ("NoJumpsWithoutScore", True, False, texts("TASK_NOJUMPS_WITHOUT_SCORE")),
    "NoRollsWithoutScore": ("NoRollsWithoutScore", True, False, texts("TASK_NOROLLS_WITHOUT_SCORE")),
    "NoPowerUpsWithoutScore": ("NoPowerUpsWithoutScore", True, False,
                               texts("TASK_NOPOWERUPS_WITHOUT_SCORE")),
    "Jetpack": ("Jetpack", False, False, texts("TASK_JETPACK")),
    "JetpackSingleRun": ("Jetpack", True, False, texts("TASK_JETPACK_SINGLERUN")),
    "SuperSneakers": ("SuperSneakers", False, False, texts("TASK_SUPERSNEAKERS")),
    "SuperSneakersSingleRun": ("SuperSneakers", True, False, texts("TASK_SUPERSNEAKERS_SINGLERUN")),
    "Magnets": ("Magnets", False, False, texts("TASK_MAGNETS", single="TASK_MGANETS_DESCRIPTION_SINGLE")),
    "MagnetsSingleRun": ("Magnets", True, False,
                         texts("TASK_MAGNETS_SINGLERUN",
                               single="TASK_MGANETS_SINGLERUN_DESCRIPTION_SINGLE")),
    "Shield": ("Shield", False, False, same("TASK_SHIELD_DESCRIPTION")),
    "ShieldSingleRun": ("Shield", True, False, same("TASK_SHIELD_SINGLERUN_DESCRIPTION")),
    "Chestes": ("Chestes", False, False, texts("TASK_MYSTERYBOXES")),
    "Headstart": ("Headstart", False, False, texts("TASK_HEADSTART")),
    "ScoreBooster": ("ScoreBooster", False, False, texts("TASK_SCOORE_BOOSTER")),
    "Helmet": ("Helmet", False, False, texts("TASK_HOVERBOARD")),
    "HelmetExpire": ("HelmetExpire", False, False, texts("TASK_HOVERBOARD_EXPIRE")),
    "HelmetExpireSingleRun": ("HelmetExpire", True, False,
                              texts("TASK_HOVERBOARD_EXPIRE_SINGLERUN")),
    "DoubleMultiplierSingleRun": ("DoubleMultiplier", True, False,
                                  texts("TASK_DOUBLE_MULTIPLIER_SINGLERUN")),
    "PickUpPowerJumpers": ("PickUpPowerJumpers", False, False, texts("TASK_PICKUP_POWER_JUMPERS")),
    "PickUpPowerJumpersSingleRun": ("PickUpPowerJumpers", True, False,
                                    texts("TASK_PICKUP_POWER_JUMPERS_SINGLE_RUN")),
    "Powerups": ("Powerups", False, False, texts("TASK_POWERUPS")),
    "OneOfEachPowerup": ("OneOfEachPowerup", True, False, texts("TASK_ONE_OF_EACH_POWERUP")),
    "BuyMysterybox": ("BuyMysterybox", False, False, texts("TASK_BUY_MISTERYBOX")),
    "HaveCharacters": ("HaveCharacters", False, False, texts("TASK_HAVECHARACTERS")),
    "Symbols": ("Symbols", False, False, texts("TASK_TOKENS")),
    "Jump": ("Jump", False, False, texts("TASK_JUMP")),
    "JumpSingleRun": ("Jump", True, False, texts("TASK_JUMP_SINGLERUN")),
    "Roll": ("Roll", False, False, texts("TASK_ROLL")),
    "RollSingleRun": ("Roll", True, False, texts("TASK_ROLL_SINGLERUN")),
    "RollLeft": ("RollLeft", False, False, texts("TASK_ROLL_LEFT")),
    "RollCenter": ("RollCenter", False, False, texts("TASK_ROLL_CENTER")),
    "RollRight": ("RollRight", False, False, texts("TASK_ROLL_RIGHT")),
    "CrashBarriers": ("CrashBarriers", False, False, texts("TASK_CRASH_BARRIERS")),
    "CrashBarriersSingleRun": ("CrashBarriers", True, False, texts("TASK_CRASH_BARRIERS_SINGLERUN")),
    "CrashTrains": ("CrashTrains", False, False, texts("TASK_CRASH_TRAINS")),
    "DodgeBarriers": ("DodgeBarriers", False, False, texts("TASK_DODGE_BARRIERS")),
    "DodgeBarriersSingleRun": ("DodgeBarriers", True, False, texts("TASK_DODGEBARRIERS_SINGLERUN")),
    "RollUnderBarriers": ("RollUnderBarriers", False, False, texts("TASK_ROLL_UNDERBARRIERS")),
    "JumpBarriers": ("JumpBarriers", False, False, texts("TASK_JUMP_BARRIERS")),
    "JumpTrain": ("JumpTrain", False, False, texts("TASK_JUMPTRAIN")),
    "JumpTrainSingleRun": ("JumpTrain", True, False, texts("TASK_JUMPTRAIN_SINGLERUN")),
    "BumpTrain": ("BumpTrain", False, False, texts("TASK_BUMP_TRAIN")),
    "BumpBarrier": ("BumpBarrier", False, False, texts("TASK_BUMP_BARRIER")),
    "BumpBarrierSingleRun": ("BumpBarrier", True, False, texts("TASK_BUMPBARRIER_SINGLERUN")),
    "TimeDeath": ("TimeDeath", False, False, texts("TASK_TIMEDEATH")),
    "DailyQuests": ("DailyQuests", False, False, texts("TASK_DAILYQUESTS")),
    "DailyQuestInRow": ("DailyQuestInRow", False, False, texts("TASK_DAILYQUEST_INROW")),
    "LandOnTrainInRow": ("LandOnTrainInRow", False, False, texts("TASK_JUMPONTRAIN_INROW")),
    "StayInOneLane": ("StayInOneLane", False, False, texts("TASK_STAYIN_ONELINE")),
    "BeatOwnHighscore": ("BeatOwnHighscore", False, False, texts("TASK_BEATOWN_HIGHSCORE")),
    "CoinsWithJetpack": ("CoinsWithJetpack", False, False, texts("TASK_COINSWITH_JETPACK")),
    "CoinsWithMagnet": ("CoinsWithMagnet", False, False, texts("TASK_COINS_WITH_MAGNET")),
    "CollectCoinsLeftLane": ("CollectCoinsLeftLane", False, False,
                             texts("TASK_COLLECT_COINS_LEFTLANE")),
    "CollectCoinsCenterLane": ("CollectCoinsCenterLane", False, False,
                               texts("TASK_COLLECT_COINS_CENTERLANE")),
    "CollectCoinsRightLane": ("CollectCoinsRightLane", False, False,
                              texts("TASK_COLLECT_COINS_RIGHTLANE")),
    "EarnCoinWithoutTouchingGround": ("EarnCoinWithoutTouchingGround", False, False,
                                      texts("TASK_EARNCOIN_WITHOUT_TOUCHING_GROUND")),
    "GetExactlyAmountOfCoins": ("GetExactlyAmountOfCoins", False, True,
                                texts("TASK_GET_AMOUNT_OF_COINS")),
    "Meters": ("Meters", False, False, same("TASK_METERS_DESCRIPTION")),
    "MetersSingleRun": ("Meters", True, False, same("TASK_METERS_DESCRIPTION_SINGLE")),
    "MetersSlick": ("MetersSlick", False, False, same("TASK_METERS_SLICK_DESCRIPTION")),
    "MetersFrank": ("MetersFrank", False, False, same("TASK_METERS_FRANK_DESCRIPTION")),
    "MetersNijia": ("MetersNijia", False, False, same("TASK_METERS_NIJIA_DESCRIPTION")),
    "MetersSpike": ("MetersSpike", False, False, same("TASK_METERS_SPIKE_DESCRIPTION")),
    "MetersDarcy": ("MetersDarcy", False, False, same("TASK_METERS_DARCY_DESCRIPTION")),
    "MetersExploer": ("MetersExploer", False, False, same("TASK_METERS_EXPLOER_DESCRIPTION")),
    "MetersPrincess": ("MetersPrincess", False, False, same("TASK_METERS_PRINCESS_DESCRIPTION")),
    "MetersCaesar": ("MetersCaesar", False, False, same("TASK_METERS_CAESAR_DESCRIPTION")),
    "MetersJack": ("MetersJack", False, False, same("TASK_METERS_JACK_DESCRIPTION")),
    "MetersPia": ("MetersPia", False, False, same("TASK_METERS_PIA_DESCRIPTION")),
    "MetersAnna": ("MetersAnna", False, False, same("TASK_METERS_ANNA_DESCRIPTION")),
    "MetersSceneMine": ("MetersSceneMine", False, False, same("TASK_METER_SCENE02_DESCRIPTION")),
    "MetersSceneForest": ("MetersSceneForest", False, False, same("TASK_METER_SCENE01_DESCRIPTION")),
    "MetersNOdie": ("MetersNOdie", True, False, same("TASK_METERNODIE_DESCRIPTION")),
    "MetersNOpickupPowerUp": ("MetersNOpickupPowerUp", True, False,
                              same("TASK_METERNOPOWER_DESCRIPTION")),
    # These targets report their current total, so they complete when it equals the aim.
    "PowPropTimes": ("PowPropTimes", False, True,
                     {"description": "TASK_PROPTIME_DESCRIPTION",
                      "descriptionSingle": "TASK_PROPTIME_DESCRIPTION",
                      "ultraShortDescription": "TASK_PROPTIME_ULTRASHORT_DESCRIPTION",
                      "ultraShortDescriptionSingle": "TASK_PROPTIME_ULTRASHORT_DESCRIPTION"}),
    "PowPropLevels": ("PowPropLevels", False, True, same("TASK_PROPLEVELS_DESCRIPTION")),
    "USEskillTimes": ("USEskillTimes", False, False,
                      {"description": "TASK_USESKILL_DESCRIPTION",
                       "descriptionSingle": "TASK_USESKILL_DESCRIPTION",
                       "ultraShortDescription": "TASK_USESKILL_ULTRASHORT_DESCRIPTION",
                       "ultraShortDescriptionSingle": "TASK_USESKILL_ULTRASHORT_DESCRIPTION"}),
    "UnlockSkinTimes": ("UnlockSkinTimes", False, True, same("TASK_UNLOCKSKIN_DESCRIPTION")),
}

# Each set: its first task is the one a slot shows; the other two are alternatives of the same
# difficulty. (type, aim) with the set's reward (kind, amount).
STORYLINE = [
    ([("EarnCoin", 50), ("Jump", 5), ("Roll", 5)], ("coins", 100)),
    ([("Jump", 10), ("Roll", 10), ("EarnCoin", 80)], ("coins", 100)),
    ([("Roll", 10), ("Jump", 15), ("DodgeBarriers", 5)], ("coins", 150)),
    ([("Meters", 1000), ("EarnCoin", 150), ("Jump", 20)], ("coins", 150)),
    ([("EarnCoinSingleRun", 100), ("ScoreSingleRun", 1500), ("MetersSingleRun", 600)], ("keys", 1)),
    ([("Jetpack", 1), ("Magnets", 1), ("Powerups", 2)], ("coins", 200)),
    ([("ScoreSingleRun", 3000), ("MetersSingleRun", 800), ("EarnCoinSingleRun", 120)],
     ("headstart2000", 1)),
    ([("Magnets", 2), ("Shield", 2), ("Jetpack", 2)], ("coins", 250)),
    ([("DodgeBarriers", 20), ("RollUnderBarriers", 10), ("JumpBarriers", 10)], ("coins", 250)),
    ([("EarnCoin", 500), ("Meters", 3000), ("Score", 10000)], ("scorebooster", 1)),
    ([("JumpSingleRun", 15), ("RollSingleRun", 15), ("DodgeBarriersSingleRun", 15)], ("coins", 300)),
    ([("Powerups", 5), ("Magnets", 3), ("Shield", 3)], ("keys", 1)),
    ([("MetersSingleRun", 1000), ("ScoreSingleRun", 5000), ("EarnCoinSingleRun", 150)],
     ("coins", 350)),
    ([("SpendCoin", 1000), ("BuyMysterybox", 1), ("SpendCoin", 800)], ("coins", 300)),
    ([("Headstart", 1), ("ScoreBooster", 1), ("Helmet", 1)], ("coins", 400)),
    ([("CoinsWithMagnet", 100), ("CoinsWithJetpack", 80), ("CollectCoinsCenterLane", 150)],
     ("keys", 2)),
    ([("RollSingleRun", 20), ("JumpSingleRun", 25), ("JumpTrainSingleRun", 5)], ("coins", 400)),
    ([("Chestes", 2), ("PickupKeys", 2), ("Powerups", 8)], ("coins", 450)),
    ([("ScoreSingleRun", 10000), ("MetersSingleRun", 1500), ("EarnCoinSingleRun", 250)],
     ("headstart2000", 1)),
    ([("PickupKeys", 3), ("Chestes", 3), ("TimeDeath", 1)], ("coins", 500)),
    ([("JumpTrain", 15), ("RollLeft", 10), ("RollRight", 10)], ("coins", 500)),
    ([("CoinsWithJetpack", 150), ("CoinsWithMagnet", 200), ("EarnCoinWithoutTouchingGround", 30)],
     ("keys", 2)),
    ([("EarnCoinSingleRun", 400), ("ScoreSingleRun", 15000), ("MetersSingleRun", 2000)],
     ("coins", 600)),
    ([("MetersSceneForest", 3000), ("MetersSceneMine", 3000), ("Meters", 8000)],
     ("scorebooster", 1)),
    ([("StayInOneLane", 20), ("CollectCoinsLeftLane", 200), ("CollectCoinsRightLane", 200)],
     ("coins", 700)),
    ([("ScoreBooster", 2), ("Headstart", 2), ("Helmet", 3)], ("coins", 700)),
    ([("MetersSingleRun", 2500), ("ScoreSingleRun", 20000), ("JumpSingleRun", 40)], ("keys", 2)),
    ([("Helmet", 3), ("HelmetExpire", 2), ("ShieldSingleRun", 2)], ("coins", 800)),
    ([("DodgeBarriersSingleRun", 50), ("RollSingleRun", 35), ("JumpTrainSingleRun", 10)],
     ("coins", 900)),
    ([("ScoreSingleRun", 30000), ("MetersSingleRun", 3000), ("EarnCoinSingleRun", 600)],
     ("keys", 3)),
    ([("TimeDeath", 3), ("BeatOwnHighscore", 1), ("PickupKeysSingleRun", 2)], ("coins", 1000)),
    ([("MetersNOdie", 2000), ("MetersNOpickupPowerUp", 1500), ("NoCoinsWithoutScore", 5000)],
     ("keys", 3)),
    ([("BeatOwnHighscore", 1), ("USEskillTimes", 10), ("DailyQuests", 3)], ("coins", 1200)),
    ([("EarnCoinSingleRun", 800), ("CoinsWithMagnet", 400), ("CoinsWithJetpack", 300)],
     ("headstart2000", 2)),
    ([("MetersSceneMine", 5000), ("MetersSceneForest", 5000), ("Meters", 20000)], ("keys", 3)),
]

REPEATABLE = [
    ([("EarnCoinSingleRun", 1000), ("ScoreSingleRun", 40000), ("MetersSingleRun", 3500)],
     ("coins", 1000)),
    ([("ScoreSingleRun", 50000), ("EarnCoinSingleRun", 1200), ("MetersSingleRun", 4000)],
     ("keys", 2)),
    ([("MetersSingleRun", 4000), ("ScoreSingleRun", 45000), ("EarnCoinSingleRun", 1100)],
     ("coins", 1200)),
    ([("JumpSingleRun", 60), ("RollSingleRun", 50), ("DodgeBarriersSingleRun", 80)],
     ("coins", 1000)),
    ([("CoinsWithMagnet", 300), ("CoinsWithJetpack", 300), ("CollectCoinsCenterLane", 500)],
     ("headstart2000", 1)),
    ([("DodgeBarriersSingleRun", 80), ("JumpTrainSingleRun", 15), ("RollSingleRun", 50)],
     ("keys", 2)),
    ([("Powerups", 15), ("Magnets", 5), ("Jetpack", 4)], ("scorebooster", 2)),
    ([("Meters", 20000), ("EarnCoin", 3000), ("Score", 200000)], ("coins", 1500)),
    ([("PickupKeysSingleRun", 2), ("Chestes", 3), ("TimeDeath", 2)], ("keys", 1)),
    ([("StayInOneLane", 30), ("EarnCoinWithoutTouchingGround", 50), ("BeatOwnHighscore", 1)],
     ("coins", 1200)),
]

# (type, aim, icon, reward kind number (1 coins, 2 keys), amount)
ACHIEVEMENTS = [
    ("EarnCoin", 10000, "ach_coins", 1, 1000),
    ("Score", 1000000, "ach_score", 2, 3),
    ("Meters", 50000, "ach_meters", 1, 1500),
    ("Jump", 1000, "ach_jump", 1, 1000),
    ("Roll", 1000, "ach_roll", 1, 1000),
    ("DodgeBarriers", 500, "ach_dodge", 1, 1200),
    ("JumpTrain", 300, "ach_cart", 1, 1200),
    ("Powerups", 200, "ach_powerups", 2, 2),
    ("Jetpack", 50, "ach_jetpack", 1, 1500),
    ("CoinsWithMagnet", 5000, "ach_magnet", 1, 1500),
    ("SuperSneakers", 50, "ach_sneakers", 1, 1500),
    ("Helmet", 50, "ach_helmet", 1, 1500),
    ("Headstart", 30, "ach_headstart", 2, 2),
    ("ScoreBooster", 30, "ach_scorebooster", 2, 2),
    ("BuyMysterybox", 20, "ach_chest", 2, 3),
    ("PickupKeys", 100, "ach_keys", 2, 5),
    ("HaveCharacters", 8, "ach_characters", 2, 5),
    ("DailyQuestInRow", 7, "ach_daily", 2, 5),
    ("Symbols", 200, "ach_tokens", 1, 3000),
    ("PowPropLevels", 5, "ach_level", 2, 10),
]


def task(kind, aim, reward):
    return compact({"type": kind, "goal": aim, "RewardType": reward[0], "RewardAmout": reward[1]})


def mission_tables():
    templates = {}
    for kind, (target, single_run, equal, keys) in TEMPLATES.items():
        record = dict(keys)
        record.update({"taskTarget": target, "singleRun": single_run, "completeIfLess": False,
                       "completeIfEqual": equal})
        templates[kind] = compact(record)

    def sets(table):
        return [compact([task(k, a, reward) for k, a in tasks]) for tasks, reward in table]

    achievements = []
    for kind, aim, icon, reward_kind, amount in ACHIEVEMENTS:
        # The reader splits each entry at "-": neither half may hold one.
        achievements.append(compact({"type": kind, "goal": aim}) + "-" +
                            compact({"icon": icon, "rewardType": reward_kind,
                                     "rewardAmount": amount}))
    return templates, sets(STORYLINE), sets(REPEATABLE), achievements


# ---------------------------------------------------------------------------------------------
# Upgrades ("Text/Upgrades"), helmets ("Text/Helm", "Text/HelmOrder")

def dashed(values):
    return "-".join(str(v) for v in values)


def tiered(name, description, mystery, durations, prices, plus, icon, per_set=10,
           two_lines="NULL", **extra):
    record = {"name": name, "nameTwoLines": two_lines, "description": description,
              "mysteryBoxDescription": mystery, "numberOfTiers": len(prices) - 1,
              "durations": dashed(durations), "speed": "0", "landSpeed": "0",
              "spawnProbability": 0, "minimumMeters": 0, "coinmagnetRange": 0,
              "pricesRaw": dashed(prices), "levelPriceMultiplyer": per_set, "iconName": icon,
              "weight": 0, "plusDescrip": dashed(plus)}
    record.update(extra)
    return record


def item(name, description, mystery, icon, price=None, per_set=0, **extra):
    record = {"name": name, "nameTwoLines": "NULL", "description": description,
              "mysteryBoxDescription": mystery, "numberOfTiers": 0, "durations": "",
              "speed": "0", "landSpeed": "0", "spawnProbability": 0, "minimumMeters": 0,
              "coinmagnetRange": 0, "pricesRaw": "" if price is None else str(price),
              "levelPriceMultiplyer": per_set, "iconName": icon, "weight": 0, "plusDescrip": ""}
    record.update(extra)
    return record


def seconds(values):
    return ["%d s" % v for v in values]


UPGRADES = {
    "coinmagnet": tiered("UPGRADES_COIN_MAGNET", "UPGRADES_COIN_MAGNET_DESCRIPTION",
                         "UPGRADE_DESCRIBE_MAGENTE", [10, 12, 14, 16, 18, 20],
                         [0, 3000, 7000, 14000, 28000, 56000], seconds([10, 12, 14, 16, 18, 20]),
                         "prop_coinmagnet", spawnProbability=30, minimumMeters=400,
                         coinmagnetRange=60, weight=30),
    "shield": tiered("UPGRADES_SHIELD", "UPGRADES_SHIELD_DESCRIPTION", "UPGRADES_SHIELD_DESCRIPTION",
                     [10, 12, 14, 16, 18, 20], [0, 3000, 7000, 14000, 28000, 56000],
                     seconds([10, 12, 14, 16, 18, 20]), "prop_shield", spawnProbability=25,
                     minimumMeters=500, weight=25),
    "doubleMultiplier": tiered("UPGRADES_DOUBLE_MULTIPLIER", "UPGRADES_DOUBLE_MULTIPLIER_DESCRIPTION",
                               "UPGRADE_DESCRIBE_MULTIPLIER", [10, 12, 14, 16, 18, 20],
                               [0, 3000, 7000, 14000, 28000, 56000], seconds([10, 12, 14, 16, 18, 20]),
                               "prop_doubleMultiplier", spawnProbability=25, minimumMeters=500,
                               weight=25),
    "sprint": tiered("UPGRADES_SPRINT", "UPGRADES_SPRINT_DESCRIPTION", "UPGRADES_SPRINT_DESCRIPTION",
                     [5, 6, 7, 8, 9, 10], [0, 3500, 8000, 16000, 32000, 64000],
                     seconds([5, 6, 7, 8, 9, 10]), "prop_sprint", spawnProbability=15,
                     minimumMeters=700, weight=15),
    # Element 0 of the prices is one head start; the tiers lengthen it.
    "headstart2000": tiered("UPGRADES_MEGAHEADSTART", "UPGRADES_MEGAHEADSTART_DESCRIPTION",
                            "UPGRADES_MEGAHEADSTART_DESCRIPTION_MYSTERY", [4, 5, 6, 7, 8, 10],
                            [2500, 3000, 7000, 14000, 28000, 56000], seconds([4, 5, 6, 7, 8, 10]),
                            "headstart2000", two_lines="UPGRADES_MEGAHEADSTART_TWO_LINES",
                            speed="500", landSpeed="200"),
    # Its tier value is what the booster adds to the multiplier for one run.
    "scorebooster": tiered("UPGRADES_SCOREBOOSTER", "UPGRADES_SCOREBOOSTER_DESCRIPTION",
                           "UPGRADES_SCOREBOOSTER_DESCRIPTION_MYSTERY", [5, 6, 7, 8, 9, 10],
                           [1500, 2500, 6000, 12000, 25000, 50000], [5, 6, 7, 8, 9, 10],
                           "scorebooster"),
    "plusMultiplier": tiered("UPGRADES_TITLE_SCORE", "UPGRADES_DESCRIPTION_SCORE",
                             "MYESTERY_POWERUP_PLUS_MULTIPLIER_DESCRIPTION", [0, 1, 2, 3, 4, 5],
                             [0, 5000, 12000, 25000, 50000, 100000], [0, 1, 2, 3, 4, 5],
                             "prop_plusMultiplier", per_set=20),
    # Coins the skill gauge needs to fill.
    "ChargeEnergy": tiered("UPGRADES_TITLE_POWER", "UPGRADES_DESCRIPTION_POWER",
                           "UPGRADES_DESCRIPTION_POWER", [150, 135, 120, 105, 90, 75],
                           [0, 3500, 8000, 16000, 32000, 64000],
                           ["%d coins" % v for v in [150, 135, 120, 105, 90, 75]],
                           "prop_ChargeEnergy"),
    # Run distance (world units) from which coins may turn double; a run covers about 150 a second.
    "CoinIntensive": tiered("UPGRADES_TITLE_COIN", "UPGRADES_DESCRIPTION_COIN",
                            "UPGRADES_DESCRIPTION_COIN", [12000, 10000, 8000, 6000, 4000, 2000],
                            [0, 2500, 6000, 12000, 25000, 50000],
                            ["after %d s" % round(v / 150) for v in
                             [12000, 10000, 8000, 6000, 4000, 2000]],
                            "prop_CoinIntensive"),
    # Keys taken off every save-me price.
    "GemRevive": tiered("UPGRADES_TITLE_GEM", "UPGRADES_DESCRIPTION_GEM", "UPGRADES_DESCRIPTION_GEM",
                        [0, 1, 2, 3, 4, 5], [0, 6000, 15000, 30000, 60000, 120000],
                        ["none", "1 key off", "2 keys off", "3 keys off", "4 keys off",
                         "5 keys off"], "prop_GemRevive", per_set=20),
    "helmet": item("UPGRADES_HOVERBOARD", "UPGRADES_HOVERBOARD_DESCRIPTION",
                   "UPGRADES_HOVERBOARD_DESCRIPTION_MYSTERY", "prop_helmet", price=1000),
    "chest": item("UPGRADES_MYSTERY_BOX", "UPGRADES_HELPER_MYSTERY_BOX", "UPGRADES_HELPER_MYSTERY_BOX",
                  "prop_chest", price=1500, spawnProbability=5, minimumMeters=1500, weight=5),
    "gem": item("UPGRADES_KEY", "NULL", "NULL", "prop_gem", spawnProbability=8,
                minimumMeters=1000, weight=8),
    "flypack": item("UPGRADES_JETPACK", "UPGRADES_JETPACK_DESCRIPTION", "UPGRADE_DESCRIBE_JETPACK",
                    "prop_flypack", durations="12", speed="150", landSpeed="100"),
    "supershoes": item("UPGRADES_SUPERSNEAKERS", "UPGRADES_SUPERSNEAKERS_DESCRIPTION",
                       "UPGRADE_DESCRIBE_SUPER_SENAKERS", "prop_supershoes", durations="10"),
    # Skipping a mission costs more as the storyline goes on.
    "skiptask1": item("UPGRADES_SKIP_TASK_1", "UPGRADES_SKIP_TASK_1_DESCRIPTION",
                      "UPGRADES_SKIP_TASK_1_DESCRIPTION", "icon_task", price=750, per_set=50),
    "skiptask2": item("UPGRADES_SKIP_TASK_2", "UPGRADES_SKIP_TASK_2_DESCRIPTION",
                      "UPGRADES_SKIP_TASK_2_DESCRIPTION", "icon_task", price=750, per_set=50),
    "skiptask3": item("UPGRADES_SKIP_TASK_3", "UPGRADES_SKIP_TASK_3_DESCRIPTION",
                      "UPGRADES_SKIP_TASK_3_DESCRIPTION", "icon_task", price=750, per_set=50),
}

# kind -> (name key, unlock, price, level, description key, magnet, multiplier)
HELMETS = [
    ("normal", "HOVERBOARDS_HOVERBOARD", "alwaysUnlocked", 0, 1, "UPGRADES_HOVERBOARD_DESCRIPTION",
     True, False),
    ("bouncer", "HOVERBOARDS_FREESTYLER", "coins", 6000, 3, "UI_POPUP_TRY_HOVERBOARD_SKILL2_H",
     True, False),
    ("snowhelm", "HOVERBOARDS_ENERGY", "keys", 30, 5, "UI_POPUP_TRY_HOVERBOARD_SKILL1_H", True, True),
    ("miami", "HOVERBOARDS_MIAMI", "coins", 15000, 8, "UI_POPUP_TRY_HOVERBOARD_SKILL1_H", False, True),
    ("monster", "HOVERBOARDS_MONSTER", "keys", 60, 10, "UI_POPUP_TRY_HOVERBOARD_SKILL1_H", True, True),
    ("rome", "HOVERBOARDS_LIBERTY", "coins", 30000, 14, "UI_POPUP_TRY_HOVERBOARD_SKILL1_H", True, True),
    # Won in a trial, never sold.
    ("star", "HOVERBOARDS_STARBOARD", "hiddenUntillUnlocked", 0, 1, "UI_POPUP_TRY_HOVERBOARD_SKILL1_H",
     True, True),
]


def helmet_tables():
    table = {}
    for kind, name, unlock, price, level, description, magnet, multiplier in HELMETS:
        table[kind] = compact({"name": name, "helmModelName": "helm_" + kind, "price": price,
                               "unlockType": unlock, "level": level, "description": description,
                               "useMagent": magnet, "useMutiplier": multiplier})
    return table, [h[0] for h in HELMETS]


# ---------------------------------------------------------------------------------------------
# App-update rewards: the menu's UpdateRewardManager ("Prefabs/UpdateRewardManager").

UPDATE_REWARDS = [
    {"rewardType": "Coins", "number": 2000, "description": "2000 coins", "icon": "jinbi",
     "color": "FFD23C"},
    {"rewardType": "Keys", "number": 5, "description": "5 keys", "icon": "diamond",
     "color": "5AC8FF"},
    {"rewardType": "HeadSprint", "number": 2, "description": "2 turbo head starts",
     "icon": "headstart2000", "color": "FF8C3C"},
    {"rewardType": "ScoreBooster", "number": 2, "description": "2 score boosters",
     "icon": "scorebooster", "color": "B46EFF"},
]


# ---------------------------------------------------------------------------------------------

def outputs():
    data, themes, skill_lists, skill_texts = character_tables()
    chests, chest_templates, prizes = chest_tables()
    templates, storyline, repeatable, achievements = mission_tables()
    helms, helm_order = helmet_tables()
    return {
        "Characters/data.json": document(data),
        "Characters/levelExp.json": document(level_table()),
        "Characters/CharSkill.json": document(skill_texts),
        "Text/CharacterThemes.json": document(themes),
        "Text/CharacterSkilConfig.json": document(skill_lists),
        "Text/Chest/chest.json": document(chests),
        "Text/Chest/chestTemplate.json": document(chest_templates),
        "Text/Chest/prizeEntryTemplate.json": document(prizes),
        "Text/dailyLanding.json": document([compact(a) for a in DAILY]),
        "Text/Task/taskTemplates.json": document(templates),
        "Text/Task/storylineTasks.json": document(storyline),
        "Text/Task/repeatableTasks.json": document(repeatable),
        "Text/Task/Achievements.json": document(achievements),
        "Text/Upgrades.json": document(dict((k, compact(v)) for k, v in UPGRADES.items())),
        "Text/Helm.json": document(helms),
        "Text/HelmOrder.json": document(helm_order),
        "Prefabs/UpdateRewardManager.json": document({
            "name": "UpdateRewardManager",
            "components": [{"type": "UpdateRewardManager",
                            "fields": {"updateRewards": UPDATE_REWARDS}}],
        }),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="fail when a file is stale")
    args = parser.parse_args()
    stale = []
    for rel, text in outputs().items():
        path = os.path.join(ASSETS, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if args.check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote assets/" + rel)
    if stale:
        print("stale tables (run tools/tables/gen_tables.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

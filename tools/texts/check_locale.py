#!/usr/bin/python3
"""Checks a CSV locale file against tools/texts/language_keys.txt.

The file is read the way the game's CSV text loader reads it:
- at the start of a record, characters below code 32 (blank lines, line ends)
  are skipped; a line ends at CR or LF;
- the two characters backslash and n in a line become a line break;
- fields are separated by ","; a field that starts with a double quote runs to
  the next double quote that is not doubled, may hold commas and line ends
  (following lines are joined with a line break), and "" inside stands for ";
- a line that ends right after a separator does not end the record: the empty
  field is dropped and the next line continues the record; a record still open
  when the data ends is dropped;
- the first field is the key (matched exactly), the second the text.

On top of what the loader accepts, the check asks for a clean file: every key
of the list except NULL exactly once, no unknown key, exactly two fields a row,
no continued rows, no empty text, blanks at either end only inside quotes,
no square brackets (the UI toolkit reads them as markup), format placeholders
that parse and that match what the callers pass.

Usage: check_locale.py [CSV_FILE] [--self-test]
Exit status 0 when the file passes, 1 otherwise.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
KEYS_FILE = ROOT / "tools" / "texts" / "language_keys.txt"
DEFAULT_CSV = ROOT / "assets" / "CSV" / "english_locale.csv"


class Field:
    def __init__(self, text, quoted, line):
        self.text = text
        self.quoted = quoted
        self.line = line


class Record:
    def __init__(self, line):
        self.line = line
        self.fields = []
        self.continued = False  # a line of it ended with a separator
        self.junk_after_quote = False


class Reader:
    """The loader's record reader, with notes on anything a clean file avoids."""

    def __init__(self, text):
        self.text = text
        self.pos = 0
        self.line_no = 1

    def _skip_control(self):
        while self.pos < len(self.text) and ord(self.text[self.pos]) < 32:
            if self.text[self.pos] == "\n" or (
                self.text[self.pos] == "\r" and self.text[self.pos + 1:self.pos + 2] != "\n"
            ):
                self.line_no += 1
            self.pos += 1

    def _read_line(self):
        """Returns the next physical line (without its end) or None at the end."""
        if self.pos >= len(self.text):
            return None
        end = self.pos
        while end < len(self.text) and self.text[end] not in "\r\n":
            end += 1
        line = self.text[self.pos:end]
        if end < len(self.text):
            # consume one line end; CRLF counts as one
            if self.text[end] == "\r" and self.text[end + 1:end + 2] == "\n":
                end += 1
            end += 1
            self.line_no += 1
        self.pos = end
        return line.replace("\\n", "\n")

    def records(self):
        while True:
            self._skip_control()
            if self.pos >= len(self.text):
                return
            record = Record(self.line_no)
            line = self._read_line()
            done = self._fill(record, line)
            if done:
                yield record
            else:
                return  # unfinished record at the end of the data is dropped

    def _fill(self, record, line):
        """Parses fields of one record starting with `line`; False if the data ran out."""
        i = 0
        while True:
            if i < len(line) and line[i] == '"':
                i += 1
                buf = []
                start_line = record.line if not record.fields else self.line_no - 1
                while True:
                    if i >= len(line):
                        nxt = self._read_line()
                        if nxt is None:
                            return False
                        buf.append("\n")
                        line, i = nxt, 0
                        continue
                    c = line[i]
                    if c == '"':
                        if line[i + 1:i + 2] == '"':
                            buf.append('"')
                            i += 2
                            continue
                        i += 1
                        break
                    buf.append(c)
                    i += 1
                if i < len(line) and line[i] != ",":
                    # text between the closing quote and the separator
                    record.junk_after_quote = True
                    j = line.find(",", i)
                    buf.append(line[i:] if j < 0 else line[i:j])
                    i = len(line) if j < 0 else j
                record.fields.append(Field("".join(buf), True, start_line))
            else:
                j = line.find(",", i)
                value = line[i:] if j < 0 else line[i:j]
                record.fields.append(Field(value, False, self.line_no - 1))
                i = len(line) if j < 0 else j
            if i >= len(line):
                return True  # line end closes the record
            i += 1  # past the separator
            if i >= len(line):
                # empty last field: not kept, the record goes on on the next line
                record.continued = True
                self._skip_control()
                nxt = self._read_line()
                if nxt is None:
                    return False
                line, i = nxt, 0


def load_table(text):
    """What the loader stores: key -> text, in file order; also the raw records."""
    table = {}
    records = []
    for record in Reader(text).records():
        if not record.fields:
            break
        records.append(record)
        if record.fields[0].text == "":
            continue
        table[record.fields[0].text] = record.fields[1].text if len(record.fields) > 1 else ""
    return table, records


# --- placeholders -----------------------------------------------------------

PLACEHOLDER = re.compile(r"\{(\d+)(,-?\d+)?(:[^{}]*)?\}")


def placeholders(text):
    """Indices used by a composite format text; raises ValueError on a bad brace."""
    used = set()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "{":
            if text[i + 1:i + 2] == "{":
                i += 2
                continue
            m = PLACEHOLDER.match(text, i)
            if not m:
                raise ValueError(f"bad placeholder at {text[i:i + 12]!r}")
            used.add(int(m.group(1)))
            i = m.end()
            continue
        if c == "}":
            if text[i + 1:i + 2] == "}":
                i += 2
                continue
            raise ValueError("unmatched }")
        i += 1
    return used


# Texts the callers format, with the number of arguments they pass. Every
# argument must appear in the text unless the key is in ARGS_MAY_GO_UNUSED.
# Any other text is shown as it is or formatted without arguments, so it must
# hold no placeholder at all.
FORMAT_ARGS = {
    # a level, an amount, a name, a version or a place
    "DAILY_CHALLENGE_DAY": 1,
    "UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK": 1,
    "NOT_ENOUGH_UNLOCK_TIP": 1,
    "UNLOCK_LV": 1,
    "RANK_SCREEN_LV_LABEL": 1,
    "VERSION_LAB": 1,
    "INGAME_METER": 1,
    "UI_POPUP_TRY_HOVERBOARD_SKILL1_R": 1,
    "UI_POPUP_TRY_HOVERBOARD_BOTTOM_INFO": 1,
    "CHARACTER_BUFF_COIN": 1,
    "PUZZLE_PROGRESE": 1,
    "AD_TIMES": 1,
    "UI_POPUP_GET_FREE_ROLE_TITLE1": 1,
    "UI_POPUP_GET_FREE_ROLE_TITLE2": 1,
    "TASK_POPUP_LOCK_LABEL": 1,
    "TASK_POPUP_UNLOCK_LABEL": 1,
    "UNLOCK_NEWSCENE_POPUP_SCENE_NAME": 1,
    "UNLOCK_NEWSCENE_POPUP_SCENE_DESCRIP": 1,
    "WEEKLY_TASK_01": 1,
    "WEEKLY_TASK_02": 1,
    "WEEKLY_TASK_04": 1,
    "WEEKLY_TASK_05": 1,
    "WEEKLY_TASK_06": 1,
    "RANK_TOP_REWARD_01": 1,
    "RANK_TOP_REWARD_02": 1,
    "RANK_TOP_REWARD_03": 1,
    "RANK_WEEKLY_NUMB": 1,
    "RANK_REWARD_DES": 1,
    "CELEBRATION_POPUP_COLLECT_MORE_TOKENS": 2,
    "CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY": 1,
    "CELEBRATION_POPUP_CHARACTER_UNLOCK": 1,
    "CELEBRATION_POPUP_EVENT_BOARD_TRYOUT": 1,
    "CELEBRATION_POPUP_COINS_AMOUNT": 1,
    "CELEBRATION_POPUP_KEYS_AMOUNT": 1,
    "CELEBRATION_POPUP_KEY_AMOUNT": 1,
    "BOX_TOKEN_DESCRIPTION": 1,
    "PURCHASE_COINS_ONE_NO_INTERNET_NO_BILLING": 1,
    "PURCHASE_COINS_MULTIPLE_NO_INTERNET_NO_BILLING": 1,
    "PURCHASE_KEYS_ONE_NO_INTERNET_NO_BILLING": 1,
    "PURCHASE_KEYS_MULTIPLE_NO_INTERNET_NO_BILLING": 1,
    # tap-skill descriptions: level x 5 coins, level x 500 points
    "SKILL_COIN_DESCRIPTION": 1,
    "SKILL_SCORE_DESCRIPTION": 1,
    # score booster name: formatted with the booster's value wherever it shows
    "UPGRADES_SCOREBOOSTER": 1,
    # tiered upgrade descriptions: the current tier's per-tier text
    "UPGRADES_COIN_MAGNET_DESCRIPTION": 1,
    "UPGRADES_DOUBLE_MULTIPLIER_DESCRIPTION": 1,
    "UPGRADES_SHIELD_DESCRIPTION": 1,
    "UPGRADES_SPRINT_DESCRIPTION": 1,
    "UPGRADES_MEGAHEADSTART_DESCRIPTION": 1,
    "UPGRADES_SCOREBOOSTER_DESCRIPTION": 1,
    "UPGRADES_DESCRIPTION_COIN": 1,
    "UPGRADES_DESCRIPTION_SCORE": 1,
    "UPGRADES_DESCRIPTION_POWER": 1,
    "UPGRADES_DESCRIPTION_GEM": 1,
    "MYESTERY_POWERUP_PLUS_MULTIPLIER_DESCRIPTION": 1,
    # character skill rows: the skill's value
    "PASSIVE_SPRINT_UP": 1,
    "PASSIVE_MAGNET_UP": 1,
    "PASSIVE_SCORE_BONUS": 1,
    "PASSIVE_SHIELD_UP": 1,
    "PASSIVE_DOUBLE_UP": 1,
    "PASSIVE_MULTIPLE_UP": 1,
    "PASSIVE_SUPER_SHIELD": 1,
    "PASSIVE_SUPER_SPRINT": 1,
    "PASSIVE_DISTANCE_BOUNUS": 1,
    "PASSIVE_MAGNETIC_FORCE": 1,
    "PASSIVE_GUARD": 1,
    "PASSIVE_FRANTIC": 1,
    "PASSIVE_LUCKY": 1,
}

# on/off skills: the value is passed but says nothing worth showing
ARGS_MAY_GO_UNUSED = {"PASSIVE_SUPER_SPRINT"}

# texts that name a sprite rather than being shown as words
SPRITE_KEYS = {
    "ATLAS_UI_PLAY_BUTTON_SPRITE",
    "ATLAS_UI_LOTTERY_BUTTON_SPRITE",
    "ATLAS_UI_ROLE_BUTTON_SPRITE",
    "ATLAS_UI_RANK_BUTTON_SPRITE",
    "ATLAS_UI_LOTTERY_LUCK_SPRITE",
    "ATLAS_UI_TRY_BUTTON_NEW",
    "ATLAS_UI_ONLINE_BUTTON_ONLINE",
    "ATLAS_UI_TASK_BUTTON",
    "HITS_LAB",
}


def format_args(key):
    if key in FORMAT_ARGS:
        return FORMAT_ARGS[key]
    # mission templates: the engine formats them with the aim
    if key.startswith("TASK_") and "DESCRIPTION" in key:
        return 1
    return 0


def read_key_list(path):
    keys = [k for k in path.read_text(encoding="utf-8").splitlines() if k]
    return keys


def check(csv_path, keys):
    errors = []
    raw = csv_path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        errors.append("file starts with a byte-order mark; the first key would not match")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return [f"not UTF-8: {e}"], {}

    known = set(keys)
    seen = {}
    table, records = load_table(text)
    for rec in records:
        where = f"{csv_path.name}:{rec.line}"
        if rec.continued:
            errors.append(f"{where}: a line ends with a separator, so the next line joins this row")
        if rec.junk_after_quote:
            errors.append(f"{where}: text after a closing quote")
        key = rec.fields[0].text
        if key == "":
            errors.append(f"{where}: row without a key")
            continue
        if key not in known:
            errors.append(f"{where}: unknown key {key!r}")
            continue
        if key in seen:
            errors.append(f"{where}: {key} already given on line {seen[key]}")
            continue
        seen[key] = rec.line
        if len(rec.fields) != 2:
            errors.append(f"{where}: {key}: {len(rec.fields)} fields, expected 2 "
                          "(quote a text that holds a comma)")
            continue
        field = rec.fields[1]
        value = field.text
        if key == "NULL":
            if value != "":
                errors.append(f"{where}: NULL must have no text")
            continue
        if value == "":
            errors.append(f"{where}: {key}: empty text")
            continue
        if value != value.strip(" \t") and not field.quoted:
            errors.append(f"{where}: {key}: blank at the start or end; quote it if meant")
        if "[" in value or "]" in value:
            errors.append(f"{where}: {key}: square brackets are UI markup")
        if any(ord(c) < 32 and c != "\n" for c in value):
            errors.append(f"{where}: {key}: control character in the text")
        if key in SPRITE_KEYS and not re.fullmatch(r"[A-Za-z0-9_]+", value):
            errors.append(f"{where}: {key}: a sprite name, got {value!r}")
        try:
            used = placeholders(value)
        except ValueError as e:
            errors.append(f"{where}: {key}: {e}")
            continue
        n = format_args(key)
        extra = sorted(i for i in used if i >= n)
        if extra:
            errors.append(f"{where}: {key}: placeholder {{{extra[0]}}} but the text gets "
                          f"{n} argument(s)")
        missing = sorted(set(range(n)) - used)
        if missing and key not in ARGS_MAY_GO_UNUSED:
            errors.append(f"{where}: {key}: does not show argument {{{missing[0]}}}")

    for key in keys[1:]:
        if key not in seen:
            errors.append(f"{csv_path.name}: missing key {key}")
    return errors, table


def self_test():
    """The loader rules this check relies on, on small inputs."""
    cases = [
        # quoted comma and doubled quote
        ('A,"one, ""two"""\n', {"A": 'one, "two"'}),
        # backslash-n becomes a line break
        ("A,first\\nsecond\n", {"A": "first\nsecond"}),
        # key and separator alone: the next line holds the text
        ("A,\n\nthe text\nB,b\n", {"A": "the text", "B": "b"}),
        # a quoted text may run over lines
        ('A,"x\ny"\nB,b\n', {"A": "x\ny", "B": "b"}),
        # CRLF, blank lines and an empty first field
        ("\r\n\r\nA,a\r\n,ignored\r\nB,b", {"A": "a", "B": "b"}),
        # unfinished record at the end is dropped
        ("A,a\nB,\n", {"A": "a"}),
        # a key without a text stores the empty text
        ("A\nB,b\n", {"A": "", "B": "b"}),
    ]
    failed = 0
    for data, want in cases:
        got, _ = load_table(data)
        if got != want:
            failed += 1
            print(f"self-test failed for {data!r}: got {got!r}, want {want!r}")
    for text, want in [("{0} m", {0}), ("{{x}} {1:D2}", {1}), ("a {0,-3} b", {0})]:
        if placeholders(text) != want:
            failed += 1
            print(f"self-test failed for placeholders of {text!r}")
    for bad in ["{", "}", "{x}", "{0"]:
        try:
            placeholders(bad)
            failed += 1
            print(f"self-test: {bad!r} should be refused")
        except ValueError:
            pass
    return failed


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if "--self-test" in argv[1:]:
        failed = self_test()
        if failed:
            return 1
        print("self-test passed")
    csv_path = Path(args[0]) if args else DEFAULT_CSV
    keys = read_key_list(KEYS_FILE)
    errors, table = check(csv_path, keys)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} problem(s) in {csv_path}")
        return 1
    print(f"{csv_path.name}: {len(table)} texts for {len(keys) - 1} keys, all good")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

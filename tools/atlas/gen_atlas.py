#!/usr/bin/python3
"""Draws every UI sprite of the game as flat vector art and packs them into atlases.

Run with the system Python (it needs python3-cairo, python3-numpy and python3-pil):

    /usr/bin/python3 tools/atlas/gen_atlas.py            # writes assets/Atlases/*.png|json
    /usr/bin/python3 tools/atlas/gen_atlas.py --list     # also rewrites tools/atlas/sprite_list.md
    /usr/bin/python3 tools/atlas/gen_atlas.py --check    # fails when the files on disk are stale

The output is deterministic: the same script gives the same bytes. Randomness (sparkles,
avatar variations) comes from per-sprite seeded generators, never from the clock.

Atlas pages hold straight (not premultiplied) alpha. Each sprite sits in its own cell with a
1 px extrusion of its edge pixels and 2 px of clear padding, and the colour of fully clear
pixels is bled in from their neighbours, so bilinear sampling never picks up dark fringes.
"""

import argparse
import io
import json
import math
import os
import random
import sys

import cairo
import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(REPO, "assets", "Atlases")
LIST_PATH = os.path.join(HERE, "sprite_list.md")

MAX_SIZE = 2048
PAD = 2  # clear pixels between two extruded cells
EXT = 1  # edge extrusion around each sprite
FONT = "DejaVu Sans"

# ---------------------------------------------------------------------------
# Registry
# ---------------------------------------------------------------------------

ATLASES = {
    "UIAtlas": "panels, buttons, bars, badges, glyphs, digits and words",
    "IconAtlas": "currencies, power-ups, skills, chests, prizes, trophies and medals",
    "CharacterAtlas": "character icons, outfits, tokens and player avatars",
    "FlagAtlas": "country flags shown beside player names",
}

SECTIONS = [
    ("named", "Names the game's code and tuning values use"),
    ("rule", "Names built by a rule"),
    ("textkey", "Sprites named by the text of a text key"),
    ("data", "Names our data tables refer to"),
    ("template", "Sprites our screen and popup templates use"),
]


class Sprite:
    def __init__(self, name, w, h, atlas, section, purpose, draw, border=(0, 0, 0, 0)):
        self.name = name
        self.w = w
        self.h = h
        self.atlas = atlas
        self.section = section
        self.purpose = purpose
        self.draw = draw
        self.border = tuple(border)  # left, bottom, right, top
        self.x = self.y = 0


REGISTRY = []
_NAMES = set()


def add(name, w, h, atlas, section, purpose, draw, border=(0, 0, 0, 0)):
    if name in _NAMES:
        raise ValueError("sprite name used twice: " + name)
    if atlas not in ATLASES:
        raise ValueError("unknown atlas " + atlas)
    _NAMES.add(name)
    REGISTRY.append(Sprite(name, w, h, atlas, section, purpose, draw, border))


# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------


def hx(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


INK = hx("2b1d42")  # the one outline colour of every drawn item
WHITE = (1, 1, 1, 1)
BLACK = (0, 0, 0, 1)

PAL = {
    "gold": hx("ffc21a"),
    "gold_l": hx("ffe98a"),
    "gold_d": hx("d9820b"),
    "teal": hx("1fc6d6"),
    "teal_l": hx("a5f5f8"),
    "teal_d": hx("0b7d9c"),
    "red": hx("f0463c"),
    "orange": hx("ff8a1f"),
    "yellow": hx("ffd83a"),
    "green": hx("5ccc3a"),
    "green_d": hx("2f9a2b"),
    "blue": hx("3d8ff0"),
    "blue_d": hx("2a5cc4"),
    "sky": hx("6fd0ff"),
    "purple": hx("9a5cf0"),
    "pink": hx("ff6fae"),
    "brown": hx("b06a32"),
    "wood": hx("c98140"),
    "silver": hx("cfd8e3"),
    "gray": hx("9aa3ad"),
    "cream": hx("fff6dc"),
    "navy": hx("23386e"),
    "skin1": hx("ffd2ad"),
    "skin2": hx("f0b184"),
    "skin3": hx("c98a5c"),
    "skin4": hx("8f5a3a"),
}

# ---------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------


def set_col(ctx, c):
    ctx.set_source_rgba(*c)


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def star_pts(cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(ctx, cx, cy, ro, ri=None, n=5, rot=-math.pi / 2):
    poly(ctx, star_pts(cx, cy, ro, ri if ri is not None else ro * 0.48, n, rot))


def rounded_poly(ctx, pts, r):
    """Polygon with rounded corners (radius r clipped to half of each edge)."""
    n = len(pts)
    for i in range(n):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(
            a[0] + (p1[0] - a[0]) * 0.55,
            a[1] + (p1[1] - a[1]) * 0.55,
            b[0] + (p1[0] - b[0]) * 0.55,
            b[1] + (p1[1] - b[1]) * 0.55,
            b[0],
            b[1],
        )
    ctx.close_path()


def lin(y0, y1, stops, x0=0, x1=0):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def vgrad(y0, y1, top, bottom, mid=None):
    stops = [(0, top), (1, bottom)]
    if mid is not None:
        stops.insert(1, (0.5, mid))
    return lin(y0, y1, stops)


def radial(cx, cy, r, inner, outer, r0=0.0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    g.add_color_stop_rgba(0, *inner)
    g.add_color_stop_rgba(1, *outer)
    return g


def fill_path(ctx, path_fn, src, outline=None, lw=0, shadow=None):
    """Draws a shape: optional drop shadow, fill (colour or pattern), then an outline."""
    if shadow:
        dx, dy, sc = shadow
        ctx.save()
        ctx.translate(dx, dy)
        path_fn(ctx)
        set_col(ctx, sc)
        ctx.fill()
        if outline is not None and lw > 0:
            path_fn(ctx)
            ctx.set_line_width(lw)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
        ctx.restore()
    path_fn(ctx)
    if isinstance(src, tuple):
        set_col(ctx, src)
    else:
        ctx.set_source(src)
    if outline is not None and lw > 0:
        ctx.fill_preserve()
        set_col(ctx, outline)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    else:
        ctx.fill()


def path_extents(ctx, path_fn):
    ctx.save()
    ctx.new_path()
    path_fn(ctx)
    e = ctx.fill_extents()
    ctx.new_path()
    ctx.restore()
    return e


def add_gloss(ctx, path_fn, ext, strength=0.38):
    x0, y0, x1, y1 = ext
    w = x1 - x0
    h = y1 - y0
    ctx.save()
    path_fn(ctx)
    ctx.clip()
    ellipse(ctx, x0 + w * 0.42, y0 + h * 0.16, w * 0.48, h * 0.26)
    ctx.set_source(vgrad(y0 - h * 0.1, y0 + h * 0.42, alpha(WHITE, strength), alpha(WHITE, 0.0)))
    ctx.fill()
    ctx.restore()


def text_path(ctx, txt, size, cx, cy, bold=True, condensed=False, spacing=0.0):
    face = FONT + (" Condensed" if condensed else "")
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    if spacing == 0.0:
        xb, yb, tw, th, xa, ya = ctx.text_extents(txt)
        ctx.move_to(cx - tw / 2 - xb, cy - th / 2 - yb)
        ctx.text_path(txt)
        return
    widths = [ctx.text_extents(ch)[4] for ch in txt]
    total = sum(widths) + spacing * (len(txt) - 1)
    xb, yb, tw, th, xa, ya = ctx.text_extents(txt)
    x = cx - total / 2
    for ch, wdt in zip(txt, widths):
        ctx.move_to(x, cy - th / 2 - yb)
        ctx.text_path(ch)
        x += wdt + spacing


def text_fit(ctx, txt, max_w, max_h, bold=True, condensed=False):
    face = FONT + (" Condensed" if condensed else "")
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    size = max_h
    for _ in range(40):
        ctx.set_font_size(size)
        e = ctx.text_extents(txt)
        if e[2] <= max_w and e[3] <= max_h:
            break
        size *= 0.95
    return size


def outlined_text(ctx, txt, cx, cy, max_w, max_h, top, bottom, lw, outline=INK, condensed=False, shadow=True):
    size = text_fit(ctx, txt, max_w, max_h, condensed=condensed)
    ext_h = max_h

    def p(c):
        text_path(c, txt, size, cx, cy, condensed=condensed)

    if shadow:
        ctx.save()
        ctx.translate(0, lw * 0.8)
        p(ctx)
        set_col(ctx, alpha(INK, 0.35))
        ctx.set_line_width(lw * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    p(ctx)
    set_col(ctx, outline)
    ctx.set_line_width(lw * 2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    p(ctx)
    ctx.set_source(vgrad(cy - ext_h / 2, cy + ext_h / 2, top, bottom))
    ctx.fill()


def sparkle(ctx, cx, cy, r, col=WHITE):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.22
        a = -math.pi / 2 + i * math.pi / 4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(ctx, pts)
    set_col(ctx, col)
    ctx.fill()


def scaled(fn, design=128.0):
    """Wraps a drawing made on a design-size square so it fills any (square) sprite size."""

    def draw(ctx, w, h):
        ctx.save()
        s = min(w, h) / design
        ctx.translate((w - design * s) / 2, (h - design * s) / 2)
        ctx.scale(s, s)
        fn(ctx)
        ctx.restore()

    return draw


# ---------------------------------------------------------------------------
# Rendering and packing
# ---------------------------------------------------------------------------


def render(sp):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sp.w, sp.h)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    sp.draw(ctx, sp.w, sp.h)
    surf.flush()
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(sp.h, stride // 4, 4)[:, : sp.w, :]
    bgra = buf.astype(np.float64)
    a = bgra[:, :, 3]
    rgba = np.zeros((sp.h, sp.w, 4), dtype=np.float64)
    safe = np.where(a > 0, a, 1.0)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        rgba[:, :, dst] = np.where(a > 0, bgra[:, :, src] * 255.0 / safe, 0.0)
    rgba[:, :, 3] = a
    return np.clip(np.rint(rgba), 0, 255).astype(np.uint8)


def bleed(img, passes=6):
    """Gives clear pixels the colour of their nearest visible neighbours (alpha stays 0)."""
    rgb = img[:, :, :3].astype(np.float64)
    known = img[:, :, 3] > 0
    h, w = known.shape
    for _ in range(passes):
        if known.all():
            break
        acc = np.zeros_like(rgb)
        cnt = np.zeros((h, w), dtype=np.float64)
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx == 0 and dy == 0:
                    continue
                sk = np.zeros_like(known)
                sr = np.zeros_like(rgb)
                ys0, ys1 = max(0, dy), h + min(0, dy)
                xs0, xs1 = max(0, dx), w + min(0, dx)
                sk[ys0 - dy : ys1 - dy, xs0 - dx : xs1 - dx] = known[ys0:ys1, xs0:xs1]
                sr[ys0 - dy : ys1 - dy, xs0 - dx : xs1 - dx] = rgb[ys0:ys1, xs0:xs1]
                acc += sr * sk[:, :, None]
                cnt += sk
        new = (~known) & (cnt > 0)
        rgb[new] = acc[new] / cnt[new][:, None]
        known = known | new
    out = img.copy()
    clear = img[:, :, 3] == 0
    out[:, :, :3][clear] = np.clip(np.rint(rgb[clear]), 0, 255).astype(np.uint8)
    return out


def shelf_pack(sprites, width):
    """Shelf packing, tallest first. Returns the used height or None when a sprite is too wide."""
    order = sorted(sprites, key=lambda s: (-s.h, -s.w, s.name))
    x = y = PAD
    shelf_h = 0
    for s in order:
        cw = s.w + 2 * EXT
        ch = s.h + 2 * EXT
        if PAD + cw + PAD > width:
            return None
        if x + cw + PAD > width:
            y += shelf_h + PAD
            x = PAD
            shelf_h = 0
        s.x = x + EXT
        s.y = y + EXT
        x += cw + PAD
        shelf_h = max(shelf_h, ch)
    return y + shelf_h + PAD


def pack_atlas(sprites):
    best = None
    for width in (256, 512, 1024, 2048):
        used = shelf_pack(sprites, width)
        if used is None:
            continue
        height = (used + 63) // 64 * 64
        if height > MAX_SIZE:
            continue
        key = (width * height, abs(math.log2(width) - math.log2(height)), width)
        if best is None or key < best[0]:
            best = (key, width, height)
    if best is None:
        raise RuntimeError("sprites do not fit one 2048x2048 page")
    _, width, height = best
    shelf_pack(sprites, width)
    return width, height


def extrude(page, s, img):
    x, y, w, h = s.x, s.y, s.w, s.h
    page[y : y + h, x : x + w] = img
    for e in range(1, EXT + 1):
        page[y - e, x : x + w] = img[0]
        page[y + h - 1 + e, x : x + w] = img[h - 1]
        page[y : y + h, x - e] = img[:, 0]
        page[y : y + h, x + w - 1 + e] = img[:, w - 1]
        page[y - e, x - e] = img[0, 0]
        page[y - e, x + w - 1 + e] = img[0, w - 1]
        page[y + h - 1 + e, x - e] = img[h - 1, 0]
        page[y + h - 1 + e, x + w - 1 + e] = img[h - 1, w - 1]


def png_bytes(page):
    bio = io.BytesIO()
    Image.fromarray(page, "RGBA").save(bio, format="PNG", optimize=False, compress_level=9)
    return bio.getvalue()


def atlas_json(name, width, height, sprites):
    lines = [
        "{",
        '  "name": %s,' % json.dumps(name),
        '  "texture": %s,' % json.dumps(name + ".png"),
        '  "width": %d,' % width,
        '  "height": %d,' % height,
        '  "sprites": [',
    ]
    items = []
    for s in sorted(sprites, key=lambda s: s.name):
        items.append(
            '    {"name": %s, "x": %d, "y": %d, "w": %d, "h": %d, "border": [%d, %d, %d, %d], "pivot": [0.5, 0.5]}'
            % ((json.dumps(s.name), s.x, s.y, s.w, s.h) + s.border)
        )
    lines.append(",\n".join(items))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def build_outputs():
    outputs = {}
    for atlas in ATLASES:
        sprites = [s for s in REGISTRY if s.atlas == atlas]
        if not sprites:
            continue
        width, height = pack_atlas(sprites)
        page = np.zeros((height, width, 4), dtype=np.uint8)
        for s in sprites:
            img = bleed(render(s))
            extrude(page, s, img)
        outputs[atlas + ".png"] = png_bytes(page)
        outputs[atlas + ".json"] = atlas_json(atlas, width, height, sprites).encode("utf-8")
    return outputs


def sprite_list_md():
    out = ["# UI sprites", ""]
    out.append("Every sprite the game's screens and popups ask for, by the name they ask for, with the atlas")
    out.append("that holds it. `tools/atlas/gen_atlas.py` draws them all and rewrites this list with `--list`.")
    out.append("Sprite names are data: they are used exactly as written, letter case and misspellings included.")
    out.append("")
    out.append("Atlases:")
    out.append("")
    for a, d in ATLASES.items():
        n = sum(1 for s in REGISTRY if s.atlas == a)
        out.append("- `%s` (%d sprites): %s." % (a, n, d))
    out.append("")
    out.append("Total: %d sprites. Borders are 9-slice borders in pixels, [left, bottom, right, top]." % len(REGISTRY))
    out.append("")
    for key, title in SECTIONS:
        group = [s for s in REGISTRY if s.section == key]
        if not group:
            continue
        out.append("## " + title)
        out.append("")
        out.extend(SECTION_NOTES.get(key, []))
        for s in group:
            extra = ""
            if any(s.border):
                extra = ", border [%d, %d, %d, %d]" % s.border
            out.append("- `%s` (%s, %dx%d%s): %s" % (s.name, s.atlas, s.w, s.h, extra, s.purpose))
        out.append("")
    return "\n".join(out).rstrip() + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", action="store_true", help="also rewrite sprite_list.md")
    ap.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    ap.add_argument("--only", help="render one sprite to this PNG path (for looking at it)")
    ap.add_argument("--name", help="sprite name for --only")
    args = ap.parse_args()
    if args.only:
        s = next(s for s in REGISTRY if s.name == args.name)
        Image.fromarray(render(s), "RGBA").save(args.only)
        return 0
    outputs = build_outputs()
    md = sprite_list_md().encode("utf-8")
    if args.check:
        stale = []
        for fn, data in outputs.items():
            p = os.path.join(OUT_DIR, fn)
            if not os.path.exists(p) or open(p, "rb").read() != data:
                stale.append(p)
        if not os.path.exists(LIST_PATH) or open(LIST_PATH, "rb").read() != md:
            stale.append(LIST_PATH)
        for p in stale:
            print("stale: " + os.path.relpath(p, REPO))
        return 1 if stale else 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for fn, data in outputs.items():
        with open(os.path.join(OUT_DIR, fn), "wb") as f:
            f.write(data)
    if args.list:
        with open(LIST_PATH, "wb") as f:
            f.write(md)
    total = len(REGISTRY)
    print("%d sprites in %d atlases written to %s" % (total, len(outputs) // 2, os.path.relpath(OUT_DIR, REPO)))
    return 0


# ---------------------------------------------------------------------------
# Sprites
# ---------------------------------------------------------------------------
# Each section below draws one family of sprites and registers them with add().

LW = 6.0  # outline width on the 128 design square


def composite(ctx, parts, lw=LW, shadow=True, gloss=True, outline=INK):
    """Draws several overlapping shapes with one shared outline around their union.

    parts: list of (path_fn, fill) where fill is a colour, a pattern or a (light, base, dark) triple.
    """
    if shadow:
        ctx.save()
        ctx.translate(0, lw * 0.9)
        for p, _ in parts:
            p(ctx)
            set_col(ctx, alpha(INK, 0.28))
            ctx.set_line_width(2 * lw)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            ctx.fill()
        ctx.restore()
    if outline is not None:
        for p, _ in parts:
            p(ctx)
            set_col(ctx, outline)
            ctx.set_line_width(2 * lw)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            ctx.fill()
    for p, f in parts:
        ext = path_extents(ctx, p)
        p(ctx)
        if isinstance(f, list):
            f = vgrad(ext[1], ext[3], f[0], f[2], f[1])
        if isinstance(f, tuple):
            set_col(ctx, f)
        else:
            ctx.set_source(f)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.fill()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        if gloss:
            add_gloss(ctx, p, ext, 0.32)


def tri(base, lt=0.45, dk=0.2):
    """Gradient triple for composite(): light top, base middle, darker bottom."""
    return [lighter(base, lt), base, darker(base, dk)]


def rotated(path_fn, cx, cy, ang):
    def p(ctx):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(ang)
        ctx.translate(-cx, -cy)
        path_fn(ctx)
        ctx.restore()

    return p


def at(path_fn, dx, dy, s=1.0):
    def p(ctx):
        ctx.save()
        ctx.translate(dx, dy)
        ctx.scale(s, s)
        path_fn(ctx)
        ctx.restore()

    return p


# --- currency ---------------------------------------------------------------


def draw_coin(ctx, cx, cy, r, lw=LW, shadow=True, mark=True):
    g = PAL
    rim = lambda c: ellipse(c, cx, cy + r * 0.1, r, r)
    face = lambda c: circle(c, cx, cy, r)
    composite(ctx, [(rim, g["gold_d"]), (face, tri(g["gold"], 0.5, 0.12))], lw, shadow=shadow, gloss=False)
    # inner ring: a groove drawn as a dark line with a light line under it
    ctx.set_line_width(max(1.0, r * 0.07))
    circle(ctx, cx, cy + r * 0.03, r * 0.74)
    set_col(ctx, alpha(g["gold_l"], 0.9))
    ctx.stroke()
    circle(ctx, cx, cy, r * 0.74)
    set_col(ctx, g["gold_d"])
    ctx.stroke()
    if mark:
        # embossed star: light edge below-right, dark body, highlight top-left
        star(ctx, cx + r * 0.03, cy + r * 0.05, r * 0.5, r * 0.22)
        set_col(ctx, alpha(g["gold_l"], 0.95))
        ctx.fill()
        star(ctx, cx, cy, r * 0.5, r * 0.22)
        ctx.set_source(vgrad(cy - r * 0.5, cy + r * 0.5, darker(g["gold"], 0.1), g["gold_d"]))
        ctx.fill()
    add_gloss(ctx, face, (cx - r, cy - r, cx + r, cy + r), 0.4)


def draw_key(ctx, cx, cy, s, ang=-math.pi / 4, lw=LW, shadow=True, base=None):
    base = base or PAL["teal"]
    col = tri(base, 0.55, 0.22)

    def bow(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(ang)
        circle(c, 0, -s * 0.28, s * 0.24)
        circle(c, 0, -s * 0.28, s * 0.1)
        c.restore()

    def shaft(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(ang)
        rrect(c, -s * 0.085, -s * 0.1, s * 0.17, s * 0.6, s * 0.05)
        rrect(c, 0, s * 0.36, s * 0.25, s * 0.13, s * 0.03)
        rrect(c, 0, s * 0.14, s * 0.19, s * 0.09, s * 0.03)
        c.restore()

    composite(ctx, [(shaft, col), (bow, col)], lw, shadow=shadow, gloss=False)
    add_gloss(ctx, bow, path_extents(ctx, bow), 0.4)


def coin_icon(ctx):
    draw_coin(ctx, 64, 60, 50)


def coin_stack(ctx):
    for i, y in enumerate((92, 76, 60)):
        rim = lambda c, y=y: ellipse(c, 64, y + 8, 46, 20)
        top = lambda c, y=y: ellipse(c, 64, y, 46, 20)
        composite(ctx, [(rim, PAL["gold_d"]), (top, tri(PAL["gold"], 0.5, 0.1))], LW, shadow=(i == 0), gloss=False)
        ellipse(ctx, 64, y, 32, 13)
        ctx.set_line_width(3)
        set_col(ctx, PAL["gold_d"])
        ctx.stroke()
    draw_coin(ctx, 64, 38, 30, lw=5)
    sparkle(ctx, 106, 28, 12)
    sparkle(ctx, 22, 50, 8)


def coin_pile(ctx):
    draw_coin(ctx, 36, 80, 28, lw=5)
    draw_coin(ctx, 92, 80, 28, lw=5)
    draw_coin(ctx, 64, 86, 30, lw=5)
    draw_coin(ctx, 50, 52, 28, lw=5)
    draw_coin(ctx, 80, 46, 30, lw=5)
    sparkle(ctx, 108, 20, 12)
    sparkle(ctx, 24, 26, 9)


def key_icon(ctx):
    draw_key(ctx, 64, 66, 118)


def key_pair(ctx):
    draw_key(ctx, 50, 66, 100, ang=-math.pi / 5, base=PAL["blue"])
    draw_key(ctx, 76, 66, 104, ang=math.pi / 5)
    sparkle(ctx, 104, 22, 13)
    sparkle(ctx, 24, 30, 9)


add("jinbi", 128, 128, "IconAtlas", "named", "coin, the soft currency (every coin price, balance and reward)", scaled(coin_icon))
add("jinbi1", 128, 128, "IconAtlas", "named", "coin stack: a coin reward shown on the last season step", scaled(coin_stack))
add("jinbi2", 128, 128, "IconAtlas", "named", "coin heap: coin reward of the weekly pack and the video box, and the coin token of weekly pack version 3", scaled(coin_pile))
add("diamond", 128, 128, "IconAtlas", "named", "key, the premium currency (every key price, balance and reward)", scaled(key_icon))
add("diamond1", 128, 128, "IconAtlas", "named", "pair of keys: a key reward on the last season step, the weekly pack and the video box", scaled(key_pair))

# --- boosts, skills and power-ups -------------------------------------------


def draw_rocket(ctx, cx, cy, s, ang=math.pi / 4, body=None, band=None, flame=True):
    body = body or PAL["cream"]
    band = band or PAL["red"]

    def tr(c):
        c.translate(cx, cy)
        c.rotate(ang)
        c.scale(s / 100.0, s / 100.0)

    def hull(c):
        c.save()
        tr(c)
        c.move_to(0, -48)
        c.curve_to(22, -30, 22, 0, 17, 26)
        c.line_to(-17, 26)
        c.curve_to(-22, 0, -22, -30, 0, -48)
        c.close_path()
        c.restore()

    def fins(c):
        c.save()
        tr(c)
        rounded_poly(c, [(-15, 2), (-34, 26), (-30, 38), (-12, 26)], 4)
        rounded_poly(c, [(15, 2), (34, 26), (30, 38), (12, 26)], 4)
        rrect(c, -5, 20, 10, 20, 4)
        c.restore()

    def nose(c):
        c.save()
        tr(c)
        c.move_to(0, -48)
        c.curve_to(12, -38, 17, -30, 19, -24)
        c.line_to(-19, -24)
        c.curve_to(-17, -30, -12, -38, 0, -48)
        c.close_path()
        c.restore()

    def fire(c):
        c.save()
        tr(c)
        c.move_to(-12, 28)
        c.curve_to(-14, 44, -6, 54, 0, 64)
        c.curve_to(6, 54, 14, 44, 12, 28)
        c.close_path()
        c.restore()

    if flame:
        composite(ctx, [(fire, tri(PAL["orange"], 0.5, 0.0))], LW * s / 100.0, gloss=False)
        ctx.save()
        tr(ctx)
        ctx.move_to(-6, 30)
        ctx.curve_to(-7, 40, -3, 46, 0, 52)
        ctx.curve_to(3, 46, 7, 40, 6, 30)
        ctx.close_path()
        set_col(ctx, PAL["yellow"])
        ctx.fill()
        ctx.restore()
    composite(ctx, [(fins, tri(band, 0.4, 0.2)), (hull, tri(body, 0.3, 0.15)), (nose, tri(band, 0.4, 0.2))], LW * s / 100.0)
    ctx.save()
    tr(ctx)
    circle(ctx, 0, -6, 10)
    set_col(ctx, INK)
    ctx.fill()
    circle(ctx, 0, -6, 6.5)
    ctx.set_source(vgrad(-12, 0, PAL["teal_l"], PAL["teal"]))
    ctx.fill()
    circle(ctx, -2, -8.5, 2.2)
    set_col(ctx, WHITE)
    ctx.fill()
    ctx.restore()


def speed_lines(ctx, pts, lw=5, col=None):
    col = col or alpha(WHITE, 0.9)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for (x0, y0, x1, y1) in pts:
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_line_width(lw + 4)
        set_col(ctx, INK)
        ctx.stroke_preserve()
        ctx.set_line_width(lw)
        set_col(ctx, col)
        ctx.stroke()


def headstart_icon(ctx):
    speed_lines(ctx, [(14, 80, 34, 60), (26, 104, 46, 84), (44, 116, 58, 102)])
    draw_rocket(ctx, 70, 58, 104)


def arrow_up_path(cx, cy, s):
    def p(c):
        rounded_poly(
            c,
            [
                (cx, cy - s * 0.5),
                (cx + s * 0.45, cy - s * 0.02),
                (cx + s * 0.17, cy - s * 0.02),
                (cx + s * 0.17, cy + s * 0.5),
                (cx - s * 0.17, cy + s * 0.5),
                (cx - s * 0.17, cy - s * 0.02),
                (cx - s * 0.45, cy - s * 0.02),
            ],
            s * 0.06,
        )

    return p


def scorebooster_icon(ctx):
    st = lambda c: rounded_poly(c, star_pts(56, 62, 52, 24), 5)
    composite(ctx, [(st, tri(PAL["gold"], 0.55, 0.15))], LW)
    star(ctx, 56, 64, 24, 11)
    set_col(ctx, alpha(PAL["gold_d"], 0.55))
    ctx.fill()
    composite(ctx, [(arrow_up_path(98, 88, 44), tri(PAL["green"], 0.45, 0.2))], LW)
    sparkle(ctx, 110, 22, 11)


def disc(ctx, cx, cy, r, base, lw=LW, ring=True):
    p = lambda c: circle(c, cx, cy, r)
    composite(ctx, [(p, tri(base, 0.4, 0.22))], lw, gloss=False)
    if ring:
        circle(ctx, cx, cy, r - lw * 0.9)
        ctx.set_line_width(lw * 0.6)
        set_col(ctx, alpha(WHITE, 0.45))
        ctx.stroke()
    add_gloss(ctx, p, (cx - r, cy - r, cx + r, cy + r), 0.3)


def glyph(ctx, path_fn, col=WHITE, lw=LW * 0.8, outline=True):
    """A white symbol with a thin ink outline, drawn on top of a disc or badge."""
    if outline:
        path_fn(ctx)
        ctx.set_line_width(lw * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        set_col(ctx, alpha(INK, 0.85))
        ctx.stroke()
    path_fn(ctx)
    if isinstance(col, tuple):
        set_col(ctx, col)
    else:
        ctx.set_source(col)
    ctx.fill()


def chevrons(cx, cy, s, n=2):
    def p(c):
        for i in range(n):
            x = cx - s * 0.42 + i * s * 0.44
            rounded_poly(
                c,
                [(x, cy - s * 0.42), (x + s * 0.4, cy), (x, cy + s * 0.42), (x - s * 0.14, cy + s * 0.42),
                 (x + s * 0.24, cy), (x - s * 0.14, cy - s * 0.42)],
                s * 0.05,
            )

    return p


def bolt(cx, cy, s):
    def p(c):
        rounded_poly(
            c,
            [(cx + s * 0.1, cy - s * 0.5), (cx - s * 0.3, cy + s * 0.06), (cx - s * 0.02, cy + s * 0.06),
             (cx - s * 0.12, cy + s * 0.5), (cx + s * 0.3, cy - s * 0.08), (cx + s * 0.02, cy - s * 0.08)],
            s * 0.04,
        )

    return p


def shield_path(cx, cy, s):
    def p(c):
        c.move_to(cx, cy - s * 0.5)
        c.curve_to(cx + s * 0.2, cy - s * 0.38, cx + s * 0.36, cy - s * 0.36, cx + s * 0.44, cy - s * 0.38)
        c.curve_to(cx + s * 0.46, cy + s * 0.05, cx + s * 0.3, cy + s * 0.34, cx, cy + s * 0.52)
        c.curve_to(cx - s * 0.3, cy + s * 0.34, cx - s * 0.46, cy + s * 0.05, cx - s * 0.44, cy - s * 0.38)
        c.curve_to(cx - s * 0.36, cy - s * 0.36, cx - s * 0.2, cy - s * 0.38, cx, cy - s * 0.5)
        c.close_path()

    return p


def magnet_path(cx, cy, s, ang=0.0):
    """Horseshoe magnet opening downwards; returns (body, left tip, right tip)."""

    def body(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(ang)
        c.arc(0, 0, s * 0.42, math.pi, 2 * math.pi)
        c.line_to(s * 0.42, s * 0.22)
        c.line_to(s * 0.16, s * 0.22)
        c.line_to(s * 0.16, 0)
        c.arc_negative(0, 0, s * 0.16, 0, math.pi)
        c.line_to(-s * 0.16, s * 0.22)
        c.line_to(-s * 0.42, s * 0.22)
        c.close_path()
        c.restore()

    def tip(sign):
        def p(c):
            c.save()
            c.translate(cx, cy)
            c.rotate(ang)
            if sign < 0:
                c.rectangle(-s * 0.42, s * 0.22, s * 0.26, s * 0.2)
            else:
                c.rectangle(s * 0.16, s * 0.22, s * 0.26, s * 0.2)
            c.restore()

        return p

    return body, tip(-1), tip(1)


def draw_magnet(ctx, cx, cy, s, ang=0.0, lw=LW):
    body, t1, t2 = magnet_path(cx, cy, s, ang)
    composite(ctx, [(body, tri(PAL["red"], 0.4, 0.2)), (t1, tri(PAL["silver"], 0.5, 0.2)), (t2, tri(PAL["silver"], 0.5, 0.2))], lw)


def plus_path(cx, cy, s, t=0.34):
    def p(c):
        h = s * t / 2
        rounded_poly(
            c,
            [(cx - h, cy - s / 2), (cx + h, cy - s / 2), (cx + h, cy - h), (cx + s / 2, cy - h), (cx + s / 2, cy + h),
             (cx + h, cy + h), (cx + h, cy + s / 2), (cx - h, cy + s / 2), (cx - h, cy + h), (cx - s / 2, cy + h),
             (cx - s / 2, cy - h), (cx - h, cy - h)],
            s * 0.06,
        )

    return p


def plus_badge(ctx, cx, cy, r=18):
    disc(ctx, cx, cy, r, PAL["green"], lw=5, ring=False)
    glyph(ctx, plus_path(cx, cy, r * 1.2), lw=3)


def skill_sprint(ctx):
    disc(ctx, 64, 64, 54, PAL["orange"])
    glyph(ctx, chevrons(68, 64, 62))


def skill_shield(ctx):
    disc(ctx, 64, 64, 54, PAL["blue"])
    glyph(ctx, shield_path(64, 64, 66))
    star(ctx, 64, 62, 17, 8)
    set_col(ctx, PAL["blue"])
    ctx.fill()


def skill_coin(ctx):
    disc(ctx, 64, 64, 54, PAL["green"])
    draw_coin(ctx, 62, 62, 30, lw=5)
    plus_badge(ctx, 94, 94)


def skill_score(ctx):
    disc(ctx, 64, 64, 54, PAL["purple"])
    glyph(ctx, lambda c: rounded_poly(c, star_pts(60, 66, 34, 16), 4), col=PAL["gold_l"])
    glyph(ctx, arrow_up_path(92, 50, 34), col=WHITE)


def skill_gem(ctx):
    disc(ctx, 64, 64, 54, hx("4a63c9"))
    draw_key(ctx, 62, 64, 76, lw=5)
    plus_badge(ctx, 94, 94)


def skill_magnet(ctx):
    disc(ctx, 64, 64, 54, PAL["sky"])
    draw_magnet(ctx, 64, 62, 76, ang=math.pi / 8, lw=5)


def skill_super_sprint(ctx):
    disc(ctx, 64, 64, 54, PAL["red"])
    ctx.save()
    circle(ctx, 64, 64, 48)
    ctx.clip()
    ctx.set_source(radial(64, 64, 50, alpha(PAL["yellow"], 0.8), alpha(PAL["yellow"], 0.0)))
    ctx.paint()
    ctx.restore()
    glyph(ctx, chevrons(74, 64, 52), col=PAL["gold_l"])
    glyph(ctx, bolt(46, 64, 70), col=WHITE)


add("headstart2000", 128, 128, "IconAtlas", "named", "head start boost (a rocket): run-start boost button and rewards", scaled(headstart_icon))
add("scorebooster", 128, 128, "IconAtlas", "named", "score booster (star with an up arrow): run-start boost button and rewards", scaled(scorebooster_icon))
add("sprint", 128, 128, "IconAtlas", "named", "tap skill Sprint", scaled(skill_sprint))
add("shield", 128, 128, "IconAtlas", "named", "tap skill Shield", scaled(skill_shield))
add("skill_coin", 128, 128, "IconAtlas", "named", "tap skill GetGold outside a run (in a run the coin sprite is used)", scaled(skill_coin))
add("score_up", 128, 128, "IconAtlas", "named", "tap skill AddScore", scaled(skill_score))
add("skill_gem", 128, 128, "IconAtlas", "named", "tap skill AddGems outside a run (in a run the key sprite is used)", scaled(skill_gem))
add("magnet", 128, 128, "IconAtlas", "named", "tap skill Magnet", scaled(skill_magnet))
add("super_sprint", 128, 128, "IconAtlas", "named", "tap skill SuperSprint; also the sprint power-up slot while the super sprint skill runs", scaled(skill_super_sprint))


def badge_text(ctx, txt, cx, cy, w, h, top=WHITE, bottom=None, lw=4):
    outlined_text(ctx, txt, cx, cy, w, h, top, bottom or hx("e8ecff"), lw, shadow=False)


def draw_chest(ctx, cx, cy, s, body, band, plate, deco=None, lw=LW):
    """A treasure chest, front view; body/band/plate are base colours."""
    k = s / 100.0

    def X(v):
        return cx + v * k

    def Y(v):
        return cy + v * k

    lid = lambda c: (c.move_to(X(-44), Y(-4)), c.line_to(X(-44), Y(-22)), c.curve_to(X(-44), Y(-46), X(44), Y(-46), X(44), Y(-22)), c.line_to(X(44), Y(-4)), c.close_path())
    box = lambda c: rrect(c, X(-46), Y(-6), 92 * k, 50 * k, 8 * k)
    composite(ctx, [(box, tri(body, 0.35, 0.25)), (lid, tri(body, 0.45, 0.1))], lw, gloss=False)
    # metal bands
    for bx in (-30, 22):
        ctx.save()
        lid(ctx)
        box(ctx)
        ctx.clip()
        ctx.rectangle(X(bx), Y(-50), 8 * k, 100 * k)
        ctx.set_source(vgrad(Y(-40), Y(44), lighter(band, 0.4), darker(band, 0.2)))
        ctx.fill()
        ctx.restore()
    # seam between lid and box
    ctx.move_to(X(-46), Y(-5))
    ctx.line_to(X(46), Y(-5))
    ctx.set_line_width(lw * 0.8)
    set_col(ctx, INK)
    ctx.stroke()
    add_gloss(ctx, lid, path_extents(ctx, lid), 0.35)
    plate_p = lambda c: rrect(c, X(-13), Y(-16), 26 * k, 30 * k, 6 * k)
    composite(ctx, [(plate_p, tri(plate, 0.45, 0.2))], lw * 0.75, shadow=False)
    if deco == "play":
        glyph(ctx, lambda c: rounded_poly(c, [(X(-5), Y(-8)), (X(8), Y(-1)), (X(-5), Y(6))], 2 * k), lw=2.5 * k)
    elif deco == "star":
        glyph(ctx, lambda c: star(c, X(0), Y(-1), 9 * k, 4 * k), col=PAL["gold_l"], lw=2.5 * k)
    elif deco == "bow":
        glyph(ctx, lambda c: circle(c, X(0), Y(-1), 5 * k), col=PAL["red"], lw=2.5 * k)
    else:
        circle(ctx, X(0), Y(-4), 4 * k)
        rrect(ctx, X(-2), Y(-4), 4 * k, 10 * k, 1.5 * k)
        set_col(ctx, INK)
        ctx.fill()


CHESTS = {
    "Normal": (PAL["wood"], hx("6d7a8c"), PAL["gold"], None, "wooden chest"),
    "Sliver": (hx("8ea2bd"), hx("e6edf5"), hx("dfe7f1"), None, "silver chest"),
    "Gold": (PAL["gold"], hx("c2362f"), hx("fff1a8"), "star", "golden chest"),
    "View": (PAL["blue"], hx("d7e6ff"), PAL["yellow"], "play", "video chest"),
    "Free": (PAL["green"], hx("ff5b5b"), hx("fff3c4"), "bow", "free chest"),
    "Game": (PAL["purple"], hx("ffc21a"), hx("ffe98a"), "star", "run chest"),
}


def chest_icon(kind):
    body, band, plate, deco, _ = CHESTS[kind]

    def f(ctx):
        if kind in ("Gold", "Game"):
            ctx.set_source(radial(64, 60, 60, alpha(PAL["yellow"], 0.55), alpha(PAL["yellow"], 0)))
            ctx.paint()
        draw_chest(ctx, 64, 70, 110, body, band, plate, deco)
        if kind == "Free":
            ribbon = lambda c: (c.move_to(64, 20), c.curve_to(40, 0, 28, 30, 62, 30), c.close_path(), c.move_to(64, 20), c.curve_to(88, 0, 100, 30, 66, 30), c.close_path())
            composite(ctx, [(ribbon, tri(PAL["red"], 0.4, 0.2))], 5)
        if kind in ("Gold", "Game"):
            sparkle(ctx, 108, 24, 12)
            sparkle(ctx, 20, 36, 8)

    return f


def draw_gift(ctx, cx, cy, s, body, ribbon, lw=LW):
    k = s / 100.0
    box = lambda c: rrect(c, cx - 40 * k, cy - 12 * k, 80 * k, 56 * k, 6 * k)
    lid = lambda c: rrect(c, cx - 46 * k, cy - 30 * k, 92 * k, 22 * k, 6 * k)
    bow = lambda c: (c.move_to(cx, cy - 30 * k), c.curve_to(cx - 34 * k, cy - 62 * k, cx - 44 * k, cy - 26 * k, cx - 2 * k, cy - 28 * k), c.close_path(),
                     c.move_to(cx, cy - 30 * k), c.curve_to(cx + 34 * k, cy - 62 * k, cx + 44 * k, cy - 26 * k, cx + 2 * k, cy - 28 * k), c.close_path())
    composite(ctx, [(bow, tri(ribbon, 0.4, 0.2)), (box, tri(body, 0.35, 0.25)), (lid, tri(body, 0.45, 0.1))], lw, gloss=False)
    for p in (box, lid):
        ctx.save()
        p(ctx)
        ctx.clip()
        ctx.rectangle(cx - 8 * k, cy - 40 * k, 16 * k, 90 * k)
        ctx.set_source(vgrad(cy - 30 * k, cy + 44 * k, lighter(ribbon, 0.4), darker(ribbon, 0.15)))
        ctx.fill()
        ctx.restore()
    ctx.move_to(cx - 40 * k, cy - 9 * k)
    ctx.line_to(cx + 40 * k, cy - 9 * k)
    ctx.set_line_width(lw * 0.7)
    set_col(ctx, INK)
    ctx.stroke()
    add_gloss(ctx, lid, path_extents(ctx, lid), 0.35)


def draw_bottle(ctx, cx, cy, s, liquid):
    k = s / 100.0
    neck = lambda c: rrect(c, cx - 10 * k, cy - 50 * k, 20 * k, 24 * k, 4 * k)
    cork = lambda c: rrect(c, cx - 13 * k, cy - 58 * k, 26 * k, 13 * k, 4 * k)
    flask = lambda c: circle(c, cx, cy + 6 * k, 36 * k)
    composite(ctx, [(neck, alpha(hx("e9f7ff"), 1)), (flask, alpha(hx("e9f7ff"), 1)), (cork, tri(PAL["brown"], 0.4, 0.2))], LW * k * 1.1, gloss=False)
    ctx.save()
    circle(ctx, cx, cy + 6 * k, 30 * k)
    ctx.clip()
    ctx.rectangle(cx - 40 * k, cy - 2 * k, 80 * k, 50 * k)
    ctx.set_source(vgrad(cy - 2 * k, cy + 40 * k, lighter(liquid, 0.35), darker(liquid, 0.15)))
    ctx.fill()
    ellipse(ctx, cx, cy - 2 * k, 31 * k, 5 * k)
    set_col(ctx, lighter(liquid, 0.55))
    ctx.fill()
    ctx.restore()
    badge_text(ctx, "EXP", cx, cy + 16 * k, 40 * k, 18 * k, lw=2.5 * k)
    ellipse(ctx, cx - 14 * k, cy - 8 * k, 6 * k, 10 * k)
    set_col(ctx, alpha(WHITE, 0.8))
    ctx.fill()


def bottle_icon(size_k, liquid, sparkles):
    def f(ctx):
        draw_bottle(ctx, 64, 70, 100 * size_k, liquid)
        for i in range(sparkles):
            sparkle(ctx, [104, 22, 100][i], [28, 40, 96][i], [11, 8, 7][i])

    return f


def x2_badge(ctx, cx, cy, w, h, base, txt):
    p = lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, h * 0.3)
    composite(ctx, [(p, tri(base, 0.4, 0.25))], LW)
    outlined_text(ctx, txt, cx, cy + 2, w * 0.8, h * 0.62, WHITE, hx("fff2b0"), 4, shadow=False)


def draw_helmet(ctx, cx, cy, s, shell, visor, trim, deco=None):
    k = s / 100.0
    dome = lambda c: (c.move_to(cx - 44 * k, cy + 16 * k), c.curve_to(cx - 50 * k, cy - 72 * k, cx + 50 * k, cy - 72 * k, cx + 44 * k, cy + 16 * k),
                      c.curve_to(cx + 30 * k, cy + 30 * k, cx - 30 * k, cy + 30 * k, cx - 44 * k, cy + 16 * k), c.close_path())
    vis = lambda c: (c.move_to(cx - 36 * k, cy - 2 * k), c.curve_to(cx - 20 * k, cy - 14 * k, cx + 20 * k, cy - 14 * k, cx + 36 * k, cy - 2 * k),
                     c.curve_to(cx + 34 * k, cy + 18 * k, cx - 34 * k, cy + 18 * k, cx - 36 * k, cy - 2 * k), c.close_path())
    parts = []
    if deco == "horns":
        horns = lambda c: (c.move_to(cx - 34 * k, cy - 24 * k), c.curve_to(cx - 56 * k, cy - 34 * k, cx - 58 * k, cy - 54 * k, cx - 48 * k, cy - 62 * k),
                           c.curve_to(cx - 46 * k, cy - 48 * k, cx - 36 * k, cy - 42 * k, cx - 24 * k, cy - 38 * k), c.close_path(),
                           c.move_to(cx + 34 * k, cy - 24 * k), c.curve_to(cx + 56 * k, cy - 34 * k, cx + 58 * k, cy - 54 * k, cx + 48 * k, cy - 62 * k),
                           c.curve_to(cx + 46 * k, cy - 48 * k, cx + 36 * k, cy - 42 * k, cx + 24 * k, cy - 38 * k), c.close_path())
        parts.append((horns, tri(hx("fff1d6"), 0.3, 0.2)))
    if deco == "crest":
        crest = lambda c: (c.move_to(cx - 30 * k, cy - 30 * k), c.curve_to(cx - 24 * k, cy - 64 * k, cx + 24 * k, cy - 64 * k, cx + 34 * k, cy - 44 * k),
                           c.curve_to(cx + 20 * k, cy - 46 * k, cx - 10 * k, cy - 40 * k, cx - 30 * k, cy - 30 * k), c.close_path())
        parts.append((crest, tri(PAL["red"], 0.4, 0.2)))
    if deco == "spring":
        spr = lambda c: rrect(c, cx - 8 * k, cy - 62 * k, 16 * k, 30 * k, 6 * k)
        parts.append((spr, tri(PAL["silver"], 0.4, 0.2)))
        ball = lambda c: circle(c, cx, cy - 64 * k, 11 * k)
        parts.append((ball, tri(PAL["red"], 0.4, 0.2)))
    parts.append((dome, tri(shell, 0.45, 0.22)))
    composite(ctx, parts, LW * k, gloss=False)
    if deco == "stripes":
        ctx.save()
        dome(ctx)
        ctx.clip()
        for i, col in enumerate((PAL["teal"], PAL["yellow"])):
            ctx.rectangle(cx - 60 * k, cy - (34 - i * 10) * k, 120 * k, 6 * k)
            set_col(ctx, col)
            ctx.fill()
        ctx.restore()
    if deco == "stars":
        for (sx, sy, sr) in ((-20, -22, 8), (18, -26, 6), (2, -34, 5)):
            star(ctx, cx + sx * k, cy + sy * k, sr * k, sr * 0.45 * k)
            set_col(ctx, PAL["gold_l"])
            ctx.fill()
    if deco == "snow":
        glyph(ctx, lambda c: star(c, cx, cy - 26 * k, 10 * k, 4 * k, n=6), col=WHITE, lw=2 * k)
    if deco == "horns":
        for i in range(5):
            x = cx - 24 * k + i * 12 * k
            poly(ctx, [(x, cy + 12 * k), (x + 12 * k, cy + 12 * k), (x + 6 * k, cy + 22 * k)])
            set_col(ctx, WHITE)
            ctx.fill_preserve()
            ctx.set_line_width(1.8 * k)
            set_col(ctx, INK)
            ctx.stroke()
    if deco is None or deco in ("stripes", "spring"):
        for (vx, vy, vw, vh) in ((-6, -44, 12, 16), (-26, -36, 10, 14), (16, -36, 10, 14)):
            rrect(ctx, cx + vx * k, cy + vy * k, vw * k, vh * k, 4 * k)
            set_col(ctx, alpha(INK, 0.75))
            ctx.fill()
    add_gloss(ctx, dome, path_extents(ctx, dome), 0.35)
    vis(ctx)
    ctx.set_source(vgrad(cy - 12 * k, cy + 16 * k, lighter(visor, 0.5), darker(visor, 0.2)))
    ctx.fill_preserve()
    ctx.set_line_width(LW * k * 0.9)
    set_col(ctx, INK)
    ctx.stroke()
    ellipse(ctx, cx - 16 * k, cy - 2 * k, 10 * k, 4 * k)
    set_col(ctx, alpha(WHITE, 0.75))
    ctx.fill()
    ctx.move_to(cx - 44 * k, cy + 16 * k)
    ctx.curve_to(cx - 30 * k, cy + 30 * k, cx + 30 * k, cy + 30 * k, cx + 44 * k, cy + 16 * k)
    ctx.set_line_width(7 * k)
    set_col(ctx, trim)
    ctx.stroke()


HELMETS = {
    "normal": (PAL["red"], PAL["sky"], hx("ffd83a"), None, "classic red helmet"),
    "bouncer": (PAL["yellow"], PAL["sky"], PAL["orange"], "spring", "bouncer helmet with a spring"),
    "snowhelm": (hx("eef6ff"), PAL["blue"], PAL["sky"], "snow", "snow helmet"),
    "miami": (PAL["pink"], hx("ffb347"), PAL["teal"], "stripes", "striped beach helmet"),
    "monster": (PAL["green"], hx("ffdd55"), hx("2f7a2b"), "horns", "monster helmet with horns and teeth"),
    "rome": (PAL["gold"], hx("ffefb0"), PAL["red"], "crest", "legionary helmet with a red crest"),
    "star": (PAL["blue_d"], PAL["teal_l"], PAL["gold"], "stars", "starry night helmet"),
}


def helmet_icon(kind):
    shell, visor, trim, deco, _ = HELMETS[kind]

    def f(ctx):
        tall = deco in ("spring", "horns", "crest")
        draw_helmet(ctx, 64, 74 if tall else 68, 96 if tall else 108, shell, visor, trim, deco)

    return f


def prop_coinmagnet(ctx):
    draw_magnet(ctx, 54, 58, 88, ang=-math.pi / 5)
    draw_coin(ctx, 96, 96, 18, lw=4, mark=False)
    draw_coin(ctx, 104, 60, 13, lw=4, mark=False)
    draw_coin(ctx, 70, 108, 12, lw=4, mark=False)


def prop_shield(ctx):
    p = shield_path(64, 64, 112)
    composite(ctx, [(p, tri(PAL["blue"], 0.45, 0.25))], LW)
    inner = shield_path(64, 62, 80)
    inner(ctx)
    ctx.set_line_width(5)
    set_col(ctx, alpha(WHITE, 0.6))
    ctx.stroke()
    glyph(ctx, lambda c: rounded_poly(c, star_pts(64, 62, 26, 12), 3), col=PAL["gold_l"])


def prop_double(ctx):
    x2_badge(ctx, 64, 64, 112, 84, PAL["green"], "x2")


def prop_sprint(ctx):
    speed_lines(ctx, [(10, 44, 34, 44), (6, 70, 30, 70), (14, 96, 36, 96)])
    composite(ctx, [(bolt(72, 64, 116), tri(PAL["yellow"], 0.5, 0.2))], LW)


def prop_plus_multiplier(ctx):
    x2_badge(ctx, 64, 64, 112, 84, PAL["purple"], "x+1")


def prop_charge(ctx):
    body = lambda c: rrect(c, 22, 30, 78, 70, 12)
    cap = lambda c: rrect(c, 98, 52, 12, 26, 4)
    composite(ctx, [(cap, tri(PAL["gray"], 0.4, 0.2)), (body, tri(hx("3a4663"), 0.3, 0.2))], LW, gloss=False)
    rrect(ctx, 30, 38, 44, 54, 6)
    ctx.set_source(vgrad(38, 92, lighter(PAL["green"], 0.4), PAL["green_d"]))
    ctx.fill()
    glyph(ctx, bolt(62, 65, 64), col=PAL["yellow"])


def prop_coin_intensive(ctx):
    draw_coin(ctx, 46, 52, 34, lw=5)
    draw_coin(ctx, 74, 62, 34, lw=5)
    x2_badge(ctx, 86, 100, 56, 36, PAL["orange"], "x2")


def heart_path(cx, cy, s):
    def p(c):
        c.move_to(cx, cy + s * 0.42)
        c.curve_to(cx - s * 0.62, cy, cx - s * 0.44, cy - s * 0.58, cx, cy - s * 0.24)
        c.curve_to(cx + s * 0.44, cy - s * 0.58, cx + s * 0.62, cy, cx, cy + s * 0.42)
        c.close_path()

    return p


def prop_gem_revive(ctx):
    composite(ctx, [(heart_path(60, 62, 108), tri(PAL["red"], 0.45, 0.2))], LW)
    draw_key(ctx, 92, 90, 60, lw=5)


def prop_gem(ctx):
    p = lambda c: circle(c, 64, 64, 54)
    composite(ctx, [(p, [alpha(hx("e6fbff"), 0.9), alpha(hx("9fe6f5"), 0.75), alpha(hx("5cc8e8"), 0.75)])], LW, gloss=False)
    draw_key(ctx, 64, 66, 88, lw=5, shadow=False)
    add_gloss(ctx, p, (10, 10, 118, 118), 0.5)


def draw_mystery_box(ctx, cx, cy, s, base):
    k = s / 100.0
    box = lambda c: rrect(c, cx - 44 * k, cy - 40 * k, 88 * k, 84 * k, 12 * k)
    composite(ctx, [(box, tri(base, 0.4, 0.25))], LW * k)
    ctx.save()
    box(ctx)
    ctx.clip()
    ctx.rectangle(cx - 44 * k, cy - 20 * k, 88 * k, 10 * k)
    set_col(ctx, alpha(PAL["gold"], 0.95))
    ctx.fill()
    ctx.restore()
    outlined_text(ctx, "?", cx, cy + 10 * k, 50 * k, 58 * k, WHITE, hx("ffe98a"), 4 * k, shadow=False)


def prop_chest(ctx):
    draw_mystery_box(ctx, 64, 64, 110, PAL["purple"])


def prop_superchest(ctx):
    ctx.set_source(radial(64, 62, 62, alpha(PAL["yellow"], 0.7), alpha(PAL["yellow"], 0)))
    ctx.paint()
    draw_mystery_box(ctx, 64, 64, 104, PAL["gold"])
    sparkle(ctx, 108, 22, 12)
    sparkle(ctx, 20, 30, 9)
    sparkle(ctx, 106, 104, 8)


def prop_helmet(ctx):
    draw_helmet(ctx, 64, 68, 108, PAL["red"], PAL["sky"], PAL["yellow"])


def prop_flypack(ctx):
    flame = lambda c: (c.move_to(36, 96), c.curve_to(32, 110, 40, 120, 44, 126), c.curve_to(50, 118, 56, 110, 52, 96), c.close_path(),
                       c.move_to(76, 96), c.curve_to(72, 110, 80, 120, 84, 126), c.curve_to(90, 118, 96, 110, 92, 96), c.close_path())
    composite(ctx, [(flame, tri(PAL["orange"], 0.5, 0.0))], 5, gloss=False)
    t1 = lambda c: rrect(c, 26, 22, 36, 78, 17)
    t2 = lambda c: rrect(c, 66, 22, 36, 78, 17)
    strap = lambda c: rrect(c, 20, 46, 88, 16, 6)
    composite(ctx, [(t1, tri(PAL["silver"], 0.5, 0.25)), (t2, tri(PAL["silver"], 0.5, 0.25)), (strap, tri(PAL["red"], 0.4, 0.2))], LW)
    for x in (44, 84):
        circle(ctx, x, 80, 6)
        set_col(ctx, INK)
        ctx.fill()


def prop_supershoes(ctx):
    spring = lambda c: rrect(c, 40, 84, 50, 34, 6)
    composite(ctx, [(spring, tri(PAL["silver"], 0.4, 0.3))], 5, gloss=False)
    ctx.set_line_width(4)
    set_col(ctx, INK)
    for y in (92, 101, 110):
        ctx.move_to(42, y)
        ctx.line_to(88, y)
        ctx.stroke()
    shoe = lambda c: (c.move_to(18, 88), c.curve_to(12, 70, 14, 52, 24, 40), c.curve_to(34, 34, 48, 34, 56, 40),
                      c.curve_to(62, 50, 70, 56, 86, 60), c.curve_to(108, 64, 120, 72, 118, 88), c.close_path())
    sole = lambda c: rrect(c, 10, 80, 112, 16, 8)
    composite(ctx, [(sole, tri(WHITE, 0.1, 0.15)), (shoe, tri(PAL["green"], 0.45, 0.2))], LW)
    ctx.set_line_width(4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    set_col(ctx, WHITE)
    for (x0, y0, x1, y1) in ((56, 46, 66, 42), (62, 54, 72, 50), (70, 60, 78, 55)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
    glyph(ctx, bolt(36, 62, 34), col=PAL["yellow"], lw=2.5)


PROPS = [
    ("coinmagnet", prop_coinmagnet, "coin magnet power-up (upgrade row, pickup notice and power-up slot)"),
    ("shield", prop_shield, "shield power-up (upgrade row and power-up slot)"),
    ("doubleMultiplier", prop_double, "double score power-up (upgrade row and power-up slot)"),
    ("sprint", prop_sprint, "sprint power-up (upgrade row and power-up slot)"),
    ("plusMultiplier", prop_plus_multiplier, "permanent score multiplier upgrade"),
    ("ChargeEnergy", prop_charge, "skill gauge charge upgrade"),
    ("CoinIntensive", prop_coin_intensive, "double coins upgrade"),
    ("GemRevive", prop_gem_revive, "revive-with-keys upgrade"),
    ("gem", prop_gem, "key pickup"),
    ("chest", prop_chest, "mystery box pickup and consumable"),
    ("superchest", prop_superchest, "super mystery box (mission set reward banner)"),
    ("helmet", prop_helmet, "helmet consumable (helmet popup, shop row, rewards)"),
    ("flypack", prop_flypack, "flypack (jetpack) power-up"),
    ("supershoes", prop_supershoes, "super sneakers power-up"),
]

for _k, _f, _why in PROPS:
    add("prop_" + _k, 128, 128, "IconAtlas", "data", "`iconName` of the upgrade table row `%s`: %s" % (_k, _why), scaled(_f))

for _k in CHESTS:
    add("chest_" + _k, 128, 128, "IconAtlas", "data", "%s (chest kind `%s`): chest rewards, daily award and in-run chest counter" % (CHESTS[_k][4], _k), scaled(chest_icon(_k)))

for _k in HELMETS:
    add("helm_" + _k, 128, 128, "IconAtlas", "data", "%s (helmet kind `%s`): trial offers and helmet rewards" % (HELMETS[_k][4], _k), scaled(helmet_icon(_k)))

add("exp_bottle_s", 128, 128, "IconAtlas", "data", "small experience bottle (prize `SEB`, reward `seb`)", scaled(bottle_icon(0.78, PAL["green"], 1)))
add("exp_bottle_m", 128, 128, "IconAtlas", "data", "medium experience bottle (prize `MEB`, reward `meb`)", scaled(bottle_icon(0.9, PAL["blue"], 2)))
add("exp_bottle_l", 128, 128, "IconAtlas", "data", "large experience bottle (prize `LEB`, reward `leb`)", scaled(bottle_icon(1.0, PAL["purple"], 3)))

# --- tokens, trophies, medals -------------------------------------------------


def inner(fn, k, cx=64, cy=64):
    """Draws a 128-design drawing scaled by k around (cx, cy)."""

    def f(ctx):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(k, k)
        ctx.translate(-64, -64)
        fn(ctx)
        ctx.restore()

    return f


def token_acorn(ctx):
    nut = lambda c: (c.move_to(30, 56), c.curve_to(30, 92, 50, 112, 64, 118), c.curve_to(78, 112, 98, 92, 98, 56), c.close_path())
    cap = lambda c: (c.move_to(22, 60), c.curve_to(20, 30, 44, 22, 64, 22), c.curve_to(84, 22, 108, 30, 106, 60), c.close_path())
    stem = lambda c: rrect(c, 58, 8, 12, 20, 5)
    composite(ctx, [(nut, tri(hx("f0a24a"), 0.45, 0.2)), (stem, tri(PAL["brown"], 0.3, 0.2)), (cap, tri(hx("8a5a2e"), 0.3, 0.2))], LW)
    ctx.save()
    cap(ctx)
    ctx.clip()
    ctx.set_line_width(3)
    set_col(ctx, alpha(INK, 0.35))
    for i in range(-4, 6):
        ctx.move_to(20 + i * 14, 22)
        ctx.line_to(50 + i * 14, 62)
        ctx.move_to(50 + i * 14, 22)
        ctx.line_to(20 + i * 14, 62)
    ctx.stroke()
    ctx.restore()


def token_crystal(ctx):
    outer = [(64, 8), (104, 40), (92, 110), (36, 110), (24, 40)]
    p = lambda c: rounded_poly(c, outer, 4)
    composite(ctx, [(p, tri(PAL["purple"], 0.5, 0.25))], LW, gloss=False)
    facets = [((64, 8), (78, 44), (50, 44)), ((24, 40), (50, 44), (36, 110)), ((104, 40), (92, 110), (78, 44))]
    for i, f in enumerate(facets):
        poly(ctx, list(f))
        set_col(ctx, alpha(WHITE, [0.45, 0.15, 0.0][i]) if i < 2 else alpha(BLACK, 0.15))
        ctx.fill()
    poly(ctx, [(50, 44), (78, 44), (92, 110), (36, 110)])
    set_col(ctx, alpha(WHITE, 0.12))
    ctx.fill()
    ctx.set_line_width(2.5)
    set_col(ctx, alpha(WHITE, 0.55))
    poly(ctx, [(50, 44), (78, 44), (64, 8)], close=True)
    ctx.stroke()
    sparkle(ctx, 104, 20, 10)


def token_heart(ctx):
    composite(ctx, [(heart_path(64, 68, 118), tri(PAL["pink"], 0.5, 0.2))], LW)
    sparkle(ctx, 98, 40, 10)


def token_flower(ctx):
    parts = []
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        parts.append((lambda c, a=a: ellipse(c, 64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 24, 24), tri(PAL["yellow"], 0.5, 0.15)))
    parts.append((lambda c: circle(c, 64, 64, 20), tri(PAL["orange"], 0.4, 0.2)))
    composite(ctx, parts, LW, gloss=False)
    circle(ctx, 58, 58, 6)
    set_col(ctx, alpha(WHITE, 0.6))
    ctx.fill()


def token_lantern(ctx):
    ctx.set_source(radial(64, 70, 60, alpha(PAL["yellow"], 0.6), alpha(PAL["yellow"], 0)))
    ctx.paint()
    handle = lambda c: (c.arc(64, 26, 18, math.pi, 2 * math.pi), c.line_to(76, 26), c.arc_negative(64, 26, 11, 0, math.pi), c.close_path())
    top = lambda c: rrect(c, 38, 26, 52, 14, 5)
    body = lambda c: rrect(c, 32, 36, 64, 64, 24)
    bottom = lambda c: rrect(c, 40, 96, 48, 14, 5)
    composite(ctx, [(handle, tri(PAL["gray"], 0.4, 0.2)), (body, tri(PAL["orange"], 0.5, 0.2)), (top, tri(hx("7a4a2a"), 0.3, 0.2)), (bottom, tri(hx("7a4a2a"), 0.3, 0.2))], LW, gloss=False)
    ellipse(ctx, 64, 70, 14, 22)
    set_col(ctx, alpha(hx("fff6b0"), 0.9))
    ctx.fill()
    add_gloss(ctx, body, (32, 36, 96, 100), 0.35)


TOKENS = [
    ("w_token01", token_acorn, "acorn token of weekly pack version 1 (run counter and weekly panel)"),
    ("w_token02", token_crystal, "crystal token of weekly pack version 2"),
    ("w_token04", token_heart, "heart token of weekly pack version 4"),
    ("w_token05", token_flower, "flower token of weekly pack version 5"),
    ("w_token06", token_lantern, "lantern token of weekly pack version 6 (ended view)"),
]
for _n, _f, _why in TOKENS:
    add(_n, 128, 128, "IconAtlas", "named", _why, scaled(_f))


def map_icon(ctx):
    panels = [[(14, 30), (46, 18), (46, 102), (14, 114)], [(46, 18), (82, 30), (82, 114), (46, 102)], [(82, 30), (114, 18), (114, 102), (82, 114)]]
    cols = [hx("9bdc6a"), hx("c8ef9a"), hx("9bdc6a")]
    parts = [(lambda c, pp=pp: rounded_poly(c, pp, 3), tri(cols[i], 0.3, 0.15)) for i, pp in enumerate(panels)]
    composite(ctx, parts, LW, gloss=False)
    ctx.set_line_width(4)
    ctx.set_dash([7, 6])
    ctx.move_to(24, 96)
    ctx.curve_to(40, 70, 64, 96, 80, 64)
    set_col(ctx, PAL["red"])
    ctx.stroke()
    ctx.set_dash([])
    pin = lambda c: (c.move_to(88, 70), c.curve_to(70, 48, 72, 22, 88, 22), c.curve_to(104, 22, 106, 48, 88, 70), c.close_path())
    composite(ctx, [(pin, tri(PAL["red"], 0.4, 0.2))], 5)
    circle(ctx, 88, 38, 7)
    set_col(ctx, WHITE)
    ctx.fill()


def level_score_icon(ctx):
    st = lambda c: rounded_poly(c, star_pts(60, 66, 56, 30), 6)
    composite(ctx, [(st, tri(PAL["orange"], 0.5, 0.2))], LW)
    outlined_text(ctx, "x", 60, 70, 40, 44, WHITE, hx("fff0c0"), 4, shadow=False)
    composite(ctx, [(arrow_up_path(100, 94, 40), tri(PAL["green"], 0.45, 0.2))], LW)


def try_magnet(ctx):
    disc(ctx, 64, 64, 54, PAL["teal"])
    draw_magnet(ctx, 64, 62, 72, ang=math.pi / 8, lw=5)


def try_multiplier(ctx):
    disc(ctx, 64, 64, 54, PAL["green"])
    outlined_text(ctx, "x2", 64, 66, 76, 50, WHITE, hx("fff2b0"), 4, shadow=False)


def try_revive(ctx):
    disc(ctx, 64, 64, 54, PAL["pink"])
    glyph(ctx, heart_path(64, 66, 70), col=PAL["red"])
    glyph(ctx, plus_path(64, 60, 26), col=WHITE, lw=3)


add("map_icon", 128, 128, "IconAtlas", "named", "new environment row of the level-up popup (folded map with a pin)", scaled(map_icon))
add("A_new_level_score_icon", 128, 128, "IconAtlas", "named", "score multiplier row of the level-up popup", scaled(level_score_icon))
add("Try_h_skill_icon1", 128, 128, "IconAtlas", "named", "first helmet skill on the trial popup (coin magnet)", scaled(try_magnet))
add("Try_h_skill_icon2", 128, 128, "IconAtlas", "named", "second helmet skill on the trial popup (score multiplier)", scaled(try_multiplier))
add("Try_r_skill_icon1", 128, 128, "IconAtlas", "named", "character skill on the trial popup (free revives)", scaled(try_revive))


METALS = {
    "Gold": (PAL["gold"], hx("fff1a0")),
    "Silver": (hx("b9c6d6"), hx("f4f8fc")),
    "Copper": (hx("d98850"), hx("ffd2a8")),
}


def draw_cup(ctx, cx, cy, s, metal, number=None):
    base, light = metal
    k = s / 100.0
    col = [light, base, darker(base, 0.25)]
    bowl = lambda c: (c.move_to(cx - 34 * k, cy - 40 * k), c.line_to(cx + 34 * k, cy - 40 * k), c.curve_to(cx + 34 * k, cy - 4 * k, cx + 22 * k, cy + 12 * k, cx, cy + 14 * k),
                      c.curve_to(cx - 22 * k, cy + 12 * k, cx - 34 * k, cy - 4 * k, cx - 34 * k, cy - 40 * k), c.close_path())
    handles = lambda c: (circle(c, cx - 34 * k, cy - 24 * k, 14 * k), circle(c, cx - 34 * k, cy - 24 * k, 6 * k),
                         circle(c, cx + 34 * k, cy - 24 * k, 14 * k), circle(c, cx + 34 * k, cy - 24 * k, 6 * k))
    stem = lambda c: rrect(c, cx - 7 * k, cy + 8 * k, 14 * k, 22 * k, 3 * k)
    foot = lambda c: rrect(c, cx - 28 * k, cy + 28 * k, 56 * k, 16 * k, 5 * k)
    composite(ctx, [(handles, col), (stem, col), (foot, [lighter(base, 0.2), darker(base, 0.1), darker(base, 0.35)]), (bowl, col)], LW * k)
    if number is not None:
        outlined_text(ctx, str(number), cx, cy - 14 * k, 30 * k, 30 * k, WHITE, light, 3.5 * k, shadow=False)
    else:
        star(ctx, cx, cy - 14 * k, 14 * k, 6 * k)
        set_col(ctx, alpha(darker(base, 0.3), 0.6))
        ctx.fill()


def cup_icon(metal):
    return lambda ctx: draw_cup(ctx, 64, 66, 112, METALS[metal])


for _m in METALS:
    add("AX_cup_" + _m, 128, 128, "IconAtlas", "named", "%s cup of a leaderboard list's tier header" % _m.lower(), scaled(cup_icon(_m)))


def reward_box(kind):
    def f(ctx):
        if kind == 1:
            draw_chest(ctx, 64, 70, 110, PAL["gold"], hx("c2362f"), hx("fff1a8"), "star")
            sparkle(ctx, 108, 24, 11)
        elif kind == 2:
            draw_chest(ctx, 64, 70, 110, hx("9fb1c8"), hx("eef3f8"), hx("e6edf5"), "star")
        elif kind == 3:
            draw_chest(ctx, 64, 70, 110, hx("c87a44"), hx("ffd2a8"), hx("ffe2c4"), "star")
        elif kind == 4:
            draw_gift(ctx, 64, 72, 104, PAL["blue"], PAL["yellow"])
        else:
            draw_gift(ctx, 64, 76, 88, PAL["green"], PAL["pink"])

    return f


for _i, _why in enumerate(["place 1", "place 2", "place 3", "places 4 to 10", "places 11 to 20"], 1):
    add("reward_icon0%d" % _i, 128, 128, "IconAtlas", "rule", "season reward box of the scoring challenge board, %s (\"reward_icon0\" + band number)" % _why, scaled(reward_box(_i)))


def draw_medal(ctx, cx, cy, s, metal, number):
    base, light = metal
    k = s / 100.0
    r1 = lambda c: rounded_poly(c, [(cx - 30 * k, cy - 50 * k), (cx - 8 * k, cy - 50 * k), (cx + 10 * k, cy - 4 * k), (cx - 12 * k, cy - 4 * k)], 3 * k)
    r2 = lambda c: rounded_poly(c, [(cx + 30 * k, cy - 50 * k), (cx + 8 * k, cy - 50 * k), (cx - 10 * k, cy - 4 * k), (cx + 12 * k, cy - 4 * k)], 3 * k)
    composite(ctx, [(r1, tri(PAL["red"], 0.3, 0.2)), (r2, tri(PAL["blue"], 0.3, 0.2))], LW * k, gloss=False)
    m = lambda c: circle(c, cx, cy + 14 * k, 34 * k)
    composite(ctx, [(m, [light, base, darker(base, 0.25)])], LW * k)
    circle(ctx, cx, cy + 14 * k, 25 * k)
    ctx.set_line_width(3 * k)
    set_col(ctx, alpha(darker(base, 0.3), 0.7))
    ctx.stroke()
    outlined_text(ctx, str(number), cx, cy + 15 * k, 28 * k, 30 * k, WHITE, light, 3.5 * k, shadow=False)


for _n, _nm, _m in ((1, "1st_icon", "Gold"), (2, "2sc_icon", "Silver"), (3, "3rd_icon", "Copper")):
    add(_nm, 96, 96, "IconAtlas", "named", "place %d medal on a scoring challenge row" % _n, scaled(lambda ctx, _n=_n, _m=_m: draw_medal(ctx, 64, 62, 104, METALS[_m], _n)))


def laurel(ctx, cx, cy, r, k):
    for side in (-1, 1):
        for i in range(6):
            a = math.pi / 2 + side * (0.45 + i * 0.36)
            x = cx + r * math.cos(a)
            y = cy + r * math.sin(a)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a + side * 0.9)
            ellipse(ctx, 0, 0, 11 * k, 5.5 * k)
            ctx.restore()
            ctx.set_source(vgrad(y - 6 * k, y + 6 * k, lighter(PAL["green"], 0.4), PAL["green_d"]))
            ctx.fill_preserve()
            ctx.set_line_width(2.2 * k)
            set_col(ctx, INK)
            ctx.stroke()


def rank_reward(metal, number):
    def f(ctx):
        ctx.set_source(radial(64, 60, 64, alpha(METALS[metal][1], 0.7), alpha(METALS[metal][1], 0)))
        ctx.paint()
        laurel(ctx, 64, 64, 50, 1.0)
        draw_cup(ctx, 64, 60, 92, METALS[metal], number)
        sparkle(ctx, 104, 22, 10)

    return f


for _n, _nm, _m in ((1, "rank_reward_1st", "Gold"), (2, "rank_reward_2sc", "Silver"), (3, "rank_reward_3rd", "Copper")):
    add(_nm, 160, 160, "IconAtlas", "named", "season reward popup icon for a last-season place %d" % _n, scaled(rank_reward(_m, _n)))

# --- achievements -------------------------------------------------------------


def sym_flag(ctx):
    pole = lambda c: rrect(c, 30, 18, 10, 96, 4)
    flag = lambda c: (c.move_to(38, 22), c.curve_to(60, 12, 74, 32, 100, 22), c.line_to(100, 66), c.curve_to(74, 76, 60, 56, 38, 66), c.close_path())
    composite(ctx, [(pole, tri(PAL["gray"], 0.4, 0.2)), (flag, WHITE)], LW, gloss=False)
    ctx.save()
    flag(ctx)
    ctx.clip()
    for i in range(6):
        for j in range(4):
            if (i + j) % 2 == 0:
                ctx.rectangle(38 + i * 11, 12 + j * 15 + i * 0.0, 11, 15)
    set_col(ctx, INK)
    ctx.fill()
    ctx.restore()


def sym_jump(ctx):
    composite(ctx, [(lambda c: rrect(c, 18, 96, 92, 14, 6), tri(PAL["orange"], 0.4, 0.2))], LW)
    composite(ctx, [(arrow_up_path(64, 50, 74), tri(WHITE, 0.0, 0.1))], LW)


def sym_roll(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for lwid, col in ((26, INK), (14, WHITE)):
        ctx.new_path()
        ctx.arc(64, 64, 36, math.pi * 0.15, math.pi * 1.75)
        ctx.set_line_width(lwid)
        set_col(ctx, col)
        ctx.stroke()
    a = math.pi * 1.75
    x, y = 64 + 36 * math.cos(a), 64 + 36 * math.sin(a)
    glyph(ctx, lambda c: rounded_poly(c, [(x - 18, y - 16), (x + 20, y - 4), (x - 4, y + 22)], 3))


def sym_dodge(ctx):
    p = lambda c: rounded_poly(c, [(14, 64), (44, 36), (44, 54), (84, 54), (84, 36), (114, 64), (84, 92), (84, 74), (44, 74), (44, 92)], 4)
    composite(ctx, [(p, tri(WHITE, 0.0, 0.1))], LW)


def sym_cart(ctx):
    body = lambda c: rounded_poly(c, [(16, 40), (112, 40), (100, 92), (28, 92)], 6)
    w = lambda c: (circle(c, 42, 96, 14), circle(c, 86, 96, 14))
    composite(ctx, [(w, tri(hx("4a4f63"), 0.3, 0.2)), (body, tri(PAL["wood"], 0.4, 0.25))], LW)
    for x in (44, 64, 84):
        ctx.move_to(x, 48)
        ctx.line_to(x - (x - 64) * 0.12, 84)
    ctx.set_line_width(3)
    set_col(ctx, alpha(INK, 0.5))
    ctx.stroke()
    ore = lambda c: (circle(c, 46, 36, 14), circle(c, 70, 30, 16), circle(c, 92, 38, 12))
    composite(ctx, [(ore, tri(PAL["gold"], 0.5, 0.2))], 5, shadow=False)


def sym_person(ctx):
    body = lambda c: (c.move_to(22, 112), c.curve_to(22, 80, 40, 70, 64, 70), c.curve_to(88, 70, 106, 80, 106, 112), c.close_path())
    head = lambda c: circle(c, 64, 44, 26)
    composite(ctx, [(body, tri(PAL["blue"], 0.4, 0.2)), (head, tri(PAL["skin1"], 0.3, 0.15))], LW)


def sym_calendar(ctx):
    page = lambda c: rrect(c, 18, 24, 92, 88, 12)
    composite(ctx, [(page, tri(WHITE, 0.0, 0.08))], LW)
    ctx.save()
    page(ctx)
    ctx.clip()
    ctx.rectangle(18, 24, 92, 26)
    set_col(ctx, PAL["red"])
    ctx.fill()
    ctx.restore()
    for x in (42, 86):
        rrect(ctx, x - 5, 14, 10, 22, 5)
        set_col(ctx, INK)
        ctx.fill()
    size = text_fit(ctx, "7", 40, 46)
    text_path(ctx, "7", size, 64, 82)
    set_col(ctx, PAL["red"])
    ctx.fill()


def sym_level(ctx):
    st = lambda c: rounded_poly(c, star_pts(64, 66, 56, 32), 6)
    composite(ctx, [(st, tri(PAL["gold"], 0.5, 0.2))], LW)
    outlined_text(ctx, "LV", 64, 70, 48, 30, WHITE, hx("fff0c0"), 4, shadow=False)


def sym_star(ctx):
    composite(ctx, [(lambda c: rounded_poly(c, star_pts(64, 66, 56, 26), 6), tri(PAL["gold"], 0.5, 0.2))], LW)


def sym_bolt(ctx):
    composite(ctx, [(bolt(64, 64, 112), tri(PAL["yellow"], 0.5, 0.2))], LW)


def sym_magnet(ctx):
    draw_magnet(ctx, 64, 60, 104, ang=math.pi / 8)


def sym_key(ctx):
    draw_key(ctx, 64, 66, 118)


ACHIEVEMENTS = [
    ("coins", coin_icon, PAL["orange"], "collect coins"),
    ("score", sym_star, PAL["purple"], "reach a score"),
    ("meters", sym_flag, PAL["green"], "run a distance"),
    ("jump", sym_jump, PAL["sky"], "jump"),
    ("roll", sym_roll, PAL["blue"], "roll"),
    ("dodge", sym_dodge, PAL["teal"], "dodge barriers"),
    ("cart", sym_cart, PAL["brown"], "ride or jump over carts"),
    ("powerups", sym_bolt, PAL["blue_d"], "pick up power-ups"),
    ("jetpack", prop_flypack, PAL["sky"], "fly with the flypack"),
    ("magnet", sym_magnet, PAL["teal"], "collect coins with the magnet"),
    ("sneakers", prop_supershoes, PAL["orange"], "jump with super sneakers"),
    ("helmet", prop_helmet, PAL["navy"], "use helmets"),
    ("headstart", headstart_icon, PAL["purple"], "use head starts"),
    ("scorebooster", scorebooster_icon, PAL["blue"], "use score boosters"),
    ("chest", prop_chest, PAL["pink"], "open mystery boxes"),
    ("keys", sym_key, PAL["navy"], "collect keys"),
    ("characters", sym_person, PAL["green"], "unlock characters"),
    ("daily", sym_calendar, PAL["sky"], "complete daily missions"),
    ("tokens", token_acorn, PAL["green_d"], "collect tokens"),
    ("level", sym_level, PAL["red"], "reach a player level"),
]


def achievement_icon(fn, base):
    def f(ctx):
        rim = lambda c: circle(c, 64, 64, 56)
        composite(ctx, [(rim, tri(PAL["gold"], 0.5, 0.25))], LW, gloss=False)
        circle(ctx, 64, 64, 46)
        ctx.set_source(vgrad(18, 110, lighter(base, 0.3), darker(base, 0.2)))
        ctx.fill_preserve()
        ctx.set_line_width(3.5)
        set_col(ctx, INK)
        ctx.stroke()
        ctx.save()
        circle(ctx, 64, 64, 46)
        ctx.clip()
        ctx.set_source(radial(64, 50, 50, alpha(WHITE, 0.35), alpha(WHITE, 0)))
        ctx.paint()
        ctx.restore()
        inner(fn, 0.58, 64, 66)(ctx)
        add_gloss(ctx, rim, (8, 8, 120, 120), 0.22)

    return f


for _k, _f, _b, _why in ACHIEVEMENTS:
    add("ach_" + _k, 128, 128, "IconAtlas", "data", "achievement icon: %s (the `icon` of the achievement table)" % _why, scaled(achievement_icon(_f, _b)))

# --- characters and avatars -------------------------------------------------------

HAIR = {
    "brown": hx("8a5a2e"),
    "dark": hx("4a2f22"),
    "black": hx("2e2a38"),
    "blonde": hx("ffd35c"),
    "ginger": hx("e8792e"),
    "red": hx("d8402e"),
    "gray": hx("b8bec8"),
    "silver": hx("eef0ff"),
    "green": hx("5ccc3a"),
    "blue": hx("4aa8ff"),
    "pink": hx("ff8cc6"),
    "purple": hx("9a6cf0"),
}


def draw_person(ctx, ch):
    """Head-and-shoulders portrait on the 128 design square."""
    skin = ch["skin"]
    hair = ch.get("hair", HAIR["brown"])
    style = ch.get("style", "short")
    hat = ch.get("hat")
    hat_col = ch.get("hat_col", PAL["red"])
    shirt = ch.get("shirt", PAL["blue"])
    trim = ch.get("trim", lighter(shirt, 0.55))
    extras = ch.get("extras", ())
    skin_d = darker(skin, 0.12)

    # hair that hangs behind the head
    back = []
    if style == "long":
        back.append(lambda c: (c.move_to(28, 56), c.curve_to(22, 84, 22, 104, 30, 114), c.line_to(98, 114), c.curve_to(106, 104, 106, 84, 100, 56), c.close_path()))
    if style == "ponytail":
        back.append(lambda c: (c.move_to(88, 34), c.curve_to(120, 34, 122, 70, 108, 96), c.curve_to(104, 80, 104, 60, 92, 48), c.close_path()))
    if style == "bun":
        back.append(lambda c: (circle(c, 34, 28, 15), circle(c, 94, 28, 15)))
    if back:
        composite(ctx, [(p, tri(hair, 0.35, 0.2)) for p in back], LW, gloss=False)

    torso = lambda c: (c.move_to(12, 132), c.curve_to(14, 104, 34, 94, 64, 94), c.curve_to(94, 94, 114, 104, 116, 132), c.close_path())
    neck = lambda c: rrect(c, 53, 78, 22, 22, 6)
    composite(ctx, [(torso, tri(shirt, 0.35, 0.2)), (neck, [skin_d, skin_d, darker(skin, 0.2)])], LW, gloss=False)
    if "toga" in extras:
        ctx.move_to(36, 100)
        ctx.curve_to(56, 110, 80, 118, 100, 132)
        ctx.set_line_width(10)
        set_col(ctx, PAL["red"])
        ctx.stroke()
    collar = lambda c: (c.move_to(48, 96), c.line_to(64, 112), c.line_to(80, 96), c.close_path())
    collar(ctx)
    set_col(ctx, trim)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    set_col(ctx, INK)
    ctx.stroke()

    # ears and head
    if "elf" in extras:
        ears = lambda c: (poly(c, [(34, 52), (12, 38), (32, 72)]), poly(c, [(94, 52), (116, 38), (96, 72)]))
    else:
        ears = lambda c: (circle(c, 31, 62, 9), circle(c, 97, 62, 9))
    head = lambda c: ellipse(c, 64, 58, 34, 36)
    composite(ctx, [(ears, [skin, skin, skin_d]), (head, [lighter(skin, 0.15), skin, skin_d])], LW, gloss=False)

    for x in (44, 84):
        ellipse(ctx, x, 74, 7, 4.5)
        set_col(ctx, alpha(hx("ff7a8a"), 0.35))
        ctx.fill()
    if "freckles" in extras:
        for (x, y) in ((40, 70), (45, 73), (41, 76), (88, 70), (83, 73), (87, 76)):
            circle(ctx, x, y, 1.6)
            set_col(ctx, alpha(darker(skin, 0.4), 0.8))
            ctx.fill()

    # eyes, brows, nose, mouth
    eyes = ch.get("eyes", "dot")
    if "sunglasses" not in extras and hat != "ninja_full":
        if eyes == "happy":
            for x in (50, 78):
                ctx.arc(x, 66, 6, math.pi * 1.1, math.pi * 1.9)
                ctx.set_line_width(4)
                ctx.set_line_cap(cairo.LINE_CAP_ROUND)
                set_col(ctx, INK)
                ctx.stroke()
        else:
            for x in (50, 78):
                ellipse(ctx, x, 63, 4.8, 6.2)
                set_col(ctx, INK)
                ctx.fill()
                circle(ctx, x + 1.6, 60.5, 1.8)
                set_col(ctx, WHITE)
                ctx.fill()
    brow = darker(hair, 0.35) if style != "bald" else darker(skin, 0.45)
    if ch.get("brows", True) and "sunglasses" not in extras:
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(3.5)
        set_col(ctx, brow)
        for x, d in ((50, -1), (78, 1)):
            ctx.move_to(x - 6, 53 + (1 if d < 0 else 0))
            ctx.curve_to(x - 2, 50, x + 2, 50, x + 6, 53 + (0 if d < 0 else 1))
            ctx.stroke()
    if hat != "ninja_full":
        ctx.arc(64, 70, 3, math.pi * 0.1, math.pi * 0.9)
        ctx.set_line_width(2.5)
        set_col(ctx, alpha(darker(skin, 0.45), 0.8))
        ctx.stroke()
        mouth = ch.get("mouth", "smile")
        if mouth == "grin":
            ctx.move_to(52, 78)
            ctx.curve_to(56, 90, 72, 90, 76, 78)
            ctx.close_path()
            set_col(ctx, hx("7a2a3a"))
            ctx.fill_preserve()
            ctx.set_line_width(3)
            set_col(ctx, INK)
            ctx.stroke()
            ctx.rectangle(55, 78, 18, 3.5)
            set_col(ctx, WHITE)
            ctx.fill()
        else:
            ctx.arc(64, 74, 9, math.pi * 0.2, math.pi * 0.8)
            ctx.set_line_width(3.5)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            set_col(ctx, INK)
            ctx.stroke()

    # facial hair
    beard_col = ch.get("beard", hair)
    if "beard" in extras:
        beard = lambda c: (c.move_to(30, 62), c.curve_to(30, 104, 50, 112, 64, 112), c.curve_to(78, 112, 98, 104, 98, 62),
                           c.curve_to(92, 80, 80, 84, 64, 84), c.curve_to(48, 84, 36, 80, 30, 62), c.close_path())
        composite(ctx, [(beard, tri(beard_col, 0.3, 0.2))], LW * 0.8, shadow=False, gloss=False)
        ctx.arc(64, 88, 7, math.pi * 0.15, math.pi * 0.85)
        ctx.set_line_width(3)
        set_col(ctx, INK)
        ctx.stroke()
    if "mustache" in extras or "beard" in extras:
        m = lambda c: (c.move_to(64, 76), c.curve_to(58, 70, 44, 72, 42, 82), c.curve_to(50, 78, 58, 80, 64, 80),
                       c.curve_to(70, 80, 78, 78, 86, 82), c.curve_to(84, 72, 70, 70, 64, 76), c.close_path())
        composite(ctx, [(m, tri(beard_col, 0.3, 0.2))], 3, shadow=False, gloss=False)

    # hair on top
    front = []
    if style in ("short", "long", "ponytail", "bun", "side"):
        front.append(lambda c: (c.move_to(29, 62), c.curve_to(22, 16, 106, 16, 99, 62), c.curve_to(96, 50, 92, 44, 86, 40),
                                c.curve_to(74, 48, 58, 46, 50, 38), c.curve_to(44, 46, 36, 50, 29, 62), c.close_path()))
    if style == "long":
        front.append(lambda c: (c.move_to(28, 50), c.curve_to(22, 70, 24, 90, 30, 100), c.curve_to(34, 86, 34, 70, 36, 56), c.close_path(),
                                c.move_to(100, 50), c.curve_to(106, 70, 104, 90, 98, 100), c.curve_to(94, 86, 94, 70, 92, 56), c.close_path()))
    if style == "spiky":
        front.append(lambda c: rounded_poly(c, [(28, 60), (22, 34), (34, 36), (36, 16), (50, 26), (60, 8), (70, 24), (84, 10), (88, 30), (104, 26),
                                                (100, 60), (90, 44), (74, 46), (60, 40), (46, 46), (36, 48)], 3))
    if style == "mohawk":
        front.append(lambda c: rounded_poly(c, [(52, 40), (48, 22), (56, 24), (58, 2), (66, 20), (76, 6), (76, 26), (84, 24), (76, 42), (64, 36)], 3))
    if style == "curly":
        front.append(lambda c: [circle(c, 64 + 36 * math.cos(a), 46 + 30 * math.sin(a), 13) for a in [math.pi * (1.0 + i / 7.0) for i in range(8)]])
        front.append(lambda c: ellipse(c, 64, 34, 30, 14))
    if style == "flat":
        front.append(lambda c: rrect(c, 30, 12, 68, 36, 10))
    if front:
        composite(ctx, [(p, tri(hair, 0.4, 0.15)) for p in front], LW * 0.85, shadow=False, gloss=False)
        ctx.save()
        ellipse(ctx, 52, 30, 12, 6)
        set_col(ctx, alpha(WHITE, 0.3))
        ctx.fill()
        ctx.restore()
    if style == "bald":
        ellipse(ctx, 52, 32, 10, 5)
        set_col(ctx, alpha(WHITE, 0.45))
        ctx.fill()

    # accessories
    if "glasses" in extras:
        ctx.set_line_width(3.5)
        set_col(ctx, INK)
        for x in (50, 78):
            circle(ctx, x, 63, 10)
            ctx.stroke()
        ctx.move_to(60, 62)
        ctx.line_to(68, 62)
        ctx.stroke()
    if "sunglasses" in extras:
        g = lambda c: (rrect(c, 36, 54, 24, 16, 6), rrect(c, 68, 54, 24, 16, 6), c.rectangle(58, 57, 12, 4))
        composite(ctx, [(g, [hx("3a3f5c"), hx("222436"), hx("111220")])], 3, shadow=False, gloss=False)
        ctx.move_to(40, 58)
        ctx.line_to(48, 58)
        ctx.set_line_width(2.5)
        set_col(ctx, alpha(WHITE, 0.6))
        ctx.stroke()
    if "earring" in extras:
        circle(ctx, 97, 74, 4)
        set_col(ctx, PAL["gold"])
        ctx.fill_preserve()
        ctx.set_line_width(2)
        set_col(ctx, INK)
        ctx.stroke()

    # headwear
    if hat == "cap":
        dome = lambda c: (c.move_to(28, 44), c.curve_to(28, 8, 100, 8, 100, 44), c.close_path())
        brim = lambda c: ellipse(c, 64, 44, 42, 9)
        composite(ctx, [(brim, tri(darker(hat_col, 0.1), 0.3, 0.2)), (dome, tri(hat_col, 0.4, 0.15))], LW * 0.85, shadow=False)
        glyph(ctx, lambda c: star(c, 64, 28, 9, 4), col=PAL["gold_l"], lw=2)
    elif hat == "beanie":
        dome = lambda c: (c.move_to(28, 46), c.curve_to(26, 6, 102, 6, 100, 46), c.close_path())
        band = lambda c: rrect(c, 26, 36, 76, 16, 7)
        pom = lambda c: circle(c, 64, 10, 9)
        composite(ctx, [(pom, tri(WHITE, 0.0, 0.1)), (dome, tri(hat_col, 0.4, 0.15)), (band, tri(darker(hat_col, 0.15), 0.3, 0.15))], LW * 0.85, shadow=False)
    elif hat == "crown":
        cr = lambda c: rounded_poly(c, [(36, 36), (34, 10), (48, 22), (64, 4), (80, 22), (94, 10), (92, 36)], 3)
        composite(ctx, [(cr, tri(PAL["gold"], 0.5, 0.2))], LW * 0.8, shadow=False)
        for (x, col) in ((50, PAL["red"]), (64, PAL["teal"]), (78, PAL["red"])):
            circle(ctx, x, 28, 3.5)
            set_col(ctx, col)
            ctx.fill()
    elif hat == "tiara":
        tr_ = lambda c: (c.move_to(38, 40), c.curve_to(50, 30, 78, 30, 90, 40), c.line_to(86, 44), c.curve_to(76, 38, 52, 38, 42, 44), c.close_path(),
                         poly(c, [(56, 36), (64, 20), (72, 36)]))
        composite(ctx, [(tr_, tri(PAL["silver"], 0.5, 0.2))], 3.5, shadow=False)
        circle(ctx, 64, 31, 4)
        set_col(ctx, PAL["teal"])
        ctx.fill()
    elif hat == "ninja":
        hood = lambda c: (c.move_to(26, 62), c.curve_to(20, 8, 108, 8, 102, 62), c.curve_to(104, 90, 90, 100, 64, 100), c.curve_to(38, 100, 24, 90, 26, 62), c.close_path())
        composite(ctx, [(hood, tri(hat_col, 0.3, 0.2))], LW * 0.85, shadow=False, gloss=False)
        slit = lambda c: rrect(c, 34, 50, 60, 24, 10)
        composite(ctx, [(slit, [lighter(skin, 0.1), skin, skin_d])], 3.5, shadow=False, gloss=False)
        for x in (50, 78):
            ellipse(ctx, x, 62, 4.5, 5.5)
            set_col(ctx, INK)
            ctx.fill()
            circle(ctx, x + 1.5, 60, 1.6)
            set_col(ctx, WHITE)
            ctx.fill()
        ctx.set_line_width(3.5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        set_col(ctx, INK)
        for x, d in ((50, 1), (78, -1)):
            ctx.move_to(x - 7, 54 - d * 1.5)
            ctx.line_to(x + 7, 54 + d * 1.5)
            ctx.stroke()
        band = lambda c: rrect(c, 27, 34, 74, 12, 5)
        tails = lambda c: (poly(c, [(98, 38), (120, 30), (114, 44)]), poly(c, [(98, 42), (118, 52), (108, 56)]))
        composite(ctx, [(tails, tri(PAL["red"], 0.3, 0.2)), (band, tri(PAL["red"], 0.35, 0.2))], 4, shadow=False)
    elif hat == "explorer":
        dome = lambda c: (c.move_to(30, 42), c.curve_to(30, 4, 98, 4, 98, 42), c.close_path())
        brim = lambda c: ellipse(c, 64, 42, 50, 10)
        composite(ctx, [(brim, tri(hx("d9b47a"), 0.3, 0.2)), (dome, tri(hx("e8c88e"), 0.35, 0.15))], LW * 0.85, shadow=False)
        ctx.rectangle(31, 32, 66, 7)
        set_col(ctx, PAL["brown"])
        ctx.fill()
    elif hat == "laurel":
        laurel_top(ctx)
    elif hat == "headband":
        band = lambda c: (c.move_to(30, 44), c.curve_to(44, 34, 84, 34, 98, 44), c.line_to(97, 52), c.curve_to(84, 42, 44, 42, 31, 52), c.close_path())
        composite(ctx, [(band, tri(hat_col, 0.35, 0.2))], 3.5, shadow=False, gloss=False)
    elif hat == "bow":
        b = lambda c: (c.move_to(84, 26), c.curve_to(74, 8, 62, 18, 70, 32), c.close_path(), c.move_to(84, 26), c.curve_to(98, 10, 108, 24, 94, 34), c.close_path(), circle(c, 84, 28, 6))
        composite(ctx, [(b, tri(hat_col, 0.4, 0.2))], 3.5, shadow=False)
    elif hat == "headphones":
        ctx.new_path()
        ctx.arc(64, 56, 40, math.pi * 1.08, math.pi * 1.92)
        for lw_, col in ((12, INK), (6, hat_col)):
            ctx.set_line_width(lw_)
            set_col(ctx, col)
            ctx.stroke_preserve()
        ctx.new_path()
        cups = lambda c: (rrect(c, 18, 48, 18, 30, 8), rrect(c, 92, 48, 18, 30, 8))
        composite(ctx, [(cups, tri(hat_col, 0.35, 0.2))], 4, shadow=False)
    elif hat == "viking":
        horns = lambda c: (c.move_to(34, 34), c.curve_to(14, 30, 8, 14, 12, 2), c.curve_to(18, 14, 28, 20, 40, 22), c.close_path(),
                           c.move_to(94, 34), c.curve_to(114, 30, 120, 14, 116, 2), c.curve_to(110, 14, 100, 20, 88, 22), c.close_path())
        dome = lambda c: (c.move_to(28, 46), c.curve_to(26, 4, 102, 4, 100, 46), c.close_path())
        rim = lambda c: rrect(c, 26, 38, 76, 12, 5)
        composite(ctx, [(horns, tri(hx("fff1d6"), 0.2, 0.2)), (dome, tri(PAL["silver"], 0.45, 0.25)), (rim, tri(PAL["gold"], 0.4, 0.2))], LW * 0.85, shadow=False)
        for x in (40, 64, 88):
            circle(ctx, x, 44, 2.5)
            set_col(ctx, INK)
            ctx.fill()


def laurel_top(ctx):
    for side in (-1, 1):
        for i in range(5):
            a = -math.pi / 2 + side * (0.35 + i * 0.32)
            x = 64 + 36 * math.cos(a)
            y = 56 + 34 * math.sin(a)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a + side * 1.1)
            ellipse(ctx, 0, 0, 9, 4.5)
            ctx.restore()
            set_col(ctx, PAL["green"])
            ctx.fill_preserve()
            ctx.set_line_width(2.2)
            set_col(ctx, INK)
            ctx.stroke()


CHARACTERS = [
    ("slick", dict(skin=PAL["skin1"], hair=HAIR["brown"], style="short", hat="cap", hat_col=PAL["red"], shirt=PAL["blue"]), "the first runner, red cap"),
    ("spike", dict(skin=PAL["skin2"], hair=HAIR["green"], style="mohawk", shirt=PAL["purple"], extras=("earring",), mouth="grin"), "green mohawk"),
    ("frank", dict(skin=PAL["skin3"], hair=HAIR["black"], style="bald", hat="headband", hat_col=PAL["yellow"], shirt=PAL["orange"], extras=("beard",), beard=HAIR["black"]), "bearded strongman"),
    ("nijia", dict(skin=PAL["skin1"], hat="ninja", hat_col=hx("2f3a66"), shirt=hx("2f3a66"), trim=PAL["red"]), "ninja in a hood"),
    ("darcy", dict(skin=PAL["skin1"], hair=HAIR["blonde"], style="long", hat="bow", hat_col=PAL["pink"], shirt=PAL["pink"], extras=("freckles",)), "blonde with a pink bow"),
    ("explorer", dict(skin=PAL["skin2"], hair=HAIR["brown"], style="short", hat="explorer", shirt=hx("b9a06a"), extras=("mustache",)), "explorer with a sun hat"),
    ("princess", dict(skin=PAL["skin1"], hair=HAIR["brown"], style="long", hat="crown", shirt=PAL["purple"], trim=PAL["gold_l"]), "princess with a crown"),
    ("Caesar", dict(skin=PAL["skin2"], hair=HAIR["gray"], style="short", hat="laurel", shirt=hx("f4f0e6"), trim=PAL["gold_l"], extras=("toga",)), "emperor with a laurel wreath"),
    ("Jack", dict(skin=PAL["skin1"], hair=HAIR["ginger"], style="short", hat="beanie", hat_col=PAL["blue"], shirt=PAL["green"], extras=("freckles",)), "ginger in a beanie"),
    ("Pia", dict(skin=PAL["skin3"], hair=HAIR["black"], style="ponytail", shirt=PAL["teal"], extras=("glasses",)), "ponytail and glasses"),
    ("Anna", dict(skin=PAL["skin1"], hair=HAIR["red"], style="bun", shirt=PAL["yellow"], trim=PAL["orange"]), "red hair in two buns"),
    ("Eily", dict(skin=PAL["skin4"], hair=HAIR["dark"], style="curly", hat="headphones", hat_col=PAL["pink"], shirt=PAL["orange"]), "curls and headphones"),
    ("Velanna", dict(skin=PAL["skin1"], hair=HAIR["silver"], style="long", hat="tiara", shirt=hx("7a5cf0"), extras=("elf",)), "elf with a silver tiara"),
    ("Seven", dict(skin=PAL["skin4"], hair=HAIR["black"], style="spiky", shirt=PAL["red"], extras=("sunglasses",), mouth="grin"), "cool runner in sunglasses"),
    ("Torvik", dict(skin=PAL["skin2"], hair=HAIR["ginger"], style="bald", hat="viking", shirt=PAL["brown"], extras=("beard",), beard=HAIR["ginger"]), "viking with a horned helmet"),
]
CHAR = dict((k, v) for k, v, _ in CHARACTERS)

# Outfits: (shirt, hat colour, hair) replacements for outfits 1 and 2.
OUTFITS = {
    "slick": [dict(shirt=PAL["green"], hat_col=PAL["blue"]), dict(shirt=hx("2e2a38"), hat_col=PAL["gold"])],
    "spike": [dict(shirt=PAL["red"], hair=HAIR["blue"]), dict(shirt=hx("2e2a38"), hair=HAIR["pink"])],
    "frank": [dict(shirt=PAL["blue"], hat_col=PAL["red"]), dict(shirt=PAL["green"], hat_col=WHITE)],
    "nijia": [dict(hat_col=hx("2e2a38"), shirt=hx("2e2a38"), trim=PAL["gold"]), dict(hat_col=PAL["red"], shirt=PAL["red"], trim=WHITE)],
    "darcy": [dict(shirt=PAL["teal"], hat_col=PAL["teal"]), dict(shirt=PAL["purple"], hat_col=PAL["yellow"])],
    "explorer": [dict(shirt=PAL["green_d"]), dict(shirt=PAL["blue_d"])],
    "princess": [dict(shirt=PAL["pink"]), dict(shirt=PAL["sky"])],
    "Caesar": [dict(shirt=PAL["red"], trim=PAL["gold"]), dict(shirt=PAL["purple"], trim=PAL["gold"])],
    "Jack": [dict(shirt=PAL["orange"], hat_col=PAL["green"]), dict(shirt=PAL["blue"], hat_col=PAL["red"])],
    "Pia": [dict(shirt=PAL["pink"]), dict(shirt=PAL["yellow"])],
    "Anna": [dict(shirt=PAL["green"], trim=PAL["yellow"]), dict(shirt=PAL["blue"], trim=WHITE)],
    "Eily": [dict(shirt=PAL["purple"], hat_col=PAL["yellow"]), dict(shirt=PAL["teal"], hat_col=PAL["red"])],
    "Velanna": [dict(shirt=PAL["green"]), dict(shirt=hx("2e2a38"), hair=HAIR["purple"])],
    "Seven": [dict(shirt=PAL["blue"]), dict(shirt=PAL["gold"])],
    "Torvik": [dict(shirt=PAL["blue_d"]), dict(shirt=PAL["green_d"], beard=HAIR["blonde"])],
}

THEME_BG = [PAL["sky"], PAL["pink"], PAL["yellow"]]


def char_icon(kind):
    return lambda ctx: draw_person(ctx, CHAR[kind])


def none_icon(ctx):
    ch = dict(skin=hx("b8bec8"), style="bald", shirt=hx("8a92a0"), brows=False)
    body = lambda c: (c.move_to(12, 132), c.curve_to(14, 104, 34, 94, 64, 94), c.curve_to(94, 94, 114, 104, 116, 132), c.close_path())
    head = lambda c: ellipse(c, 64, 58, 34, 36)
    composite(ctx, [(body, tri(ch["shirt"], 0.3, 0.2)), (head, tri(ch["skin"], 0.3, 0.2))], LW)
    outlined_text(ctx, "?", 64, 60, 40, 48, WHITE, hx("e8ecf4"), 4, shadow=False)


def square_bg(ctx, base, r=22):
    p = lambda c: rrect(c, 6, 6, 116, 116, r)
    composite(ctx, [(p, tri(base, 0.4, 0.2))], LW, gloss=False)
    ctx.save()
    p(ctx)
    ctx.clip()
    ctx.set_source(radial(64, 40, 80, alpha(WHITE, 0.45), alpha(WHITE, 0)))
    ctx.paint()
    return p


def theme_icon(kind, idx):
    def f(ctx):
        p = square_bg(ctx, THEME_BG[idx])
        ch = dict(CHAR[kind])
        if idx > 0:
            ch.update(OUTFITS[kind][idx - 1])
        ctx.save()
        ctx.translate(64, 68)
        ctx.scale(0.86, 0.86)
        ctx.translate(-64, -64)
        draw_person(ctx, ch)
        ctx.restore()
        ctx.restore()  # square_bg clip
        p(ctx)
        ctx.set_line_width(LW)
        set_col(ctx, INK)
        ctx.stroke()

    return f


def token_icon(kind):
    def f(ctx):
        shirt = CHAR[kind].get("shirt", PAL["blue"])
        hexa = [(64 + 58 * math.cos(a), 64 + 58 * math.sin(a)) for a in [math.pi / 6 + i * math.pi / 3 for i in range(6)]]
        outer = lambda c: rounded_poly(c, hexa, 10)
        composite(ctx, [(outer, tri(PAL["gold"], 0.5, 0.25))], LW, gloss=False)
        hexi = [(64 + 46 * math.cos(a), 64 + 46 * math.sin(a)) for a in [math.pi / 6 + i * math.pi / 3 for i in range(6)]]
        rounded_poly(ctx, hexi, 8)
        ctx.set_source(vgrad(18, 110, lighter(shirt, 0.45), darker(shirt, 0.1)))
        ctx.fill_preserve()
        ctx.set_line_width(3.5)
        set_col(ctx, INK)
        ctx.stroke()
        ctx.save()
        rounded_poly(ctx, hexi, 8)
        ctx.clip()
        ctx.translate(64, 70)
        ctx.scale(0.62, 0.62)
        ctx.translate(-64, -64)
        draw_person(ctx, CHAR[kind])
        ctx.restore()
        add_gloss(ctx, outer, (6, 6, 122, 122), 0.3)

    return f


for _k, _c, _why in CHARACTERS:
    add(_k + "_icon", 128, 128, "CharacterAtlas", "data", "`buttonIconSpriteName` of character `%s` (%s): carousel head, trial offers, token progress" % (_k, _why), scaled(char_icon(_k)))
add("none_icon", 128, 128, "CharacterAtlas", "data", "character kind `none`: an unknown runner", scaled(none_icon))
for _k, _c, _why in CHARACTERS:
    add(_k + "_token", 128, 128, "CharacterAtlas", "data", "`symbolSprite2dName` of character `%s` and the `icon` of its token prize" % _k, scaled(token_icon(_k)))
for _k, _c, _why in CHARACTERS:
    for _i in range(3):
        add("%s_theme%d" % (_k, _i), 128, 128, "CharacterAtlas", "data",
            "`Theme%d` of character `%s`: the %s outfit button" % (_i, _k, "default" if _i == 0 else "outfit %d" % _i), scaled(theme_icon(_k, _i)))

AVATARS = ["icon_tx01", "icon_tx01_1", "icon_tx02", "icon_tx02_1", "icon_tx03", "icon_tx03_1", "icon_tx04", "icon_tx04_1", "icon_tx05",
           "icon_tx05_2", "icon_tx06", "icon_tx07", "icon_tx08", "icon_tx08_1", "icon_tx09", "icon_tx10", "icon_tx10_1", "icon_tx11",
           "icon_tx12", "icon_tx13", "icon_tx14", "icon_tx15"]


def avatar_params(name):
    """A stable random look per avatar name; variants share the base number's skin and face."""
    base = name.split("_")[1][2:4]
    rb = random.Random("avatar-" + base)
    rv = random.Random("avatar-" + name)
    skin = rb.choice([PAL["skin1"], PAL["skin2"], PAL["skin3"], PAL["skin4"]])
    style = rv.choice(["short", "spiky", "long", "ponytail", "bun", "curly", "bald", "mohawk"])
    hair = rv.choice(list(HAIR.values()))
    hat = rv.choice([None, None, None, "cap", "beanie", "headband", "bow", "headphones"])
    if style in ("mohawk", "bun") and hat in ("cap", "beanie"):
        hat = None
    extras = tuple(e for e in ("glasses", "freckles", "earring", "mustache") if rv.random() < 0.18)
    if "mustache" in extras and style in ("long", "bun", "ponytail"):
        extras = tuple(e for e in extras if e != "mustache")
    return dict(skin=skin, style=style, hair=hair, hat=hat, hat_col=rv.choice([PAL["red"], PAL["blue"], PAL["green"], PAL["purple"], PAL["orange"]]),
                shirt=rv.choice([PAL["blue"], PAL["green"], PAL["red"], PAL["purple"], PAL["orange"], PAL["teal"], PAL["pink"]]),
                extras=extras, mouth=rv.choice(["smile", "smile", "grin"]), eyes=rv.choice(["dot", "dot", "dot", "happy"]),
                bg=rv.choice([PAL["sky"], PAL["yellow"], PAL["pink"], hx("9be27a"), hx("c9a8ff"), hx("ffb37a")]))


def avatar_icon(name):
    def f(ctx):
        ch = avatar_params(name)
        p = lambda c: circle(c, 64, 64, 58)
        composite(ctx, [(p, tri(ch["bg"], 0.4, 0.2))], LW, gloss=False)
        ctx.save()
        circle(ctx, 64, 64, 55)
        ctx.clip()
        ctx.set_source(radial(64, 40, 80, alpha(WHITE, 0.45), alpha(WHITE, 0)))
        ctx.paint()
        ctx.translate(64, 70)
        ctx.scale(0.84, 0.84)
        ctx.translate(-64, -64)
        draw_person(ctx, ch)
        ctx.restore()
        p(ctx)
        ctx.set_line_width(LW)
        set_col(ctx, INK)
        ctx.stroke()

    return f


for _n in AVATARS:
    add(_n, 128, 128, "CharacterAtlas", "named", "player avatar (random avatar list of the rank boards)", scaled(avatar_icon(_n)))


def role_btn_bg(ctx, w, h):
    p = lambda c: rrect(c, 4, 4, w - 8, h - 8, 26)
    fill_path(ctx, p, vgrad(4, h - 4, hx("8fd8ff"), hx("3d8ff0")), INK, LW, (0, 4, alpha(INK, 0.25)))
    rrect(ctx, 12, 12, w - 24, h - 24, 20)
    ctx.set_line_width(4)
    set_col(ctx, alpha(WHITE, 0.55))
    ctx.stroke()


def role_select_frame(ctx, w, h):
    rrect(ctx, 5, 5, w - 10, h - 10, 26)
    ctx.set_line_width(10)
    set_col(ctx, INK)
    ctx.stroke()
    rrect(ctx, 5, 5, w - 10, h - 10, 26)
    ctx.set_line_width(6)
    ctx.set_source(vgrad(0, h, PAL["gold_l"], PAL["orange"]))
    ctx.stroke()


add("role_btn_bg", 128, 128, "CharacterAtlas", "data", "`buttonBgSpriteName` of every character: the carousel cell behind a head", role_btn_bg, (40, 40, 40, 40))
add("role_select_frame", 128, 128, "CharacterAtlas", "template", "selection frame around the chosen head and the in-use outfit", role_select_frame, (40, 40, 40, 40))

# --- 9-sliced panels, rows and buttons ----------------------------------------------
# Sliced sprites use only vertical gradients and straight bands, so their middle parts
# stretch cleanly.


def panel(fill_top, fill_bottom, edge=None, edge_w=0, r=24, inset=None, inset_top=None, inset_bottom=None, lw=LW, shadow=True, outline=INK):
    def d(ctx, w, h):
        o = lw / 2 + 1
        sh = 4 if shadow else 0
        body = lambda c: rrect(c, o, o, w - 2 * o, h - 2 * o - sh, r)
        if shadow:
            rrect(ctx, o, o + sh, w - 2 * o, h - 2 * o - sh, r)
            set_col(ctx, alpha(INK, 0.3))
            ctx.fill()
        body(ctx)
        ctx.set_source(vgrad(o, h - o - sh, fill_top, fill_bottom))
        if outline is not None:
            ctx.fill_preserve()
            ctx.set_line_width(lw)
            set_col(ctx, outline)
            ctx.stroke()
        else:
            ctx.fill()
        if edge is not None:
            rrect(ctx, o + lw / 2 + edge_w / 2, o + lw / 2 + edge_w / 2, w - 2 * o - lw - edge_w, h - 2 * o - sh - lw - edge_w, r - lw / 2 - edge_w / 2)
            ctx.set_line_width(edge_w)
            set_col(ctx, edge)
            ctx.stroke()
        if inset is not None:
            m = inset
            rrect(ctx, m, m, w - 2 * m, h - 2 * m - sh, max(4, r - m + o))
            ctx.set_source(vgrad(m, h - m - sh, inset_top, inset_bottom))
            ctx.fill_preserve()
            ctx.set_line_width(3)
            set_col(ctx, alpha(INK, 0.45))
            ctx.stroke()

    return d


def button_face(base, light=None, dark=None, lip=7, r=28, gloss=0.45):
    light = light or lighter(base, 0.45)
    dark = dark or darker(base, 0.35)

    def d(ctx, w, h):
        o = LW / 2 + 1
        # shadow, lip, face
        rrect(ctx, o, o + 4, w - 2 * o, h - 2 * o - 4, r)
        set_col(ctx, alpha(INK, 0.3))
        ctx.fill()
        rrect(ctx, o, o, w - 2 * o, h - 2 * o - 4, r)
        set_col(ctx, dark)
        ctx.fill_preserve()
        ctx.set_line_width(LW)
        set_col(ctx, INK)
        ctx.stroke()
        top = o + LW / 2
        face_h = h - 2 * o - 4 - lip - LW / 2
        rrect(ctx, o + LW / 2, top, w - 2 * o - LW, face_h, r - LW / 2)
        ctx.set_source(vgrad(top, top + face_h, light, base))
        ctx.fill()
        # gloss band along the top
        rrect(ctx, o + LW / 2 + 8, top + 4, w - 2 * o - LW - 16, face_h * 0.42, (r - LW / 2) * 0.7)
        ctx.set_source(vgrad(top + 4, top + 4 + face_h * 0.42, alpha(WHITE, gloss), alpha(WHITE, 0.05)))
        ctx.fill()

    return d


def button_overlay(ctx, w, h):
    o = LW / 2 + 1
    top = o + LW / 2
    face_h = h - 2 * o - 4 - 7 - LW / 2
    rrect(ctx, o + LW / 2 + 8, top + 4, w - 2 * o - LW - 16, face_h * 0.42, (28 - LW / 2) * 0.7)
    ctx.set_source(vgrad(top + 4, top + 4 + face_h * 0.42, alpha(WHITE, 0.85), alpha(WHITE, 0.15)))
    ctx.fill()


BTN_BORDER = (36, 40, 36, 36)
FACES = [
    ("AX_greenBtn", PAL["green"], "green face: buy, select and free looks of the select buttons, free lottery spin"),
    ("AX_blueBtn", PAL["blue"], "blue face: the in-use (selected) look of the select buttons"),
    ("AX_grayBtn", hx("a4acb8"), "gray face: the level-locked look of the select buttons"),
    ("AX_yellowBtn", PAL["yellow"], "yellow face: the locked token and locked outfit looks, paid lottery spin"),
    ("AX_orangeBtn", PAL["orange"], "orange face: play and claim buttons"),
    ("AX_redBtn", PAL["red"], "red face: warnings and cancel"),
    ("AX_purpleBtn", PAL["purple"], "purple face: video and special offers"),
    ("btn_lv", PAL["green"], "green face of an upgrade row's price button while it offers the tier for a video"),
    ("btn_blue", PAL["blue"], "blue face of an upgrade row's price button while it sells the next tier for coins"),
]
for _n, _c, _why in FACES:
    add(_n, 128, 80, "UIAtlas", "rule", "button face (\"AX_{0}Btn\" with a colour): " + _why, button_face(_c), BTN_BORDER)
add("btn_fill_white", 128, 80, "UIAtlas", "template", "white button face for the styled buttons, tinted by their colour scheme (primary, tertiary, footer)", button_face(hx("f2f4f7"), WHITE, hx("b9c0cc")), BTN_BORDER)
add("btn_overlay", 128, 80, "UIAtlas", "template", "white highlight laid over a styled button face, tinted with the scheme's light colour", button_overlay, BTN_BORDER)

PANELS = [
    ("panel_popup", 128, 128, panel(hx("7cc8ff"), hx("3d8ff0"), alpha(WHITE, 0.5), 4, r=36, inset=16, inset_top=hx("fffaf0"), inset_bottom=hx("fdeccc")), (48, 48, 48, 48), "popup body: blue frame around a cream page"),
    ("panel_page", 96, 96, panel(hx("fffaf0"), hx("fdeccc"), r=26), (32, 32, 32, 32), "cream page without frame (screens, lists)"),
    ("panel_inner", 64, 64, panel(hx("d9f0ff"), hx("b6ddf7"), r=18, lw=3.5, shadow=False, outline=alpha(INK, 0.5)), (22, 22, 22, 22), "light blue inset area inside a popup"),
    ("panel_dark", 64, 64, panel(alpha(hx("1b2550"), 0.82), alpha(hx("141b3c"), 0.88), r=18, lw=3, shadow=False, outline=alpha(WHITE, 0.25)), (22, 22, 22, 22), "translucent dark panel over the 3D scene (in-run counters, tips)"),
    ("panel_title", 128, 80, panel(PAL["gold_l"], PAL["orange"], alpha(WHITE, 0.5), 3, r=30), (36, 40, 36, 36), "title plate on top of a popup"),
    ("row_white", 96, 64, panel(WHITE, hx("e9edf3"), r=18, lw=4), (28, 26, 28, 26), "list row, normal (achievement not claimable)"),
    ("row_green", 96, 64, panel(hx("d8f7c4"), hx("a9e58a"), r=18, lw=4), (28, 26, 28, 26), "list row, claimable or claimed"),
    ("row_gold", 96, 64, panel(hx("fff0b0"), hx("ffd45c"), r=18, lw=4), (28, 26, 28, 26), "rank row of places 1 to 3"),
    ("row_blue", 96, 64, panel(hx("e2f2ff"), hx("b9dcfb"), r=18, lw=4), (28, 26, 28, 26), "rank row from place 4"),
    ("row_self", 96, 64, panel(hx("ffe0c2"), hx("ffb070"), r=18, lw=4), (28, 26, 28, 26), "the player's own rank row"),
    ("tooltip_bg", 64, 64, panel(WHITE, hx("eef2f8"), r=16, lw=4), (22, 23, 22, 22), "reward tooltip and hint bubbles"),
    ("slidein_bg", 128, 72, panel(alpha(hx("22306a"), 0.92), alpha(hx("17204a"), 0.95), PAL["gold"], 3, r=24), (32, 32, 32, 32), "slide-in notice banner"),
    ("input_bg", 64, 48, panel(hx("eef2f8"), WHITE, r=14, lw=3.5, shadow=False), (18, 18, 18, 18), "text input field (rename, redeem)"),
    ("coinbox_bg", 128, 56, panel(alpha(hx("17204a"), 0.72), alpha(hx("17204a"), 0.8), r=26, lw=3, shadow=False, outline=alpha(WHITE, 0.35)), (28, 28, 28, 28), "currency bar counter behind coins, keys and level"),
    ("day_bg_active", 96, 112, panel(hx("fff3a8"), hx("ffc83a"), alpha(WHITE, 0.7), 3, r=20), (30, 30, 30, 30), "daily log-in cell: today, not collected"),
    ("day_bg_inactive", 96, 112, panel(hx("e2f2ff"), hx("a9cdee"), r=20), (30, 30, 30, 30), "daily log-in cell: another day or collected"),
    ("tab_on", 128, 72, panel(hx("fffaf0"), hx("fdeccc"), r=22), (30, 30, 30, 30), "selected tab (leaderboard, mission popup)"),
    ("tab_off", 128, 72, panel(hx("7cb7e8"), hx("4f8fcf"), r=22), (30, 30, 30, 30), "unselected tab"),
    ("footer_bg", 128, 96, panel(alpha(hx("22306a"), 0.95), alpha(hx("141b3c"), 0.98), alpha(WHITE, 0.25), 3, r=24, shadow=False), (32, 28, 32, 32), "bottom footer bar of the menu screens"),
    ("foot_btn_on", 128, 112, panel(hx("fff3a8"), hx("ffb42a"), alpha(WHITE, 0.6), 3, r=26), (36, 36, 36, 36), "footer item fill: the screen shown, or the upgrades item with nothing affordable"),
    ("foot_btn_off", 128, 112, panel(hx("4f7fd8"), hx("2f55a8"), alpha(WHITE, 0.3), 3, r=26), (36, 36, 36, 36), "footer item: not the screen shown"),
    ("foot_btn_light", 128, 112, panel(hx("d9ff9a"), hx("6fd13a"), alpha(WHITE, 0.8), 4, r=26), (36, 36, 36, 36), "footer upgrades item lit up: upgrades are affordable"),
    ("slot_bg", 80, 80, panel(alpha(hx("17204a"), 0.7), alpha(hx("17204a"), 0.8), r=40, lw=3, shadow=False, outline=alpha(WHITE, 0.4)), (0, 0, 0, 0), "round backing of a power-up slot icon"),
]
for _n, _w, _h, _d, _b, _why in PANELS:
    sec = "named" if _n.startswith("foot_btn") else "template"
    add(_n, _w, _h, "UIAtlas", sec, _why, _d, _b)

BARS = [
    ("progress_bg", hx("1b2550"), hx("3a4a80"), "track of every progress bar and slider (background part)"),
    ("progress_fill_green", PAL["green"], None, "progress fill, green (missions, trials, exp)"),
    ("progress_fill_blue", PAL["sky"], None, "progress fill, blue (power-up slots, loading)"),
    ("progress_fill_yellow", PAL["yellow"], None, "progress fill, yellow (season track, tokens)"),
    ("progress_fill_purple", PAL["purple"], None, "progress fill, purple (skill gauge)"),
]


def bar(base, bottom=None, track=False):
    def d(ctx, w, h):
        o = 2.5
        rrect(ctx, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2)
        if track:
            ctx.set_source(vgrad(o, h - o, base, bottom))
            ctx.fill_preserve()
            ctx.set_line_width(4)
            set_col(ctx, INK)
            ctx.stroke()
            return
        ctx.set_source(vgrad(o, h - o, lighter(base, 0.45), darker(base, 0.2), base))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        set_col(ctx, alpha(INK, 0.8))
        ctx.stroke()
        rrect(ctx, 8, 6, w - 16, (h - 12) * 0.38, (h - 12) * 0.19)
        set_col(ctx, alpha(WHITE, 0.5))
        ctx.fill()

    return d


for _n, _c, _c2, _why in BARS:
    add(_n, 64, 32, "UIAtlas", "template", _why, bar(_c, _c2, track=_n == "progress_bg"), (16, 15, 16, 15))
add("slider_thumb", 48, 48, "UIAtlas", "template", "slider knob (settings volume)", scaled(lambda ctx: disc(ctx, 64, 64, 52, WHITE, ring=False)))

# --- white glyphs ---------------------------------------------------------------------


def white_glyph(paint):
    """paint(ctx) builds and fills/strokes the glyph in the current source; drawn twice: shadow, then white."""

    def f(ctx):
        ctx.save()
        ctx.translate(0, 5)
        set_col(ctx, alpha(INK, 0.35))
        paint(ctx)
        ctx.restore()
        set_col(ctx, WHITE)
        paint(ctx)

    return f


def g_fill(path_fn):
    def p(ctx):
        src = ctx.get_source()
        path_fn(ctx)
        ctx.set_source(src)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.fill()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)

    return p


def g_stroke(path_fn, w):
    def p(ctx):
        path_fn(ctx)
        ctx.set_line_width(w)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()

    return p


def g_both(*ps):
    def p(ctx):
        src = ctx.get_source()
        for q in ps:
            ctx.set_source(src)
            q(ctx)

    return p


def arrow_left_path(c):
    rounded_poly(c, [(14, 64), (60, 20), (60, 46), (112, 46), (112, 82), (60, 82), (60, 108)], 8)


def gear_path(c):
    n = 8
    pts = []
    for i in range(n * 4):
        a = i * 2 * math.pi / (n * 4)
        r = 50 if (i % 4) in (1, 2) else 38
        pts.append((64 + r * math.cos(a + math.pi / 32), 64 + r * math.sin(a + math.pi / 32)))
    rounded_poly(c, pts, 3)
    circle(c, 64, 64, 17)


def speaker_path(c):
    rounded_poly(c, [(18, 48), (40, 48), (66, 24), (66, 104), (40, 80), (18, 80)], 6)


def note_path(c):
    ellipse(c, 42, 94, 20, 15)
    c.rectangle(52, 22, 12, 72)
    rounded_poly(c, [(52, 20), (100, 12), (100, 36), (64, 44)], 4)


def envelope_path(c):
    rrect(c, 14, 30, 100, 70, 12)


def house_path(c):
    rounded_poly(c, [(64, 14), (116, 60), (100, 60), (100, 110), (74, 110), (74, 80), (54, 80), (54, 110), (28, 110), (28, 60), (12, 60)], 6)


def podium_path(c):
    rrect(c, 46, 30, 36, 80, 6)
    rrect(c, 12, 58, 36, 52, 6)
    rrect(c, 80, 70, 36, 40, 6)


def clipboard_path(c):
    rrect(c, 22, 22, 84, 94, 12)


def cart_path(c):
    rounded_poly(c, [(10, 24), (30, 24), (40, 36), (116, 36), (104, 80), (44, 80)], 6)
    circle(c, 50, 100, 10)
    circle(c, 96, 100, 10)


def person_path(c):
    circle(c, 64, 40, 24)
    c.move_to(18, 114)
    c.curve_to(18, 82, 38, 70, 64, 70)
    c.curve_to(90, 70, 110, 82, 110, 114)
    c.close_path()


def helm_glyph_path(c):
    c.move_to(16, 88)
    c.curve_to(8, 20, 120, 20, 112, 88)
    c.close_path()
    rrect(c, 26, 92, 76, 16, 8)


def pencil_path(c):
    rounded_poly(c, [(84, 14), (114, 44), (48, 110), (14, 114), (18, 80)], 5)


def trophy_glyph_path(c):
    c.move_to(30, 18)
    c.line_to(98, 18)
    c.curve_to(98, 62, 82, 78, 64, 80)
    c.curve_to(46, 78, 30, 62, 30, 18)
    c.close_path()
    rrect(c, 56, 76, 16, 20, 3)
    rrect(c, 36, 94, 56, 16, 5)


def chest_glyph_path(c):
    c.move_to(14, 56)
    c.curve_to(14, 18, 114, 18, 114, 56)
    c.close_path()
    rrect(c, 14, 60, 100, 50, 8)


def globe_path(c):
    circle(c, 64, 64, 48)


def gift_glyph_path(c):
    rrect(c, 20, 60, 88, 52, 6)
    rrect(c, 14, 42, 100, 20, 6)
    c.move_to(64, 42)
    c.curve_to(30, 4, 20, 40, 62, 40)
    c.close_path()
    c.move_to(64, 42)
    c.curve_to(98, 4, 108, 40, 66, 40)
    c.close_path()


def cut(path_fn):
    """Clears a shape out of what is already drawn (keyholes, envelope folds)."""

    def p(ctx):
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        path_fn(ctx)
        ctx.fill()
        ctx.restore()

    return p


def cut_stroke(path_fn, w):
    def p(ctx):
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        path_fn(ctx)
        ctx.set_line_width(w)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.restore()

    return p


def g_text(txt, size):
    def p(ctx):
        src = ctx.get_source()
        text_path(ctx, txt, size, 64, 66)
        ctx.set_source(src)
        ctx.fill()

    return p


def arrow_head(cx, cy, r, a, size=22):
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    return [(ex + tx * size, ey + ty * size), (ex + nx * size, ey + ny * size), (ex - nx * size, ey - ny * size)]


GLYPHS = [
    ("close", g_stroke(lambda c: (c.move_to(30, 30), c.line_to(98, 98), c.move_to(98, 30), c.line_to(30, 98)), 24), "close (X)"),
    ("back", g_fill(arrow_left_path), "back arrow"),
    ("arrow_left", g_fill(lambda c: rounded_poly(c, [(28, 64), (88, 14), (88, 114)], 10)), "arrow pointing left (carousels, menu slider)"),
    ("arrow_right", g_fill(lambda c: rounded_poly(c, [(100, 64), (40, 14), (40, 114)], 10)), "arrow pointing right"),
    ("arrow_up", g_fill(lambda c: rounded_poly(c, [(64, 24), (114, 88), (14, 88)], 10)), "arrow pointing up"),
    ("arrow_down", g_fill(lambda c: rounded_poly(c, [(64, 104), (114, 40), (14, 40)], 10)), "arrow pointing down"),
    ("pause", g_fill(lambda c: (rrect(c, 30, 20, 24, 88, 8), rrect(c, 74, 20, 24, 88, 8))), "pause"),
    ("play", g_fill(lambda c: rounded_poly(c, [(36, 18), (108, 64), (36, 110)], 10)), "play"),
    ("settings", g_fill(gear_path), "settings gear"),
    ("check", g_stroke(lambda c: (c.move_to(22, 66), c.line_to(52, 96), c.line_to(106, 34)), 22), "tick"),
    ("lock", g_both(g_stroke(lambda c: (c.move_to(40, 60), c.line_to(40, 44), c.arc(64, 44, 24, math.pi, 2 * math.pi), c.line_to(88, 60)), 14),
                    g_fill(lambda c: rrect(c, 24, 56, 80, 60, 12)), cut(lambda c: (circle(c, 64, 80, 9), rrect(c, 59, 80, 10, 20, 3)))), "padlock"),
    ("video", g_fill(lambda c: (rrect(c, 10, 32, 78, 64, 14), rounded_poly(c, [(84, 56), (118, 34), (118, 94), (84, 72)], 6))), "video camera (rewarded video buttons)"),
    ("plus", g_fill(plus_path(64, 64, 96, 0.3)), "plus"),
    ("minus", g_fill(lambda c: rrect(c, 16, 50, 96, 28, 12)), "minus"),
    ("info", g_both(g_stroke(lambda c: circle(c, 64, 64, 46), 12), g_fill(lambda c: (circle(c, 64, 40, 8), rrect(c, 57, 54, 14, 40, 6)))), "information"),
    ("home", g_fill(house_path), "home"),
    ("refresh", g_both(g_stroke(lambda c: c.arc(64, 64, 40, math.pi * 0.15, math.pi * 1.62), 16),
                       g_fill(lambda c: rounded_poly(c, arrow_head(64, 64, 40, math.pi * 1.62), 4))), "refresh (new mission)"),
    ("share", g_both(g_stroke(lambda c: (c.move_to(36, 64), c.line_to(92, 32), c.move_to(36, 64), c.line_to(92, 96)), 10),
                     g_fill(lambda c: (circle(c, 36, 64, 18), circle(c, 92, 32, 18), circle(c, 92, 96, 18)))), "share"),
    ("sound_on", g_both(g_fill(speaker_path), g_stroke(lambda c: (c.arc(70, 64, 22, -0.9, 0.9), c.new_sub_path(), c.arc(70, 64, 40, -0.9, 0.9)), 10)), "sound on"),
    ("sound_off", g_both(g_fill(speaker_path), g_stroke(lambda c: (c.move_to(80, 46), c.line_to(112, 82), c.move_to(112, 46), c.line_to(80, 82)), 10)), "sound off"),
    ("music_on", g_fill(note_path), "music on"),
    ("music_off", g_both(g_fill(note_path), cut_stroke(lambda c: (c.move_to(14, 18), c.line_to(114, 112)), 22), g_stroke(lambda c: (c.move_to(18, 22), c.line_to(110, 108)), 10)), "music off"),
    ("mail", g_both(g_fill(envelope_path), cut_stroke(lambda c: (c.move_to(22, 40), c.line_to(64, 72), c.line_to(106, 40)), 8)), "mail"),
    ("gift", g_both(g_fill(gift_glyph_path), cut(lambda c: (c.rectangle(58, 42, 12, 70), c.rectangle(14, 60, 100, 4)))), "gift"),
    ("rank", g_both(g_fill(podium_path), cut(lambda c: star(c, 64, 56, 12, 5))), "leaderboard podium"),
    ("task", g_both(g_fill(clipboard_path), g_fill(lambda c: rrect(c, 44, 12, 40, 20, 8)), cut(lambda c: (rrect(c, 42, 56, 44, 8, 4), rrect(c, 42, 74, 44, 8, 4), rrect(c, 42, 92, 28, 8, 4)))), "missions clipboard"),
    ("shop", g_fill(cart_path), "shop cart"),
    ("role", g_fill(person_path), "characters"),
    ("upgrade", g_fill(lambda c: (rounded_poly(c, [(64, 10), (108, 54), (84, 54), (84, 70), (44, 70), (44, 54), (20, 54)], 6), rrect(c, 44, 78, 40, 14, 5), rrect(c, 44, 98, 40, 14, 5))), "upgrades"),
    ("helm", g_both(g_fill(helm_glyph_path), cut(lambda c: (c.move_to(30, 70), c.curve_to(40, 58, 88, 58, 98, 70), c.curve_to(96, 82, 32, 82, 30, 70), c.close_path()))), "helmets"),
    ("map", g_fill(lambda c: (rounded_poly(c, [(12, 30), (44, 18), (44, 102), (12, 114)], 4), rounded_poly(c, [(50, 18), (78, 30), (78, 114), (50, 102)], 4), rounded_poly(c, [(84, 30), (116, 18), (116, 102), (84, 114)], 4))), "scene picker map"),
    ("star", g_fill(lambda c: rounded_poly(c, star_pts(64, 68, 56, 26), 6)), "star"),
    ("clock", g_both(g_stroke(lambda c: circle(c, 64, 64, 44), 14), g_stroke(lambda c: (c.move_to(64, 36), c.line_to(64, 64), c.line_to(86, 76)), 12)), "clock (timers)"),
    ("edit", g_fill(pencil_path), "edit (rename)"),
    ("question", g_text("?", 110), "question mark"),
    ("exclaim", g_text("!", 110), "exclamation mark"),
    ("globe", g_both(g_stroke(globe_path, 10), g_stroke(lambda c: (ellipse(c, 64, 64, 20, 46), c.move_to(18, 64), c.line_to(110, 64)), 8)), "globe (world board)"),
    ("menu", g_fill(lambda c: (rrect(c, 16, 24, 96, 18, 8), rrect(c, 16, 55, 96, 18, 8), rrect(c, 16, 86, 96, 18, 8))), "menu"),
    ("trophy", g_fill(trophy_glyph_path), "trophy (achievements)"),
    ("chest", g_both(g_fill(chest_glyph_path), cut(lambda c: rrect(c, 56, 50, 16, 20, 4))), "chest (shop chests)"),
]
for _n, _p, _why in GLYPHS:
    add("icon_" + _n, 64, 64, "UIAtlas", "template", "white glyph: " + _why, scaled(white_glyph(_p)))

# --- round buttons -----------------------------------------------------------------------


def round_button(base, glyph_paint=None, k=0.6):
    def f(ctx):
        p = lambda c: circle(c, 64, 60, 54)
        ctx.save()
        ctx.translate(0, 6)
        p(ctx)
        set_col(ctx, alpha(INK, 0.3))
        ctx.fill()
        ctx.restore()
        circle(ctx, 64, 64, 54)
        set_col(ctx, darker(base, 0.35))
        ctx.fill_preserve()
        ctx.set_line_width(LW)
        set_col(ctx, INK)
        ctx.stroke()
        circle(ctx, 64, 59, 51)
        ctx.set_source(vgrad(8, 110, lighter(base, 0.45), base))
        ctx.fill()
        ellipse(ctx, 64, 36, 36, 18)
        ctx.set_source(vgrad(18, 54, alpha(WHITE, 0.5), alpha(WHITE, 0.05)))
        ctx.fill()
        if glyph_paint is not None:
            inner(white_glyph(glyph_paint), k, 64, 59)(ctx)

    return f


G = dict((n, p) for n, p, _ in GLYPHS)
ROUND = [
    ("btn_round_white", hx("f2f4f7"), None, "white round button, tinted per use"),
    ("btn_close", PAL["red"], G["close"], "close button of popups"),
    ("btn_back", PAL["blue"], G["back"], "back button of screens"),
    ("btn_pause", alpha(hx("2a3a7a"), 1), G["pause"], "in-run pause button"),
    ("btn_settings", PAL["blue"], G["settings"], "settings button of the main menu"),
    ("btn_play", PAL["green"], G["play"], "round play button"),
    ("btn_video", PAL["purple"], G["video"], "round rewarded-video button"),
]
for _n, _c, _p, _why in ROUND:
    add(_n, 96, 96, "UIAtlas", "template", _why, scaled(round_button(_c, _p)))
add("btn_add", 48, 48, "UIAtlas", "template", "green plus beside the coin and key counters of the currency bar", scaled(round_button(PAL["green"], G["plus"], 0.62)))

# --- badges, toggles and small pieces ----------------------------------------------------------


def red_dot(ctx):
    p = lambda c: circle(c, 64, 64, 50)
    composite(ctx, [(p, tri(PAL["red"], 0.4, 0.2))], 10, gloss=False)
    ellipse(ctx, 56, 44, 22, 12)
    set_col(ctx, alpha(WHITE, 0.45))
    ctx.fill()


def badge_num(ctx, w, h):
    o = 3
    rrect(ctx, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2)
    ctx.set_source(vgrad(o, h - o, lighter(PAL["red"], 0.35), darker(PAL["red"], 0.15)))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    set_col(ctx, INK)
    ctx.stroke()
    rrect(ctx, 10, 7, w - 20, (h - 14) * 0.4, (h - 14) * 0.2)
    set_col(ctx, alpha(WHITE, 0.4))
    ctx.fill()


def burst_badge(txt, base):
    def f(ctx, w, h):
        k = min(w / 128.0, h / 80.0)
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(k, k)
        pts = []
        for i in range(28):
            r = 38 if i % 2 == 0 else 31
            a = i * math.pi / 14
            pts.append((r * 1.55 * math.cos(a), r * math.sin(a)))
        p = lambda c: rounded_poly(c, pts, 2)
        composite(ctx, [(p, tri(base, 0.45, 0.2))], 5, gloss=False)
        outlined_text(ctx, txt, 0, 1, 84, 30, WHITE, hx("fff3c0"), 3.5, shadow=False)
        ctx.restore()

    return f


def toggle(on):
    def f(ctx, w, h):
        o = 3
        rrect(ctx, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2)
        base = PAL["green"] if on else hx("9aa3ad")
        ctx.set_source(vgrad(o, h - o, darker(base, 0.2), lighter(base, 0.2)))
        ctx.fill_preserve()
        ctx.set_line_width(4)
        set_col(ctx, INK)
        ctx.stroke()
        kx = w - h / 2 if on else h / 2
        circle(ctx, kx, h / 2 + 2, h / 2 - 8)
        set_col(ctx, alpha(INK, 0.3))
        ctx.fill()
        circle(ctx, kx, h / 2, h / 2 - 8)
        ctx.set_source(vgrad(8, h - 8, WHITE, hx("dfe4ec")))
        ctx.fill_preserve()
        ctx.set_line_width(3.5)
        set_col(ctx, INK)
        ctx.stroke()
        txt = "ON" if on else "OFF"
        tx = (w - h) / 2 if on else w - (w - h) / 2 - 4
        text_path(ctx, txt, h * 0.34, tx + (4 if on else 0), h / 2 + 1)
        set_col(ctx, WHITE)
        ctx.fill()

    return f


def checkbox(on):
    def f(ctx):
        p = lambda c: rrect(c, 12, 12, 104, 104, 24)
        composite(ctx, [(p, tri(WHITE, 0.0, 0.1))], LW, gloss=False)
        if on:
            ctx.move_to(32, 66)
            ctx.line_to(54, 88)
            ctx.line_to(98, 36)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_width(28)
            set_col(ctx, INK)
            ctx.stroke_preserve()
            ctx.set_line_width(16)
            set_col(ctx, PAL["green"])
            ctx.stroke()

    return f


def star_sprite(on):
    def f(ctx):
        p = lambda c: rounded_poly(c, star_pts(64, 68, 58, 28), 6)
        if on:
            composite(ctx, [(p, tri(PAL["gold"], 0.5, 0.2))], LW)
        else:
            composite(ctx, [(p, tri(hx("b9c0cc"), 0.3, 0.2))], LW, gloss=False)

    return f


def checkmark(ctx):
    disc(ctx, 64, 64, 54, PAL["green"], ring=False)
    ctx.move_to(34, 66)
    ctx.line_to(56, 88)
    ctx.line_to(96, 40)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(26)
    set_col(ctx, INK)
    ctx.stroke_preserve()
    ctx.set_line_width(15)
    set_col(ctx, WHITE)
    ctx.stroke()


def lock_badge(ctx):
    sh = lambda c: (c.move_to(38, 62), c.line_to(38, 46), c.arc(64, 46, 26, math.pi, 2 * math.pi), c.line_to(90, 62))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for w_, col in ((30, INK), (16, PAL["silver"])):
        sh(ctx)
        ctx.set_line_width(w_)
        set_col(ctx, col)
        ctx.stroke()
    body = lambda c: rrect(c, 22, 56, 84, 62, 14)
    composite(ctx, [(body, tri(PAL["gold"], 0.5, 0.2))], LW)
    circle(ctx, 64, 80, 9)
    rrect(ctx, 59, 80, 10, 22, 4)
    set_col(ctx, INK)
    ctx.fill()


def hand_finger(ctx):
    hand = lambda c: (c.move_to(46, 14), c.curve_to(46, 4, 62, 4, 62, 14), c.line_to(62, 52), c.curve_to(66, 44, 78, 46, 78, 54),
                      c.curve_to(82, 48, 94, 50, 94, 60), c.curve_to(98, 54, 110, 56, 110, 66), c.line_to(110, 92),
                      c.curve_to(110, 112, 96, 122, 76, 122), c.line_to(64, 122), c.curve_to(48, 122, 40, 112, 30, 98),
                      c.line_to(14, 76), c.curve_to(8, 66, 20, 58, 30, 68), c.line_to(46, 84), c.close_path())
    composite(ctx, [(hand, tri(WHITE, 0.0, 0.12))], LW)
    ctx.set_line_width(3.5)
    set_col(ctx, alpha(INK, 0.6))
    for x in (78, 94):
        ctx.move_to(x, 56)
        ctx.line_to(x, 74)
        ctx.stroke()


def glow_round(ctx, w, h):
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.35, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()


def light_rays(ctx, w, h):
    cx, cy = w / 2, h / 2
    n = 16
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n * 0.9
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2, a0, a1)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(0.6, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.fill()


def sparkle_sprite(ctx, w, h):
    glow_round(ctx, w, h)
    ctx.set_operator(cairo.OPERATOR_OVER)
    sparkle(ctx, w / 2, h / 2, w * 0.48)


def white_px(ctx, w, h):
    set_col(ctx, WHITE)
    ctx.paint()


def clock_fill(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 1)
    set_col(ctx, WHITE)
    ctx.fill()


def clock_frame(ctx):
    ring = lambda c: (circle(c, 64, 70, 50), circle(c, 64, 70, 40))
    knob = lambda c: rrect(c, 54, 6, 20, 16, 5)
    stem = lambda c: rrect(c, 59, 16, 10, 10, 2)
    composite(ctx, [(knob, tri(PAL["red"], 0.4, 0.2)), (stem, tri(PAL["silver"], 0.4, 0.2)), (ring, tri(PAL["silver"], 0.5, 0.25))], LW, gloss=False)
    add_gloss(ctx, lambda c: circle(c, 64, 70, 50), (14, 20, 114, 120), 0.3)
    cut(lambda c: circle(c, 64, 70, 38))(ctx)


def vip_tip(ctx, w, h):
    o = 3
    rrect(ctx, o, o, w - 2 * o, h - 2 * o, 10)
    ctx.set_source(vgrad(o, h - o, PAL["gold_l"], PAL["orange"]))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    set_col(ctx, INK)
    ctx.stroke()
    outlined_text(ctx, "VIP", w / 2, h / 2 + 1, w - 18, h - 14, WHITE, hx("fff3c0"), 3, shadow=False)


def crown_icon(ctx):
    cr = lambda c: rounded_poly(c, [(16, 100), (10, 30), (40, 60), (64, 18), (88, 60), (118, 30), (112, 100)], 6)
    composite(ctx, [(cr, tri(PAL["gold"], 0.5, 0.2))], LW)
    for (x, col) in ((40, PAL["red"]), (64, PAL["teal"]), (88, PAL["red"])):
        circle(ctx, x, 82, 7)
        set_col(ctx, col)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        set_col(ctx, INK)
        ctx.stroke()


def avatar_frame(ctx, w, h):
    for w_, col in ((14, INK), (9, None)):
        circle(ctx, w / 2, h / 2, w / 2 - 8)
        ctx.set_line_width(w_)
        if col is None:
            ctx.set_source(vgrad(0, h, PAL["gold_l"], PAL["gold_d"]))
        else:
            set_col(ctx, col)
        ctx.stroke()


def lean_tip(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for side in (-1, 1):
        a0, a1 = (math.pi * 1.05, math.pi * 1.35) if side < 0 else (math.pi * 1.65, math.pi * 1.95)
        for w_, col in ((16, INK), (8, WHITE)):
            ctx.new_path()
            ctx.arc(64, 84, 56, a0, a1)
            ctx.set_line_width(w_)
            set_col(ctx, col)
            ctx.stroke()
    phone = lambda c: rrect(c, 40, 24, 48, 84, 10)
    ph = rotated(phone, 64, 66, 0.25)
    composite(ctx, [(ph, tri(hx("3a4663"), 0.3, 0.2))], LW, gloss=False)
    rotated(lambda c: rrect(c, 46, 34, 36, 60, 4), 64, 66, 0.25)(ctx)
    ctx.set_source(vgrad(30, 100, PAL["sky"], PAL["blue"]))
    ctx.fill()


def divider(ctx, w, h):
    rrect(ctx, 2, h / 2 - 2, w - 4, 4, 2)
    set_col(ctx, alpha(INK, 0.35))
    ctx.fill()


def scroll_bg(ctx, w, h):
    rrect(ctx, 2, 2, w - 4, h - 4, (w - 4) / 2)
    set_col(ctx, alpha(INK, 0.3))
    ctx.fill()


def scroll_thumb(ctx, w, h):
    rrect(ctx, 2, 2, w - 4, h - 4, (w - 4) / 2)
    set_col(ctx, alpha(WHITE, 0.9))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    set_col(ctx, alpha(INK, 0.5))
    ctx.stroke()


def lottery_wheel(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 6
    circle(ctx, cx, cy + 4, r)
    set_col(ctx, alpha(INK, 0.3))
    ctx.fill()
    circle(ctx, cx, cy, r)
    ctx.set_source(vgrad(0, h, PAL["gold_l"], PAL["gold_d"]))
    ctx.fill_preserve()
    ctx.set_line_width(LW)
    set_col(ctx, INK)
    ctx.stroke()
    ri = r - 18
    cols = [hx("ff6f6f"), hx("fff3c4"), hx("6fb8ff"), hx("fff3c4"), hx("7ee07a"), hx("fff3c4"), hx("c29bff"), hx("fff3c4")]
    for i in range(8):
        a0 = -math.pi / 2 + i * math.pi / 4 - math.pi / 8
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, ri, a0, a0 + math.pi / 4)
        ctx.close_path()
        set_col(ctx, cols[i])
        ctx.fill_preserve()
        ctx.set_line_width(3)
        set_col(ctx, INK)
        ctx.stroke()
    circle(ctx, cx, cy, ri)
    ctx.set_line_width(4)
    set_col(ctx, INK)
    ctx.stroke()
    for i in range(16):
        a = i * math.pi / 8
        x, y = cx + (r - 9) * math.cos(a), cy + (r - 9) * math.sin(a)
        circle(ctx, x, y, 4.5)
        set_col(ctx, WHITE if i % 2 == 0 else PAL["red"])
        ctx.fill_preserve()
        ctx.set_line_width(1.8)
        set_col(ctx, INK)
        ctx.stroke()


def lottery_pointer(ctx, w, h):
    k = w / 64.0
    p = lambda c: (c.move_to(32 * k, 76 * k), c.curve_to(14 * k, 50 * k, 6 * k, 36 * k, 6 * k, 28 * k), c.curve_to(6 * k, 10 * k, 18 * k, 4 * k, 32 * k, 4 * k),
                   c.curve_to(46 * k, 4 * k, 58 * k, 10 * k, 58 * k, 28 * k), c.curve_to(58 * k, 36 * k, 50 * k, 50 * k, 32 * k, 76 * k), c.close_path())
    composite(ctx, [(p, tri(PAL["red"], 0.45, 0.2))], 5)
    circle(ctx, 32 * k, 28 * k, 9 * k)
    set_col(ctx, WHITE)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    set_col(ctx, INK)
    ctx.stroke()


def lottery_center(ctx):
    disc(ctx, 64, 64, 52, PAL["red"])
    outlined_text(ctx, "SPIN", 64, 66, 74, 30, WHITE, hx("fff3c0"), 3.5, shadow=False)


def level_badge(ctx):
    st = lambda c: rounded_poly(c, star_pts(64, 66, 60, 40, n=8, rot=-math.pi / 2), 5)
    composite(ctx, [(st, tri(PAL["sky"], 0.45, 0.25))], LW)
    circle(ctx, 64, 66, 34)
    set_col(ctx, alpha(WHITE, 0.25))
    ctx.fill()


SMALL = [
    ("red_dot", 36, 36, scaled(red_dot), (0, 0, 0, 0), "red badge dot: something new or claimable (every `tip`)"),
    ("badge_num", 48, 40, badge_num, (20, 19, 20, 19), "red count badge behind a number label (affordable upgrades)"),
    ("badge_new", 96, 60, burst_badge("NEW", PAL["yellow"]), (0, 0, 0, 0), "\"new\" marker of skills and outfits"),
    ("badge_free", 96, 60, burst_badge("FREE", PAL["green"]), (0, 0, 0, 0), "\"free\" marker of the free chest and trial badge"),
    ("toggle_on", 112, 56, toggle(True), (0, 0, 0, 0), "switch in the on position (music, sound)"),
    ("toggle_off", 112, 56, toggle(False), (0, 0, 0, 0), "switch in the off position"),
    ("checkbox_on", 48, 48, scaled(checkbox(True)), (0, 0, 0, 0), "ticked box (do-not-remind)"),
    ("checkbox_off", 48, 48, scaled(checkbox(False)), (0, 0, 0, 0), "empty box"),
    ("star_on", 48, 48, scaled(star_sprite(True)), (0, 0, 0, 0), "lit star (skill rows, ratings)"),
    ("star_off", 48, 48, scaled(star_sprite(False)), (0, 0, 0, 0), "unlit star"),
    ("checkmark", 64, 64, scaled(checkmark), (0, 0, 0, 0), "green tick: collected day, claimed season step, finished weekly pack"),
    ("lock_icon", 64, 64, scaled(lock_badge), (0, 0, 0, 0), "gold padlock over locked items"),
    ("hand_finger", 96, 96, scaled(hand_finger), (0, 0, 0, 0), "tutorial pointing finger"),
    ("glow_round", 128, 128, glow_round, (0, 0, 0, 0), "soft white glow behind prizes (tinted)"),
    ("light_rays", 256, 256, light_rays, (0, 0, 0, 0), "rotating rays behind celebrations (tinted)"),
    ("sparkle", 48, 48, sparkle_sprite, (0, 0, 0, 0), "twinkle of the skill gauge and prize shine"),
    ("white", 8, 8, white_px, (3, 3, 3, 3), "solid white, tinted for plain quads, masks and flashes"),
    ("clock_fill", 96, 96, clock_fill, (0, 0, 0, 0), "radially filled disc of the save-me clock"),
    ("clock_frame", 112, 112, scaled(clock_frame), (0, 0, 0, 0), "stopwatch frame around the save-me clock"),
    ("vip_tip", 72, 36, vip_tip, (0, 0, 0, 0), "VIP mark of rank rows"),
    ("crown_icon", 64, 64, scaled(crown_icon), (0, 0, 0, 0), "crown of the VIP board tab"),
    ("avatar_frame", 128, 128, avatar_frame, (0, 0, 0, 0), "gold ring around a player picture"),
    ("lean_tip", 128, 128, scaled(lean_tip), (0, 0, 0, 0), "tilt hint of the mine-cart ride"),
    ("divider", 64, 8, divider, (8, 0, 8, 0), "thin line between list sections"),
    ("scroll_bar_bg", 16, 48, scroll_bg, (0, 8, 0, 8), "scroll bar track"),
    ("scroll_bar_thumb", 16, 48, scroll_thumb, (0, 8, 0, 8), "scroll bar thumb"),
    ("lottery_wheel", 256, 256, lottery_wheel, (0, 0, 0, 0), "lottery wheel disc with eight slots"),
    ("lottery_pointer", 64, 80, lottery_pointer, (0, 0, 0, 0), "lottery wheel pointer"),
    ("lottery_center", 96, 96, scaled(lottery_center), (0, 0, 0, 0), "hub of the lottery wheel"),
    ("level_badge", 72, 72, scaled(level_badge), (0, 0, 0, 0), "badge behind the player level number"),
]
for _n, _w, _h, _d, _b, _why in SMALL:
    add(_n, _w, _h, "UIAtlas", "template", _why, _d, _b)


FOOT = [
    ("foot_icon_role", lambda ctx: inner(sym_person, 0.92)(ctx), "footer item icon: characters"),
    ("foot_icon_helm", lambda ctx: draw_helmet(ctx, 64, 70, 104, PAL["red"], PAL["sky"], PAL["yellow"]), "footer item icon: helmets"),
    ("foot_icon_upgrade", lambda ctx: composite(ctx, [(arrow_up_path(64, 64, 104), tri(PAL["green"], 0.45, 0.2))], LW), "footer item icon: upgrades"),
    ("foot_icon_shop", lambda ctx: draw_chest(ctx, 64, 70, 108, *CHESTS["Normal"][:4]), "footer item icon: shop"),
]
for _n, _f, _why in FOOT:
    add(_n, 80, 80, "UIAtlas", "template", _why, scaled(_f))

# --- digits and words --------------------------------------------------------------------------


def digit(txt, top, bottom, lw):
    def f(ctx, w, h):
        outlined_text(ctx, txt, w / 2, h / 2, w - 2 * lw - 4, h - 2 * lw - 8, top, bottom, lw)

    return f


for _d in range(10):
    add(str(_d), 48, 64, "UIAtlas", "rule", "digit %d of the level number after the multiplier \"x\" (game-over screen, level popups, rank screen)" % _d,
        digit(str(_d), PAL["gold_l"], PAL["orange"], 4))
add("num_x", 40, 64, "UIAtlas", "template", "the \"x\" in front of the level digits", digit("x", PAL["gold_l"], PAL["orange"], 4))
for _d in range(10):
    add("A_sz%d" % _d, 64, 88, "UIAtlas", "rule", "level-up digit %d (\"A_sz\" + digit)" % _d, digit(str(_d), WHITE, hx("ffb020"), 5.5))


def word(txt, top, bottom, lw=5):
    def f(ctx, w, h):
        outlined_text(ctx, txt, w / 2, h / 2, w - 2 * lw - 8, h - 2 * lw - 10, top, bottom, lw, condensed=len(txt) > 6)

    return f


add("hit_EN", 176, 72, "UIAtlas", "named", "\"HITS\" caption of the robber hit counter in English; also the English text of the key `HITS_LAB `", word("HITS", hx("fff3a0"), PAL["orange"]))
WORDS = [
    ("txt_play_EN", "ATLAS_UI_PLAY_BUTTON_SPRITE", "PLAY", 224, 84, "play button word"),
    ("txt_lottery_EN", "ATLAS_UI_LOTTERY_BUTTON_SPRITE", "SPIN", 192, 76, "lottery button word"),
    ("txt_role_EN", "ATLAS_UI_ROLE_BUTTON_SPRITE", "HEROES", 224, 76, "characters button word"),
    ("txt_rank_EN", "ATLAS_UI_RANK_BUTTON_SPRITE", "RANK", 192, 76, "leaderboard button word"),
    ("txt_luck_EN", "ATLAS_UI_LOTTERY_LUCK_SPRITE", "LUCKY", 192, 76, "lottery title word"),
    ("txt_try_new_EN", "ATLAS_UI_TRY_BUTTON_NEW", "TRY IT", 192, 76, "trial button word"),
    ("txt_online_EN", "ATLAS_UI_ONLINE_BUTTON_ONLINE", "ONLINE", 224, 76, "online reward button word"),
    ("txt_task_EN", "ATLAS_UI_TASK_BUTTON", "MISSIONS", 256, 76, "missions button word"),
]
for _n, _key, _t, _w, _h, _why in WORDS:
    add(_n, _w, _h, "UIAtlas", "textkey", "%s \"%s\": the English text of `%s`" % (_why, _t, _key), word(_t, WHITE, hx("ffe27a")))


def placeholder(ctx, w, h):
    n = 4
    cw = w / n
    for j in range(n):
        for i in range(n):
            set_col(ctx, hx("ff00ff") if (i + j) % 2 == 0 else BLACK)
            ctx.rectangle(i * cw, j * cw, cw, cw)
            ctx.fill()


add("placeholder", 32, 32, "UIAtlas", "template", "magenta and black checker the toolkit shows for a sprite name no atlas holds", placeholder)

# --- flags --------------------------------------------------------------------------------------


def stripes_h(cols, weights=None):
    def p(ctx, w, h):
        ws = weights or [1] * len(cols)
        tot = float(sum(ws))
        y = 0.0
        for c, k in zip(cols, ws):
            ctx.rectangle(0, y, w, h * k / tot + 0.6)
            set_col(ctx, hx(c))
            ctx.fill()
            y += h * k / tot

    return p


def stripes_v(cols, weights=None):
    def p(ctx, w, h):
        ws = weights or [1] * len(cols)
        tot = float(sum(ws))
        x = 0.0
        for c, k in zip(cols, ws):
            ctx.rectangle(x, 0, w * k / tot + 0.6, h)
            set_col(ctx, hx(c))
            ctx.fill()
            x += w * k / tot

    return p


def layers(*ps):
    def p(ctx, w, h):
        for q in ps:
            q(ctx, w, h)

    return p


def f_star(cx, cy, r, col, n=5, rot=-math.pi / 2):
    def p(ctx, w, h):
        star(ctx, cx * w, cy * h, r * h, r * h * 0.4, n, rot)
        set_col(ctx, hx(col))
        ctx.fill()

    return p


def f_circle(cx, cy, r, col):
    def p(ctx, w, h):
        circle(ctx, cx * w, cy * h, r * h)
        set_col(ctx, hx(col))
        ctx.fill()

    return p


def f_rect(x, y, rw, rh, col):
    def p(ctx, w, h):
        ctx.rectangle(x * w, y * h, rw * w, rh * h)
        set_col(ctx, hx(col))
        ctx.fill()

    return p


def f_poly(pts, col):
    def p(ctx, w, h):
        poly(ctx, [(x * w, y * h) for x, y in pts])
        set_col(ctx, hx(col))
        ctx.fill()

    return p


def nordic(bg, cross, inner=None):
    parts = [f_rect(0, 0, 1, 1, bg), f_rect(0.28, 0, 0.16, 1, cross), f_rect(0, 0.38, 1, 0.24, cross)]
    if inner:
        parts += [f_rect(0.32, 0, 0.08, 1, inner), f_rect(0, 0.44, 1, 0.12, inner)]
    return layers(*parts)


def crescent(cx, cy, r, col, bg):
    return layers(f_circle(cx, cy, r, col), f_circle(cx + r * 0.28 * 42 / 64, cy, r * 0.8, bg))


def union_jack(ctx, w, h):
    set_col(ctx, hx("1f3f8f"))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    for lw_, col in ((h * 0.2, "ffffff"), (h * 0.08, "d3232e")):
        ctx.move_to(0, 0)
        ctx.line_to(w, h)
        ctx.move_to(w, 0)
        ctx.line_to(0, h)
        ctx.set_line_width(lw_)
        set_col(ctx, hx(col))
        ctx.stroke()
    for lw_, col in ((h * 0.33, "ffffff"), (h * 0.2, "d3232e")):
        ctx.move_to(w / 2, 0)
        ctx.line_to(w / 2, h)
        ctx.move_to(0, h / 2)
        ctx.line_to(w, h / 2)
        ctx.set_line_width(lw_)
        set_col(ctx, hx(col))
        ctx.stroke()


def canton(fn, cw, ch):
    def p(ctx, w, h):
        ctx.save()
        ctx.rectangle(0, 0, w * cw, h * ch)
        ctx.clip()
        ctx.scale(cw, ch)
        fn(ctx, w, h)
        ctx.restore()

    return p


def us_flag(ctx, w, h):
    stripes_h(["b22234", "ffffff"] * 6 + ["b22234"])(ctx, w, h)
    ctx.rectangle(0, 0, w * 0.42, h * 7 / 13.0)
    set_col(ctx, hx("3c3b6e"))
    ctx.fill()
    for j in range(4):
        for i in range(5):
            circle(ctx, w * (0.05 + i * 0.08), h * (0.08 + j * 0.12), h * 0.028)
            set_col(ctx, WHITE)
            ctx.fill()


def maple(ctx, w, h):
    cx, cy, s = w / 2, h * 0.52, h * 0.36
    pts = [(0, -1), (0.18, -0.62), (0.4, -0.72), (0.34, -0.32), (0.72, -0.4), (0.6, -0.1), (0.78, 0.02), (0.34, 0.3), (0.4, 0.52), (0.05, 0.44),
           (0.05, 0.8), (-0.05, 0.8), (-0.05, 0.44), (-0.4, 0.52), (-0.34, 0.3), (-0.78, 0.02), (-0.6, -0.1), (-0.72, -0.4), (-0.34, -0.32), (-0.4, -0.72), (-0.18, -0.62)]
    poly(ctx, [(cx + x * s, cy + y * s) for x, y in pts])
    set_col(ctx, hx("d52b1e"))
    ctx.fill()


def kr_flag(ctx, w, h):
    set_col(ctx, WHITE)
    ctx.paint()
    cx, cy, r = w / 2, h / 2, h * 0.25
    ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
    ctx.close_path()
    set_col(ctx, hx("cd2e3a"))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, math.pi)
    ctx.close_path()
    set_col(ctx, hx("0047a0"))
    ctx.fill()
    circle(ctx, cx - r / 2, cy, r / 2)
    set_col(ctx, hx("cd2e3a"))
    ctx.fill()
    circle(ctx, cx + r / 2, cy, r / 2)
    set_col(ctx, hx("0047a0"))
    ctx.fill()
    for (dx, dy, a) in ((-1, -1, -0.98), (1, -1, 0.98), (-1, 1, 0.98), (1, 1, -0.98)):
        ctx.save()
        ctx.translate(cx + dx * w * 0.3, cy + dy * h * 0.3)
        ctx.rotate(a)
        for k in range(3):
            ctx.rectangle(-h * 0.1, -h * 0.08 + k * h * 0.06, h * 0.2, h * 0.035)
        set_col(ctx, BLACK)
        ctx.fill()
        ctx.restore()


def br_flag(ctx, w, h):
    set_col(ctx, hx("009c3b"))
    ctx.paint()
    poly(ctx, [(w * 0.08, h / 2), (w / 2, h * 0.1), (w * 0.92, h / 2), (w / 2, h * 0.9)])
    set_col(ctx, hx("ffdf00"))
    ctx.fill()
    circle(ctx, w / 2, h / 2, h * 0.22)
    set_col(ctx, hx("002776"))
    ctx.fill()
    ctx.arc(w / 2 + h * 0.05, h * 0.75, h * 0.3, math.pi * 1.25, math.pi * 1.62)
    ctx.set_line_width(h * 0.04)
    set_col(ctx, WHITE)
    ctx.stroke()


def in_flag(ctx, w, h):
    stripes_h(["ff9933", "ffffff", "138808"])(ctx, w, h)
    circle(ctx, w / 2, h / 2, h * 0.13)
    ctx.set_line_width(h * 0.035)
    set_col(ctx, hx("000080"))
    ctx.stroke()
    circle(ctx, w / 2, h / 2, h * 0.03)
    ctx.fill()


def cn_flag(ctx, w, h):
    set_col(ctx, hx("de2910"))
    ctx.paint()
    star(ctx, w * 0.17, h * 0.28, h * 0.17, h * 0.07)
    set_col(ctx, hx("ffde00"))
    ctx.fill()
    for (x, y) in ((0.33, 0.12), (0.4, 0.24), (0.4, 0.4), (0.33, 0.52)):
        star(ctx, w * x, h * y, h * 0.055, h * 0.022)
        ctx.fill()


def hk_flag(ctx, w, h):
    set_col(ctx, hx("de2910"))
    ctx.paint()
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        ellipse(ctx, w / 2 + h * 0.14 * math.cos(a), h / 2 + h * 0.14 * math.sin(a), h * 0.11, h * 0.11)
        set_col(ctx, WHITE)
        ctx.fill()
    circle(ctx, w / 2, h / 2, h * 0.04)
    set_col(ctx, hx("de2910"))
    ctx.fill()


def ph_flag(ctx, w, h):
    stripes_h(["0038a8", "ce1126"])(ctx, w, h)
    poly(ctx, [(0, 0), (w * 0.45, h / 2), (0, h)])
    set_col(ctx, WHITE)
    ctx.fill()
    circle(ctx, w * 0.15, h / 2, h * 0.1)
    set_col(ctx, hx("fcd116"))
    ctx.fill()


def sun(cx, cy, r, col):
    def p(ctx, w, h):
        star(ctx, cx * w, cy * h, r * h, r * h * 0.6, 12)
        set_col(ctx, hx(col))
        ctx.fill()

    return p


def globe_flag(ctx, w, h):
    ctx.set_source(vgrad(0, h, hx("8fa3c0"), hx("5f7394")))
    ctx.paint()
    circle(ctx, w / 2, h / 2, h * 0.32)
    ctx.set_line_width(h * 0.06)
    set_col(ctx, WHITE)
    ctx.stroke()
    ellipse(ctx, w / 2, h / 2, h * 0.14, h * 0.32)
    ctx.move_to(w / 2 - h * 0.32, h / 2)
    ctx.line_to(w / 2 + h * 0.32, h / 2)
    ctx.set_line_width(h * 0.045)
    ctx.stroke()


FLAGS = [
    ("NotSet", globe_flag, "no country known yet"),
    ("US", us_flag, "United States"),
    ("CN", cn_flag, "China"),
    ("HK", hk_flag, "Hong Kong"),
    ("GB", union_jack, "United Kingdom"),
    ("DE", stripes_h(["000000", "dd0000", "ffce00"]), "Germany"),
    ("FR", stripes_v(["0055a4", "ffffff", "ef4135"]), "France"),
    ("IT", stripes_v(["009246", "ffffff", "ce2b37"]), "Italy"),
    ("ES", stripes_h(["aa151b", "f1bf00", "aa151b"], [1, 2, 1]), "Spain"),
    ("RU", stripes_h(["ffffff", "0039a6", "d52b1e"]), "Russia"),
    ("UA", stripes_h(["0057b7", "ffd700"]), "Ukraine"),
    ("PL", stripes_h(["ffffff", "dc143c"]), "Poland"),
    ("NL", stripes_h(["ae1c28", "ffffff", "21468b"]), "Netherlands"),
    ("BE", stripes_v(["000000", "fdda24", "ef3340"]), "Belgium"),
    ("AT", stripes_h(["ed2939", "ffffff", "ed2939"]), "Austria"),
    ("IE", stripes_v(["169b62", "ffffff", "ff883e"]), "Ireland"),
    ("PT", layers(stripes_v(["006600", "ff0000"], [2, 3]), f_circle(0.4, 0.5, 0.2, "ffcc00")), "Portugal"),
    ("CH", layers(f_rect(0, 0, 1, 1, "ff0000"), f_rect(0.43, 0.2, 0.14, 0.6, "ffffff"), f_rect(0.3, 0.41, 0.4, 0.18, "ffffff")), "Switzerland"),
    ("SE", nordic("006aa7", "fecc00"), "Sweden"),
    ("NO", nordic("ba0c2f", "ffffff", "00205b"), "Norway"),
    ("DK", nordic("c8102e", "ffffff"), "Denmark"),
    ("FI", nordic("ffffff", "002f6c"), "Finland"),
    ("GR", layers(stripes_h(["0d5eaf", "ffffff"] * 4 + ["0d5eaf"]), f_rect(0, 0, 0.36, 5 / 9.0, "0d5eaf"), f_rect(0.145, 0, 0.07, 5 / 9.0, "ffffff"),
                  f_rect(0, 2 / 9.0, 0.36, 1 / 9.0, "ffffff")), "Greece"),
    ("TR", layers(f_rect(0, 0, 1, 1, "e30a17"), crescent(0.38, 0.5, 0.27, "ffffff", "e30a17"), f_star(0.56, 0.5, 0.1, "ffffff", rot=math.pi)), "Turkey"),
    ("JP", layers(f_rect(0, 0, 1, 1, "ffffff"), f_circle(0.5, 0.5, 0.3, "bc002d")), "Japan"),
    ("KR", kr_flag, "South Korea"),
    ("IN", in_flag, "India"),
    ("ID", stripes_h(["ce1126", "ffffff"]), "Indonesia"),
    ("TH", stripes_h(["a51931", "f4f5f8", "2d2a4a", "f4f5f8", "a51931"], [1, 1, 2, 1, 1]), "Thailand"),
    ("VN", layers(f_rect(0, 0, 1, 1, "da251d"), f_star(0.5, 0.52, 0.3, "ffff00")), "Vietnam"),
    ("PH", ph_flag, "Philippines"),
    ("MY", layers(stripes_h(["cc0001", "ffffff"] * 7), f_rect(0, 0, 0.5, 8 / 14.0, "010066"), crescent(0.17, 0.29, 0.19, "ffcc00", "010066"),
                  f_star(0.32, 0.29, 0.13, "ffcc00", n=7)), "Malaysia"),
    ("SG", layers(stripes_h(["ef3340", "ffffff"]), crescent(0.16, 0.25, 0.17, "ffffff", "ef3340")), "Singapore"),
    ("AU", layers(f_rect(0, 0, 1, 1, "012169"), canton(union_jack, 0.5, 0.5), f_star(0.25, 0.76, 0.12, "ffffff", n=7), f_star(0.76, 0.3, 0.07, "ffffff", n=7),
                  f_star(0.68, 0.6, 0.07, "ffffff", n=7), f_star(0.86, 0.5, 0.07, "ffffff", n=7), f_star(0.76, 0.82, 0.07, "ffffff", n=7)), "Australia"),
    ("NZ", layers(f_rect(0, 0, 1, 1, "012169"), canton(union_jack, 0.5, 0.5), f_star(0.76, 0.28, 0.08, "cc142b"), f_star(0.68, 0.56, 0.08, "cc142b"),
                  f_star(0.86, 0.5, 0.07, "cc142b"), f_star(0.76, 0.8, 0.09, "cc142b")), "New Zealand"),
    ("CA", layers(stripes_v(["d52b1e", "ffffff", "d52b1e"], [1, 2, 1]), maple), "Canada"),
    ("MX", layers(stripes_v(["006847", "ffffff", "ce1126"]), f_circle(0.5, 0.5, 0.14, "8c6239")), "Mexico"),
    ("BR", br_flag, "Brazil"),
    ("AR", layers(stripes_h(["74acdf", "ffffff", "74acdf"]), sun(0.5, 0.5, 0.13, "f6b40e")), "Argentina"),
    ("CL", layers(stripes_h(["ffffff", "d52b1e"]), f_rect(0, 0, 1 / 3.0, 0.5, "0039a6"), f_star(1 / 6.0, 0.25, 0.14, "ffffff")), "Chile"),
    ("CO", stripes_h(["fcd116", "003893", "ce1126"], [2, 1, 1]), "Colombia"),
    ("PE", stripes_v(["d91023", "ffffff", "d91023"]), "Peru"),
    ("NG", stripes_v(["008751", "ffffff", "008751"]), "Nigeria"),
    ("EG", stripes_h(["ce1126", "ffffff", "000000"]), "Egypt"),
    ("ZA", layers(stripes_h(["e03c31", "ffffff", "007749", "ffffff", "001489"], [5, 1, 3, 1, 5]), f_poly([(0, 0), (0.42, 0.5), (0, 1)], "007749"),
                  f_poly([(0, 0.12), (0.3, 0.5), (0, 0.88)], "000000")), "South Africa"),
]


def flag_sprite(painter):
    def f(ctx, w, h):
        o = 2
        ctx.save()
        rrect(ctx, o, o, w - 2 * o, h - 2 * o, 5)
        ctx.clip()
        ctx.translate(o, o)
        painter(ctx, w - 2 * o, h - 2 * o)
        ctx.restore()
        rrect(ctx, o + 1, o + 1, w - 2 * o - 2, (h - 2 * o) * 0.45, 4)
        ctx.set_source(vgrad(o, h * 0.5, alpha(WHITE, 0.35), alpha(WHITE, 0.0)))
        ctx.fill()
        rrect(ctx, o, o, w - 2 * o, h - 2 * o, 5)
        ctx.set_line_width(2.5)
        set_col(ctx, alpha(INK, 0.85))
        ctx.stroke()

    return f


for _c, _p, _why in FLAGS:
    add(_c + "@2x", 64, 44, "FlagAtlas", "rule", "flag: %s (country code + \"@2x\")" % _why, flag_sprite(_p))

# --- prize cards and environment pictures ---------------------------------------------------------

CARD_COLS = [
    ("gold", PAL["gold"], "coin prizes"),
    ("blue", PAL["blue"], "key and boost prizes"),
    ("purple", PAL["purple"], "character token prizes"),
    ("green", PAL["green"], "experience bottle prizes"),
]


def card_bg(base):
    def f(ctx, w, h):
        o = LW / 2 + 1
        r = min(w, h) * 0.16
        p = lambda c: rrect(c, o, o, w - 2 * o, h - 2 * o - 4, r)
        fill_path(ctx, p, vgrad(o, h - o, lighter(base, 0.5), darker(base, 0.15), base), INK, LW, (0, 4, alpha(INK, 0.3)))
        ctx.save()
        p(ctx)
        ctx.clip()
        cx, cy = w / 2, h * 0.45
        n = 12
        for i in range(n):
            a0 = i * 2 * math.pi / n
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, max(w, h), a0, a0 + math.pi / n)
            ctx.close_path()
        set_col(ctx, alpha(WHITE, 0.12))
        ctx.fill()
        ctx.set_source(radial(cx, cy, w * 0.6, alpha(WHITE, 0.55), alpha(WHITE, 0)))
        ctx.paint()
        ctx.restore()
        rrect(ctx, o + 6, o + 6, w - 2 * o - 12, h - 2 * o - 16, r * 0.7)
        ctx.set_line_width(3)
        set_col(ctx, alpha(WHITE, 0.55))
        ctx.stroke()

    return f


for _n, _c, _why in CARD_COLS:
    add("card_small_" + _n, 96, 120, "IconAtlas", "data", "`bg_small` of the prize table: card behind %s (chest preview, chest result)" % _why, card_bg(_c))
for _n, _c, _why in CARD_COLS:
    add("card_large_" + _n, 160, 200, "IconAtlas", "data", "`bg_large` of the prize table: big card behind %s" % _why, card_bg(_c))


def env_forest(ctx, w, h):
    o = 3
    p = lambda c: rrect(c, o, o, w - 2 * o, h - 2 * o, 18)
    ctx.save()
    p(ctx)
    ctx.clip()
    ctx.set_source(vgrad(0, h, hx("8fdcff"), hx("d8f4ff")))
    ctx.paint()
    circle(ctx, w * 0.8, h * 0.25, h * 0.12)
    set_col(ctx, hx("fff1a0"))
    ctx.fill()
    for (x, y, r, col) in ((0.2, 0.95, 0.55, "6fcf4a"), (0.75, 1.0, 0.6, "58b83c")):
        ellipse(ctx, w * x, h * y, w * r, h * 0.45)
        set_col(ctx, hx(col))
        ctx.fill()
    for (x, y, s) in ((0.18, 0.62, 1.0), (0.34, 0.7, 0.8), (0.66, 0.6, 1.1), (0.86, 0.7, 0.85)):
        tx, ty, ts = w * x, h * y, h * 0.32 * s
        rrect(ctx, tx - ts * 0.08, ty, ts * 0.16, ts * 0.5, 2)
        set_col(ctx, hx("8a5a2e"))
        ctx.fill()
        poly(ctx, [(tx, ty - ts), (tx + ts * 0.45, ty + ts * 0.1), (tx - ts * 0.45, ty + ts * 0.1)])
        ctx.set_source(vgrad(ty - ts, ty, hx("5ccc3a"), hx("2f8a2b")))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        set_col(ctx, INK)
        ctx.stroke()
    poly(ctx, [(w * 0.42, h), (w * 0.5, h * 0.62), (w * 0.54, h * 0.62), (w * 0.62, h)])
    set_col(ctx, hx("e8c88e"))
    ctx.fill()
    ctx.restore()
    p(ctx)
    ctx.set_line_width(LW)
    set_col(ctx, INK)
    ctx.stroke()


def env_mine(ctx, w, h):
    o = 3
    p = lambda c: rrect(c, o, o, w - 2 * o, h - 2 * o, 18)
    ctx.save()
    p(ctx)
    ctx.clip()
    ctx.set_source(vgrad(0, h, hx("ffb070"), hx("ffe0b0")))
    ctx.paint()
    poly(ctx, [(0, h * 0.75), (w * 0.25, h * 0.2), (w * 0.55, h * 0.45), (w * 0.8, h * 0.15), (w, h * 0.5), (w, h), (0, h)])
    ctx.set_source(vgrad(h * 0.15, h, hx("b77a4a"), hx("7a4a2a")))
    ctx.fill()
    cx, cy = w * 0.5, h * 0.62
    ctx.move_to(cx - w * 0.2, h)
    ctx.line_to(cx - w * 0.2, cy)
    ctx.arc(cx, cy, w * 0.2, math.pi, 2 * math.pi)
    ctx.line_to(cx + w * 0.2, h)
    ctx.close_path()
    set_col(ctx, hx("2a1a14"))
    ctx.fill()
    ctx.set_line_width(7)
    set_col(ctx, hx("8a5a2e"))
    ctx.move_to(cx - w * 0.22, h)
    ctx.line_to(cx - w * 0.22, cy)
    ctx.arc(cx, cy, w * 0.22, math.pi, 2 * math.pi)
    ctx.line_to(cx + w * 0.22, h)
    ctx.stroke()
    ctx.set_line_width(3)
    set_col(ctx, hx("c9ccd6"))
    for dx in (-0.08, 0.08):
        ctx.move_to(cx + w * dx * 0.6, cy + h * 0.1)
        ctx.line_to(cx + w * dx * 2.4, h)
        ctx.stroke()
    for (x, y) in ((0.2, 0.8), (0.85, 0.75)):
        star(ctx, w * x, h * y, 7, 3, n=4)
        set_col(ctx, hx("fff1a0"))
        ctx.fill()
    ctx.restore()
    p(ctx)
    ctx.set_line_width(LW)
    set_col(ctx, INK)
    ctx.stroke()


add("env_Forest", 160, 120, "IconAtlas", "data", "`iconName` of the Forest environment (scene picker, unlock notices)", env_forest)
add("env_Mine", 160, 120, "IconAtlas", "data", "`iconName` of the Mine environment", env_mine)


def tier_slot(filled):
    def f(ctx, w, h):
        o = 3
        rrect(ctx, o, o + 2, w - 2 * o, h - 2 * o - 2, (h - 2 * o) / 2.4)
        set_col(ctx, alpha(INK, 0.3))
        ctx.fill()
        rrect(ctx, o, o, w - 2 * o, h - 2 * o - 2, (h - 2 * o) / 2.4)
        if filled:
            ctx.set_source(vgrad(o, h - o, lighter(PAL["green"], 0.5), PAL["green_d"], PAL["green"]))
        else:
            ctx.set_source(vgrad(o, h - o, hx("2a3560"), hx("435184")))
        ctx.fill_preserve()
        ctx.set_line_width(4)
        set_col(ctx, INK)
        ctx.stroke()
        if filled:
            rrect(ctx, 9, 7, w - 18, (h - 14) * 0.38, 5)
            set_col(ctx, alpha(WHITE, 0.5))
            ctx.fill()

    return f


add("AX_slot1", 60, 36, "UIAtlas", "rule", "upgrade tier slot, not yet bought (\"AX_slot{0}\" with 1)", tier_slot(False))
add("AX_slot2", 60, 36, "UIAtlas", "rule", "upgrade tier slot, bought (\"AX_slot{0}\" with 2)", tier_slot(True))

SECTION_NOTES = {
    "named": [
        "The code and the UI tuning component name these directly: the currency and boost names",
        "of the tuning values (`coin` \"jinbi\", `key` \"diamond\", `headstart2000`, `scorebooster`) and the reward sprite",
        "lookups (\"jinbi1\", \"jinbi2\", \"diamond1\"), the tap-skill lookup, the footer fills, the weekly tokens, the level-up",
        "rows, the trial skills, the 22 avatars in their fixed order, the rival-board cups, and the scoring challenge",
        "medals and season reward icons (\"2sc\" is the spelling the game uses for second place).",
        "",
    ],
    "rule": [
        "- `slotFormat` \"AX_slot{0}\": {0} is 1 for an empty tier slot and 2 for a bought one.",
        "- \"AX_{0}Btn\": the default of the six face names of the character select button; {0} is a colour. The",
        "  templates set the faces: buy `AX_greenBtn`, level-locked `AX_grayBtn`, locked token `AX_yellowBtn`, locked",
        "  outfit `AX_yellowBtn`, in use `AX_blueBtn`, selectable `AX_greenBtn`. The helmet button's",
        "  `greenBtnSpriteName`, `blueBtnSpriteName` and `grayBtnSpriteName` are `AX_greenBtn`, `AX_blueBtn`, `AX_grayBtn`;",
        "  the lottery button's `freeFillSpriteName` is `AX_greenBtn` and `payFillSpriteName` `AX_yellowBtn`.",
        "- \"reward_icon0\" + band (1 to 5): the reward box of a scoring challenge row.",
        "- Digit sprites: the level number widget names each digit sprite by the digit itself (\"0\" to \"9\"); the",
        "  level-up popups use \"A_sz\" + digit.",
        "- Flags: country code + \"@2x\". \"NotSet\" is the code before the server has answered; \"HK\" is shown as",
        "  \"CN\" on the scoring challenge board but as itself elsewhere. A code without a flag here shows the",
        "  toolkit's placeholder.",
        "",
    ],
    "textkey": [
        "A `MulLanguage` widget with a sprite takes the sprite name from the text of its key, so these keys' texts in",
        "the locale resource must be the names below (English: the `_EN` sprites). The robber hit caption works the",
        "same way: outside English it shows the sprite named by the text of the key \"HITS_LAB \" (with the trailing",
        "blank); the English text of that key is \"hit_EN\".",
        "",
    ],
    "data": [
        "Our JSON tables use these names:",
        "",
        "- Characters (\"Characters/data\"): `buttonIconSpriteName` = kind + \"_icon\", `symbolSprite2dName` = kind +",
        "  \"_token\", `Theme0` to `Theme2` = kind + \"_theme0\" to \"_theme2\", `buttonBgSpriteName` = \"role_btn_bg\".",
        "  Outfits (\"Text/CharacterThemes\"): `buttonIconSpriteName` = kind + \"_token\" for an outfit unlocked with",
        "  tokens (the locked-outfit button shows it as the token), else kind + \"_theme\" + outfit number.",
        "- Prize templates (\"Text/Chest/prizeEntryTemplate\"): `Coin` \"jinbi\", `Key` \"diamond\", `Headspirnt`",
        "  \"headstart2000\", `Scorebooster` \"scorebooster\", `SEB`/`MEB`/`LEB` \"exp_bottle_s\"/\"exp_bottle_m\"/\"exp_bottle_l\",",
        "  `Symbol` \"nijia_token\", `Symboleva` \"princess_token\", every other token kind the token of its character",
        "  (`SymbolSlick` \"slick_token\" ...). `bg_small`/`bg_large`: \"card_small_\"/\"card_large_\" + gold (coins), blue",
        "  (keys and boosts), purple (tokens), green (bottles).",
        "- Chest templates (\"Text/Chest/chestTemplate\"): `one.icon` \"jinbi\", `two.icon` \"diamond\".",
        "- Upgrades (\"Text/Upgrades\"): `iconName` = \"prop_\" + row name, except the rows `headstart2000` and",
        "  `scorebooster`, which use \"headstart2000\" and \"scorebooster\".",
        "- Trials: `icon` = the character's kind + \"_icon\" or \"helm_\" + helmet kind.",
        "- Achievements (\"Text/Task/Achievements\"): `icon` = one of the \"ach_\" names.",
        "- Update rewards: Coins \"jinbi\", Keys \"diamond\", HeadSprint \"headstart2000\", ScoreBooster \"scorebooster\",",
        "  Helmet \"prop_helmet\", Chest \"chest_Normal\", Token \"w_token01\".",
        "- Mail lines: `spriteNames` = [\"diamond\", \"jinbi\"] (index 0 keys, 1 coins).",
        "- Lottery slots: `icon` = \"jinbi\", \"diamond\", \"scorebooster\", \"headstart2000\", a token, or a bottle.",
        "- Environments: `iconName` = \"env_\" + `EnvType` name.",
        "",
    ],
    "template": [
        "Widgets of our screen and popup templates. Plain glyphs are white so that a widget colour tints them;",
        "the 9-sliced panels, rows, bars and faces stretch between their borders.",
        "",
    ],
}

# --- free character puzzle ---------------------------------------------------------------------
PUZZLE_COLS, PUZZLE_ROWS, PUZZLE_CELL = 4, 3, 96


def puzzle_picture(ctx):
    w, h = PUZZLE_COLS * PUZZLE_CELL, PUZZLE_ROWS * PUZZLE_CELL
    ctx.set_source(vgrad(0, h, hx("ffe9a8"), hx("ffb347")))
    ctx.paint()
    cx, cy = w / 2, h * 0.42
    n = 18
    for i in range(n):
        a0 = i * 2 * math.pi / n
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w, a0, a0 + math.pi / n)
        ctx.close_path()
    set_col(ctx, alpha(WHITE, 0.22))
    ctx.fill()
    s = h / 128.0 * 1.02
    ctx.save()
    ctx.translate(cx - 64 * s, h - 128 * s + 4)
    ctx.scale(s, s)
    draw_person(ctx, CHAR["explorer"])
    ctx.restore()


def puzzle_piece(idx):
    col, row = idx % PUZZLE_COLS, idx // PUZZLE_COLS

    def f(ctx, w, h):
        ctx.save()
        ctx.translate(-col * PUZZLE_CELL, -row * PUZZLE_CELL)
        puzzle_picture(ctx)
        ctx.restore()
        ctx.rectangle(1, 1, w - 2, h - 2)
        ctx.set_line_width(2)
        set_col(ctx, alpha(WHITE, 0.6))
        ctx.stroke()

    return f


for _i in range(PUZZLE_COLS * PUZZLE_ROWS):
    add("puzzle_explorer_%02d" % _i, PUZZLE_CELL, PUZZLE_CELL, "CharacterAtlas", "template",
        "piece %d (row %d, column %d) of the explorer picture on the free-character popup" % (_i, _i // PUZZLE_COLS, _i % PUZZLE_COLS), puzzle_piece(_i))


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Draws the launch picture shown behind the loading screen.

Run with the system Python (it needs python3-cairo, python3-numpy and python3-pil):

    /usr/bin/python3 tools/launch/gen_launch_picture.py          # writes the picture
    /usr/bin/python3 tools/launch/gen_launch_picture.py --check  # fails when it is stale

A dawn forest with the three-lane track running into it, coins on the middle lane and a
darker foot where the progress bar sits. The output is deterministic: trees and stars come
from a seeded generator, never from the clock.
"""

import argparse
import io
import math
import os
import random
import sys

import cairo
import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(REPO, "assets", "Textures", "LaunchPicture.png")

W, H = 720, 1280
HORIZON = 600
VANISH_X = W / 2


def rgb(hex_text, a=1.0):
    h = hex_text.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def vertical_gradient(ctx, y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, colour in stops:
        g.add_color_stop_rgba(t, *colour)
    return g


def sky(ctx, rnd):
    ctx.set_source(vertical_gradient(ctx, 0, HORIZON, [
        (0.0, rgb("1f3f82")), (0.45, rgb("3f78c2")), (0.8, rgb("f2b488")), (1.0, rgb("ffd9a0"))]))
    ctx.rectangle(0, 0, W, HORIZON + 2)
    ctx.fill()
    # A few fading stars high up.
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, HORIZON * 0.35)
        a = 0.25 + 0.6 * (1 - y / (HORIZON * 0.35))
        ctx.set_source_rgba(1, 1, 1, a * rnd.uniform(0.4, 1))
        ctx.arc(x, y, rnd.uniform(0.8, 2.0), 0, 2 * math.pi)
        ctx.fill()
    # The rising sun with its glow.
    sun = cairo.RadialGradient(VANISH_X, HORIZON - 40, 10, VANISH_X, HORIZON - 40, 330)
    sun.add_color_stop_rgba(0, 1, 0.97, 0.85, 0.95)
    sun.add_color_stop_rgba(0.18, 1, 0.88, 0.6, 0.6)
    sun.add_color_stop_rgba(1, 1, 0.75, 0.5, 0)
    ctx.set_source(sun)
    ctx.rectangle(0, 0, W, HORIZON)
    ctx.fill()
    ctx.set_source_rgba(1, 0.98, 0.9, 1)
    ctx.arc(VANISH_X, HORIZON - 40, 46, 0, 2 * math.pi)
    ctx.fill()
    # Soft clouds.
    for cx, cy, s in ((130, 250, 1.0), (560, 180, 0.8), (610, 360, 0.6), (90, 420, 0.55)):
        ctx.set_source_rgba(1, 0.95, 0.92, 0.55)
        for dx, dy, r in ((0, 0, 40), (45, 8, 32), (-45, 10, 30), (20, -20, 30), (-20, -16, 26)):
            ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
            ctx.fill()


def mountains(ctx, rnd, base, height, colour, step, jag):
    ctx.move_to(0, base)
    x = 0
    y = base - height * rnd.uniform(0.4, 1.0)
    points = []
    while x <= W + step:
        points.append((x, y))
        x += step * rnd.uniform(0.6, 1.4)
        y = base - height * rnd.uniform(0.25, 1.0) + rnd.uniform(-jag, jag)
    ctx.move_to(0, base + 2)
    for px, py in points:
        ctx.line_to(px, py)
    ctx.line_to(W, base + 2)
    ctx.close_path()
    ctx.set_source_rgba(*colour)
    ctx.fill()


def pine(ctx, x, base, height, colour, shade):
    w = height * 0.42
    tiers = 4
    for i in range(tiers):
        t0 = i / tiers
        top = base - height * (1 - t0 * 0.72)
        bottom = base - height * (0.72 - t0 * 0.72) * 0.9
        half = w * (0.45 + 0.55 * (i + 1) / tiers) / 2
        ctx.move_to(x, top)
        ctx.line_to(x + half, bottom)
        ctx.line_to(x - half, bottom)
        ctx.close_path()
        ctx.set_source_rgba(*colour)
        ctx.fill()
        # The lit side faces the sun in the middle.
        side = 1 if x < VANISH_X else -1
        ctx.move_to(x, top)
        ctx.line_to(x + side * half, bottom)
        ctx.line_to(x + side * half * 0.35, bottom)
        ctx.close_path()
        ctx.set_source_rgba(*shade)
        ctx.fill()
    ctx.set_source_rgba(0.22, 0.13, 0.08, 1)
    ctx.rectangle(x - height * 0.025, base - height * 0.12, height * 0.05, height * 0.12)
    ctx.fill()


def lane_x(lane_line, y):
    """x of a lane line (-1.5 .. 1.5 lane widths from the middle) at screen row y."""
    depth = (y - HORIZON) / (H - HORIZON)
    return VANISH_X + lane_line * 250 * depth


def ground(ctx):
    ctx.set_source(vertical_gradient(ctx, HORIZON, H, [
        (0.0, rgb("5d8f4a")), (0.35, rgb("3f7a36")), (1.0, rgb("24501f"))]))
    ctx.rectangle(0, HORIZON, W, H - HORIZON)
    ctx.fill()


def track(ctx):
    # The bed of the three lanes.
    ctx.move_to(lane_x(-1.75, HORIZON), HORIZON)
    ctx.line_to(lane_x(1.75, HORIZON), HORIZON)
    ctx.line_to(lane_x(1.75, H), H)
    ctx.line_to(lane_x(-1.75, H), H)
    ctx.close_path()
    ctx.set_source(vertical_gradient(ctx, HORIZON, H, [
        (0.0, rgb("b99a72")), (1.0, rgb("7a5634"))]))
    ctx.fill()
    # Sleepers, closer together toward the horizon.
    for i in range(1, 60):
        depth = (i / 60.0) ** 2.2
        y = HORIZON + depth * (H - HORIZON)
        thick = max(1.0, 14 * depth)
        ctx.set_source_rgba(0.36, 0.24, 0.15, 0.9)
        ctx.rectangle(lane_x(-1.6, y), y, lane_x(1.6, y) - lane_x(-1.6, y), thick)
        ctx.fill()
    # Rails: two per lane, bright steel catching the dawn.
    for lane in (-1, 0, 1):
        for side in (-0.32, 0.32):
            line = lane + side
            ctx.move_to(lane_x(line, HORIZON), HORIZON)
            ctx.line_to(lane_x(line, H) - 5, H)
            ctx.line_to(lane_x(line, H) + 5, H)
            ctx.close_path()
            ctx.set_source_rgba(0.93, 0.86, 0.76, 1)
            ctx.fill()


def coin(ctx, x, y, r):
    g = cairo.RadialGradient(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r)
    g.add_color_stop_rgba(0, 1, 0.95, 0.55, 1)
    g.add_color_stop_rgba(1, 0.93, 0.62, 0.08, 1)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_line_width(max(1.0, r * 0.14))
    ctx.set_source_rgba(0.7, 0.42, 0.05, 1)
    ctx.arc(x, y, r * 0.68, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 0.9, 0.9)
    ctx.arc(x - r * 0.35, y - r * 0.35, r * 0.18, 0, 2 * math.pi)
    ctx.fill()


def coins(ctx):
    for i in range(7):
        depth = 0.12 + i * 0.09
        y = HORIZON + depth * (H - HORIZON) - 48 * depth
        coin(ctx, lane_x(0, y), y, 30 * depth + 1.5)


def forest(ctx, rnd):
    # Far rows first, each nearer row bigger and darker.
    rows = [(0.02, 38, rgb("2f5a4a"), rgb("46736a"), 34),
            (0.08, 70, rgb("244b35"), rgb("3a6a4a"), 46),
            (0.2, 140, rgb("1b3d27"), rgb("2f5e3b"), 70),
            (0.42, 260, rgb("12301d"), rgb("24502f"), 110)]
    for depth, size, colour, shade, spacing in rows:
        y = HORIZON + depth * (H - HORIZON)
        edge = lane_x(-2.2 - depth * 2, y)
        for side in (-1, 1):
            x = edge if side < 0 else W - edge
            while 0 - size < x < W + size:
                h = size * rnd.uniform(0.8, 1.2)
                pine(ctx, x + rnd.uniform(-8, 8), y + rnd.uniform(0, 8), h, colour, shade)
                x += side * spacing * rnd.uniform(0.7, 1.2)


def foot_shade(ctx):
    # Darker foot so the tip, the bar and its label read well.
    ctx.set_source(vertical_gradient(ctx, H * 0.68, H, [
        (0.0, (0.04, 0.06, 0.12, 0.0)), (1.0, (0.04, 0.06, 0.12, 0.72))]))
    ctx.rectangle(0, H * 0.68, W, H * 0.32)
    ctx.fill()
    ctx.set_source(vertical_gradient(ctx, 0, 300, [
        (0.0, (0.05, 0.08, 0.2, 0.45)), (1.0, (0.05, 0.08, 0.2, 0.0))]))
    ctx.rectangle(0, 0, W, 300)
    ctx.fill()


def draw():
    rnd = random.Random(20240611)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    sky(ctx, rnd)
    mountains(ctx, rnd, HORIZON + 4, 150, rgb("6d6fa6"), 70, 20)
    mountains(ctx, rnd, HORIZON + 4, 90, rgb("52608f"), 55, 14)
    ground(ctx)
    track(ctx)
    forest(ctx, rnd)
    coins(ctx)
    foot_shade(ctx)
    surface.flush()
    buf = np.ndarray(shape=(H, W, 4), dtype=np.uint8, buffer=surface.get_data())
    rgb_pixels = buf[:, :, [2, 1, 0]].copy()  # cairo keeps BGRA, fully opaque here
    out = io.BytesIO()
    Image.fromarray(rgb_pixels, "RGB").save(out, format="PNG", optimize=True)
    return out.getvalue()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail when the file on disk is stale")
    args = ap.parse_args()
    data = draw()
    if args.check:
        try:
            with open(OUT, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print(f"{os.path.relpath(OUT, REPO)} is stale: run {os.path.relpath(__file__, REPO)}")
            return 1
        return 0
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(data)
    print(f"wrote {os.path.relpath(OUT, REPO)} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Builds the Forest and Mine tracks from tools/track/layouts/*.json.

Writes the piece templates (assets/Prefabs/Track/<Env>/), their obstacle and scenery templates,
the environment scenes (assets/Scenes/<Env>.json), the environment and sub-environment records
(assets/Environment/), the colour materials (assets/Materials/Track/<Env>/) and the piece type
table (assets/Text/TrackPieceTypeData.json). Everything is deterministic.

    /usr/bin/python3 tools/track/gen_track.py           write the files
    /usr/bin/python3 tools/track/gen_track.py --check   exit 1 when a file differs
"""

import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
LAYOUTS = os.path.join(ROOT, "tools", "track", "layouts")
GENERATOR = "tools/track/gen_track.py from tools/track/layouts; do not edit"

LANE_X = [-20.0, 0.0, 20.0]
TRACK_WIDTH = 64.0

# ------------------------------------------------------------------ engine component fields
# Every component this generator writes is made here, so a change of field names in the engine
# is one edit.


def render(mesh, material):
    return [{"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [material]}}]


def box_collider(center, size, trigger=False):
    return {"type": "BoxCollider",
            "fields": {"isTrigger": trigger, "center": v3(center), "size": v3(size)}}


def track_object():
    return {"type": "TrackObject"}


def flag_object():
    return {"type": "FlagObject"}


# ------------------------------------------------------------------ object helpers


def r2(x):
    return round(float(x), 3) + 0.0


def v3(v):
    return [r2(v[0]), r2(v[1]), r2(v[2])]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None,
        active=None, template=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None and any(abs(c) > 1e-9 for c in pos):
        o["position"] = v3(pos)
    if rot is not None and any(abs(c) > 1e-9 for c in rot):
        o["rotation"] = v3(rot)
    if scale is not None:
        o["scale"] = v3(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


class Env:
    """One environment's palette and templates while they are generated."""

    def __init__(self, data):
        self.data = data
        self.name = data["env"]
        self.files = {}

    def mat(self, key):
        return "Materials/Track/%s/%s" % (self.name, key)

    def prefab(self, path):
        return "Prefabs/Track/%s/%s" % (self.name, path)

    def visual(self, name, mesh, material, pos, scale, rot=None, layer=None):
        return obj(name, pos, rot, scale, comps=render(mesh, self.mat(material)), layer=layer)

    def add_file(self, resource, content):
        self.files[resource] = content


# ------------------------------------------------------------------ obstacles
# Each kind is a template whose root carries the collider the runner's contact rules read: the
# root's name, tag and layer are what those rules sort by, and FlagObject lets the generator hide
# it ahead of the runner after a revive. Sizes are in the lane's frame, the front edge at z = 0.

OBSTACLE_KINDS = "JHRBTMb"
# Movers and triggered obstacles (see "the world in motion" below).
MOTION_KINDS = "AKXFGQ"


def obstacle_templates(env):
    forest = env.name == "Forest"
    out = {}

    def add(kind, root):
        out[kind] = root

    # Low barrier: jump over it.
    if forest:
        look = [env.visual("log", "cylinder", "Log", (0, 2.5, 2), (5, 16, 5), rot=(0, 0, 90)),
                env.visual("stump_l", "cylinder", "Bark", (-8, 1.5, 2), (3, 3, 3)),
                env.visual("stump_r", "cylinder", "Bark", (8, 1.5, 2), (3, 3, 3))]
    else:
        look = [env.visual("sleepers", "box", "Sleeper", (0, 2.5, 2), (16, 5, 4)),
                env.visual("band", "box", "Rail", (0, 4.2, 2), (16.2, 0.6, 4.2))]
    add("J", obj("blocker_jump", layer="Hit",
                 comps=[flag_object(), box_collider((0, 2.5, 2), (16, 5, 4))],
                 children=look + [obj("passJump", layer="Default",
                                      comps=[box_collider((0, 17, 2), (16, 24, 6), True)],
                                      tag="JumpBarrier")]))
    # Higher barrier: still under the jump's height, but the runner must time it better.
    if forest:
        look = [env.visual("log_low", "cylinder", "Log", (0, 2.5, 2), (5, 16, 5), rot=(0, 0, 90)),
                env.visual("log_high", "cylinder", "Bark", (0, 7.5, 2), (5, 15, 5), rot=(0, 0, 90))]
    else:
        look = [env.visual("crate_l", "box", "Crate", (-4, 5, 2.5), (8, 10, 5)),
                env.visual("crate_r", "box", "Crate", (4, 5, 2.5), (7.6, 9.6, 5))]
    add("H", obj("blocker_jump", layer="Hit",
                 comps=[flag_object(), box_collider((0, 5, 2.5), (16, 10, 5))],
                 children=look + [obj("passJumpHigh", layer="Default",
                                      comps=[box_collider((0, 20, 2.5), (16, 20, 7), True)],
                                      tag="JumpHighBarrier")]))
    # Bar with a gap of 8 below: roll under it.
    if forest:
        look = [env.visual("post_l", "cylinder", "Wood", (-9, 15, 2), (2, 30, 2)),
                env.visual("post_r", "cylinder", "Wood", (9, 15, 2), (2, 30, 2)),
                env.visual("plank", "box", "Wood", (0, 19, 2), (16, 22, 3)),
                env.visual("leaves", "sphere", "Leaves", (0, 31, 2), (20, 6, 6))]
    else:
        look = [env.visual("beam", "box", "Timber", (0, 19, 2), (16, 22, 3)),
                env.visual("chain_l", "cylinder", "Chain", (-7, 36, 2), (0.6, 14, 0.6)),
                env.visual("chain_r", "cylinder", "Chain", (7, 36, 2), (0.6, 14, 0.6))]
    add("R", obj("blocker_roll", layer="Hit",
                 comps=[flag_object(), box_collider((0, 19, 2), (16, 22, 4))],
                 children=look + [obj("passRoll", layer="Default",
                                      comps=[box_collider((0, 4, 2), (16, 8, 6), True)],
                                      tag="RollBarrier")]))
    # Too high to jump: change lane.
    if forest:
        look = [env.visual("boulder", "sphere", "Rock", (0, 11, 3), (17, 22, 10)),
                env.visual("cap", "sphere", "Moss", (0, 22, 3), (12, 6, 8))]
    else:
        look = [env.visual("rockfall", "box", "Rock", (0, 13, 3), (16, 26, 6)),
                env.visual("rubble", "sphere", "Rock", (0, 24, 3), (14, 8, 7))]
    add("B", obj("blocker_standard", layer="Hit",
                 comps=[flag_object(), box_collider((0, 13, 3), (16, 26, 6))], children=look))
    # Standing and moving trains: a wagon in the forest, a cart in the mine.
    length = 60 if forest else 40
    body = "Wagon" if forest else "Cart"

    def train(name, tag, material, roof_coins=False):
        # One cylinder per axle shows both wheels.
        wheels = [env.visual("axle%d" % i, "cylinder", "Bark" if forest else "Rail", (0, 4, z),
                             (8, 18, 8), rot=(0, 0, 90)) for i, z in enumerate((8, length - 8))]
        top = env.visual("load", "box", "Log" if forest else "Rock", (0, 21, length / 2),
                         (14, 6, length - 6))
        extra = []
        if roof_coins:
            # Coins riding on the load, carried with the body and put back at each activation.
            extra = [obj("roofCoins%d" % i, (0, 25, z), comps=[track_object(),
                                                              {"type": "MovingCoin"}],
                         children=[obj("coin", comps=[track_object(),
                                                      {"type": "CoinPlaceholder"}])])
                     for i, z in enumerate((length * 0.3, length * 0.7))]
        return obj(name, layer="Hit", tag=tag,
                   comps=[flag_object(), box_collider((0, 12, length / 2), (16, 24, length))],
                   children=[obj("body", children=[
                       env.visual("chassis", "box", material, (0, 11, length / 2), (16, 16, length))]
                       + wheels + [top] + extra)])
    add("T", train("train", "HitTrain", body))
    # Its first child is the body that a mover drives.
    add("M", moving_train(train("train_moving", "HitMovingTrain", "WagonRed" if forest else "CartRust",
                                roof_coins=True)))
    # Stumble: a bush or a power box, a trigger on the obstacle layer.
    if forest:
        add("b", obj("bush", layer="Hit",
                     comps=[flag_object(), box_collider((0, 4, 3), (14, 8, 6), True)],
                     children=[env.visual("leaves", "sphere", "Bush", (0, 4, 3), (15, 9, 7)),
                               env.visual("berries", "sphere", "Mushroom", (3, 7, 1), (2, 2, 2))]))
    else:
        add("b", obj("powerbox", layer="Hit",
                     comps=[flag_object(), box_collider((0, 4, 3), (12, 8, 6), True)],
                     children=[env.visual("box", "box", "Powerbox", (0, 4, 3), (12, 8, 6)),
                               env.visual("lamp", "sphere", "Lamp", (0, 9, 3), (2, 2, 2))]))
    out.update(motion_templates(env))
    for kind, root in out.items():
        root["generator"] = GENERATOR
        env.add_file(env.prefab("Obstacles/" + kind_name(kind)), root)


def kind_name(kind):
    return {"J": "JumpBarrier", "H": "JumpHighBarrier", "R": "RollBarrier", "B": "Blocker",
            "T": "Train", "M": "MovingTrain", "b": "Stumble", "A": "Animal", "K": "Lunge",
            "X": "CrossingCart", "F": "Falling", "G": "RollingLog", "Q": "Snapper"}[kind]


# ------------------------------------------------------------------ pickups
# Coins are never part of a piece: a piece holds coin placements that borrow coins from the
# coin pool when the piece is laid. Straights get coin lines in most free stretches of their
# lanes and a jump arc over most jump barriers; power-up spawn points come from the power-up
# templates. A layout row's "C" asks for a line from that spot, "P" for a spawn point. Each
# straight also gets one weekly-token spawn point where its second half has room.

# Depth along z of each obstacle kind from its front edge.
OBSTACLE_DEPTH = {"J": 4, "H": 5, "R": 4, "B": 6, "T": 60, "M": 60, "b": 6, "A": 10, "K": 12,
                  "X": 18, "F": 6, "G": 12, "Q": 8}
COIN_SPACING = 15
SPAWN_UPGRADE = "Prefabs/Pickups/SpawnUpgrade"
COLLECT_UPGRADE = "Prefabs/Pickups/CollectUpgrade"
# Power-ups a spawn point never holds are laid as they are: "Y" a flypack, "S" super shoes.
AUTHORED_PICKUPS = {"Y": "Prefabs/Pickups/FlypackPickup", "S": "Prefabs/Pickups/SuperShoesPickup"}
CHEST_PICKUP = "Prefabs/Pickups/ChestPickup"


def coin_line(name, x, z, length, y=0.0):
    return obj(name, (x, y, z), comps=[track_object(), {"type": "CoinLine", "fields": {
        "length": r2(length), "coinSpacing": COIN_SPACING}}])


def jump_arc(name, x, z):
    # Centred on the barrier: the arc's middle, its highest point, lies over it.
    return obj(name, (x, 0, z), comps=[track_object(), {"type": "CoinJumpCurve", "fields": {
        "curveOffset": 0.5, "coinSpacing": COIN_SPACING}}])


def spawn_point(name, x, z):
    return obj(name, (x, 0, z), template=SPAWN_UPGRADE)


def token_point(blocked, length):
    """The weekly-token spawn point in the longest free stretch of the piece's second half."""
    best = None
    for lane in (1, 0, 2):
        for a, b in free_gaps(blocked[lane], length):
            a, b = max(a, length * 0.5), min(b, length - 20)
            if b - a >= 40 and (best is None or b - a > best[2] - best[1]):
                best = (lane, a, b)
    if not best:
        return None
    z = round((best[1] + best[2]) / 2)
    blocked[best[0]].append((z - 15, z + 15))
    return obj("CollectUpgrade", (LANE_X[best[0]], 0, z), template=COLLECT_UPGRADE)


def coins_along(points, step=COIN_SPACING):
    """Single coin spots along the middle of a curved or sloping path, clear of its ends."""
    total = chord_length(points)
    out, d = [], total * 0.15
    while d < total * 0.85:
        at, left = None, d
        for a, b in zip(points, points[1:]):
            seg = math.dist(a, b)
            if left <= seg:
                t = left / seg if seg > 0 else 0
                at = tuple(a[k] + (b[k] - a[k]) * t for k in range(3))
                break
            left -= seg
        if at is None:
            break
        out.append(obj("CoinSpot%d" % len(out), at, comps=[track_object(),
                                                           {"type": "CoinPlaceholder"}]))
        d += step
    return out


def free_gaps(blocked, length):
    """The stretches of [0, length] that no (z0, z1) interval covers."""
    gaps, at = [], 0.0
    for z0, z1 in sorted(blocked):
        if z0 > at:
            gaps.append((at, min(z0, length)))
        at = max(at, z1)
    if at < length:
        gaps.append((at, length))
    return [(a, b) for a, b in gaps if b > a]


def coin_content(rows, length, seed, extra_spawn=True, held=()):
    """Coin placements and spawn points for one layout of a straight piece; `held` lists
    (lane, z0, z1) stretches that other content keeps."""
    rnd = random.Random("coins/" + seed)
    blocked = [[], [], []]
    for lane, z0, z1 in held:
        blocked[lane].append((z0, z1))
    forced, spawns, jumps = [], [], []
    for row in rows:
        z, lanes, allowed = parse_row(row)
        if allowed is not None:
            for lane, key in enumerate("LMR"):
                if key in allowed:
                    blocked[lane].append((z, z + OBSTACLE_DEPTH.get(lanes, 6)))
            continue
        for lane, kind in enumerate(lanes):
            if kind in OBSTACLE_DEPTH:
                blocked[lane].append((z, z + OBSTACLE_DEPTH[kind]))
                if kind == "J":
                    jumps.append((lane, z))
            elif kind == "C":
                forced.append((lane, z))
            elif kind == "P":
                spawns.append((lane, z))
            elif kind in AUTHORED_PICKUPS:
                blocked[lane].append((z - 20, z + 20))
    out = []
    for lane, z in jumps:
        if rnd.random() < 0.85:
            out.append(jump_arc("CoinJumpCurve%d" % len(out), LANE_X[lane], z + 2))
            # The arc's coins cover the approach and the landing.
            blocked[lane].append((z - 45, z + 50))
    if not spawns and extra_spawn and rnd.random() < 0.6:
        best = None
        for lane in range(3):
            for a, b in free_gaps(blocked[lane], length):
                # Early in the piece, so a lane change for it is over before the next piece.
                a, b = max(a, 30.0), min(b, length * 0.6)
                if b - a >= 50 and (best is None or b - a > best[2] - best[1]):
                    best = (lane, a, b)
        if best:
            spawns.append((best[0], round((best[1] + best[2]) / 2)))
    for i, (lane, z) in enumerate(spawns):
        out.append(spawn_point("SpawnUpgrade%d" % i, LANE_X[lane], z))
        blocked[lane].append((z - 20, z + 20))
    token = token_point(blocked, length)
    if token:
        out.append(token)
    for lane in range(3):
        for a, b in free_gaps(blocked[lane], length):
            start = a + 12 if a > 0 else a + 10
            end = b - 18 if b < length else b - 10
            wants = [z for l, z in forced if l == lane and a <= z < b]
            if wants:
                start = max(start, wants[0])
            elif rnd.random() > 0.7:
                continue
            run = min(end - start, 150.0)
            if run < COIN_SPACING:
                continue
            out.append(coin_line("CoinLine%d" % len(out), LANE_X[lane], start, run))
    return out


# ------------------------------------------------------------------ ground and scenery


def ground_strip(env, name, start, end, width, forest):
    """A straight strip of ground from start to end (x, y, z points) in the piece frame."""
    dx, dy, dz = end[0] - start[0], end[1] - start[1], end[2] - start[2]
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.sqrt(dx * dx + dz * dz)))
    mid = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2, (start[2] + end[2]) / 2)
    top = "Path" if forest else "Gravel"
    under = "Grass" if forest else "Stone"
    # The running state reads the tag under a landing runner: plain ground.
    return obj(name, mid, (pitch, yaw, 0), layer="RecieveShadow", tag="Ground",
               comps=[box_collider((0, -0.5, 0), (width, 1, length + 2))],
               children=[lit_by_weather(env.visual("surface", "box", top, (0, -0.45, 0),
                                                   (width - 2, 1, length + 2))),
                         lit_by_weather(env.visual("verge", "box", under, (0, -0.6, 0),
                                                   (width + 90, 1, length + 2)))])


def lit_by_weather(o):
    """Binds the object's renderer to the weather's first lightmap (its daylight or lamplight)."""
    o["components"].append({"type": "MeshLightmapSetting", "fields": {"lightmapIndex": 0}})
    return o


def ground_along(env, points, forest):
    out = []
    for i in range(len(points) - 1):
        # Every strip is "ground": the runner's contact rules ignore that name.
        out.append(ground_strip(env, "ground", points[i], points[i + 1], TRACK_WIDTH, forest))
    return out


def side_scenery(env, look, length, seed):
    """Scenery beside a straight stretch, out of the lanes (|x| > 34)."""
    rng = random.Random(seed)
    items = []
    if look in ("meadow", "deepwoods", "riverside", "bridge"):
        canopy = {"meadow": "Leaves", "deepwoods": "LeavesDark", "riverside": "Leaves",
                  "bridge": "Leaves"}[look]
        step = 45 if look == "deepwoods" else 70
        z = rng.uniform(5, step)
        n = 0
        while z < length:
            for side in (-1, 1):
                if look == "riverside" and side > 0:
                    continue
                x = side * rng.uniform(42, 75)
                h = rng.uniform(30, 55) if look != "deepwoods" else rng.uniform(50, 80)
                items.append(obj("tree%d" % n, (x, 0, z), layer="Scenery", children=[
                    env.visual("trunk", "cylinder", "Bark", (0, h / 2, 0), (4, h, 4)),
                    env.visual("crown", "cone", canopy, (0, h + 8, 0), (24, 30, 24))]))
                n += 1
            z += rng.uniform(step * 0.7, step * 1.3)
        for side in (-1, 1):
            if look in ("meadow", "bridge"):
                items.append(env.visual("fence%s" % ("L" if side < 0 else "R"), "box", "Wood",
                                        (side * 35, 3, length / 2), (1, 1.2, length),
                                        layer="Scenery"))
        for i in range(2):
            x = rng.choice((-1, 1)) * rng.uniform(38, 60)
            items.append(env.visual("rock%d" % i, "sphere", "Rock", (x, 2, rng.uniform(0, length)),
                                    (rng.uniform(5, 10), rng.uniform(3, 6), rng.uniform(5, 10)),
                                    layer="Scenery"))
        if look == "riverside":
            items.append(env.visual("river", "box", "Water", (60, -0.3, length / 2),
                                    (50, 0.4, length), layer="Scenery"))
    else:
        # The mine: rails in each lane, sleepers, timber frames with lamps, and walls.
        for lane, x in enumerate(LANE_X):
            for side in (-4, 4):
                items.append(env.visual("rail%d%s" % (lane, "l" if side < 0 else "r"), "box",
                                        "Rail", (x + side, 0.4, length / 2), (0.8, 0.8, length),
                                        layer="Scenery"))
        z = 10.0
        n = 0
        while z < length:
            items.append(env.visual("sleeper%d" % n, "box", "Sleeper", (0, 0.1, z), (60, 0.4, 3),
                                    layer="Scenery"))
            z += 40
            n += 1
        wall = {"galleries": "Wall", "crystal": "Wall", "lava": "Rock", "chasm": "Wall"}[look]
        for side in (-1, 1):
            items.append(lit_by_weather(env.visual("wall%s" % ("L" if side < 0 else "R"), "box",
                                                   wall, (side * 52, 24, length / 2),
                                                   (4, 50, length), layer="Scenery")))
        z = 60.0
        n = 0
        while z < length:
            items.append(obj("frame%d" % n, (0, 0, z), layer="Scenery", children=[
                env.visual("postL", "box", "Timber", (-34, 22, 0), (3, 44, 3)),
                env.visual("postR", "box", "Timber", (34, 22, 0), (3, 44, 3)),
                env.visual("beam", "box", "Timber", (0, 44, 0), (72, 3, 3)),
                env.visual("lamp", "sphere", "Lamp", (rng.choice((-30, 30)), 40, 2), (2.5, 2.5, 2.5))]))
            z += 120
            n += 1
        if look == "crystal":
            for i in range(6):
                x = rng.choice((-1, 1)) * rng.uniform(38, 48)
                items.append(env.visual("crystal%d" % i, "cone", "Crystal",
                                        (x, rng.uniform(4, 30), rng.uniform(0, length)),
                                        (4, rng.uniform(8, 16), 4), rot=(0, 0, rng.uniform(-30, 30)),
                                        layer="Scenery"))
        if look == "lava":
            for side in (-1, 1):
                items.append(env.visual("lava%s" % ("L" if side < 0 else "R"), "box", "Lava",
                                        (side * 42, 0.2, length / 2), (12, 0.4, length),
                                        layer="Scenery"))
    return items


def swinging(path, pos, children):
    """A hanging thing that swings while the menu is shown: one clip looped by its stage
    sequence, which its own driver starts with the menu and stops with the run. The path is
    from the piece's root."""
    return obj(path.split("/")[-1], pos, children=children, comps=[
        {"type": "Animation", "fields": {"playAutomatically": False}},
        {"type": "LoopMode", "fields": {"anim": path, "loopClip": "Animations/Menu/hanging_swing"}},
        {"type": "StageMenuDriver", "fields": {"sequence": path}}])


def menu_backdrop(env, forest):
    """What the menu's camera sees behind the runner standing at the start: the way the track
    comes from (negative z), with the environment's scenery around it."""
    rng = random.Random("%s/menu" % env.name)
    items = [ground_strip(env, "approach", (0, 0, -420), (0, 0, 0), TRACK_WIDTH, forest)]
    items[0]["components"] = []  # seen, never run on
    if forest:
        n = 0
        for row in range(9):
            z = -25 - row * 45 + rng.uniform(-10, 10)
            for side in (-1, 1):
                for k in range(2):
                    x = side * (40 + k * 32 + rng.uniform(0, 18))
                    h = rng.uniform(28, 52)
                    canopy = rng.choice(("Leaves", "Leaves", "LeavesDark", "LeavesAutumn"))
                    items.append(obj("tree%d" % n, (x, 0, z), children=[
                        env.visual("trunk", "cylinder", "Bark", (0, h / 2, 0), (4, h, 4)),
                        env.visual("crown", "cone", canopy, (0, h + 8, 0), (24, 30, 24))]))
                    n += 1
        for i in range(10):
            x = rng.choice((-1, 1)) * rng.uniform(30, 70)
            items.append(env.visual("bush%d" % i, "sphere", "Bush", (x, 2, -rng.uniform(8, 200)),
                                    (rng.uniform(8, 14), rng.uniform(5, 8), rng.uniform(8, 14))))
        for i in range(6):
            x = rng.choice((-1, 1)) * rng.uniform(26, 40)
            items.append(env.visual("flower%d" % i, "sphere",
                                    rng.choice(("FlowerYellow", "FlowerWhite", "Mushroom")),
                                    (x, 0.8, -rng.uniform(4, 60)), (2, 1.6, 2)))
        for side in (-1, 1):
            items.append(env.visual("fence%s" % ("L" if side < 0 else "R"), "box", "Wood",
                                    (side * 35, 3, -150), (1, 1.2, 300)))
        items.append(obj("arch", (0, 0, -60), children=[
            env.visual("postL", "box", "Log", (-30, 14, 0), (3, 28, 3)),
            env.visual("postR", "box", "Log", (30, 14, 0), (3, 28, 3)),
            env.visual("beam", "box", "Log", (0, 28, 0), (66, 3, 3)),
            swinging("MenuBackdrop/arch/sign", (0, 27, 0), [
                env.visual("board", "box", "Banner", (0, -4, 0), (26, 6, 1)),
                env.visual("ropeL", "box", "Bark", (-10, -0.5, 0), (0.4, 1.5, 0.4)),
                env.visual("ropeR", "box", "Bark", (10, -0.5, 0), (0.4, 1.5, 0.4))])]))
    else:
        for lane, x in enumerate(LANE_X):
            for side in (-4, 4):
                items.append(env.visual("rail%d%s" % (lane, "l" if side < 0 else "r"), "box",
                                        "Rail", (x + side, 0.4, -210), (0.8, 0.8, 420)))
        for n in range(10):
            items.append(env.visual("sleeper%d" % n, "box", "Sleeper", (0, 0.1, -10 - n * 40),
                                    (60, 0.4, 3)))
        for side in (-1, 1):
            items.append(env.visual("wall%s" % ("L" if side < 0 else "R"), "box", "Wall",
                                    (side * 52, 24, -210), (4, 50, 420)))
        items.append(env.visual("ceiling", "box", "Stone", (0, 50, -210), (108, 4, 420)))
        for n in range(4):
            z = -30 - n * 100
            items.append(obj("frame%d" % n, (0, 0, z), children=[
                env.visual("postL", "box", "Timber", (-34, 22, 0), (3, 44, 3)),
                env.visual("postR", "box", "Timber", (34, 22, 0), (3, 44, 3)),
                env.visual("beam", "box", "Timber", (0, 44, 0), (72, 3, 3))] + [
                swinging("MenuBackdrop/frame%d/lamp%s" % (n, side), (x, 43, 0), [
                    env.visual("chain", "box", "Chain", (0, -2, 0), (0.3, 4, 0.3)),
                    env.visual("glow", "sphere", "Lamp", (0, -5, 0), (2.5, 2.5, 2.5))])
                for side, x in (("L", -24), ("R", 24))]))
        for i in range(5):
            x = rng.choice((-1, 1)) * rng.uniform(38, 46)
            items.append(env.visual("rock%d" % i, "sphere", "Rock",
                                    (x, 3, -rng.uniform(10, 300)),
                                    (rng.uniform(6, 10), rng.uniform(4, 7), rng.uniform(6, 10))))
    return obj("MenuBackdrop", layer="Scenery", children=items)


def turn_scenery(env, ptype, size, seed):
    """A few trees or lamp posts outside the bend (and beyond the fork of a junction)."""
    rng = random.Random(seed)
    forest = env.name == "Forest"
    spots = []
    left = "Left" in ptype
    if ptype in ("ZTurnLeft", "ZTurnRight"):
        side = -1 if left else 1
        centre = (side * size, 0, 0)
        for deg in (15, 45, 75):
            a = math.radians(deg)
            spots.append((centre[0] - side * (size + 50) * math.cos(a), (size + 50) * math.sin(a)))
    elif ptype in ("ZSquareTurnLeft", "ZSquareTurnRight"):
        side = -1 if left else 1
        spots += [(-side * 50, size * 0.5), (-side * 50, size + 50), (side * size * 0.5, size + 50)]
    else:
        spots += [(-40, size + 55), (0, size + 55), (40, size + 55)]
    items = []
    for n, (x, z) in enumerate(spots):
        if forest:
            h = rng.uniform(30, 55)
            items.append(obj("tree%d" % n, (x, 0, z), children=[
                env.visual("trunk", "cylinder", "Bark", (0, h / 2, 0), (4, h, 4)),
                env.visual("crown", "cone", "Leaves", (0, h + 8, 0), (24, 30, 24))]))
        else:
            items.append(obj("post%d" % n, (x, 0, z), children=[
                env.visual("post", "box", "Timber", (0, 20, 0), (3, 40, 3)),
                env.visual("lamp", "sphere", "Lamp", (0, 41, 0), (3, 3, 3))]))
    return items


def hold_scenery(env, look, length):
    """Ground cover that stays the same for every piece of a 2000-unit stretch of the run."""
    forest = env.name == "Forest"
    variants = []
    if forest:
        for i, (mat, shape) in enumerate((("FlowerYellow", "sphere"), ("FlowerWhite", "sphere"),
                                          ("Mushroom", "cone"), ("LeavesAutumn", "sphere"))):
            kids = [env.visual("tuft%d" % k, shape, mat, (sx * 40, 1, length * (k + 1) / 3),
                               (6, 2, 5)) for k, sx in ((0, -1), (1, 1))]
            variants.append(obj("cover%d" % i, children=kids))
    else:
        for i, mat in enumerate(("Crystal", "Lamp", "Rock", "Powerbox")):
            kids = [env.visual("heap%d" % k, "sphere", mat, (sx * 40, 1.5, length * (k + 1) / 3),
                               (6, 3, 6)) for k, sx in ((0, -1), (1, 1))]
            variants.append(obj("cover%d" % i, children=kids))
    refs = ["Scenery/Cover/" + v["name"] for v in variants]
    return obj("Cover", layer="Scenery", comps=[{"type": "RandomizerHold",
                                                 "fields": {"children": refs}}], children=variants)


# ------------------------------------------------------------------ paths


def arc(radius, left, points=5):
    side = -1.0 if left else 1.0
    return [(side * (radius - radius * math.cos(math.pi / 2 * i / (points - 1))), 0.0,
             radius * math.sin(math.pi / 2 * i / (points - 1))) for i in range(points)]


def square(size, left):
    side = -1.0 if left else 1.0
    return [(0, 0, 0), (0, 0, size / 2), (0, 0, size), (side * size / 2, 0, size),
            (side * size, 0, size)]


def hill(length, rise=12.0):
    return [(0, 0, 0), (0, 0, length * 0.15), (0, rise, length * 0.45), (0, rise, length * 0.55),
            (0, 0, length * 0.85), (0, 0, length)]


def chord_length(points):
    return sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))


def path_shape(ptype, length):
    """(main points, main end yaw, second points, second end yaw) or None for a straight."""
    if ptype == "ZTurnLeft":
        return arc(length, True), -90, None, 0
    if ptype == "ZTurnRight":
        return arc(length, False), 90, None, 0
    if ptype == "ZSquareTurnLeft":
        return square(length, True), -90, None, 0
    if ptype == "ZSquareTurnRight":
        return square(length, False), 90, None, 0
    if ptype == "ZJunction":
        return arc(length, True), -90, arc(length, False), 90
    if ptype == "ZSquareJunction":
        return square(length, True), -90, square(length, False), 90
    if ptype in ("ZSlope", "SubEnvTransitionSlop"):
        return hill(length), 0, None, 0
    return None


def held_line(points, samples=3, held_segment=2):
    """Start and direction of the runner's sampled path segment `held_segment`, sampled as the
    engine samples a curved piece (Catmull-Rom, `samples` points a section, the piece before
    and after continuing straight)."""
    def lerp_dir(a, b):
        d = [b[i] - a[i] for i in range(3)]
        n = math.sqrt(sum(v * v for v in d))
        return [v / n for v in d]
    pts = [(points[0][0], points[0][1], points[0][2] - 2)] + list(points)
    pts.append(points[-1])
    sections = len(pts) - 3
    count = samples * len(pts) - 3 * samples

    def interp(t):
        s = t * sections
        k = max(0, min(int(math.floor(s)), sections - 1))
        u = s - k
        a, b, c, d = pts[k:k + 4]
        return [0.5 * ((-a[i] + 3 * b[i] - 3 * c[i] + d[i]) * u ** 3 +
                       (2 * a[i] - 5 * b[i] + 4 * c[i] - d[i]) * u * u + (c[i] - a[i]) * u +
                       2 * b[i]) for i in range(3)]
    a, b = interp(held_segment / count), interp((held_segment + 1) / count)
    return a, lerp_dir(a, b)


DEAD_END_TYPES = ("ZSquareTurnLeft", "ZSquareTurnRight", "ZSquareJunction", "ZJunction")


def dead_end(env, ptype, length, forest):
    """Where the path turns away, the way straight on ends past the ground: a runner that does
    not turn (or stays in the middle lane at a junction) falls there, behind a low wall that
    shows the edge. A fall is fatal even through a shield."""
    if ptype in ("ZSquareTurnLeft", "ZSquareTurnRight", "ZSquareJunction"):
        # Past the far edge of the ground the turned lanes run on.
        centre, width = (0, 0, length + TRACK_WIDTH / 2 + 10), TRACK_WIDTH + 16
    elif ptype == "ZJunction":
        # A runner that stays in the middle lane is held on the sampled segment before the turn
        # and runs on along that line, which leans towards the main (left) arc: the dead end
        # lies across that line just past the arc's ground.
        start, direction = held_line(arc(length, True))
        ahead = length
        centre = tuple(round(start[i] + direction[i] * ahead, 3) for i in range(3))
        yaw = round(math.degrees(math.atan2(direction[0], direction[2])), 3)
        width = 24
    else:
        return []
    mat = "Rock" if forest else "Timber"
    return [obj("deadEnd", centre, (0, yaw, 0) if ptype == "ZJunction" else None, children=[
        env.visual("wall", "box", mat, (0, 6, 0), (width, 12, 6)),
        obj("fall", layer="Hit", tag="Fall",
            comps=[box_collider((0, 30, 0), (width, 80, 8), True)])])]


def path_objects(points, yaw, prefix):
    out = []
    for i, p in enumerate(points):
        last = i == len(points) - 1
        out.append(obj("%s%d" % (prefix, i), p, (0, yaw, 0) if last else None))
    return out


# ------------------------------------------------------------------ layouts


def parse_row(row):
    """'<z> <lanes> [@LMR]' -> (z, lanes, allowed lanes or None)."""
    parts = row.split()
    z = float(parts[0])
    if parts[1].startswith("@"):
        allowed = parts[1][1:]
        if len(parts) != 3 or len(parts[2]) != 1:
            raise ValueError("a selector row is '<z> @<lanes> <kind>': " + row)
        return z, parts[2], allowed
    if len(parts[1]) != 3:
        raise ValueError("a row needs three lanes: " + row)
    return z, parts[1], None


def variant_object(env, index, rows, mirror, coins=None):
    children = list(coins or [])
    n = 0
    for row in rows:
        z, lanes, allowed = parse_row(row)
        if allowed is not None:
            kind = lanes
            flags = {"left": "L" in allowed, "mid": "M" in allowed, "right": "R" in allowed}
            inner = obj(kind_name(kind), template=env.prefab("Obstacles/" + kind_name(kind)))
            children.append(obj("lane%d" % n, (0, 0, z), children=[inner],
                                comps=[{"type": "SelectorOffset",
                                        "fields": {"randomOffsets": flags}}]))
            n += 1
            continue
        for lane, kind in enumerate(lanes):
            if kind == ".":
                continue
            if kind in "CP":
                continue
            elif kind in AUTHORED_PICKUPS:
                name = AUTHORED_PICKUPS[kind].rsplit("/", 1)[1]
                children.append(obj("%s%d" % (name, n), (LANE_X[lane], 0, z),
                                    template=AUTHORED_PICKUPS[kind]))
            elif kind in OBSTACLE_KINDS or kind in MOTION_KINDS:
                children.append(obj("%s%d" % (kind_name(kind), n), (LANE_X[lane], 0, z),
                                    template=env.prefab("Obstacles/" + kind_name(kind))))
            else:
                raise ValueError("unknown lane kind '%s' in %s" % (kind, row))
            n += 1
    comps = [track_object(), {"type": "Mirror"}] if mirror else None
    return obj("variant%d" % index, comps=comps, children=children)


def piece_template(env, name, piece_def):
    forest = env.name == "Forest"
    ptype = piece_def["type"]
    length = float(piece_def["length"])
    look = piece_def.get("look", "meadow" if forest else "galleries")
    seed = "%s/%s" % (env.name, name)
    children = []
    comps = [{"type": "TrackPiece", "fields": {"trackPieceType": ptype, "zSize": length}}]
    paths = path_shape(ptype, length)
    if paths:
        main, yaw, alt, alt_yaw = paths
        holder = path_objects(main, yaw, "p")
        fields = {"PathLocations": ["Path/p%d" % i for i in range(len(main))],
                  "EstimateLength": r2(chord_length(main))}
        if alt:
            holder += path_objects(alt, alt_yaw, "a")
            fields["Alternate_PathLocations"] = ["Path/a%d" % i for i in range(len(alt))]
        children.append(obj("Path", layer="KeepOnHelmet", children=holder))
        comps.append({"type": "TrackPieceData", "fields": fields})
        children += ground_along(env, main, forest)
        if alt:
            children += ground_along(env, alt, forest)
        if ptype in ("ZTurnLeft", "ZTurnRight", "ZSlope"):
            children.append(obj("Coins", children=coins_along(main)))
        children += dead_end(env, ptype, length, forest)
        if ptype in ("ZSlope", "SubEnvTransitionSlop"):
            children.append(obj("Scenery", layer="Scenery",
                                children=side_scenery(env, look, length, seed)))
        else:
            children.append(obj("Scenery", layer="Scenery",
                                children=turn_scenery(env, ptype, length, seed)))
    elif piece_def.get("section"):
        section = section_ground_and_path(env, piece_def, length)
        children += section["children"]
        comps += section["comps"]
        children.append(obj("Scenery", layer="Scenery",
                            children=section_scenery(piece_def, side_scenery(env, look, length, seed))))
    else:
        children += ground_along(env, [(0, 0, 0), (0, 0, length)], forest)
        children.append(obj("Scenery", layer="Scenery", children=side_scenery(env, look, length, seed)
                            + ([hold_scenery(env, look, length)] if ptype == "ZStaight" else [])))
        if ptype == "Intro":
            children.append(menu_backdrop(env, forest))
    variants = piece_def.get("variants")
    if variants:
        straight = ptype == "ZStaight"
        vobjs = [variant_object(env, i, rows, piece_def.get("mirror", False),
                                coin_content(rows, length, "%s/%d" % (seed, i)) if straight
                                else None)
                 for i, rows in enumerate(variants)]
        if len(vobjs) == 1 and not piece_def.get("mirror", False):
            children.append(obj("Layout", children=vobjs[0].get("children", [])))
        else:
            children.append(obj("Layouts", comps=[{"type": "RandomizerOne"}], children=vobjs))
    elif ptype == "ZStaight" and not paths and piece_def.get("section") != "chain":
        # Plain straights (gates, bridges) carry coins and a spawn point of their own.
        children += coin_content([], length, seed, held=pickup_spans(piece_def))
    points = None
    if piece_def.get("walls"):
        # The piece's own marks, with no check point components to redraw them: the tunnel lane
        # moves the first to the open lane at each activation.
        comps[0]["fields"]["CheckPoints"] = (
            [{"TrackNumber": t, "Z": z} for t, z in piece_def["checkPoints"]]
            if piece_def.get("checkPoints") else [{"TrackNumber": 1, "Z": 30.0}])
    elif piece_def.get("checkPoints"):
        points = [{"TrackNumber": t, "Z": z} for t, z in piece_def["checkPoints"]]
    elif ptype in DEAD_END_TYPES:
        # A revive after the drop straight on puts the runner back on the approach, middle
        # lane, with the turn still ahead.
        points = [{"TrackNumber": 1, "Z": r2(length * 0.3)}]
    if points:
        comps[0]["fields"]["CheckPoints"] = points
        # The piece gathers its marks from these components when it is laid.
        children.append(obj("CheckPoints", children=[
            obj("CheckPoint%d" % i, (0, 0, p["Z"]),
                comps=[{"type": "CheckPoint", "fields": {"points": [p]}}])
            for i, p in enumerate(points)]))
    if piece_def.get("chest"):
        children.append(obj("ChestPickup", (0, 0, length / 2), template=CHEST_PICKUP))
        children += [coin_line("CoinLine%d" % i, x, 20, length - 40)
                     for i, x in enumerate((LANE_X[0], LANE_X[2]))]
        children.append(env.visual("chestPlinth", "cylinder", "Rock" if forest else "Stone",
                                   (0, 0.5, length / 2), (10, 1, 10)))
    gate = piece_def.get("gate")
    if gate:
        mat = {"sub": "Wood" if forest else "Timber", "portal": "Portal",
               "arch": "Bark" if forest else "Timber"}[gate]
        z = length / 2
        arch = [env.visual("pillarL", "box", mat, (-36, 25, z), (5, 50, 5)),
                env.visual("pillarR", "box", mat, (36, 25, z), (5, 50, 5)),
                env.visual("lintel", "box", mat, (0, 52, z), (80, 5, 5))]
        if gate == "sub":
            arch.append(env.visual("sign", "box", "Banner" if forest else "Lamp", (0, 46, z), (30, 6, 1)))
        children.append(obj("Gate", layer="Scenery", children=arch))
        if gate == "portal":
            children.append(obj("TransltionPickup", (0, 0, z), layer="Default",
                                comps=[track_object(), {"type": "TransltionPickup"},
                                       box_collider((0, 15, 0), (60, 30, 6), True)],
                                children=[env.visual("glow", "box", "Portal", (0, 24, 0),
                                                     (66, 44, 0.5))]))
    if look in ("bridge", "chasm"):
        children.append(env.visual("gap", "box", "Water" if forest else "Lava",
                                   (0, -8, length / 2), (140, 1, 80), layer="Scenery"))
        children.append(env.visual("bridgeDeck", "box", "Wood" if forest else "Timber",
                                   (0, 0.2, length / 2), (TRACK_WIDTH, 0.6, 90)))
    children += motion_piece_content(env, piece_def, length)
    children += pickup_piece_content(env, piece_def, length)
    clear_leap_headroom(env, children, piece_def)
    if piece_def.get("mineEntrance"):
        # The mine-cart entrance: its markers, trigger and cut-scene (tools/cutscenes).
        children.append(obj("Ground", template="Prefabs/Track/MineCartEntrance"))
    children += robber_piece_content(env, piece_def, children)
    children += ride_piece_content(env, piece_def, length)
    children += section_piece_content(env, piece_def, length)
    if piece_def.get("section") == "chain":
        comps[0]["fields"]["isSingleChainPiece"] = True
    if piece_def.get("ride", {}).get("kind", "").startswith("hill"):
        comps[0]["fields"]["trackSceneType"] = "Hill"
    for c in comps:
        if c["type"] == "TrackPieceData" and any(k.get("name") == "InvincibleMarker"
                                                 for k in children):
            c["fields"]["InvincibleObjects"] = ["InvincibleMarker"]
    fade_scenery(children)
    root = obj(env.name + "_" + name, comps=comps, children=children)
    root["generator"] = GENERATOR
    env.add_file(env.prefab(name), root)


# ------------------------------------------------------------------ the world in motion
# Movers meet the runner at a fixed spot of the piece whatever the speed: each one's collider
# stays at that spot on its own object (so the layout checker and the bot read it as standing
# there), while the body, its first child, is driven from the runner's distance. The rolling
# log is the exception: it moves its own collider and comes to rest where the speed puts it.

FADE_KEYS = {"Forest": ("Leaves", "LeavesDark", "Bark"), "Mine": ("Timber", "Crystal")}
FADE_ALPHA = 0.3


def moving_train(root):
    """A head-on train or cart: its collider is shaped by the speed when the scene loads."""
    root["components"] = [track_object(), {"type": "MovingTrain", "fields": {
        "trainType": "train", "direction": "vertical", "speed": 1.0}}] + root["components"]
    return root


def clip_file(env, name, curves, length, events=None, wrap="Once"):
    env.add_file("Animations/Track/%s/%s" % (env.name, name), {
        "generator": GENERATOR, "name": name, "frameRate": 30, "length": length,
        "wrapMode": wrap, "curves": curves, "events": events or []})
    return "Animations/Track/%s/%s" % (env.name, name)


def motion_assets(env):
    """Clips of the triggered obstacles and set pieces, and the fade materials of scenery."""
    clip_file(env, "Fall", [{"path": "body", "property": "m_LocalPosition.y",
                             "keys": [[0, 60], [0.45, 0], [0.55, 2], [0.65, 0]]}], 0.65)
    clip_file(env, "Snap", [{"path": "body/jaw", "property": "localEulerAngles.x",
                             "keys": [[0, 0], [0.15, -35], [0.3, 0]]}], 0.3)
    clip_file(env, "Pulse", [{"path": "", "property": "m_LocalScale.y",
                              "keys": [[0, 1], [0.4, 1.6], [0.8, 1]]}], 0.8, wrap="Loop")
    clip_file(env, "Spin", [{"path": "blades", "property": "localEulerAngles.z",
                             "keys": [[0, 0], [1, 360]]}], 1.0, wrap="Loop")
    clip_file(env, "Swing", [{"path": "arm", "property": "localEulerAngles.z",
                              "keys": [[0, 0], [0.5, 40], [1.0, -40], [1.5, 0]]}], 1.5)
    env.add_file(env.mat("Spark"), {"generator": GENERATOR, "shader": "Particles Additive",
                                    "colors": {"_TintColor": [1.0, 1.0, 1.0, 1.0]},
                                    "textures": {"_MainTex": "Textures/Fx/Sparkle"}})
    env.add_file(env.mat("Marker"), {"generator": GENERATOR, "shader": "Lit Transparent",
                                     "colors": {"_Color": "#ffd84a"}, "floats": {"_Alpha": 1}})
    for key in FADE_KEYS[env.name]:
        colour = env.data["materials"].get(key) or env.data.get("extraMaterials", {}).get(key)
        env.add_file(env.mat(key + "_fadeout"), {
            "generator": GENERATOR, "shader": "Lit Transparent",
            "colors": {"_Color": colour}, "floats": {"_Alpha": FADE_ALPHA}})


def fade_scenery(children):
    """Trees and timber frames beside straights fade in: drawn with fade materials from their
    piece's laying until the camera is near."""
    for c in children:
        if c.get("name") != "Scenery":
            continue
        for item in c.get("children", []):
            if item.get("name", "").startswith(("tree", "frame")) and "children" in item:
                item.setdefault("components", []).extend(
                    [track_object(), {"type": "RenderersActivator"}])
            elif item.get("name", "").startswith("crystal"):
                item["components"] = item.get("components", []) + [
                    track_object(), {"type": "RendererActivator"}]


def motion_templates(env):
    forest = env.name == "Forest"
    out = {}
    # A deer (forest) or a runaway ore skip (mine) that waits 160 ahead and runs at the runner.
    if forest:
        body = [env.visual("torso", "box", "Wood", (0, 9, 5), (6, 7, 12)),
                env.visual("head", "sphere", "Bark", (0, 14, -1), (4, 5, 5)),
                env.visual("legs", "box", "Bark", (0, 3, 5), (5, 6, 10))]
    else:
        body = [env.visual("skip", "box", "CartRust", (0, 6, 5), (12, 10, 10)),
                env.visual("ore", "sphere", "Rock", (0, 12, 5), (10, 4, 8))]
    out["A"] = obj("animal", layer="Hit", tag="HitMovingTrain",
                   comps=[track_object(), flag_object(), box_collider((0, 8, 5), (12, 16, 10)),
                          {"type": "MovingAnimal", "fields": {"speed": 1.0}}],
                   children=[obj("body", (0, 0, 160), children=body)])
    # A lunge from the water (forest) or a rock drill (mine): lies 60 ahead until the runner
    # enters its trigger, then closes to meet it.
    look = [env.visual("hide", "box", "Moss" if forest else "Rail", (0, 3, 6), (10, 6, 12)),
            obj("jaw", (0, 5, 0), children=[
                env.visual("teeth", "box", "FlowerWhite" if forest else "Crystal", (0, 0, -2),
                           (8, 2, 4))])]
    out["K"] = obj("lunge", layer="Hit", tag="HitMovingTrain",
                   comps=[track_object(), flag_object(), box_collider((0, 5, 6), (12, 10, 12)),
                          {"type": "Animation", "fields": {"clips": ["Animations/Track/%s/Snap" % env.name],
                                                     "playAutomatically": False}},
                          {"type": "TriggerOMoveOCrocodile", "fields": {
                              "onTrigger": "trigger", "anim": "",
                              "triggerClip": "Snap", "interval": 1.0}}],
                   children=[obj("body", (0, 0, 60), children=look),
                             obj("trigger", layer="Default",
                                 comps=[track_object(), {"type": "OnTriggerObject"},
                                        box_collider((0, 10, 0), (64, 20, 4), True)])])
    # A snapper that swims at the runner at half its pace and snaps once, close by.
    out["Q"] = obj("snapper", layer="Hit", tag="HitMovingTrain",
                   comps=[track_object(), flag_object(), box_collider((0, 4, 4), (12, 8, 8)),
                          {"type": "Animation", "fields": {
                              "clips": ["Animations/Track/%s/Snap" % env.name],
                              "playAutomatically": False}},
                          {"type": "MovingOCrocodile", "fields": {
                              "speed": 0.5, "trigger": 50, "anim": "", "attackClip": "Snap",
                              "neck": "body/jaw", "audioClip": "Hr_stumble_side"}}],
                   children=[obj("body", children=[
                       env.visual("hide", "box", "Moss" if forest else "Rail", (0, 3, 6),
                                  (10, 6, 12)),
                       obj("jaw", (0, 5, 0), children=[
                           env.visual("teeth", "box", "FlowerWhite" if forest else "Crystal",
                                      (0, 0, -2), (8, 2, 4))])])])
    # A cart crossing the track from the left: its nose reaches the lane when the runner does.
    length = 40
    cart = [env.visual("chassis", "box", "WagonRed" if forest else "Cart", (0, 10, length / 2),
                       (16, 14, length)),
            env.visual("load", "box", "Log" if forest else "Rock", (0, 19, length / 2),
                       (14, 5, length - 6))]
    out["X"] = obj("cart_crossing", (8, 0, 9), (0, -90, 0), layer="Hit", tag="HitMovingTrain",
                   comps=[track_object(), {"type": "MovingTrain", "fields": {
                       "trainType": "train", "direction": "acrossLTR", "speed": 1.0}},
                       flag_object(), box_collider((2, 12, length / 2), (16, 24, length))],
                   children=[obj("body", children=cart)])
    # Falling timber (mine) or a falling bough (forest): drops into its lane when the runner is
    # 1.2 s away; a low pile to jump once it has landed.
    drop = [env.visual("beam", "box", "Timber" if not forest else "Log", (0, 2.5, 3), (16, 5, 6)),
            env.visual("dust", "sphere", "Rock", (5, 1, 2), (4, 2, 4))]
    out["F"] = obj("blocker_jump", layer="Hit",
                   comps=[track_object(), flag_object(), box_collider((0, 2.5, 3), (16, 5, 6)),
                          {"type": "Animation", "fields": {
                              "clips": ["Animations/Track/%s/Fall" % env.name],
                              "playAutomatically": False}},
                          {"type": "TriggerOAnimation", "fields": {
                              "onTrigger": "trigger", "anim": "",
                              "triggerClip": "Fall", "interval": 1.2}}],
                   children=[obj("body", (0, 60, 0), children=drop),
                             obj("trigger", layer="Default",
                                 comps=[track_object(), {"type": "OnTriggerObject"},
                                        box_collider((0, 10, 0), (64, 20, 4), True)]),
                             obj("passJump", layer="Default",
                                 comps=[box_collider((0, 17, 3), (16, 24, 8), True)],
                                 tag="JumpBarrier")])
    # A log rolling in from the left, across the track, well before the runner arrives; where it
    # comes to rest depends on the run's speed (off the far side when slow, in the lanes when
    # faster), a low log to jump.
    out["G"] = obj("rollingLog", (0, 0, 0), (0, 90, 0), children=[
        obj("log", (0, 0, 0), (0, -90, 0), layer="Hit",
            comps=[track_object(), flag_object(), box_collider((0, 2.5, 6), (8, 5, 12)),
                   {"type": "MovingWood", "fields": {"triggerDistance": 400, "startDistance": 70,
                                                     "backDistance": -150, "a": 62}}],
            children=[env.visual("trunk", "cylinder", "Log" if forest else "Timber",
                                 (0, 2.5, 6), (5, 12, 5), rot=(90, 0, 0)),
                      obj("passJump", layer="Default",
                          comps=[box_collider((0, 17, 6), (8, 24, 14), True)],
                          tag="JumpBarrier")])])
    return out


def wall_object(env, side, z0, z1, height=10.0, text=None):
    """A wall beside an outer lane: touching its lane's volume lets a side swipe run along it.
    With a text its hint also slides in that line."""
    forest = env.name == "Forest"
    lane = 0 if side == "L" else 2
    sign = -1 if side == "L" else 1
    length = z1 - z0
    arrow = obj("arrow", (0, 0, 20), active=False, children=[
        env.visual("tip", "cone", "Portal", (0, 14, 0), (5, 6, 2), rot=(0, 0, -90 * sign))])
    glow = obj("glow", (sign * 8.5, 4, 10), active=False,
               comps=[{"type": "Animation", "fields": {
                   "clips": ["Animations/Track/%s/Pulse" % env.name], "wrapMode": "Loop",
                   "playAutomatically": False}}],
               children=[env.visual("stripe", "box", "Portal", (0, 0, 0), (0.5, 3, 14))])
    return obj("Wall%s" % side, (LANE_X[lane], 0, z0), layer="Pickup",
               comps=[track_object(), box_collider((0, 10, length / 2), (16, 20, length), True),
                      {"type": "GuangQiaoController", "fields": {"anim": "Wall%s/glow" % side}},
                      {"type": "Wall", "fields": {
                          "trackIndex": lane, "swipeDir": "Left" if side == "L" else "Right",
                          "bCollider": "Wall%s" % side, "height": height, "displayMesh": True,
                          "meshDir": 0 if side == "L" else 180, "_mesh": "Wall%s/arrow" % side,
                          **({"displayText": True, "text": text} if text else {})}}],
               children=[env.visual("face", "box", "Rock" if forest else "Wall",
                                    (sign * 11, 16, length / 2), (4, 32, length)),
                         env.visual("cap", "box", "Moss" if forest else "Timber",
                                    (sign * 11, 32.5, length / 2), (5, 1.5, length)),
                         arrow, glow])


def set_piece(env, spec):
    """A set piece beside the track: a swinging lamp or a log crane whose clip plays as the
    runner comes, with a sound and a shake at authored frames."""
    forest = env.name == "Forest"
    x = spec.get("x", 40)
    z = spec["z"]
    arm = obj("arm", (0, 40, 0), children=[
        env.visual("chain", "cylinder", "Chain", (0, -8, 0), (0.8, 16, 0.8)),
        env.visual("lamp" if not forest else "bundle", "sphere", "Lamp" if not forest else "Log",
                   (0, -17, 0), (5, 5, 5))])
    return obj("SetPiece", (x, 0, z), comps=[
        {"type": "Animation", "fields": {"clips": ["Animations/Track/%s/Swing" % env.name],
                                         "playAutomatically": False}},
        {"type": "AnimationEvents"},
        {"type": "AnimationAndEventTrigger", "fields": {
            "events": "SetPiece", "anim": "SetPiece", "animClip": "Swing",
            "triggerObject": "SetPiece/start", "delay": 0.3, "sound": spec.get("sound", ""),
            "soundFrames": 12, "shake": True, "shakeFrames": 15, "intensity": 0.4,
            "shakeDuration": 0.3}}],
        children=[env.visual("post", "box", "Timber" if not forest else "Bark", (0, 21, 0),
                             (3, 42, 3)),
                  arm,
                  obj("fan", (0, 30, 2),
                      comps=[track_object(),
                             {"type": "Animation", "fields": {
                                 "clips": ["Animations/Track/%s/Spin" % env.name],
                                 "wrapMode": "Loop", "playAutomatically": False}},
                             {"type": "AnimationActivator"},
                             {"type": "SoundActivator", "fields": {"clipInfo": {
                                 "Clip": "Sounds/Hr_flyPack_mainLOOP", "minVolume": 0.1,
                                 "maxVolume": 0.2}}}],
                      children=[obj("blades", children=[
                          env.visual("blade", "box", "Chain", (0, 0, 0), (12, 1.2, 0.4))])]),
                  obj("start", (-x, 0, -1), layer="Default",
                      comps=[{"type": "OnTriggerObject"},
                             box_collider((0, 10, 0), (64, 20, 4), True)])])


def stair_volume(name, kind, z0, z1, y0, y1):
    """The volume over a hill's climb or descent, with its start, end and fade markers."""
    depth = z1 - z0
    return obj(name, (0, 0, z0), layer="Default",
               comps=[box_collider((0, max(y0, y1) / 2 + 10, depth / 2), (TRACK_WIDTH, 30, depth),
                                   True),
                      {"type": "Tunnel", "fields": {
                          "type": kind, "start": name + "/start", "end": name + "/end",
                          "fadeInOut": name + "/fade"}}],
               children=[obj("start", (0, y0, 0)), obj("end", (0, y1, depth)),
                         obj("fade", (0, (y0 + y1) / 2, depth / 2))])


def water_board(env, look, length):
    """A board afloat on the river (or a raft on the lava channel) beside the lanes."""
    forest = env.name == "Forest"
    x = 60 if look == "riverside" else 42
    size = (14, 1, 40)
    return obj("WaterBoard", (x, 0.4, length * 0.4), layer="Scenery", children=[
        obj("board", layer="Scenery",
            comps=[track_object(), box_collider((0, 0, size[2] / 2), size, True),
                   {"type": "WaterBoard", "fields": {"distance": 6, "MoveZ": 80,
                                                     "target": "WaterBoard/board/plank"}}],
            children=[env.visual("plank", "box", "Wood" if forest else "Timber",
                                 (0, 0, size[2] / 2), size)])])


# The hint mesh's roll for each swipe a lesson asks for: the arrow is drawn pointing up.
LESSON_MESH_DIR = {"Up": 0, "Left": 90, "Down": 180, "Right": -90}


def tutorial_lesson(index, spec):
    """A lesson across all three lanes: a control lock, a forced pause that waits for one swipe,
    or the end of the tutorial. Only forced pauses and locks act on entering; every other lesson
    is kept off the stopping path (IsGood) and acts when the runner leaves it."""
    fields = {}
    if spec.get("lock"):
        fields["TutorialOutCtlTrigger"] = True
    if spec.get("swipe"):
        fields.update({"ForcePauseNew": True, "ForcePauseSwipeDir": spec["swipe"],
                       "displayMesh": True, "meshDir": LESSON_MESH_DIR[spec["swipe"]],
                       "time": 0.6})
    if spec.get("end"):
        fields.update({spec["end"]: True, "IsGood": True})
    if spec.get("text"):
        fields.update({"displayText": True, "text": spec["text"]})
    depth = 4
    if spec.get("wall"):
        # The wall-run lesson: the stretch before a wall. Entered in the middle lane it stops
        # time until the swipe toward the wall; left at the wall's start it stops time again
        # until the swipe onto the wall, and is done.
        fields["WallWalkTrigger"] = True
        depth = spec["length"]
    return obj("Lesson%d" % index, (0, 0, spec["z"]), layer="Default",
               comps=[{"type": "Tutorial", "fields": fields},
                      box_collider((0, 15, depth / 2 if spec.get("wall") else 0),
                                   (64, 30, depth), True)])


def motion_piece_content(env, piece_def, length):
    out = []
    if piece_def.get("type") == "ZSlope":
        # Shown while the runner is protected; faded out as the protection ends.
        out.append(obj("InvincibleMarker", (0, 30, length * 0.45), active=False,
                       comps=render("cylinder", env.mat("Marker"))
                       + [{"type": "FadeShowFadeHide", "fields": {"duration": 0.6}},
                          {"type": "VisibleObject"}]))
        rise = hill(length)[2][1]
        out.append(stair_volume("Climb", "Upstair", length * 0.15, length * 0.45, 0, rise))
        out.append(stair_volume("Descent", "Downstair", length * 0.55, length * 0.85, rise, 0))
    if piece_def.get("look") in ("riverside", "lava"):
        out.append(water_board(env, piece_def["look"], length))
    for w in piece_def.get("walls", []):
        out.append(wall_object(env, w["side"], w["z0"], w["z1"], text=w.get("text")))
        # A runner brought back here comes back in the open lane along the wall.
        out.append(obj("TunnelLane%s" % w["side"],
                       comps=[{"type": "TunnelActivator",
                               "fields": {"id": 0 if w["side"] == "L" else 2}}]))
    for sp in piece_def.get("setPieces", []):
        out.append(set_piece(env, sp))
    for i, lesson in enumerate(piece_def.get("lessons", [])):
        out.append(tutorial_lesson(i, lesson))
    return out

# ------------------------------------------------------------------ leaps, super chests, triggers
# A layout's "boundJump" lays the bound-jump pad with its arc of coins (and a super chest in the
# arc's free row); "superChest" a super chest that stays where it stands; "triggers" the
# invisible volumes across the three lanes that lock or free lane changes, push a sprinting
# runner to a lane, move it to the middle lane before a ride, widen or restore the field of view,
# or change the sky; "springJump" a spring pickup; "machines" scenery that runs only while its
# piece is laid (several animations under one activator, a particle effect with its own), and
# "oneOf" scenery of which one is kept each time the piece is laid.

# The arc of the bound jump (its height may be lower under a gallery's roof); the pad's leap
# flies the arc laid beside it.
BOUND_JUMP_HEIGHT = 60.0
BOUND_JUMP_DISTANCE = 200.0
BOUND_JUMP_ROWS = 18
# The runner meets the pad this far before the pad's centre, so the arc starts there.
BOUND_JUMP_CONTACT = 6.0
TRIGGER_KINDS = {"OutCtl": "OutCtlPickup", "ForceMove": "ForceMovePickup",
                 "ForceMoveMid": "ForceMoveMidPickup", "RevertFOV": "RevertFOVPickup",
                 "ChangeSky": "ChangeSkyPickup"}


def pickup_spans(piece_def):
    """The (lane, z0, z1) stretches the coin lines and spawn points keep clear of."""
    spans = []
    b = piece_def.get("boundJump")
    if b:
        spans.append((b["lane"], b["z"] - 20, b["z"] + BOUND_JUMP_DISTANCE + 10))
    c = piece_def.get("superChest")
    if c:
        spans.append((c["lane"], c["z"] - 25, c["z"] + 25))
    sj = piece_def.get("springJump")
    if sj:
        spans.append((sj["lane"], sj["z"] - 20, sj["z"] + 20))
    return spans


def bound_arc_point(row, height, rows=BOUND_JUMP_ROWS):
    t = row / float(rows)
    return t * BOUND_JUMP_DISTANCE, 4 * t * (1 - t) * height


def clear_leap_headroom(env, children, piece_def):
    """Under a gallery's roof the leap needs room: the timber frames of its piece go, and the
    rock walls rise higher (what the raised view sees beside the arc)."""
    if not piece_def.get("boundJump") or env.name == "Forest":
        return
    for c in children:
        if c.get("name") == "Scenery":
            c["children"] = [k for k in c.get("children", [])
                             if not k.get("name", "").startswith("frame")]
            length = float(piece_def["length"])
            for side in (-1, 1):
                c["children"].append(env.visual(
                    "cavern%s" % ("L" if side < 0 else "R"), "box", "Rock",
                    (side * 54, 75, length / 2), (4, 52, length), layer="Scenery"))


def trigger_volume(name, kind, z, fields):
    # On the Default layer, as the portal's: the contact rules hand it its touch, and it is no
    # obstacle.
    return obj(name, (0, 0, z), layer="Default",
               comps=[box_collider((0, 15, 0), (TRACK_WIDTH, 30, 4), True), track_object(),
                      {"type": TRIGGER_KINDS[kind], "fields": dict({"pickupCollider": name},
                                                                   **fields)}])


def machine(env, spec, index):
    """Scenery that works while its piece is laid: a windmill and its water wheel (forest) or a
    winding engine's two wheels (mine) under one AnimationsActivator, or a plume of sparks
    (spray over the river, embers over the lava, a lamp's sparks) under a ParticleActivator."""
    forest = env.name == "Forest"
    x, z = spec["x"], spec["z"]
    name = "Machine%d" % index
    if spec["kind"] == "particles":
        colour = {"spray": "b3e6ff", "embers": "ff8026", "sparks": "ffd966"}[spec["look"]]
        speed = {"spray": 14, "embers": 9, "sparks": 6}[spec["look"]]
        return obj(name, (x, spec.get("y", 0), z), layer="Scenery", comps=[
            track_object(),
            {"type": "ParticleSystem", "fields": {
                "main": {"loop": True, "playOnAwake": False, "startLifetime": 1.6,
                         "startSpeed": speed, "startSize": 1.6, "maxParticles": 60,
                         "startColor": colour},
                "emission": {"rateOverTime": 24},
                "shape": {"shapeType": "Sphere", "radius": spec.get("radius", 6)},
                "renderer": {"material": env.mat("Spark")}}},
            {"type": "ParticleActivator"}])

    def wheel(wname, pos, size, spokes, material):
        blades = [env.visual("spoke%d" % i, "box", material, (0, 0, 0), (size, 1.0, 0.8),
                             rot=(0, 0, i * 180.0 / spokes)) for i in range(spokes)]
        return obj(wname, pos, comps=[{"type": "Animation", "fields": {
            "clips": ["Animations/Track/%s/Spin" % env.name], "wrapMode": "Loop",
            "playAutomatically": True}}], children=[obj("blades", children=blades)])
    if forest:
        parts = [env.visual("tower", "cylinder", "Wood", (0, 18, 0), (10, 36, 10)),
                 env.visual("roof", "cone", "Bark", (0, 40, 0), (13, 8, 13)),
                 wheel("sails", (0, 32, -6), 34, 2, "Banner"),
                 wheel("waterWheel", (sgn(x) * -7, 6, 4), 12, 3, "Log")]
    else:
        parts = [env.visual("frame", "box", "Timber", (0, 16, 0), (4, 32, 4)),
                 env.visual("housing", "box", "Rail", (0, 6, 0), (12, 12, 8)),
                 wheel("headWheel", (0, 32, -3), 16, 3, "Chain"),
                 wheel("drum", (0, 8, -5), 8, 2, "Lamp")]
    return obj(name, (x, 0, z), layer="Scenery",
               comps=[track_object(), {"type": "AnimationsActivator"}], children=parts)


def sgn(v):
    return -1 if v < 0 else 1


def one_of(env, spec):
    """One of a few props beside the track, chosen each time the piece is laid."""
    forest = env.name == "Forest"
    x, z = spec["x"], spec["z"]
    if forest:
        looks = [("boat", [env.visual("hull", "box", "Wood", (0, 1, 0), (8, 2, 18)),
                           env.visual("seat", "box", "Bark", (0, 2.2, 0), (7, 0.6, 2))]),
                 ("raft", [env.visual("logs", "box", "Log", (0, 0.8, 0), (12, 1.6, 12)),
                           env.visual("mast", "cylinder", "Bark", (0, 6, 0), (0.8, 10, 0.8))]),
                 ("heron", [env.visual("leg", "cylinder", "Bark", (0, 3, 0), (0.4, 6, 0.4)),
                            env.visual("body", "sphere", "FlowerWhite", (0, 7, 0), (3, 3, 5)),
                            env.visual("neck", "cylinder", "FlowerWhite", (0, 9.5, -2),
                                       (0.6, 4, 0.6), rot=(30, 0, 0))])]
    else:
        looks = [("oreHeap", [env.visual("heap", "sphere", "Rock", (0, 2, 0), (12, 5, 10)),
                              env.visual("glint", "sphere", "Lamp", (2, 4, -2), (1.5, 1.5, 1.5))]),
                 ("cage", [env.visual("chain", "cylinder", "Chain", (0, 30, 0), (0.5, 20, 0.5)),
                           env.visual("box", "box", "Rail", (0, 17, 0), (6, 7, 6))]),
                 ("barrels", [env.visual("barrelA", "cylinder", "Timber", (-3, 4, 0), (5, 8, 5)),
                              env.visual("barrelB", "cylinder", "Timber", (3, 3, 1), (5, 6, 5))])]
    kids = [obj(n, children=parts) for n, parts in looks]
    return obj("OneOf", (x, spec.get("y", 0), z), layer="Scenery", comps=[
        {"type": "RandomizerTarget", "fields": {"Targets": ["OneOf/" + n for n, _ in looks]}}],
        children=kids)


def pickup_piece_content(env, piece_def, length):
    out = []
    b = piece_def.get("boundJump")
    if b:
        x = LANE_X[b["lane"]]
        out.append(obj("BoundJumpPickup", (x, 0, b["z"]),
                       template="Prefabs/Pickups/BoundJumpPickup"))
        free = b.get("chestRow")
        height = b.get("height", BOUND_JUMP_HEIGHT)
        # The pad leaps over this arc (the arc beside it gives the leap its height and length).
        arc = {"type": "BoundJumpCoins", "fields": {
            "deltaX": 0.0, "rows": BOUND_JUMP_ROWS, "startRowPosition": 2,
            "endRowPosition": 16, "randomPickupPosition": free if free is not None else -1,
            "jumpHeight": height, "jumpDistance": BOUND_JUMP_DISTANCE}}
        origin = b["z"] - BOUND_JUMP_CONTACT
        out.append(obj("BoundJumpCoins", (x, 0, origin), comps=[track_object(), arc]))
        if free is not None:
            dz, y = bound_arc_point(free, height)
            # The super chest rides the arc's free row: only the leap reaches it.
            out.append(obj("PickupSuperChest", (x, y - 7, origin + dz),
                           template="Prefabs/Pickups/PickupSuperChest"))
    c = piece_def.get("superChest")
    if c:
        x = LANE_X[c["lane"]]
        out.append(obj("SuperChestPickup", (x, 0, c["z"]),
                       template="Prefabs/Pickups/SuperChestPickup"))
        out.append(env.visual("superChestPlinth", "cylinder", "Rock" if env.name == "Forest"
                              else "Stone", (x, 0.5, c["z"]), (12, 1, 12)))
    sj = piece_def.get("springJump")
    if sj:
        out.append(obj("SpringJumpPickup", (LANE_X[sj["lane"]], 0, sj["z"]),
                       template="Prefabs/Pickups/SpringJumpPickup"))
    for i, t in enumerate(piece_def.get("triggers", [])):
        fields = {k: v for k, v in t.items() if k not in ("kind", "z")}
        out.append(trigger_volume("%sTrigger%d" % (t["kind"], i), t["kind"], t["z"], fields))
    for i, m in enumerate(piece_def.get("machines", [])):
        out.append(machine(env, m, i))
    if piece_def.get("oneOf"):
        out.append(one_of(env, piece_def["oneOf"]))
    return out


# ------------------------------------------------------------------ robbers
# A robber stands in a lane facing the runner: the encounter borrows a figure from the start-up's
# pool while its piece is laid (the figures are not in the pieces). Its volumes and its own
# contact box are on the Default layer, so the layout checker and the runner's contact rules
# pass them: the runner always knocks a robber away. A thrown weapon comes head-on in another
# lane (its collider stands at its spot, as a mover's does), and kickable barrels stand beside
# the track. A layout's "robbers" list gives each one's lane and z; "mode" "setPiece" makes it
# the set piece's robber mode instead of the encounter; "weapons" and "barrels" likewise.

ROBBER_MODEL_Z = 12  # the encounter's figure stands this far past its origin
ROBBER_FLIGHT = {"keys": [{"time": 0, "value": 2.4, "inTangent": 0, "outTangent": -1.6},
                          {"time": 1, "value": 0.8, "inTangent": -1.6, "outTangent": 0}]}


def robber_volume(name, z, depth=4):
    return obj(name, (0, 0, z), layer="Default",
               comps=[{"type": "OnTriggerObject"},
                      box_collider((0, 15, 0), (TRACK_WIDTH, 30, depth), True)])


def robber_object(index, spec):
    """One robber. Its frame is turned to face the runner: local +z points back along the track."""
    lane, z = spec["lane"], spec["z"]
    name = "Robber%d" % index
    if spec.get("mode") == "setPiece":
        # The set piece's robber: the figure stands at the origin, the alert trigger is placed
        # from the run's speed.
        return obj(name, (LANE_X[lane], 0, z), (0, 180, 0), layer="Default", comps=[
            track_object(), box_collider((0, 8, 0), (12, 16, 8), True),
            {"type": "AnimationAndEventTrigger", "fields": {
                "IsRobber": True, "triggerObject": name + "/approach",
                "triggerObject_robber": name + "/over", "triggerObject_robberAlter": name + "/alert",
                "colliders": [name, name + "/approach", name + "/over"], "delay": 0.2,
                "robberflySpeedSet": ROBBER_FLIGHT, "allmoveTime": 1.0, "shake": True,
                "intensity": 0.25, "shakeDuration": 0.25}}],
            children=[robber_volume("approach", 40), robber_volume("over", -30),
                      robber_volume("alert", 90)])
    return obj(name, (LANE_X[lane], 0, z), (0, 180, 0), layer="Default", comps=[
        track_object(), box_collider((0, 8, -ROBBER_MODEL_Z), (12, 16, 8), True),
        {"type": "RobberTrigger", "fields": {
            "triggerObject": name + "/approach", "triggerObject_robber": name + "/over",
            "triggerObject_robberAlter": name + "/alert",
            "colliders": [name, name + "/approach", name + "/over"],
            "robberflySpeedSet": ROBBER_FLIGHT, "allmoveTime": 1.0, "CheckDis": 200,
            "soundFrames": 3, "shakeFrames": 4, "particlesFrames": 5, "intensity": 0.25,
            "shakeDuration": 0.25}}],
        children=[robber_volume("approach", 28), robber_volume("over", -ROBBER_MODEL_Z - 30),
                  robber_volume("alert", 60)])


def robber_templates(env):
    """The thrown weapon: a spinning club that comes head-on and halts short of the runner's
    spot; the collider at its spot is what the runner must leave the lane for."""
    forest = env.name == "Forest"
    clip_file(env, "WeaponSpin", [{"path": "club/spin", "property": "localEulerAngles.x",
                                   "keys": [[0, 0], [0.4, 360]]}], 0.4, wrap="Loop")
    spin = obj("spin", (0, 10, 0), children=[
        env.visual("shaft", "cylinder", "Log" if forest else "Timber", (0, 0, 0), (1.4, 9, 1.4)),
        env.visual("head", "sphere", "Rock", (0, 4.5, 0), (3, 3, 3))])
    root = obj("thrownWeapon", layer="Hit", tag="HitMovingTrain", comps=[
        track_object(), flag_object(), box_collider((0, 8, 3), (12, 16, 6)),
        {"type": "MovingRobberWeapon", "fields": {"speed": 1.0, "willStop": False}}],
        children=[obj("club", comps=[{"type": "Animation", "fields": {
            "clips": ["Animations/Track/%s/WeaponSpin" % env.name],
            "clip": "Animations/Track/%s/WeaponSpin" % env.name, "wrapMode": "Loop",
            "playAutomatically": False}}], children=[spin])])
    root["generator"] = GENERATOR
    env.add_file(env.prefab("Obstacles/ThrownWeapon"), root)


def barrel(env, index, spec):
    forest = env.name == "Forest"
    return obj("Barrel%d" % index, (spec["x"], 0, spec["z"]), layer="Default", comps=[
        track_object(), box_collider((0, 4, 0), (7, 8, 7), True),
        {"type": "KickedInFly", "fields": {"kickedClip": "prop_kicked"}}],
        children=[env.visual("staves", "cylinder", "Wood" if forest else "Timber", (0, 4, 0),
                             (6, 8, 6)),
                  env.visual("hoop", "cylinder", "Chain", (0, 6, 0), (6.3, 0.6, 6.3))])


def trim_coins(children, spans):
    """Drops the coin lines that run through a lane's blocked stretch (x, z0, z1)."""
    out = []
    for c in children:
        line = next((k for k in c.get("components", []) if k["type"] == "CoinLine"), None)
        if line:
            x, z = c.get("position", [0, 0, 0])[0], c.get("position", [0, 0, 0])[2]
            z1 = z + line["fields"]["length"]
            if any(abs(x - sx) < 1 and z < b and z1 > a for sx, a, b in spans):
                continue
        if "children" in c:
            c["children"] = trim_coins(c["children"], spans)
        out.append(c)
    return out


def robber_piece_content(env, piece_def, children):
    """The robbers, thrown weapons and barrels of a piece; coin lines leave the weapon lanes."""
    out = [robber_object(i, r) for i, r in enumerate(piece_def.get("robbers", []))]
    spans = []
    for i, w in enumerate(piece_def.get("weapons", [])):
        out.append(obj("ThrownWeapon%d" % i, (LANE_X[w["lane"]], 0, w["z"]),
                       template=env.prefab("Obstacles/ThrownWeapon")))
        spans.append((LANE_X[w["lane"]], w["z"] - 30, w["z"] + 20))
    out += [barrel(env, i, b) for i, b in enumerate(piece_def.get("barrels", []))]
    if spans:
        children[:] = trim_coins(children, spans)
    return out


# ------------------------------------------------------------------ rides
# A mine-cart ride is a forced chain: the start piece with the mine entrance (which starts the
# ride), the marker where the cart waits in the middle lane, the ride pieces and the end piece
# with the end marker ("EndTramcar" ends the lean). A hill or fall ride is a chain of hill
# pieces between an entry marker (with the ride model's place) and an exit marker. The end
# marker lies more than the look-ahead (700) beyond the entry marker, so it is laid only once
# the runner is on the ride. The ride pieces hold no obstacles: the ride steers the runner.

RIDE_MARKER_Z = 90.0


def ride_trigger(name, z, comps, size=(60, 24, 6), children=None):
    return obj(name, (0, 0, z), layer="Default",
               comps=comps + [box_collider((0, size[1] / 2, 0), size, True)], children=children)


def ride_piece_content(env, piece_def, length):
    ride = piece_def.get("ride")
    if not ride:
        return []
    kind = ride["kind"]
    out = []
    if kind == "cartStart":
        # The entrance's trigger and markers come with "mineEntrance" (tools/cutscenes).
        out.append(ride_trigger("TramcarMarker", RIDE_MARKER_Z, [
            track_object(), {"type": "TramcarPickup", "fields": {"trigger": "TramcarMarker",
                                                                "canLean": True}}]))
        # The buffer the cart waits at.
        out.append(obj("CartStop", (0, 0, RIDE_MARKER_Z + 8), layer="Scenery", children=[
            env.visual("beam", "box", "Timber", (0, 2, 0), (10, 2, 2)),
            env.visual("postL", "box", "Timber", (-4, 1.5, 0), (1.5, 3, 1.5)),
            env.visual("postR", "box", "Timber", (4, 1.5, 0), (1.5, 3, 1.5))]))
    elif kind == "cartEnd":
        out.append(ride_trigger("TramcarEnd", 120, [
            track_object(), {"type": "TramcarPickup", "fields": {"trigger": "TramcarEnd", "fix": True}}]))
        out.append(ride_trigger("EndTramcar", 140, []))
    elif kind in ("hillStart", "hillEnd"):
        fall = ride.get("fall", False)
        into = kind == "hillStart"
        z = 40.0 if into else 100.0
        name = "HillInto" if into else "HillOut"
        out.append(ride_trigger(name, z, [
            track_object(), {"type": "HillAttachPickup", "fields": {
                "trigger": name, "StartPlace": name + "/StartPlace", "IsFall": fall, "canLean": True,
                "hilltype": "HillInto" if into else "HillOut"}}],
            children=[obj("StartPlace", (0, 0, 60 if into else 40))]))
        if into:
            # Where the cut-scene's other camera watches the ride begin (ahead, looking back).
            out.append(obj("Ground", children=[
                obj("ToMineCamPlace", (24, 18, 330), (8, -162, 0))]))
        if into and fall:
            # The lip of the waterfall the runner drops over.
            out.append(env.visual("fallLip", "box", "Water", (0, 0.05, z + 30), (TRACK_WIDTH, 0.3, 40),
                                  layer="Scenery"))
    if kind.startswith("hill") or kind == "hillRide":
        fall = ride.get("fall", False)
        # Snow-white slope marks for the hill, foam for the fall, down both sides.
        for side in (-1, 1):
            out.append(env.visual("rideEdge%s" % ("L" if side < 0 else "R"), "box",
                                  "Water" if fall else "Path", (side * 33, 0.15, length / 2),
                                  (2, 0.3, length), layer="Scenery"))
    return out


# ------------------------------------------------------------------ slide and single-chain
# The slide: the runner who enters its middle lane slides down a wet flume (its clip and the
# section's cut-scene), with no swipes until the exit; a wall in each outer lane just past the
# entry leads the runner in. The single chain: a narrow plank over a drop, the middle lane
# only (the outer lanes fall); its path has a point every CHAIN_STEP so that track following
# starts the chain's clip and cut-scene on the fourth sampled segment and ends them on the third
# from the end (the segment at the sampled path's point count - 4).
CHAIN_STEP = 120.0
CHAIN_DECK = 12.0


def chain_span(length):
    """Where the plank runs: from the start of the fourth sampled segment (3 samples a path
    section) to the start of the third from the end."""
    seg = CHAIN_STEP / 3
    return 3 * seg, length - 3 * seg


def section_ground_and_path(env, piece_def, length):
    forest = env.name == "Forest"
    kind = piece_def["section"]
    if kind == "slide":
        return {"children": ground_along(env, [(0, 0, 0), (0, 0, length)], forest), "comps": []}
    if kind != "chain":
        raise ValueError("unknown section '%s'" % kind)
    steps = int(round(length / CHAIN_STEP))
    if abs(steps * CHAIN_STEP - length) > 1e-6 or steps < 4:
        raise ValueError("a single chain's length is a multiple of %d, at least 4 of them"
                         % CHAIN_STEP)
    points = [(0.0, 0.0, i * CHAIN_STEP) for i in range(steps + 1)]
    fields = {"PathLocations": ["Path/p%d" % i for i in range(len(points))],
              "EstimateLength": r2(length)}
    z0, z1 = chain_span(length)
    out = [obj("Path", layer="KeepOnHelmet", children=path_objects(points, 0, "p"))]
    # Solid ground before and after the drop; over it only the plank shows (the outer lanes'
    # ground stays for the physics, the drop's volumes end a runner there).
    out.append(ground_strip(env, "ground", (0, 0, 0), (0, 0, z0), TRACK_WIDTH, forest))
    out.append(ground_strip(env, "ground", (0, 0, z1), (0, 0, length), TRACK_WIDTH, forest))
    out.append(obj("ground", (0, 0, (z0 + z1) / 2), layer="RecieveShadow", tag="Ground",
                   comps=[box_collider((0, -0.5, 0), (TRACK_WIDTH, 1, z1 - z0 + 2))]))
    return {"children": out,
            "comps": [{"type": "TrackPieceData", "fields": fields}]}


def section_scenery(piece_def, items):
    """A single chain's drop has no fences, outer rails or sleepers, and no trees or rocks
    standing over the open drop."""
    if piece_def.get("section") != "chain":
        return items
    z0, z1 = chain_span(float(piece_def["length"]))
    over_drop = ("fence", "sleeper", "rail0", "rail2")

    def keep(i):
        if i["name"].startswith(over_drop):
            return False
        z = i.get("position", [0, 0, 0])[2]
        return not (i["name"].startswith(("tree", "rock")) and z0 - 10 < z < z1 + 10)
    return [i for i in items if keep(i)]


def section_piece_content(env, piece_def, length):
    kind = piece_def.get("section")
    forest = env.name == "Forest"
    out = []
    if kind == "slide":
        entry, exit_z = 30.0, length - 40.0
        # Entering anywhere marks the section; the middle lane slides.
        out.append(obj("runhuaCollider", (0, 0, entry), layer="Default",
                       comps=[box_collider((0, 12, 0), (TRACK_WIDTH, 24, 4), True)]))
        out.append(obj("exitrunhua", (0, 0, exit_z), layer="Default",
                       comps=[box_collider((0, 12, 0), (TRACK_WIDTH, 24, 4), True)]))
        board = "Log" if forest else "Timber"
        flume = [env.visual("flumeBed", "box", "Water" if forest else "Crystal",
                            (0, 0.08, (entry + exit_z) / 2), (14, 0.3, exit_z - entry))]
        for side in (-1, 1):
            flume.append(env.visual("flumeBoard%s" % ("L" if side < 0 else "R"), "box", board,
                                    (side * 8, 1.0, (entry + exit_z) / 2),
                                    (1.2, 2.0, exit_z - entry)))
        for i, z in enumerate((entry, exit_z)):
            flume.append(env.visual("flumeArch%d" % i, "box", board, (0, 18, z), (18, 2, 2)))
            for side in (-1, 1):
                flume.append(env.visual("flumePost%d%s" % (i, "L" if side < 0 else "R"), "box",
                                        board, (side * 9, 9, z), (2, 18, 2)))
        out.append(obj("Flume", layer="Scenery", children=flume))
    elif kind == "chain":
        z0, z1 = chain_span(length)
        mid = (z0 + z1) / 2
        span = z1 - z0
        wood = "Wood" if forest else "Timber"
        # The drop on both sides of the plank: fatal, and an obstacle to the bot and the
        # layout checker alike.
        for lane in (0, 2):
            out.append(obj("chasm%d" % lane, (LANE_X[lane], 0, mid), layer="Hit", tag="Fall",
                           comps=[box_collider((0, 30, 0), (16, 80, span), True)]))
        deck = [env.visual("gap", "box", "Water" if forest else "Lava", (0, -14, mid),
                           (TRACK_WIDTH + 90, 1, span)),
                env.visual("plank", "box", wood, (0, -0.3, mid), (CHAIN_DECK, 0.8, span + 2))]
        for side in (-1, 1):
            x = side * (CHAIN_DECK / 2 + 1)
            tag = "L" if side < 0 else "R"
            deck.append(env.visual("chain" + tag, "box", "Chain", (x, 4.5, mid), (0.5, 0.5, span)))
            n = int(span // 60) + 1
            for k in range(n):
                z = z0 + span * k / (n - 1)
                deck.append(env.visual("post%s%d" % (tag, k), "box", wood, (x, 2.5, z),
                                       (1.2, 5.5, 1.2)))
            # The cliff faces the plank leaves from and reaches.
            for end, z in (("Near", z0), ("Far", z1)):
                deck.append(env.visual("cliff%s%s" % (end, tag), "box", "Rock",
                                       (side * (TRACK_WIDTH / 2 + 45) / 2, -7.5, z),
                                       (TRACK_WIDTH / 2 + 45, 15, 3)))
        out.append(obj("Chain", layer="Scenery", children=deck))
        # Coins along the plank only.
        out.append(obj("Coins", children=[coin_line("CoinLine0", 0, z0 + 10, span - 20)]))
    return out


# ------------------------------------------------------------------ records, scene, table


def materials(env):
    unlit = set(env.data.get("unlit", []))
    all_mats = dict(env.data["materials"])
    all_mats.update(env.data.get("extraMaterials", {}))
    if env.name == "Forest":
        all_mats.setdefault("Lamp", "#ffe08a")
        all_mats.setdefault("Chain", "#303034")
        unlit.add("Portal")
    for key, colour in sorted(all_mats.items()):
        env.add_file(env.mat(key), {"generator": GENERATOR,
                                    "shader": "Unlit" if key in unlit else "Lit",
                                    "colors": {"_Color": colour}})


def records(env):
    rec = {"generator": GENERATOR}
    rec.update(env.data["record"])
    rec["envType"] = env.name
    rec["subScenes"] = ["Environment/%s/%s" % (env.name, s["name"]) for s in env.data["subEnvs"]]
    env.add_file("Environment/" + env.name, rec)
    for s in env.data["subEnvs"]:
        sub = {"generator": GENERATOR}
        sub.update({k: v for k, v in s.items() if k != "name"})
        env.add_file("Environment/%s/%s" % (env.name, s["name"]), sub)


# A flight lays all its flight pieces when it starts, in the sub-environment it starts in: a
# 12-second flypack at twice the top level speed (220) plus 1.5 s of fly-ahead covers 5940, that
# is 33 pieces of 180; each sub-environment's pool holds at least that many and a landing, so a
# flight never runs short and flies on over ordinary pieces.
LONGEST_FLIGHT = (12 + 1.5) * 2 * 220


def check_flight_pool(env):
    templates = env.data["templates"]
    for sub in range(len(env.data["subEnvs"])):
        entries = [e for e in env.data["pool"] if e.get("subscene", 0) == sub]
        flight = sum(e.get("count", 1) * templates[e["template"]]["length"] for e in entries
                     if templates[e["template"]].get("flight"))
        landing = any(templates[e["template"]]["type"] == "Jetpacklanding" for e in entries)
        if flight < LONGEST_FLIGHT or not landing:
            sys.exit("%s, sub-environment %d: the flight pieces cover %d of a flight's %d%s" % (
                env.name, sub, flight, LONGEST_FLIGHT, "" if landing else ", and no landing"))


def scene(env):
    check_flight_pool(env)
    pieces = []
    names = {}
    entries = []
    for entry in env.data["pool"]:
        count = entry.get("count", 1)
        for _ in range(count):
            base = entry.get("name", entry["template"])
            names[base] = names.get(base, 0) + 1
            name = "%s %d" % (base, names[base])
            entries.append((name, entry))
    by_base = {}
    for name, entry in entries:
        by_base.setdefault(entry.get("name", entry["template"]), []).append(name)
    for i, (name, entry) in enumerate(entries):
        fields = {}
        if entry.get("subscene"):
            fields["subscene"] = entry["subscene"]
        if "nextSubEnv" in entry:
            fields["nextSubEnv"] = entry["nextSubEnv"]
        if "nextEnvType" in entry:
            fields["nextEnvType"] = entry["nextEnvType"]
        for flag in ("IsforceNext", "IsalwaysTurn"):
            if entry.get(flag):
                fields[flag] = True
        if entry.get("force"):
            fields["forceNextTrack"] = "Track/" + by_base[entry["force"]][0]
        if "probability" in entry:
            # 0: laid only as a forced successor, never drawn on its own.
            fields["probability"] = entry["probability"]
        o = obj(name, (i * 400.0, 0, 0), template=env.prefab(entry["template"]))
        if fields:
            o["components"] = [{"type": "TrackPiece", "fields": fields}]
        pieces.append(o)
    track = obj("Track", comps=[{"type": "Track", "fields": {
        "envType": env.name, "origin": "Track/origin", "trackLeft": "Track/origin/trackLeft",
        "trackRight": "Track/origin/trackRight", "numberOfTracks": 3, "cleanUpDistance": 2000,
        "aheadDistance": 700, "aheadAlpha": 600}}],
        children=[obj("origin", children=[obj("trackLeft", (-20, 0, 0)),
                                          obj("trackRight", (20, 0, 0))])] + pieces)
    air = env.data["atmosphere"]
    atmosphere = obj("Atmosphere", comps=[
        {"type": "SceneRenderSettings", "fields": air["render"]},
        {"type": "SceneLightmapSets", "fields": {"sets": [air["light"]], "activeSet": 0}}])
    env.add_file("Scenes/" + env.name, {"generator": GENERATOR, "name": env.name,
                                        "objects": [track, atmosphere]})


def type_table():
    """The shipped piece type table: the authoring rows, a Tutorial row, and chests only from
    the chest rule (not drawn as ordinary pieces)."""
    names = ["ZStaight", "ZTurnLeft", "ZTurnRight", "ZJunction", "ZSquareTurnLeft",
             "ZSquareTurnRight", "ZSquareJunction", "ZSlope", "Tutorial", "Intro", "Jetpack",
             "Jetpacklanding", "SubEnvTransition", "SubEnvTransitionSlop", "EnvTransition", "Chest"]
    value = {n: i for i, n in enumerate(names)}
    zmaxx = 16
    cat = {"Normal": 0, "Jetpack": 4, "JetpackLanding": 5, "Chest": 6, "EnvironmentPortal": 7,
           "SubEnvironmentEndToStart": 8, "Intro": 9}
    # type, isNormal, IsSquare, IsTurnLeft, IsTurnRight, IsJunction, IsSlope, category,
    # AfterJunctionPiece, probability
    rows = [
        ("Intro", False, False, False, False, False, False, "Intro", zmaxx, 1),
        ("ZStaight", True, False, False, False, False, False, "Normal", zmaxx, 12),
        ("ZTurnLeft", True, False, True, False, False, False, "Normal", zmaxx, 1),
        ("ZTurnRight", True, False, False, True, False, False, "Normal", zmaxx, 1),
        ("ZJunction", True, False, False, False, True, False, "Normal", 0, 1),
        ("ZSquareTurnLeft", True, True, True, False, False, False, "Normal", zmaxx, 1),
        ("ZSquareTurnRight", True, True, False, True, False, False, "Normal", zmaxx, 1),
        ("ZSquareJunction", True, True, False, False, True, False, "Normal", 0, 1),
        ("ZSlope", True, False, False, False, False, True, "Normal", zmaxx, 1),
        ("EnvTransition", True, False, False, False, False, False, "EnvironmentPortal", zmaxx, 1),
        ("SubEnvTransition", True, False, False, False, False, False, "SubEnvironmentEndToStart",
         zmaxx, 1),
        ("SubEnvTransitionSlop", True, False, False, False, False, True,
         "SubEnvironmentEndToStart", zmaxx, 1),
        ("Chest", False, False, False, False, False, False, "Chest", zmaxx, 1),
        ("Jetpack", False, False, False, False, False, False, "Jetpack", zmaxx, 1),
        ("Jetpacklanding", False, False, False, False, False, False, "JetpackLanding", zmaxx, 1),
        ("Tutorial", False, False, False, False, False, False, "Normal", zmaxx, 1),
    ]
    table = {}
    for (t, normal, sq, left, right, junction, slope, category, after, prob) in rows:
        d = {"pieceType": value[t], "isNormal": normal, "IsSquare": sq, "IsTurnLeft": left,
             "IsTurnRight": right, "IsJunction": junction, "IsSlope": slope,
             "TrackCategory": cat[category], "AfterJunctionPiece": after,
             "CompoundPieceMiddleType": zmaxx, "CompoundPieceEndType": zmaxx,
             "CompoundPieceMinMiddleCount": 0, "CompoundPieceMaxMiddleCount": 0,
             "PrePieces": None, "PostPieces": None, "probability": prob}
        table[t] = json.dumps(d, separators=(",", ":"))
    # The table's members must all be type names, so it carries no generator note.
    return table


# ------------------------------------------------------------------ main


def generate():
    files = {}
    for fname in ("forest.json", "mine.json"):
        with open(os.path.join(LAYOUTS, fname)) as f:
            data = json.load(f)
        env = Env(data)
        materials(env)
        obstacle_templates(env)
        for name, piece_def in data["templates"].items():
            piece_template(env, name, piece_def)
        records(env)
        scene(env)
        motion_assets(env)
        robber_templates(env)
        files.update(env.files)
    files["Text/TrackPieceTypeData"] = type_table()
    return files


def dump(content):
    """JSON with one member per line; lists of plain values and small records stay on one line."""
    def plain(v):
        return not isinstance(v, (dict, list)) or (
            isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))

    def write(v, d):
        if isinstance(v, dict):
            if not v:
                return "{}"
            if all(plain(x) for x in v.values()):
                flat = json.dumps(v, separators=(", ", ": "))
                if len(flat) <= 88:
                    return flat
            items = ["%s%s: %s" % (" " * (d + 1), json.dumps(k), write(x, d + 1))
                     for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + " " * d + "}"
        if isinstance(v, list):
            if plain(v):
                return json.dumps(v, separators=(", ", ": "))
            items = [" " * (d + 1) + write(x, d + 1) for x in v]
            return "[\n" + ",\n".join(items) + "\n" + " " * d + "]"
        return json.dumps(v)
    return write(content, 0) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    files = generate()
    stale = []
    for resource, content in sorted(files.items()):
        path = os.path.join(ASSETS, resource + ".json")
        text = dump(content)
        old = None
        if os.path.exists(path):
            with open(path) as f:
                old = f.read()
        if old == text:
            continue
        stale.append(resource)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if check:
        for r in stale:
            print("stale: assets/%s.json" % r)
        return 1 if stale else 0
    print("%d files, %d written" % (len(files), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

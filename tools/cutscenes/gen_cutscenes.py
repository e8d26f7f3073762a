#!/usr/bin/python3
"""Writes the environment cut-scenes: their timelines, the camera moves they play, the
cut-scene controller's template with its twelve directors and the free camera rig, the mine
entrance's markers, trigger and own cut-scene, and the main scene's secondary camera and lens
spray under the game camera.

    python3 tools/cutscenes/gen_cutscenes.py          # writes every file
    python3 tools/cutscenes/gen_cutscenes.py --check  # fails when a file is missing or differs

Written:
  assets/Timelines/<director>.json            the twelve directors' timelines and MineInto
  assets/Animations/CutScenes/<move>.json     the camera moves (and the hill rides' holds)
  assets/Prefabs/Run/CutScenes.json           "TimeLineCtl": controller, directors, other camera
  assets/Prefabs/Track/MineCartEntrance.json      "Ground" of a mine entrance piece
  assets/Scenes/Merge.json                    only "TimeLineCtl" and the game camera's
                                              "Camera" and "CamWaterFallps" children
"""

import argparse
import collections
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
GENERATOR = "tools/cutscenes/gen_cutscenes.py; do not edit"
MERGE = os.path.join(ASSETS, "Scenes", "Merge.json")

SECOND_CAM = "CameraRig/Main Camera/Camera"   # the game camera's secondary camera
CUT_CAM = "TimeLineCtl/OtherCam/CutCam"       # the other camera rig's lens


def r3(x):
    return round(x, 3)


def clip(name, length, pose_keys, wrap="Once", eased=None):
    """A camera move: pose_keys is a list of (time, (x, y, z), (pitch, yaw, roll)) of the
    animated object itself, eased between keys."""
    curves = []
    props = [("m_LocalPosition.x", 0, 0), ("m_LocalPosition.y", 0, 1), ("m_LocalPosition.z", 0, 2),
             ("localEulerAngles.x", 1, 0), ("localEulerAngles.y", 1, 1),
             ("localEulerAngles.z", 1, 2)]
    for prop, part, axis in props:
        keys = []
        for i, (t, pos, rot) in enumerate(pose_keys):
            keys.append([r3(t), r3((pos, rot)[part][axis])])
            # Eased: a key half-way between two keys at the eased value.
            if (eased if eased is not None else len(pose_keys) < 5) and i + 1 < len(pose_keys):
                t2, pos2, rot2 = pose_keys[i + 1]
                a, b = (pos, rot)[part][axis], (pos2, rot2)[part][axis]
                for f in (0.25, 0.5, 0.75):
                    e = 0.5 - 0.5 * math.cos(math.pi * f)
                    keys.append([r3(t + (t2 - t) * f), r3(a + (b - a) * e)])
        if all(k[1] == keys[0][1] for k in keys) and keys[0][1] == 0:
            continue
        curves.append({"path": "", "property": prop, "keys": keys})
    return "CutScenes/" + name, {"generator": GENERATOR, "name": name, "frameRate": 30,
                                 "length": length, "wrapMode": wrap, "curves": curves}


# ------------------------------------------------------------------ the cut-scenes
# Section cut-scenes move the secondary camera (a child of the game camera, so its moves are
# offsets from the run view, ending at the run view when the main camera returns); ride
# cut-scenes move the other camera's lens from the marker of the ride's piece.
ZERO = ((0, 0, 0), (0, 0, 0))

# The run view the secondary camera starts from: the game camera pitched down RUN_PITCH with
# the runner's feet at RUN_RUNNER in its own frame (as the run camera keeps them).
RUN_PITCH = 32.9
RUN_RUNNER = (0.0, -17.21, 27.81)


def _rx(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    # Columns: right, up, forward (a positive pitch looks down).
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _mul(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def _t(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def _mm(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _euler(m):
    """Pitch, yaw, roll of a rotation (the engine's yaw-pitch-roll order), within +-180."""
    r = (m[0][0], m[1][0], m[2][0])
    u = (m[0][1], m[1][1], m[2][1])
    f = (m[0][2], m[1][2], m[2][2])
    ex = math.degrees(math.asin(max(-1.0, min(1.0, -f[1]))))
    ey = math.degrees(math.atan2(f[0], f[2]))
    ez = math.degrees(math.atan2(r[1], u[1]))
    return (r3(ex), r3(ey), r3(ez))


def shot(eye, target):
    """The secondary camera's local pose for a view from eye at target, both in the runner's
    frame (feet at the origin, facing +z), level with the ground."""
    cam = _rx(RUN_PITCH)
    cam_pos = tuple(-c for c in _mul(cam, RUN_RUNNER))
    f = _norm(tuple(t - e for t, e in zip(target, eye)))
    r = _norm(_cross((0, 1, 0), f))
    u = _cross(f, r)
    want = [[r[i], u[i], f[i]] for i in range(3)]
    local_pos = _mul(_t(cam), tuple(e - c for e, c in zip(eye, cam_pos)))
    return tuple(r3(c) for c in local_pos), _euler(_mm(_t(cam), want))


def _run_view():
    cam = _rx(RUN_PITCH)
    eye = tuple(-c for c in _mul(cam, RUN_RUNNER))
    fwd = _mul(cam, (0, 0, 1))
    return eye, tuple(e + 30 * f for e, f in zip(eye, fwd))


def swoop(start, end, seconds, samples=8):
    """Keys of a move from one view (eye, target) to another, eased, each key a level view;
    angles kept continuous between keys."""
    keys, last = [], None
    for i in range(samples + 1):
        f = i / samples
        e = 0.5 - 0.5 * math.cos(math.pi * f)
        eye = tuple(a + (b - a) * e for a, b in zip(start[0], end[0]))
        tgt = tuple(a + (b - a) * e for a, b in zip(start[1], end[1]))
        pos, rot = shot(eye, tgt)
        if last:
            rot = tuple(r + 360 * round((p - r) / 360) for r, p in zip(rot, last))
        last = rot
        keys.append((r3(seconds * f), pos, tuple(r3(r) for r in rot)))
    return keys


# Single chain: from beside and ahead on the right, looking back across the runner on the
# chain; held until the end of the chain brings it back. The forest slide: low at the front
# left, close to the runner.
RUN_VIEW = _run_view()
PH_VIEW = ((20, 9, 26), (0, 5, 2))
HUA_VIEW = ((-15, 9, 24), (0, 3, 0))

SECTIONS = {
    "PH_strat": dict(event="PlayableStartEvent", asset="PlayableEventAsset_Start", hold=True,
                     keys=swoop(RUN_VIEW, PH_VIEW, 1.6)),
    "PH_end": dict(event="PlayableEndEvent", asset="PlayableEventAsset_End", hold=False,
                   keys=swoop(PH_VIEW, RUN_VIEW, 1.2)),
    "Hua_strat_Forest": dict(event="PlayableStartEvent", asset="PlayableEventAsset_Start",
                             hold=True, keys=swoop(RUN_VIEW, HUA_VIEW, 1.4)),
    "Hua_end_Forest": dict(event="PlayableEndEvent", asset="PlayableEventAsset_End", hold=False,
                           keys=swoop(HUA_VIEW, RUN_VIEW, 1.0)),
}

# Ride cut-scenes: (seconds, lens keys, sound). The women's versions frame the runner closer
# and lower, with their own pacing.
RIDES = {
    "HillInto": (2.4, [(0, (0, 6, 0), (18, 0, 0)), (2.4, (-10, 2, 14), (10, 22, 0))],
                 "set_swing"),
    "HillInto_women": (2.6, [(0, (0, 3, 6), (14, 0, 0)), (2.6, (-7, 0, 18), (8, 28, -2))],
                       "set_swing"),
    "HillEnd": (2.0, [(0, (8, 4, 0), (12, -18, 0)), (2.0, (0, 8, -12), (16, 0, 0))], None),
    "HillEnd_women": (2.0, [(0, (6, 2, 4), (10, -22, 0)), (2.0, (0, 6, -8), (14, 0, 0))], None),
    "FallInto": (2.8, [(0, (0, 10, 0), (30, 0, 0)), (1.2, (4, 2, 10), (40, -10, 0)),
                       (2.8, (0, -6, 20), (55, 0, 0))], "tl_waterfall_fall"),
    "FallInto_women": (2.8, [(0, (0, 8, 4), (28, 0, 0)), (1.4, (-4, 0, 12), (38, 12, 0)),
                             (2.8, (0, -8, 22), (58, 0, 0))], "tl_waterfall_fall"),
    "FallEnd": (2.2, [(0, (0, -4, 0), (-10, 0, 0)), (2.2, (6, 6, -10), (14, -16, 0))], None),
    "FallEnd_women": (2.2, [(0, (0, -2, 4), (-8, 0, 0)), (2.2, (5, 5, -8), (12, -20, 0))], None),
}

# The mine entrance: the lens at the marker ahead of the cart looks back at the runner and
# sweeps in behind the cart as it sets off.
MINE = (3.0, [(0, (0, 0, 0), (0, 0, 0)), (1.5, (-8, -3, -14), (2, 8, 0)),
              (3.0, (-14, -6, -34), (6, 24, 0))], "tl_minecart_enter")

# The hill ride's held views of the secondary camera (above and behind, for the wider lens).
HOLDS = {
    "Cliff_hold": [(0, *ZERO), (0.5, (0, 10, -8), (10, 0, 0))],
    "WaterFall_hold": [(0, *ZERO), (0.5, (0, 16, -14), (18, 0, 0))],
}


def timeline(name, duration, events, anim_clip, anim_binding, sound=None):
    tracks = [{"type": "Playable", "name": "Events", "clips": [
        {"name": asset, "start": 0, "duration": duration, "behaviour": behaviour}
        for behaviour, asset in events]}]
    tracks.append({"type": "Animation", "name": "Camera", "binding": anim_binding,
                   "clips": [{"start": 0, "duration": duration, "clip": "Animations/" + anim_clip}]})
    if sound:
        tracks.append({"type": "Activation", "name": "Audio", "binding": "Audio",
                       "postPlaybackState": "Inactive",
                       "clips": [{"start": 0, "duration": duration}]})
    return {"generator": GENERATOR, "name": name, "duration": duration, "tracks": tracks}


def audio_object(sound):
    return {"name": "Audio", "active": False, "components": [
        {"type": "AudioSource", "fields": {"clip": "Sounds/" + sound, "playOnAwake": True,
                                           "loop": False}},
        {"type": "TimeLineAudioCtrl"}]}


def director(name, hold, sound):
    o = {"name": name, "components": [{"type": "PlayableDirector", "fields": {
        "playableAsset": "Timelines/" + name, "playOnAwake": False,
        "extrapolationMode": "Hold" if hold else "None", "timeUpdateMode": "GameTime"}}]}
    if sound:
        o["children"] = [audio_object(sound)]
    return o


def generate():
    files = collections.OrderedDict()
    directors = []
    for name, s in SECTIONS.items():
        path, data = clip(name, s["keys"][-1][0], s["keys"])
        files["Animations/%s.json" % path] = data
        dur = s["keys"][-1][0]
        files["Timelines/%s.json" % name] = timeline(name, dur, [(s["event"], s["asset"])],
                                                     path, SECOND_CAM)
        directors.append(director(name, s["hold"], None))
    for name, (dur, keys, sound) in RIDES.items():
        path, data = clip(name, dur, keys)
        files["Animations/%s.json" % path] = data
        files["Timelines/%s.json" % name] = timeline(
            name, dur, [("Playable_OtherCam_Start_Event", "PlayableEventAsset_OtherCam_Start")],
            path, CUT_CAM, sound)
        directors.append(director(name, False, sound))
    dur, keys, sound = MINE
    path, data = clip("MineInto", dur, keys)
    files["Animations/%s.json" % path] = data
    files["Timelines/MineInto.json"] = timeline(
        "MineInto", dur, [("Playable_OtherCam_Start_Event", "PlayableEventAsset_OtherCam_Start")],
        path, CUT_CAM, sound)
    for name, keys in HOLDS.items():
        path, data = clip(name, keys[-1][0], keys, wrap="ClampForever")
        files["Animations/%s.json" % path] = data

    fields = {n: "Directors/" + n for n in list(SECTIONS) + list(RIDES)}
    fields["otherCam"] = "OtherCam"
    files["Prefabs/Run/CutScenes.json"] = {
        "generator": GENERATOR, "name": "TimeLineCtl",
        "components": [{"type": "TimeLineCtl", "fields": fields}],
        "children": [
            {"name": "Directors", "children": directors},
            {"name": "OtherCam", "active": False, "children": [
                {"name": "CutCam", "components": [{"type": "Camera", "fields": {
                    "fieldOfView": 62, "cullingMask": -1025, "nearClipPlane": 0.5,
                    "farClipPlane": 900, "clearFlags": "SolidColor",
                    "backgroundColor": [0.09, 0.08, 0.1, 1]}}]},
                # The cart's stand-in on the rig, never shown.
                {"name": "Car_skin", "active": False, "scale": [6, 4, 9], "components": [
                    {"type": "MeshFilter", "fields": {"mesh": "box"}},
                    {"type": "MeshRenderer", "fields": {
                        "materials": ["Materials/Run/TutorialArrow"]}}]}]}]}

    # The mine entrance: "Ground" of its piece (the ride's cart waits at ToMineStartPlace; the
    # other camera stands at ToMineCamPlace, ahead and to the right, looking back at it).
    start_z, cam = 90.0, (28.0, 14.0, 150.0)
    dx, dy, dz = 0 - cam[0], 4 - cam[1], start_z - cam[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    files["Prefabs/Track/MineCartEntrance.json"] = {
        "generator": GENERATOR, "name": "Ground",
        "children": [
            {"name": "ToMineStartPlace", "position": [0, 0, start_z]},
            {"name": "ToMineCamPlace", "position": list(cam), "rotation": [r3(pitch), r3(yaw), 0]},
            {"name": "ToMineStart", "position": [0, 0, 40], "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 12, 0],
                                                   "size": [60, 24, 4]}},
                {"type": "TriggerEventTimeLine", "fields": {
                    "triggertype": "ToMineStart", "director": "ToMineStart/MineInto"}}],
             "children": [director("MineInto", False, sound)]}]}
    return files


# ------------------------------------------------------------------ the main scene

def camera_children():
    second = {"name": "Camera", "components": [
        {"type": "Camera", "enabled": False, "fields": {
            "fieldOfView": 76.4, "cullingMask": -1025, "nearClipPlane": 0.5,
            "farClipPlane": 900, "clearFlags": "SolidColor",
            "backgroundColor": [0.62, 0.78, 0.88, 1]}},
        {"type": "Animation", "fields": {"playAutomatically": False, "clips": [
            "Animations/CutScenes/Cliff_hold", "Animations/CutScenes/WaterFall_hold"]}}]}
    spray = {"name": "CamWaterFallps", "active": False, "position": [0, 0, 6], "components": [
        {"type": "ParticleSystem", "fields": {
            "main": {"playOnAwake": True, "loop": True, "startLifetime": 0.5, "startSpeed": 4,
                     "startSize": 0.5, "maxParticles": 60},
            "emission": {"rateOverTime": 60},
            "shape": {"shapeType": "Box", "boxSize": [12, 8, 1]},
            "renderer": {"renderMode": "Billboard", "material": "Materials/Run/Fx/Rain"},
            "colorOverLifetime": {"enabled": True, "color": {"colorKeys": [
                {"time": 0, "color": [1, 1, 1, 0.7]}, {"time": 1, "color": [1, 1, 1, 0]}]}}}}]}
    return [second, spray]


def patch_merge(scene):
    objects = [o for o in scene["objects"] if o.get("name") != "TimeLineCtl"]
    for o in objects:
        if o.get("name") != "CameraRig":
            continue
        for cam in o.get("children", []):
            if cam.get("name") != "Main Camera":
                continue
            kids = [c for c in cam.get("children", [])
                    if c.get("name") not in ("Camera", "CamWaterFallps")]
            cam["children"] = kids + camera_children()
            for comp in cam.get("components", []):
                if comp.get("type") == "GameCamera":
                    comp.setdefault("fields", {})["CamWaterFallps"] = (
                        "CameraRig/Main Camera/CamWaterFallps")
    # After the camera rig, so that the game camera is found when the controller starts.
    at = next((i + 1 for i, o in enumerate(objects) if o.get("name") == "CameraRig"), len(objects))
    objects.insert(at, {"name": "TimeLineCtl", "template": "Prefabs/Run/CutScenes"})
    scene["objects"] = objects
    return scene


def dump(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    out = {os.path.join(ASSETS, k): dump(v) for k, v in generate().items()}
    with open(MERGE, encoding="utf-8") as f:
        merge_text = f.read()
    out[MERGE] = dump(patch_merge(json.loads(merge_text, object_pairs_hook=collections.OrderedDict)))
    stale = []
    for path, text in out.items():
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if args.check:
            stale.append(os.path.relpath(path, ASSETS))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("out of date (run tools/cutscenes/gen_cutscenes.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Builds ironpaw's 3D models from primitives: the bear (rig, skinned body, its idle loop and
action clips), the level's bear template with its effects, and the equipment pieces that are
attached to the bear's bones.

Parts are written here in model space, the bear standing at the origin, facing +z, y up, +x on
its right (the engine's left-handed world). The script converts each part into the local space of
the bone it is bound to, and each piece into the space it will have once the game has attached it
(the piece's root is placed on a bone with a fixed local rotation per slot), so every model can be
described as it looks, not as it is stored.

Rotations follow the engine: Euler degrees, applied about z, then x, then y (R = Ry * Rx * Rz).

Usage:  tools/build_models.py [--out ASSETS_RESOURCES_DIR] [--check]
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rotations import add, cross, dot, euler_degrees, norm, q_euler, q_from_axes, q_inv, q_mul, q_rot, sub  # noqa: E402
from json_files import write  # noqa: E402
from generated import CHECK_HELP, write_or_check  # noqa: E402


# --------------------------------------------------------------------------------------------
# Euler angles, as the engine computes them (the maths is in rotations.py)

def euler_of(q):
    """The engine's Quat::eulerAngles, in -180..180, tidied for the files."""
    return tuple(_tidy(a) for a in euler_degrees(q))


def euler_near(q, ref):
    """The Euler angles of q closest to ref, of its two solutions and their turns by 360, so
    that keys interpolate smoothly and bones read as intended."""
    x, y, z = euler_of(q)
    best = None
    for cand in ((x, y, z), (180 - x, y + 180, z + 180)):
        c = tuple(v + 360 * round((r - v) / 360) for v, r in zip(cand, ref))
        d = sum((v - r) ** 2 for v, r in zip(c, ref))
        if best is None or d < best[0]:
            best = (d, c)
    return tuple(_tidy(v) for v in best[1])


def _tidy(v, nd=3):
    v = round(v, nd)
    return 0.0 if v == 0 else v












def frame(y_dir, z_hint):
    """A rotation taking local +y to y_dir and local +z as close to z_hint as it can."""
    y = norm(y_dir)
    z = norm(sub(z_hint, tuple(dot(z_hint, y) * c for c in y)))
    x = cross(y, z)
    return q_from_axes(x, y, z)


def along(a, b):
    """Rotation taking +y along the segment a -> b (the roll kept near +z forward)."""
    d = sub(b, a)
    hint = (0, 0, 1) if abs(norm(d)[2]) < 0.9 else (1, 0, 0)
    return frame(d, hint)


# --------------------------------------------------------------------------------------------
# The bear's rig

# The local rotations that the game gives an attached piece, per slot (BearStuff.initObj).
ATTACH = {"head": (-95, 0, 0), "weapon": (-190, -10, 80), "shield": (80, 0, -90), "foot": (0, 0, -180)}

# How an attached piece should stand in model space (the bear at rest): its local +y and +z.
# The weapon rises from the right paw, up and forward; the shield faces forward and out to the
# bear's left; hats and boots stand upright facing forward.
WEAPON_UP, WEAPON_EDGE = norm((0.22, 0.86, 0.46)), (0, 0, 1)
SHIELD_UP, SHIELD_FRONT = (0, 1, 0), norm((-0.36, 0, 0.93))


def attached_world(slot):
    if slot == "weapon":
        return frame(WEAPON_UP, WEAPON_EDGE)
    if slot == "shield":
        return frame(SHIELD_UP, SHIELD_FRONT)
    return (0.0, 0.0, 0.0, 1.0)


def bone_world_rotation(slot):
    """The rest rotation a bone needs so that a piece attached with its slot's rotation stands as wanted."""
    return q_mul(attached_world(slot), q_inv(q_euler(ATTACH[slot])))


# name, parent, world position at rest, world rotation at rest
BONES = [
    ("Armature", None, (0, 0, 0), None),
    ("BodyBottom", "Armature", (0, 0.78, 0), None),
    ("HipLeft", "BodyBottom", (-0.2, 0.76, 0), None),
    ("LegLeft", "HipLeft", (-0.2, 0.44, 0.02), None),
    ("FootLeft", "LegLeft", (-0.2, 0.15, 0.0), "foot"),
    ("HipRight", "BodyBottom", (0.2, 0.76, 0), None),
    ("LegRight", "HipRight", (0.2, 0.44, 0.02), None),
    ("FootRight", "LegRight", (0.2, 0.15, 0.0), "foot"),
    ("Body", "Armature", (0, 0.86, 0), None),
    ("Head", "Body", (0, 1.46, 0.02), "head"),
    ("ShoulderLeft", "Body", (-0.37, 1.3, 0), None),
    ("HandLeft", "ShoulderLeft", (-0.44, 0.99, 0.02), None),
    ("WristLeft", "HandLeft", (-0.46, 0.73, 0.1), "shield"),
    ("ShoulderRight", "Body", (0.37, 1.3, 0), None),
    ("HandRight", "ShoulderRight", (0.44, 0.99, 0.02), None),
    ("WristRight", "HandRight", (0.45, 0.77, 0.2), "weapon"),
]


class Rig:
    def __init__(self):
        self.bones = {}
        for name, parent, pos, slot in BONES:
            rot = bone_world_rotation(slot) if slot else (0.0, 0.0, 0.0, 1.0)
            self.bones[name] = {"parent": parent, "pos": pos, "rot": rot}

    def path(self, name):
        parts = []
        while name is not None:
            parts.append(name)
            name = self.bones[name]["parent"]
        return "/".join(reversed(parts))

    def local(self, name):
        b = self.bones[name]
        if b["parent"] is None:
            return b["pos"], b["rot"]
        p = self.bones[b["parent"]]
        inv = q_inv(p["rot"])
        return q_rot(inv, sub(b["pos"], p["pos"])), q_mul(inv, b["rot"])

    def to_bone(self, name, pos, rot):
        b = self.bones[name]
        inv = q_inv(b["rot"])
        return q_rot(inv, sub(pos, b["pos"])), q_mul(inv, rot)

    def rest_euler(self, name):
        """The bone's local rotation as Euler angles, near those of its slot's undoing."""
        _, rot = self.local(name)
        slot = next(s for n, _, _, s in BONES if n == name)
        ref = tuple(-a for a in ATTACH[slot]) if slot in ("head", "foot") else (0, 0, 0)
        return euler_near(rot, ref)

    def tree(self, name="Armature"):
        pos, _ = self.local(name)
        obj = {"name": name, "position": vec(pos)}
        e = self.rest_euler(name)
        if any(e):
            obj["rotation"] = vec(e)
        kids = [self.tree(n) for n, b in self.bones.items() if b["parent"] == name]
        if kids:
            obj["children"] = kids
        return obj


def vec(v, nd=4):
    return [_tidy(c, nd) for c in v]


IDENTITY = (0.0, 0.0, 0.0, 1.0)


def part(shape, pos, scale, color, rot=IDENTITY):
    return {"shape": shape, "pos": tuple(pos), "rot": rot, "scale": tuple(scale), "color": color}


def limb(a, b, thick, color):
    """A capsule from point a to point b."""
    ln = math.dist(a, b)
    mid = tuple((x + y) / 2 for x, y in zip(a, b))
    return part("capsule", mid, (thick, ln / 2 + thick * 0.35, thick), color, along(a, b))


def mirror(p):
    """The same part on the other side (x mirrored)."""
    x, y, z, w = p["rot"]
    return dict(p, pos=(-p["pos"][0], p["pos"][1], p["pos"][2]), rot=(x, -y, -z, w))


def emit_part(p, rig=None, bone=None):
    """A part as the engine reads it: in its bone's space when it has one, else as written."""
    pos, rot = p["pos"], p["rot"]
    if rig is not None:
        pos, rot = rig.to_bone(bone, pos, rot)
    out = {"shape": p["shape"], "position": vec(pos)}
    e = euler_of(rot)
    if any(e):
        out["rotation"] = vec(e, 2)
    out["scale"] = vec(p["scale"])
    out["color"] = p["color"]
    if bone is not None:
        out["bone"] = rig.path(bone)
    return out


# Colours of the bear
FUR = "#7b4a28"
FUR_DARK = "#5e3820"
FUR_LIGHT = "#c99a6b"
PINK = "#d9a37a"
NOSE = "#1d1410"
EYE = "#100b08"


def bear_parts():
    P = []
    # torso
    P.append(("Body", part("sphere", (0, 1.1, 0), (0.8, 0.88, 0.66), FUR)))
    P.append(("Body", part("sphere", (0, 1.29, -0.04), (0.74, 0.42, 0.56), FUR)))
    P.append(("Body", part("sphere", (0, 1.0, 0.19), (0.5, 0.58, 0.3), "#ad7f53")))
    # hips and tail
    P.append(("BodyBottom", part("sphere", (0, 0.82, -0.01), (0.72, 0.52, 0.6), FUR)))
    P.append(("BodyBottom", part("sphere", (0, 0.86, -0.31), (0.15, 0.15, 0.15), FUR_DARK)))
    # head
    P.append(("Head", part("sphere", (0, 1.66, 0.03), (0.62, 0.56, 0.56), FUR)))
    P.append(("Head", part("sphere", (0, 1.57, 0.26), (0.3, 0.21, 0.24), FUR_LIGHT)))
    P.append(("Head", part("sphere", (0, 1.62, 0.375), (0.11, 0.075, 0.08), NOSE)))
    P.append(("Head", part("sphere", (0, 1.53, 0.36), (0.07, 0.02, 0.03), "#3b2415")))
    for sx in (-1, 1):
        P.append(("Head", part("sphere", (sx * 0.125, 1.725, 0.255), (0.075, 0.08, 0.06), EYE)))
        P.append(("Head", part("sphere", (sx * 0.125 - 0.018, 1.742, 0.283), (0.024, 0.024, 0.02), "#ffffff")))
        P.append(("Head", part("sphere", (sx * 0.23, 1.9, -0.02), (0.18, 0.18, 0.1), FUR)))
        P.append(("Head", part("sphere", (sx * 0.23, 1.9, 0.012), (0.105, 0.105, 0.05), PINK)))
    # arms
    left = [
        ("ShoulderLeft", limb((-0.37, 1.32, 0), (-0.44, 0.99, 0.02), 0.26, FUR)),
        ("HandLeft", limb((-0.44, 0.99, 0.02), (-0.46, 0.76, 0.09), 0.24, FUR)),
        ("WristLeft", part("sphere", (-0.46, 0.72, 0.11), (0.24, 0.23, 0.24), FUR_DARK)),
    ]
    P += left
    P.append(("ShoulderRight", limb((0.37, 1.32, 0), (0.44, 0.99, 0.02), 0.26, FUR)))
    P.append(("HandRight", limb((0.44, 0.99, 0.02), (0.45, 0.8, 0.18), 0.24, FUR)))
    P.append(("WristRight", part("sphere", (0.45, 0.76, 0.21), (0.24, 0.23, 0.24), FUR_DARK)))
    # legs
    for side, sx in (("Left", -1), ("Right", 1)):
        P.append(("Hip" + side, limb((sx * 0.2, 0.8, 0), (sx * 0.2, 0.44, 0.02), 0.35, FUR)))
        P.append(("Leg" + side, limb((sx * 0.2, 0.44, 0.02), (sx * 0.2, 0.17, 0.0), 0.3, FUR)))
        P.append(("Foot" + side, part("sphere", (sx * 0.2, 0.075, 0.07), (0.28, 0.16, 0.38), FUR_DARK)))
        P.append(("Foot" + side, part("sphere", (sx * 0.2, 0.06, 0.2), (0.15, 0.06, 0.1), PINK)))
    return P


def idle_clip(rig):
    """Breathing, a slight sway, a nod and the arms swinging a little: 2.4 s, looped."""
    length, steps = 2.4, 12
    ts = [round(length * i / steps, 3) for i in range(steps + 1)]

    def wave(t, phase=0.0):
        return math.sin(2 * math.pi * (t / length) + phase)

    def rot_keys(bone, fn):
        _, rest = rig.local(bone)
        keys, prev = [], rig.rest_euler(bone)
        for t in ts:
            prev = euler_near(q_mul(q_euler(fn(t)), rest), prev)
            keys.append([t, vec(prev, 3)])
        return keys

    def breath(t):
        b = 0.5 - 0.5 * math.cos(2 * math.pi * t / length)
        return vec((1 + 0.022 * b, 1 + 0.012 * b, 1 + 0.026 * b))

    tracks = [
        {"path": "Armature/Body", "property": "localScale", "keys": [[t, breath(t)] for t in ts]},
        {"path": "Armature/Body", "property": "localRotation",
         "keys": rot_keys("Body", lambda t: (0.8 * wave(t, 1.2), 0, 1.4 * wave(t)))},
        {"path": "Armature/Body/Head", "property": "localRotation",
         "keys": rot_keys("Head", lambda t: (2.2 * wave(t, 2.0), 3.0 * wave(t, 0.6), -1.0 * wave(t)))},
        {"path": "Armature/Body/ShoulderLeft", "property": "localRotation",
         "keys": rot_keys("ShoulderLeft", lambda t: (2.5 * wave(t, 0.4), 0, -2.5 - 1.5 * wave(t, 0.4)))},
        {"path": "Armature/Body/ShoulderRight", "property": "localRotation",
         "keys": rot_keys("ShoulderRight", lambda t: (-2.0 * wave(t, 0.4), 0, 2.0 + 1.2 * wave(t, 0.4)))},
    ]
    # The properties the action clips key and idle leaves alone are held at rest, so that a
    # crossfade back to idle brings every bone home.
    keyed_paths = {t["path"] for t in tracks if t["property"] == "localRotation"}
    for bone in POSED_BONES:
        if rig.path(bone) not in keyed_paths:
            rest = vec(rig.rest_euler(bone), 3)
            tracks.append({"path": rig.path(bone), "property": "localRotation", "keys": [[0, rest], [length, rest]]})
    rest_pos = vec(rig.local("Armature")[0])
    tracks.append({"path": "Armature", "property": "localPosition", "keys": [[0, rest_pos], [length, rest_pos]]})
    return {"name": "BearIdle", "length": length, "loop": True, "tracks": tracks}


# --------------------------------------------------------------------------------------------
# The bear's action clips
#
# Every clip keys the same properties (each bone's rotation, the rig's offset and the body's
# scale), so that a crossfade from any clip to any other leaves no bone where the last one put it.
# A pose is a dict of offsets: per bone an Euler turn applied in its parent's space on top of its
# rest rotation (as idle_clip does), "root" a shift of the whole rig and "scale" the body's scale.
# With the bones' parents upright at rest, the offsets read simply (the bear faces +z):
#   shoulders and hips: x < 0 swings the limb forward (and up), z > 0 lifts the right one out to
#   the side (z < 0 the left one); elbows (Hand*): x < 0 bends the forearm up; knees (Leg*): x > 0
#   bends the shin back; Body and Head: x > 0 leans forward / nods, y > 0 turns to the bear's right
#   (its right shoulder back), z > 0 tilts to its left.

POSED_BONES = [name for name, _, _, _ in BONES]
AIMS = ("weaponUp", "weaponEdge", "shieldUp", "shieldFront")
CLIP_RATE = 60  # samples per second of the truth a clip's keys are fitted to


def side(bone_right, offset):
    """The left twin of a right bone's offset (x mirrored), as (left name, offset)."""
    return bone_right.replace("Right", "Left"), (offset[0], -offset[1], -offset[2])


def both(**right):
    """Right-side offsets and their mirrored left twins: both(ShoulderRight=(-40, 0, 10))."""
    out = {}
    for bone, off in right.items():
        out[bone] = off
        left, loff = side(bone, off)
        out[left] = loff
    return out


def crouch(drop):
    """Knees bent so that the hips sink by `drop` with the feet still flat on the ground."""
    leg = 0.61  # hip to ankle
    a = math.degrees(math.acos(max(0.0, 1 - drop / leg)))
    return {"HipLeft": (-a, 0, 0), "HipRight": (-a, 0, 0), "LegLeft": (2 * a, 0, 0), "LegRight": (2 * a, 0, 0),
            "FootLeft": (-a, 0, 0), "FootRight": (-a, 0, 0), "root": (0, -drop, 0)}


def merge(*poses):
    """Poses added together: offsets sum per bone; a piece's aim is the last one given."""
    out = {}
    for p in poses:
        for k, v in p.items():
            out[k] = v if k in AIMS else tuple(a + b for a, b in zip(out.get(k, (0, 0, 0)), v))
    return out


def ease(kind, u):
    if kind == "in":  # gathering speed: a blow that lands
        return u * u
    if kind == "out":  # losing speed: a recoil, a follow-through
        return 1 - (1 - u) * (1 - u)
    if kind == "linear":
        return u
    return u * u * (3 - 2 * u)


def slerp_dir(a, b, u):
    """The direction a turned a share u of the way to b, along the great circle."""
    a, b = norm(a), norm(b)
    d = max(-1.0, min(1.0, dot(a, b)))
    th = math.acos(d)
    if th < 1e-4:
        return b
    k0, k1 = math.sin((1 - u) * th) / math.sin(th), math.sin(u * th) / math.sin(th)
    return tuple(k0 * x + k1 * y for x, y in zip(a, b))


def keyed(keys):
    """A pose function over time from keys (time, pose[, ease of the way into this key]). The
    pieces in the paws keep their rest bearing on the body unless a key aims them."""
    keys = [(k[0], k[1], k[2] if len(k) > 2 else "smooth") for k in keys]
    names = sorted({n for _, p, _ in keys for n in p} | set(AIMS))

    def value(p, n):
        return p.get(n, POSE_DEFAULTS.get(n, (0, 0, 0)))

    def at(t):
        if t <= keys[0][0]:
            return {n: value(keys[0][1], n) for n in names}
        for (t0, p0, _), (t1, p1, kind) in zip(keys, keys[1:]):
            if t <= t1:
                u = ease(kind, (t - t0) / (t1 - t0))
                out = {}
                for n in names:
                    a, b = value(p0, n), value(p1, n)
                    out[n] = slerp_dir(a, b, u) if n in AIMS else tuple(x + (y - x) * u for x, y in zip(a, b))
                return out
        return {n: value(keys[-1][1], n) for n in names}
    return at


def q_angle(a, b):
    d = min(1.0, abs(sum(x * y for x, y in zip(a, b))))
    return math.degrees(2 * math.acos(d))


def fit_keys(ts, values, error, tol):
    """The fewest of the sampled keys whose straight-line interpolation (as the engine does it)
    stays within `tol` of every sample: error(i, value) measures the miss at sample i."""
    kept, i, n = [0], 0, len(ts)
    while i < n - 1:
        j = i + 1
        while j + 1 < n:
            cand = j + 1
            ok = True
            for k in range(i + 1, cand):
                u = (ts[k] - ts[i]) / (ts[cand] - ts[i])
                v = tuple(a + (b - a) * u for a, b in zip(values[i], values[cand]))
                if error(k, v) > tol:
                    ok = False
                    break
            if not ok:
                break
            j = cand
        kept.append(j)
        i = j
    return [[_tidy(ts[k], 4), vec(values[k], 3)] for k in kept]


def clip_tracks(rig, pose_fn, length):
    n = max(2, int(round(length * CLIP_RATE)))
    ts = [length * i / n for i in range(n + 1)]
    poses = [pose_fn(t) for t in ts]
    solved = [solve_pose(rig, p)[0] for p in poses]
    tracks = []
    for bone in POSED_BONES:
        truth = [loc[bone] for loc in solved]
        eulers, prev = [], rig.rest_euler(bone)
        for q in truth:
            prev = euler_near(q, prev)
            eulers.append(prev)
        keys = fit_keys(ts, eulers, lambda k, v: q_angle(q_euler(v), truth[k]), 0.35)
        tracks.append({"path": rig.path(bone), "property": "localRotation", "keys": keys})
    rest_pos, _ = rig.local("Armature")
    for prop, path, base, key in (("localPosition", "Armature", rest_pos, "root"),
                                  ("localScale", "Armature/Body", (1, 1, 1), "scale")):
        vals = [tuple(b + o for b, o in zip(base, p.get(key, (0, 0, 0)))) for p in poses]
        keys = fit_keys(ts, vals, lambda k, v: math.dist(v, vals[k]), 0.002)
        tracks.append({"path": path, "property": prop, "keys": keys})
    return tracks


def action_clip(rig, name, length, keys, loop=False):
    return {"name": name, "length": length, "loop": loop, "tracks": clip_tracks(rig, keyed(keys), length)}


def solve_pose(rig, pose):
    """The local rotation and the world pose of every bone in a pose. A pose may aim the pieces
    in the paws instead of turning the wrists: "weaponUp"/"weaponEdge" (the weapon's shaft and
    its edge, in the body's frame) and "shieldFront"/"shieldUp" (in the rig's frame); the wrist
    is then turned so that the piece points that way, whatever the arm does."""
    local, world = {}, {}
    for name, parent, _, _ in BONES:
        lpos, rest = rig.local(name)
        lrot = q_mul(q_euler(pose.get(name, (0, 0, 0))), rest)
        aim = {"WristRight": ("weapon", "weaponUp", "weaponEdge"), "WristLeft": ("shield", "shieldUp", "shieldFront")}
        if name in aim and aim[name][1] in pose:
            slot, y_key, z_key = aim[name]
            # The weapon turns with the body; the shield only with the whole bear, so that it
            # stays upright facing the foe however the body leans.
            ref = world["Body" if slot == "weapon" else "Armature"][1]
            piece = q_mul(ref, frame(pose[y_key], pose[z_key]))
            lrot = q_mul(q_inv(world[parent][1]), q_mul(piece, q_inv(q_euler(ATTACH[slot]))))
        local[name] = lrot
        if parent is None:
            world[name] = (add(lpos, pose.get("root", (0, 0, 0))), lrot)
        else:
            ppos, prot = world[parent]
            world[name] = (add(ppos, q_rot(prot, lpos)), q_mul(prot, lrot))
    return local, world


# Where the pieces point at rest, in the body's frame (the body is upright at rest).
POSE_DEFAULTS = {"weaponUp": WEAPON_UP, "weaponEdge": WEAPON_EDGE, "shieldUp": SHIELD_UP, "shieldFront": SHIELD_FRONT}




def run_clip(rig):
    """A bouncing run: legs striding, arms swinging against them, the body bobbing, leaning in
    and twisting with each stride. 0.5 s, looped (two strides)."""
    length = 0.5

    def pose(t):
        p = 2 * math.pi * t / length
        s, c = math.sin(p), math.cos(p)
        # The right leg is forward at s = 1; a leg swinging forward (c > 0 for the right) folds its knee.
        knee_r = 18 + 42 * max(0.0, math.sin(p + 0.9)) ** 1.5
        knee_l = 18 + 42 * max(0.0, math.sin(p + 0.9 + math.pi)) ** 1.5
        return {
            "HipRight": (-34 * s - 8, 0, 0), "HipLeft": (34 * s - 8, 0, 0),
            "LegRight": (knee_r, 0, 0), "LegLeft": (knee_l, 0, 0),
            "FootRight": (-14 * s + 4 - 0.4 * knee_r, 0, 0), "FootLeft": (14 * s + 4 - 0.4 * knee_l, 0, 0),
            "BodyBottom": (0, -7 * s, 0),
            "Body": (12 + 2.5 * math.cos(2 * p), 8 * s, 2.5 * s),
            "Head": (-9 - 2.5 * math.cos(2 * p), -6 * s, -2 * s),
            "ShoulderRight": (30 * s - 4, 0, 9), "ShoulderLeft": (-30 * s - 4, 0, -9),
            "HandRight": (-48 - 12 * s, 0, 0), "HandLeft": (-48 + 12 * s, 0, 0),
            "root": (0, 0.06 * s * s - 0.025, 0),
        }
    return {"name": "BearRun", "length": length, "loop": True, "tracks": clip_tracks(rig, pose, length)}


def fight_clip(rig):
    """A swing of the weapon in the right paw: raised high behind the head, brought down over
    the top with a lunge, the blow landing at 0.7 s; back at rest by 1.4 s. 1.5 s."""
    ready = merge(crouch(0.03), {"ShoulderRight": (-25, 0, 10), "HandRight": (-35, 0, 0),
                                 "ShoulderLeft": (-25, 10, -8), "HandLeft": (-40, 0, 0),
                                 "weaponUp": (0.1, 0.75, 0.65), "weaponEdge": (0, -0.65, 0.75)})
    # The edge leads: up while the head of the weapon goes over the top, then down into the blow.
    windup = merge(crouch(0.05), {"Body": (-10, 30, 4), "Head": (4, -26, -2), "ShoulderRight": (-160, 0, 20),
                                  "HandRight": (-45, 0, 0), "ShoulderLeft": (-40, 15, -15), "HandLeft": (-45, 0, 0),
                                  "HipLeft": (-15, 0, 0), "LegLeft": (10, 0, 0),
                                  "weaponUp": (0.1, 0.35, -0.93), "weaponEdge": (0, 0.93, 0.35)})
    cocked = merge(windup, {"Body": (-3, 4, 0), "ShoulderRight": (-8, 0, 0), "HandRight": (-10, 0, 0),
                            "weaponUp": (0.1, 0.1, -0.99), "weaponEdge": (0, 0.99, 0.1)})
    blow = merge(crouch(0.1), {"Body": (22, -26, -2), "Head": (-10, 20, 0), "ShoulderRight": (-70, -25, 4),
                               "HandRight": (-10, 0, 0), "ShoulderLeft": (0, 0, -25), "HandLeft": (-30, 0, 0),
                               "root": (0, 0, 0.12), "weaponUp": (-0.1, -0.3, 0.95), "weaponEdge": (0, -0.95, -0.3)})
    follow = merge(blow, {"Body": (2, -6, 0), "Head": (0, 4, 0), "ShoulderRight": (18, -8, 0), "root": (0, -0.01, 0.01),
                          "weaponUp": (-0.2, -0.7, 0.68), "weaponEdge": (0, -0.7, -0.7)})
    keys = [(0, {}), (0.15, ready), (0.5, windup), (0.58, cocked, "out"), (0.7, blow, "in"), (0.85, follow, "out"),
            (1.4, {}), (1.5, {})]
    return action_clip(rig, "BearFight", 1.5, keys)


def skill_clip(rig):
    """Casting: the paws drawn in to the chest, then thrust forward pushing the spell out
    (0.4-0.7 s), held while it works, back at rest by 2.0 s. 2.1 s."""
    upright = {"weaponUp": (0.05, 0.95, 0.3), "weaponEdge": (0, -0.3, 0.95)}
    gather = merge(crouch(0.04), {"Body": (-8, 0, 0), "Head": (-6, 0, 0)},
                   both(ShoulderRight=(-35, -25, 4), HandRight=(-95, 0, 0)), upright)
    gathered = merge(gather, {"Body": (-2, 0, 0)}, both(HandRight=(-8, 0, 0)))
    push = merge(crouch(0.06), {"Body": (14, 0, 0), "Head": (-10, 0, 0), "root": (0, 0, 0.06)},
                 both(ShoulderRight=(-82, -12, 0), HandRight=(-12, 0, 0)), upright)
    pushed = merge(push, {"Body": (3, 0, 0), "root": (0, 0, 0.02)}, both(ShoulderRight=(-4, 0, 0)))
    hold = merge(push, {"Body": (-2, 0, 0)}, both(ShoulderRight=(4, 0, 0), HandRight=(-6, 0, 0)))
    keys = [(0, {}), (0.32, gather), (0.4, gathered, "out"), (0.55, push, "in"), (0.7, pushed, "out"),
            (1.6, hold), (2.0, {}), (2.1, {})]
    return action_clip(rig, "BearSkill", 2.1, keys)


def lightning_clip(rig):
    """Both paws thrown up to the sky, the weapon pointing up, then brought down hard towards
    the foe as the bolt falls (0.4-0.6 s), held, then back at rest. 1.8 s."""
    raised = merge({"Body": (-12, 0, 0), "Head": (-22, 0, 0), "root": (0, 0.03, 0),
                    "weaponUp": (0.1, 0.95, -0.2), "weaponEdge": (0, 0.2, 0.95)},
                   both(ShoulderRight=(-165, 0, 18), HandRight=(-15, 0, 0)))
    stretched = merge(raised, {"Body": (-3, 0, 0), "root": (0, 0.02, 0),
                               "weaponUp": (0.1, 0.9, -0.4), "weaponEdge": (0, 0.4, 0.9)},
                      both(ShoulderRight=(-7, 0, -4)))
    strike = merge(crouch(0.1), {"Body": (18, 0, 0), "Head": (-4, 0, 0),
                                 "weaponUp": (0, -0.2, 0.98), "weaponEdge": (0, -0.98, -0.2)},
                   both(ShoulderRight=(-62, -10, 6), HandRight=(-8, 0, 0)))
    settle = merge(crouch(0.08), {"Body": (15, 0, 0), "Head": (-6, 0, 0),
                                  "weaponUp": (0, -0.1, 0.99), "weaponEdge": (0, -0.99, -0.1)},
                   both(ShoulderRight=(-58, -10, 6), HandRight=(-12, 0, 0)))
    keys = [(0, {}), (0.32, raised), (0.42, stretched, "out"), (0.55, strike, "in"), (0.75, settle, "out"),
            (1.2, settle), (1.7, {}), (1.8, {})]
    return action_clip(rig, "BearSkillLightning", 1.8, keys)


def taking_clip(rig):
    """A hurt flinch: knocked back, head thrown back, paws flung up; then a wince forward and
    back to rest. 0.7 s."""
    hit = merge(crouch(0.06), {"Body": (-22, -10, 6), "Head": (-22, 0, 8), "root": (0, 0, -0.15)},
                both(ShoulderRight=(-40, 0, 32), HandRight=(-45, 0, 0)))
    wince = merge(crouch(0.07), {"Body": (8, 0, 0), "Head": (10, 0, 0), "root": (0, 0, -0.08)},
                  both(ShoulderRight=(-15, 0, 10), HandRight=(-30, 0, 0)))
    keys = [(0, {}), (0.1, hit, "out"), (0.28, wince), (0.65, {}), (0.7, {})]
    return action_clip(rig, "BearTaking", 0.7, keys)


def taking_shield_clip(rig):
    """A block: the shield arm snaps up in front of the body, the bear ducks behind it and is
    pushed back a little, then lowers it. 0.7 s."""
    block = merge(crouch(0.08), {"Body": (10, 12, 0), "Head": (14, 0, 0), "root": (0, 0, -0.06),
                                 "ShoulderLeft": (-70, 42, 0), "HandLeft": (-50, 0, 0),
                                 "ShoulderRight": (-20, 0, 10), "HandRight": (-40, 0, 0),
                                 "shieldFront": (0.2, 0.15, 0.97), "shieldUp": (0, 1, 0)})
    held = merge(block, {"Body": (-3, 0, 0), "root": (0, 0.01, -0.03)})
    keys = [(0, {}), (0.12, block, "out"), (0.42, held), (0.68, {}), (0.7, {})]
    return action_clip(rig, "BearTakingShield", 0.7, keys)


def fall_clip(rig):
    """Death: the knees buckle, the bear topples over backwards and lies on its back, arms
    and legs splayed. 1.0 s, played once (the last pose holds)."""
    buckle = merge(crouch(0.12), {"Body": (18, -10, 0), "Head": (20, 0, 0)},
                   both(ShoulderRight=(-20, 0, 10), HandRight=(-20, 0, 0)))
    tip = merge(crouch(0.08), {"Armature": (-30, 0, 4), "root": (0, 0.02, -0.05), "Body": (-5, 0, 0), "Head": (-15, 0, 0)},
                both(ShoulderRight=(-100, 0, 40), HandRight=(-20, 0, 0)))
    # On its back (the rig turned about the feet and lifted onto the body's round back): the arms
    # flung out along the ground, the weapon dropped flat beside the head, the legs up a little.
    lying = {"Armature": (-90, 0, 8), "root": (0, 0.32, -0.1), "Head": (-10, 35, 0),
             "HipLeft": (-28, 0, -8), "HipRight": (-22, 0, 10), "LegLeft": (30, 0, 0), "LegRight": (22, 0, 0),
             "ShoulderLeft": (-12, 0, -82), "ShoulderRight": (-8, 0, 86), "HandLeft": (-20, 0, 0), "HandRight": (-25, 0, 0),
             "weaponUp": (0.7, 0.7, -0.1), "weaponEdge": (-0.7, 0.7, 0)}
    bounce = merge(lying, {"Armature": (6, 0, 0), "root": (0, 0.04, 0), "HipLeft": (-12, 0, 0), "HipRight": (-12, 0, 0),
                           "ShoulderLeft": (-10, 0, 8), "ShoulderRight": (-10, 0, -8)})
    keys = [(0, {}), (0.2, buckle), (0.45, tip), (0.75, lying, "in"), (0.86, bounce, "out"), (1.0, lying)]
    return action_clip(rig, "BearFall", 1.0, keys)


def drink_clip(rig):
    """Drinking: from 0.3 s the right paw (with the flask) rises to the mouth, tips it up with
    the head thrown back, a few gulps, and comes back down by 2.6 s. 2.7 s, played once."""
    # Paw poses found with solve_pose: the flask's neck (0.3 along its axis) at the mouth,
    # upright at first, then tipped over towards the mouth with the head thrown back.
    left = {"ShoulderLeft": (-10, 0, -6), "HandLeft": (-30, 0, 0)}
    lift = merge(left, {"ShoulderRight": (-63, -22, -1), "HandRight": (-30, 0, 0), "Head": (-5, 10, 0),
                        "weaponUp": (-0.63, 0.65, -0.43), "weaponEdge": (-0.34, 0.26, 0.9)})
    tilt = merge(left, {"ShoulderRight": (-104, -11, -5), "HandRight": (-2, 0, 0), "Head": (-18, 10, 0),
                        "Body": (-6, 0, 0), "weaponUp": (-0.85, -0.02, -0.52), "weaponEdge": (-0.34, 0.77, 0.54)})
    gulp = merge(tilt, {"Head": (4, 0, 0), "ShoulderRight": (4, 0, 0)})
    keys = [(0, {}), (0.3, {}), (0.8, lift), (1.0, tilt), (1.35, gulp), (1.6, tilt), (1.9, gulp), (2.2, tilt),
            (2.6, {}), (2.7, {})]
    return action_clip(rig, "BearDrink", 2.7, keys)


# The Animator's states, first match wins: (flag, clip file under Models/, loop).
BEAR_STATES = [("Fall", "BearFall", False), ("Taking", "BearTaking", False), ("TakingSkill", "BearTaking", False),
               ("TakingShield", "BearTakingShield", False), ("Drink", "BearDrink", False),
               ("FightSkillLightning", "BearSkillLightning", False), ("FightSkill", "BearSkill", False),
               ("Fight", "BearFight", False), ("Run", "BearRun", True)]
BEAR_CLIPS = [run_clip, fight_clip, skill_clip, lightning_clip, taking_clip, taking_shield_clip, fall_clip, drink_clip]


def bear_model(rig):
    parts = [emit_part(p, rig, bone) for bone, p in bear_parts()]
    states = [{"flag": flag, "clip": f"Models/{clip}", "loop": loop} for flag, clip, loop in BEAR_STATES]
    return {
        "name": "Bear",
        "components": {"Animator": {"states": states, "default": {"clip": "Models/BearIdle", "loop": True},
                                    "crossfade": 0.2}},
        "children": [
            rig.tree("Armature"),
            {"name": "Player1S", "components": {"SkinnedMesh": {"material": "Models/Materials/BearFur", "parts": parts}}},
        ],
    }


# --------------------------------------------------------------------------------------------
# The level's bear: the model with its collider and the effects the game plays on it

def drink_mark_png(size=128):
    """A white plus with rounded arms and a soft glow around it (the game tints the mark)."""
    import raster
    c = (size - 1) / 2
    arm, half = size * 0.11, size * 0.3  # half thickness and half length of an arm, in pixels
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            dx, dy = abs(x - c), abs(y - c)
            # distance to the plus: the nearer of its two rounded bars
            d = min(math.hypot(max(dx - half, 0), max(dy - arm, 0)), math.hypot(max(dx - arm, 0), max(dy - half, 0)))
            core = max(0.0, min(1.0, (3.0 - d) / 3.0))  # a 3-pixel soft edge
            glow = 0.55 * math.exp(-(d / (size * 0.09)) ** 2)
            r = math.hypot(x - c, y - c) / (size / 2)
            a = max(core, glow) * max(0.0, min(1.0, (1 - r) * 6))  # faded out before the border
            raw += bytes((255, 255, 255, int(round(255 * a))))
    return raster.png_bytes(size, size, bytes(raw))


def drink_mark_clip():
    """playerEffect: the mark, in the colour of the flask the game gave it, rises from above the
    head while it flashes bright, swells and fades."""
    length = 1.0
    rise = [[round(t, 3), [0, round(2.1 + 0.55 * (1 - (1 - t / length) ** 2), 3), 0]] for t in (0, 0.2, 0.4, 0.6, 0.8, 1.0)]
    return {"name": "playerEffect", "length": length, "tracks": [
        {"path": "", "property": "localPosition", "keys": rise},
        {"path": "", "property": "spriteAlpha", "keys": [[0, 0], [0.12, 1], [0.5, 0.9], [1.0, 0]]},
        {"path": "", "property": "spriteSize", "keys": [[0, [0.35, 0.35]], [0.15, [0.8, 0.8]], [0.3, [0.7, 0.7]], [1.0, [1.15, 1.15]]]},
    ]}


def glow_show_clips():
    rest = [0.001, 0.001, 0.001]
    show = {"name": "skillEffectShow", "length": 0.3,
            "tracks": [{"path": "", "property": "localScale",
                        "keys": [[0, rest], [0.2, [1.12, 1.12, 1.12]], [0.3, [1, 1, 1]]]}]}
    hide = {"name": "skillEffectHide", "length": 0.4,
            "tracks": [{"path": "", "property": "localScale",
                        "keys": [[0, [1, 1, 1]], [0.12, [1.08, 1.08, 1.08]], [0.4, rest]]}]}
    return [show, hide]


def orbit_clip(radius=0.72, height=0.15, length=0.8, steps=16):
    """The spark emitter circling the bear's feet, so that the sparks rise in a spiral."""
    keys = []
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        keys.append([round(length * i / steps, 4), vec((radius * math.sin(a), height, radius * math.cos(a)), 3)])
    return {"name": "sparkOrbit", "length": length, "loop": True,
            "tracks": [{"path": "", "property": "localPosition", "keys": keys}]}


def player_template():
    white = lambda a: [1, 1, 1, a]  # noqa: E731 (the game tints the glow's material per skill)
    glow_parts = [
        {"shape": "cylinder", "position": [0, 0.03, 0], "scale": [2.3, 0.01, 2.3], "color": white(0.16)},
        {"shape": "torus", "position": [0, 0.05, 0], "scale": [2.2, 0.14, 2.2], "color": white(0.8)},
        {"shape": "torus", "position": [0, 0.06, 0], "scale": [2.6, 0.05, 2.6], "color": white(0.45)},
        {"shape": "sphere", "position": [0, 1.0, 0], "scale": [1.55, 2.3, 1.55], "color": white(0.14)},
    ]
    return {
        "name": "Player",
        "children": [
            # The bear; its touch ray skips layer 2, so the player's taps pass through to the foes.
            {"instance": "Models/Bear", "name": "player",
             "components": {"CapsuleCollider": {"center": [0, 1.0, 0], "radius": 0.5, "height": 2.0, "layer": 2,
                                                "isTrigger": False}}},
            # Bubbles floating up all round when a flask is drunk; the game gives them the flask's colour.
            {"name": "drinkParticles", "position": [0, 0.9, 0],
             "components": {"ParticleSystem": {"burst": 24, "emissionRate": 26, "lifetime": 1.0, "startSpeed": 1.1,
                                               "spread": 75, "radius": 0.6, "startSize": 0.26, "endSize": 0.05,
                                               "startColor": [1, 0.55, 0.6, 1], "endAlpha": 0.1, "gravity": -1.4,
                                               "maxParticles": 56, "playOnCreate": False}}},
            # A plus over the head; the game sets its colour and plays playerEffect.
            {"name": "drinkMark", "position": [0, 2.1, 0],
             "components": {"SpriteRenderer": {"sprite": "Models/Effects/DrinkMark", "color": [1, 1, 1, 0],
                                               "size": [0.6, 0.6]},
                            "Animation": {"clips": [drink_mark_clip()]}}},
            # A glow around the bear while it casts; the game tints its material per skill.
            {"name": "skillEffect", "scale": [0.001, 0.001, 0.001],
             "components": {"MeshRenderer": {"material": "Levels/Materials/Glow", "parts": glow_parts},
                            "Animation": {"clips": glow_show_clips()}}},
            # Sparks spiralling up around the bear during a skill.
            {"name": "skillEffectParticles1", "position": [0, 0.15, 0.72],
             "components": {"ParticleSystem": {"emissionRate": 42, "lifetime": 1.1, "startSpeed": 1.5, "spread": 10,
                                               "radius": 0.08, "startSize": 0.22, "endSize": 0.05,
                                               "startColor": [1, 0.86, 0.42, 1], "endAlpha": 0, "gravity": -0.8,
                                               "maxParticles": 60, "playOnCreate": False},
                            "Animation": {"clips": [orbit_clip()], "autoPlay": "sparkOrbit"}}},
        ],
    }


# --------------------------------------------------------------------------------------------
# Equipment pieces, drawn as they should look when worn (model space, relative to the bone)

STEEL = "#8a95a1"
STEEL_LIGHT = "#b8c1ca"
STEEL_DARK = "#4c5560"
WOODC = "#b8884c"
WOOD_DARK = "#5e3818"
GOLDC = "#e8b436"
COPPERC = "#c8682e"
COPPER_DARK = "#7e3416"
LEATHER = "#6a3a1c"


def hat_parts(name):
    # Relative to the head bone (at the neck), upright, facing forward.
    if name == "CoconautHat":
        return [part("sphere", (0, 0.445, -0.01), (0.6, 0.36, 0.58), "#4e2b12"),
                part("cylinder", (0, 0.37, -0.01), (0.605, 0.012, 0.585), "#e9dcc0"),
                part("sphere", (-0.07, 0.585, 0.11), (0.055, 0.045, 0.045), "#2e190a"),
                part("sphere", (0.07, 0.585, 0.11), (0.055, 0.045, 0.045), "#2e190a"),
                part("sphere", (0.0, 0.615, 0.02), (0.055, 0.045, 0.045), "#2e190a"),
                part("sphere", (0.1, 0.64, 0.0), (0.3, 0.03, 0.1), "#5cc04a", q_euler((0, 25, -22))),
                part("sphere", (-0.09, 0.64, -0.02), (0.26, 0.03, 0.09), "#3f9a3a", q_euler((0, -35, 25)))]
    return [part("sphere", (0, 0.43, -0.01), (0.64, 0.42, 0.62), STEEL),
            part("sphere", (0, 0.45, -0.01), (0.07, 0.44, 0.66), STEEL_LIGHT),
            part("cylinder", (0, 0.33, -0.01), (0.64, 0.035, 0.62), STEEL_DARK),
            part("box", (0, 0.26, 0.315), (0.05, 0.15, 0.03), STEEL_DARK),
            part("sphere", (0, 0.655, -0.01), (0.075, 0.075, 0.075), GOLDC)]


def with_mirror_twins(parts):
    """Each part twice, once mirrored in x: a piece that the game mirrors (the right boot, local
    scale (-1, 1, 1)) is drawn inside out by the renderer, so one of the twins always shows its
    outside while the other hides behind it."""
    out = []
    for p in parts:
        out.append(p)
        x, y, z, w = p["rot"]
        out.append(dict(p, pos=(-p["pos"][0], p["pos"][1], p["pos"][2]), rot=(x, -y, -z, w),
                        scale=(-p["scale"][0], p["scale"][1], p["scale"][2])))
    return out


def boot_parts(name):
    # Relative to the foot bone (the ankle), upright, facing forward.
    iron = name == "IronFoot"
    base = STEEL if iron else WOODC
    dark = STEEL_DARK if iron else WOOD_DARK
    parts = [part("sphere", (0, -0.07, 0.075), (0.31, 0.2, 0.43), base),
             part("cylinder", (0, 0.01, 0), (0.3, 0.1, 0.3), base),
             part("cylinder", (0, 0.1, 0), (0.33, 0.03, 0.33), dark),
             part("sphere", (0, -0.075, 0.2), (0.24, 0.15, 0.2), dark if iron else "#a86a34")]
    if not iron:
        parts.append(part("cylinder", (0, -0.02, 0), (0.31, 0.015, 0.31), "#e8d39a"))
    return with_mirror_twins(parts)


def weapon_parts(name):
    # In the attached space of the weapon: +y along the shaft from the grip, +z the edge.
    if name == "Cudgel":
        return [part("cylinder", (0, 0.2, 0), (0.075, 0.34, 0.075), "#7a4620"),
                part("capsule", (0, 0.72, 0), (0.21, 0.27, 0.21), WOODC),
                part("sphere", (0.07, 0.8, 0.07), (0.07, 0.07, 0.07), WOOD_DARK),
                part("sphere", (-0.08, 0.64, -0.05), (0.06, 0.06, 0.06), WOOD_DARK),
                part("cylinder", (0, 0.02, 0), (0.09, 0.1, 0.09), "#d8c18a")]
    if name == "Machete":
        return [part("cylinder", (0, 0.0, 0), (0.065, 0.13, 0.065), "#4a2a16"),
                part("box", (0, 0.14, 0.0), (0.05, 0.03, 0.15), GOLDC),
                part("box", (0, 0.52, 0.025), (0.02, 0.72, 0.11), STEEL),
                part("box", (0, 0.85, 0.04), (0.022, 0.14, 0.14), STEEL),
                part("box", (0, 0.52, 0.082), (0.01, 0.72, 0.014), STEEL_LIGHT)]
    return [part("cylinder", (0, 0.3, 0), (0.06, 0.5, 0.06), WOODC),
            part("box", (0, 0.72, 0.1), (0.035, 0.17, 0.2), STEEL),
            part("box", (0, 0.72, 0.205), (0.025, 0.28, 0.06), STEEL_LIGHT),
            part("box", (0, 0.72, -0.035), (0.055, 0.09, 0.08), STEEL_DARK),
            part("sphere", (0, -0.2, 0), (0.085, 0.065, 0.085), WOOD_DARK)]


def shield_parts(name):
    # In the attached space of the shield: +z its front, +y up; it sits on the forearm.
    if name == "WoodenShield":
        face = q_euler((90, 0, 0))
        parts = [part("cylinder", (0, 0.04, 0.14), (0.66, 0.03, 0.66), WOODC, face),
                 part("torus", (0, 0.04, 0.14), (0.84, 0.5, 0.84), STEEL_DARK, face),
                 part("sphere", (0, 0.04, 0.18), (0.17, 0.17, 0.1), STEEL)]
        for x in (-0.17, -0.06, 0.06, 0.17):
            h = 2 * math.sqrt(0.3 ** 2 - x * x)
            parts.append(part("box", (x, 0.04, 0.171), (0.012, h, 0.004), WOOD_DARK))
        return parts
    return [part("sphere", (0, 0.02, 0.125), (0.6, 0.78, 0.06), COPPER_DARK),
            part("sphere", (0, 0.02, 0.14), (0.52, 0.7, 0.07), COPPERC),
            part("sphere", (0, 0.02, 0.158), (0.07, 0.62, 0.05), COPPER_DARK),
            part("sphere", (0, 0.06, 0.185), (0.15, 0.15, 0.08), GOLDC)]


FLASK_COLOURS = {"health": "#e83a4a", "shield": "#9a5ae8", "mana": "#2f86e8"}


def flask_parts(name):
    big = name.startswith("big")
    kind = name[3:].lower() if big else name
    kind = kind.lower().replace("flask", "")
    k = 1.35 if big else 1.0
    col = FLASK_COLOURS[kind]
    return [part("sphere", (0, 0.12 * k, 0), (0.2 * k, 0.2 * k, 0.2 * k), col),
            part("cylinder", (0, 0.26 * k, 0), (0.07 * k, 0.06 * k, 0.07 * k), "#dff2ff"),
            part("cylinder", (0, 0.33 * k, 0), (0.08 * k, 0.03 * k, 0.08 * k), "#b07a44"),
            part("sphere", (-0.05 * k, 0.17 * k, 0.06 * k), (0.05 * k, 0.07 * k, 0.03 * k), "#ffffff")]


def armour_parts(rig, name):
    wood = name == "WoodenBody"
    base = WOODC if wood else STEEL
    trim = LEATHER if wood else STEEL_DARK
    P = [("Body", part("sphere", (0, 1.08, 0.0), (0.87, 0.84, 0.8), base)),
         ("Body", part("cylinder", (0, 0.9, 0.0), (0.8, 0.03, 0.74), trim)),
         ("Body", part("cylinder", (0, 1.2, 0.0), (0.86, 0.028, 0.78), trim)),
         ("ShoulderLeft", part("sphere", (-0.38, 1.34, 0), (0.33, 0.24, 0.34), base)),
         ("ShoulderRight", part("sphere", (0.38, 1.34, 0), (0.33, 0.24, 0.34), base))]
    if wood:
        for x in (-0.22, -0.07, 0.07, 0.22):
            P.append(("Body", part("box", (x, 1.05, 0.39 - abs(x) * 0.35), (0.018, 0.42, 0.02), WOOD_DARK, q_euler((0, x * 140, 0)))))
    else:
        P.append(("Body", part("sphere", (0, 1.08, 0.02), (0.09, 0.8, 0.8), STEEL_LIGHT)))
        for sx in (-1, 1):
            P.append(("Body", part("sphere", (sx * 0.16, 1.26, 0.33), (0.04, 0.04, 0.03), GOLDC)))
    return [emit_part(p, rig, bone) for bone, p in P]


PIECES = {
    "head": ["CoconautHat", "IronHat"],
    "foot": ["WoodenFoot", "IronFoot"],
    "shield": ["WoodenShield", "IronShield"],
    "weapon": ["Cudgel", "Machete", "Axe"],
    "item": ["healthFlask", "shieldFlask", "manaFlask", "bigHealthFlask", "bigShieldFlask", "bigManaFlask"],
}


def piece_template(slot, name):
    makers = {"head": hat_parts, "foot": boot_parts, "shield": shield_parts, "weapon": weapon_parts, "item": flask_parts}
    parts = makers[slot](name)
    # The parts are written in the space the piece has once attached: the bones are turned so
    # that this is the model's own space for hats and boots, and the weapon's or shield's
    # upright frame (+y along it, +z its edge or front) for the hands.
    return {"name": name, "components": {"MeshRenderer": {"material": f"BearStuff/{slot}/Materials/{name}",
                                                          "parts": [emit_part(p) for p in parts]}}}


def stage_ground():
    """The hub's round wooden stage on a mossy mound, ringed with stones and tufts of grass."""
    parts = [{"shape": "cylinder", "position": [0, -0.3, 0], "scale": [3.3, 0.14, 3.3], "color": "#3b6632"},
             {"shape": "cylinder", "position": [0, -0.09, 0], "scale": [2.5, 0.09, 2.5], "color": "#84552d"}]
    for z in (-0.78, -0.39, 0.0, 0.39, 0.78):
        parts.append({"shape": "box", "position": [0, 0.002, z], "scale": [round(2 * math.sqrt(1.2 ** 2 - z * z), 3), 0.004, 0.022],
                      "color": "#5a3519"})
    n = 22
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        k = (i * 7) % 5
        r = 1.3 + 0.02 * (k - 2)
        parts.append({"shape": "sphere", "position": [round(r * math.cos(a), 3), -0.02, round(r * math.sin(a), 3)],
                      "rotation": [0, round(-math.degrees(a), 1), 0],
                      "scale": [0.2 + 0.02 * k, 0.13 + 0.015 * k, 0.34 + 0.03 * k], "color": ("#8b8477", "#7d786e", "#969085")[i % 3]})
    for (x, z, k) in ((1.62, -0.42, 1.0), (1.86, 0.05, 0.7), (-1.72, 0.3, 0.9)):
        parts.append({"shape": "sphere", "position": [x, -0.04, z], "scale": [0.42 * k, 0.3 * k, 0.34 * k], "color": "#7d786e"})
    for i, (x, z) in enumerate(((-1.45, -0.95), (1.35, -1.0), (0.35, -1.55), (-0.55, -1.52), (1.6, 0.7), (-1.55, 0.85))):
        for j, (dx, dz, h) in enumerate(((0, 0, 0.17), (0.06, 0.03, 0.12), (-0.05, 0.04, 0.1))):
            parts.append({"shape": "cone", "position": [round(x + dx, 3), round(-0.1 + h / 2, 3), round(z + dz, 3)],
                          "scale": [0.05, h, 0.05], "color": ("#6aa844", "#5d9a3e", "#4f8a36")[j]})
    return {"name": "Ground", "components": {"MeshRenderer": {"material": "Models/Materials/Foliage", "parts": parts}}}


def material(color="#ffffff", rim=0.12, shaded=True):
    return {"color": color, "shaded": shaded, "rim": rim}





def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "resources"))
    ap.add_argument("--check", action="store_true", help=CHECK_HELP)
    args = ap.parse_args()

    def generate(out):
        rig = Rig()
        write(f"{out}/Models/Bear.json", bear_model(rig))
        write(f"{out}/Models/BearIdle.anim", idle_clip(rig))
        for make in BEAR_CLIPS:
            clip = make(rig)
            write(f"{out}/Models/{clip['name']}.anim", clip)
        write(f"{out}/Models/Materials/BearFur.mat", material(rim=0.14))
        write(f"{out}/Levels/Player.json", player_template())
        os.makedirs(f"{out}/Models/Effects", exist_ok=True)
        with open(f"{out}/Models/Effects/DrinkMark.png", "wb") as f:
            f.write(drink_mark_png())
        write(f"{out}/Models/Props/StageGround.json", stage_ground())
        for slot, names in PIECES.items():
            for name in names:
                write(f"{out}/BearStuff/{slot}/{name}.json", piece_template(slot, name))
                write(f"{out}/BearStuff/{slot}/Materials/{name}.mat", material(rim=0.2 if "Iron" in name else 0.12))
        for name in ("WoodenBody", "IronBody"):
            write(f"{out}/BearStuff/body/{name}.json",
                  {"name": name, "children": [{"name": name, "components": {"SkinnedMesh": {"parts": armour_parts(rig, name)}}}]})
            write(f"{out}/BearStuff/body/Materials/{name}.mat", material(rim=0.2 if "Iron" in name else 0.12))

    return write_or_check(os.path.normpath(args.out), generate, args.check)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Builds ironpaw's 3D models from primitives: the bear (rig, skinned body, idle loop) and the
equipment pieces that are attached to its bones.

Parts are written here in model space, the bear standing at the origin, facing +z, y up, +x on
its right (the engine's left-handed world). The script converts each part into the local space of
the bone it is bound to, and each piece into the space it will have once the game has attached it
(the piece's root is placed on a bone with a fixed local rotation per slot), so every model can be
described as it looks, not as it is stored.

Rotations follow the engine: Euler degrees, applied about z, then x, then y (R = Ry * Rx * Rz).

Usage:  tools/build_models.py [--out ASSETS_RESOURCES_DIR]
"""

import argparse
import json
import math
import os
import sys


# --------------------------------------------------------------------------------------------
# Quaternions and Euler angles, as the engine computes them

def q_axis(axis, deg):
    x, y, z = axis
    n = math.sqrt(x * x + y * y + z * z)
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (x / n * s, y / n * s, z / n * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def q_euler(e):
    return q_mul(q_mul(q_axis((0, 1, 0), e[1]), q_axis((1, 0, 0), e[0])), q_axis((0, 0, 1), e[2]))


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def q_rot(q, v):
    ux, uy, uz, w = q
    tx = 2 * (uy * v[2] - uz * v[1])
    ty = 2 * (uz * v[0] - ux * v[2])
    tz = 2 * (ux * v[1] - uy * v[0])
    return (v[0] + w * tx + (uy * tz - uz * ty), v[1] + w * ty + (uz * tx - ux * tz), v[2] + w * tz + (ux * ty - uy * tx))


def q_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
            [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
            [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]


def q_from_axes(xa, ya, za):
    """The rotation whose columns are the given (orthonormal) axes."""
    m = [[xa[0], ya[0], za[0]], [xa[1], ya[1], za[1]], [xa[2], ya[2], za[2]]]
    tr = m[0][0] + m[1][1] + m[2][2]
    if tr > 0:
        s = math.sqrt(tr + 1) * 2
        return ((m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, s / 4)
    if m[0][0] > m[1][1] and m[0][0] > m[2][2]:
        s = math.sqrt(1 + m[0][0] - m[1][1] - m[2][2]) * 2
        return (s / 4, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s)
    if m[1][1] > m[2][2]:
        s = math.sqrt(1 + m[1][1] - m[0][0] - m[2][2]) * 2
        return ((m[0][1] + m[1][0]) / s, s / 4, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s)
    s = math.sqrt(1 + m[2][2] - m[0][0] - m[1][1]) * 2
    return ((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, s / 4, (m[1][0] - m[0][1]) / s)


def euler_of(q):
    """The engine's Quat::eulerAngles, but in -180..180 for tidier files."""
    r = q_matrix(q)
    sx = max(-1.0, min(1.0, -r[1][2]))
    ax = math.asin(sx)
    if abs(sx) < 0.9999:
        ay = math.atan2(r[0][2], r[2][2])
        az = math.atan2(r[1][0], r[1][1])
    else:
        ay = math.atan2(-r[2][0], r[0][0])
        az = 0.0
    return tuple(_tidy(math.degrees(a)) for a in (ax, ay, az))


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


def norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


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
    return {"name": "BearIdle", "length": length, "loop": True, "tracks": tracks}


def bear_model(rig):
    parts = [emit_part(p, rig, bone) for bone, p in bear_parts()]
    return {
        "name": "Bear",
        "components": {"Animator": {"default": {"clip": "Models/BearIdle", "loop": True}, "crossfade": 0.2}},
        "children": [
            rig.tree("Armature"),
            {"name": "Player1S", "components": {"SkinnedMesh": {"material": "Models/Materials/BearFur", "parts": parts}}},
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


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")


def dumps(data, indent=0):
    """JSON with short lists and small objects kept on one line."""
    pad = "  " * indent
    if isinstance(data, dict):
        one = json.dumps(data, ensure_ascii=False)
        if len(one) <= 110:
            return one
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(data, list):
        one = json.dumps(data, ensure_ascii=False)
        if len(one) <= 110:
            return one
        items = [f"{pad}  {dumps(v, indent + 1)}" for v in data]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(data, ensure_ascii=False)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "resources"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    rig = Rig()
    write(f"{out}/Models/Bear.json", bear_model(rig))
    write(f"{out}/Models/BearIdle.anim", idle_clip(rig))
    write(f"{out}/Models/Materials/BearFur.mat", material(rim=0.14))
    write(f"{out}/Models/Props/StageGround.json", stage_ground())
    for slot, names in PIECES.items():
        for name in names:
            write(f"{out}/BearStuff/{slot}/{name}.json", piece_template(slot, name))
            write(f"{out}/BearStuff/{slot}/Materials/{name}.mat", material(rim=0.2 if "Iron" in name else 0.12))
    for name in ("WoodenBody", "IronBody"):
        write(f"{out}/BearStuff/body/{name}.json",
              {"name": name, "children": [{"name": name, "components": {"SkinnedMesh": {"parts": armour_parts(rig, name)}}}]})
        write(f"{out}/BearStuff/body/Materials/{name}.mat", material(rim=0.2 if "Iron" in name else 0.12))
    return 0


if __name__ == "__main__":
    sys.exit(main())

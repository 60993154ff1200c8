#!/usr/bin/env python3
"""Builds ironpaw's enemies from primitives: for each kind a template (rig, skinned body, bars
over the head, sounds, colliders), its six animation clips and its material.

Each model is written here in model space, standing at the origin, facing +z, y up, +x on its
right. Every bone rests unrotated, so a part is moved into its bone's space by its position alone
and a clip's rotation keys are the bones' whole local rotations (Euler degrees, applied about z,
then x, then y, as the engine does). With that, a positive x turn swings a hanging limb backwards,
a positive z turn lifts a limb on the right side outwards.

Clips (per kind K, under Enemies/Clips/): KIdle (loop), KRun (loop), KFight (one blow landing at
about 0.7 s, back at rest by 1.7 s), KTaking (a flinch, 0.6 s), KTakingSkill (a shudder, loop) and
KFall (down to the ground, holding its last pose). Every clip of a kind keys the same channels, so
a crossfade from any clip to any other never leaves a bone where the last one put it.

Usage:  tools/build_enemies.py [--out ASSETS_RESOURCES_DIR] [--only KIND ...] [--check]
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rotations import add, cross, dot, euler_degrees, norm, q_euler, q_from_axes, q_matrix, q_mul, q_rot, sub  # noqa: E402
from json_files import write  # noqa: E402
from generated import CHECK_HELP, write_or_check  # noqa: E402

KINDS = ["Farmer", "Ricar", "Wolf", "Wolf2", "Wolf3", "Wolf4", "WinterMan"]

# The level camera's rotation: the bars' canvas is turned the same way so it faces the player.
CAMERA_ROTATION = [40, 60, 0]
# Bars are laid out in canvas units a hundred to the world unit, so that rounded corners and
# edge smoothing (both in canvas units) come out crisp.
CANVAS_UNIT = 0.01


# --------------------------------------------------------------------------------------------
# Rotations, as the engine computes them (the maths is in rotations.py)

euler_of = euler_degrees


def along(a, b):
    """Euler angles that turn local +y along the segment a -> b, keeping +z near forward."""
    y = norm(sub(b, a))
    hint = (0, 0, 1) if abs(y[2]) < 0.9 else (0, 1, 0)
    z = norm(sub(hint, tuple(dot(hint, y) * c for c in y)))
    return euler_of(q_from_axes(cross(y, z), y, z))


def tidy(v, nd=3):
    v = round(v, nd)
    return 0.0 if v == 0 else v


def vec(v, nd=3):
    return [tidy(c, nd) for c in v]


# --------------------------------------------------------------------------------------------
# Rigs and parts

class Rig:
    """Bones as (name, parent, rest position in model space); every bone rests unrotated."""

    def __init__(self, bones):
        self.order = [b[0] for b in bones]
        self.parent = {b[0]: b[1] for b in bones}
        self.pos = {b[0]: tuple(b[2]) for b in bones}

    def path(self, name):
        parts = []
        while name is not None:
            parts.append(name)
            name = self.parent[name]
        return "/".join(reversed(parts))

    def local(self, name):
        p = self.parent[name]
        return self.pos[name] if p is None else sub(self.pos[name], self.pos[p])

    def tree(self, name="Armature"):
        obj = {"name": name, "position": vec(self.local(name))}
        kids = [self.tree(n) for n in self.order if self.parent[n] == name]
        if kids:
            obj["children"] = kids
        return obj


def part(shape, pos, scale, color, rot=(0, 0, 0)):
    return {"shape": shape, "pos": tuple(pos), "rot": tuple(rot), "scale": tuple(scale), "color": color}


def limb(a, b, thick, color, depth=None):
    """A capsule from point a to point b (its rounded ends reach a little past them)."""
    ln = math.dist(a, b)
    mid = tuple((x + y) / 2 for x, y in zip(a, b))
    return part("capsule", mid, (thick, ln / 2 + thick * 0.3, depth or thick), color, along(a, b))


def rod(a, b, thick, color, shape="cylinder"):
    """A cylinder (or a box, when shape says so) spanning a -> b."""
    ln = math.dist(a, b)
    mid = tuple((x + y) / 2 for x, y in zip(a, b))
    size = ln / 2 if shape == "cylinder" else ln
    th = thick if isinstance(thick, tuple) else (thick, thick)
    return part(shape, mid, (th[0], size, th[1]), color, along(a, b))


def spike(base, tip, width, color):
    """A cone standing on `base` with its point at `tip`."""
    ln = math.dist(base, tip)
    mid = tuple((x + y) / 2 for x, y in zip(base, tip))
    return part("cone", mid, (width, ln, width), color, along(base, tip))


def scaled(p, s, pivot=(0, 0, 0)):
    """The part grown by s about pivot."""
    return dict(p, pos=tuple(c + (v - c) * s for v, c in zip(p["pos"], pivot)), scale=tuple(v * s for v in p["scale"]))


def turned(p, e, pivot):
    """The part turned by Euler angles e about pivot."""
    q = q_euler(e)
    return dict(p, pos=add(pivot, q_rot(q, sub(p["pos"], pivot))), rot=euler_of(q_mul(q, q_euler(p["rot"]))))


def emit_part(rig, bone, p):
    out = {"shape": p["shape"], "position": vec(sub(p["pos"], rig.pos[bone]))}
    if any(abs(a) > 1e-4 for a in p["rot"]):
        out["rotation"] = vec(p["rot"], 2)
    out["scale"] = vec(p["scale"])
    out["color"] = p["color"]
    out["bone"] = rig.path(bone)
    return out


# --------------------------------------------------------------------------------------------
# Clips
#
# A pose maps (bone, channel) to a value: "r" the bone's rotation (Euler degrees), "p" its offset
# from the rest position, "s" its scale. What a pose leaves out is at rest.

REST = {"r": (0.0, 0.0, 0.0), "p": (0.0, 0.0, 0.0), "s": (1.0, 1.0, 1.0)}
PROPERTY = {"r": "localRotation", "p": "localPosition", "s": "localScale"}


def ease(kind, a):
    if kind == "linear":
        return a
    if kind == "in":
        return a * a
    if kind == "out":
        return 1 - (1 - a) * (1 - a)
    return a * a * (3 - 2 * a)


def keyed(keys):
    """A pose function through key poses [(time, pose, ease into it)], held after the last."""

    def at(t):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, p0, _), (t1, p1, e) in zip(keys, keys[1:]):
            if t <= t1:
                a = ease(e, (t - t0) / (t1 - t0))
                out = {}
                for k in set(p0) | set(p1):
                    v0, v1 = p0.get(k, REST[k[1]]), p1.get(k, REST[k[1]])
                    out[k] = tuple(x + (y - x) * a for x, y in zip(v0, v1))
                return out
        return keys[-1][1]

    return at


def pose(**bones):
    """pose(Spine=(rx, ry, rz), Bone_p=(dx, dy, dz), Spine_s=(sx, sy, sz)) -> a pose dict."""
    out = {}
    for k, v in bones.items():
        if k.endswith("_p"):
            out[(k[:-2], "p")] = tuple(v)
        elif k.endswith("_s"):
            out[(k[:-2], "s")] = tuple(v)
        else:
            out[(k, "r")] = tuple(v)
    return out


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def world_pose(rig, pz, bone):
    """Where a bone stands in model space in pose pz: its origin and its 3x3 matrix (rotation and scale)."""
    chain = []
    while bone is not None:
        chain.append(bone)
        bone = rig.parent[bone]
    o, m = (0.0, 0.0, 0.0), [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    for b in reversed(chain):
        local = add(rig.local(b), pz.get((b, "p"), REST["p"]))
        o = add(o, mat_vec(m, local))
        r = q_matrix(q_euler(pz.get((b, "r"), REST["r"])))
        sc = pz.get((b, "s"), REST["s"])
        m = mat_mul(m, [[r[i][j] * sc[j] for j in range(3)] for i in range(3)])
    return o, m


def mat_vec(m, v):
    return tuple(sum(m[i][j] * v[j] for j in range(3)) for i in range(3))


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_inv(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def reach(rig, pz, bone, target, lever=(0, 0, 0)):
    """pz with the bone moved (a position offset) so that the point `lever` of its own space lands
    on `target` in model space: a loose part placed in the world, whatever its parents do."""
    po, pm = world_pose(rig, pz, rig.parent[bone])
    r = q_matrix(q_euler(pz.get((bone, "r"), REST["r"])))
    origin = sub(target, mat_vec(mat_mul(pm, r), lever))
    local = mat_vec(mat_inv(pm), sub(origin, po))
    return merge(pz, {(bone, "p"): sub(local, rig.local(bone))})


def simplify(keys, tol):
    """Drops the keys that the straight line between the keys kept around them gives within tol."""
    out, start = [keys[0]], 0
    for i in range(1, len(keys) - 1):
        t0, v0 = keys[start]
        t1, v1 = keys[i + 1]
        for t, v in keys[start + 1:i + 1]:
            a = (t - t0) / (t1 - t0)
            if any(abs(x0 + (x1 - x0) * a - x) > tol for x0, x1, x in zip(v0, v1, v)):
                out.append(keys[i])
                start = i
                break
    out.append(keys[-1])
    return out


def make_clip(rig, name, length, loop, fn, channels, fps=30, extra_times=()):
    n = max(2, round(length * fps))
    times = sorted(set([round(length * i / n, 4) for i in range(n + 1)] + [round(t, 4) for t in extra_times if t <= length]))
    samples = [(t, fn(t)) for t in times]
    tracks = []
    for bone, ch in channels:
        rest = rig.local(bone) if ch == "p" else REST[ch]
        keys = []
        for t, p in samples:
            v = p.get((bone, ch), REST[ch])
            if ch == "p":
                v = add(rest, v)
            keys.append((t, vec(v, 4 if ch != "r" else 2)))
        keys = simplify(keys, 0.2 if ch == "r" else 0.002)
        if all(k[1] == keys[0][1] for k in keys):
            keys = [keys[0], (length, keys[0][1])]
        tracks.append({"path": rig.path(bone), "property": PROPERTY[ch],
                       "keys": [[tidy(t, 4), v] for t, v in keys]})
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def wave(t, period, phase=0.0):
    return math.sin(2 * math.pi * t / period + phase)


# --------------------------------------------------------------------------------------------
# People: the farmer and the ricar share a rig

SKIN = "#f2c29a"
SKIN_DARK = "#d99a72"
COAL = "#17171c"
WHITE = "#ffffff"
STEEL = "#9aa6b2"
STEEL_LIGHT = "#d3dbe3"
STEEL_DARK = "#56606b"
WOOD = "#a8743e"


def person_rig(k=1.0):
    """A chunky person about 2 units tall; k stretches it upwards (the ricar is a bit taller)."""
    return Rig([
        ("Armature", None, (0, 0, 0)),
        ("Bone", "Armature", (0, 1.0 * k, 0)),
        ("Spine", "Bone", (0, 1.12 * k, 0)),
        ("Head", "Spine", (0, 1.6 * k, 0.02)),
        ("ShoulderLeft", "Spine", (-0.41, 1.5 * k, 0)),
        ("ElbowLeft", "ShoulderLeft", (-0.49, 1.2 * k, 0.03)),
        ("HandLeft", "ElbowLeft", (-0.5, 0.98 * k, 0.22)),
        ("ShoulderRight", "Spine", (0.41, 1.5 * k, 0)),
        ("ElbowRight", "ShoulderRight", (0.49, 1.2 * k, 0.03)),
        ("HandRight", "ElbowRight", (0.5, 0.98 * k, 0.22)),
        ("HipLeft", "Bone", (-0.19, 0.92 * k, 0)),
        ("KneeLeft", "HipLeft", (-0.2, 0.5 * k, 0.03)),
        ("HipRight", "Bone", (0.19, 0.92 * k, 0)),
        ("KneeRight", "HipRight", (0.2, 0.5 * k, 0.03)),
    ])


def person_face(P, head_y, skin, nose=SKIN_DARK, z=0.04, size=0.56, ears=True):
    """A round face: nose, eyes with a glint, ears."""
    r = size / 2
    P.append(("Head", part("sphere", (0, head_y, z), (size, size, size * 0.96), skin)))
    P.append(("Head", part("sphere", (0, head_y - 0.05, z + r * 0.96), (0.15, 0.13, 0.13), nose)))
    for sx in (-1, 1):
        P.append(("Head", part("sphere", (sx * 0.12, head_y + 0.05, z + r * 0.84), (0.09, 0.11, 0.06), COAL)))
        P.append(("Head", part("sphere", (sx * 0.12 - 0.02, head_y + 0.075, z + r * 0.84 + 0.025), (0.03, 0.03, 0.02), WHITE)))
        if ears:
            P.append(("Head", part("sphere", (sx * r * 0.96, head_y - 0.02, z - 0.02), (0.09, 0.14, 0.12), skin)))


def farmer():
    rig = person_rig()
    SHIRT, CHECK = "#d23a2c", "#6e1512"
    DENIM = "#3f63a8"
    STRAW = "#efcf6a"
    BOOT = "#5a3a22"
    P = []
    # overalls round the belly and hips, the bib and its straps
    P.append(("Bone", part("sphere", (0, 1.06, 0.0), (0.82, 0.62, 0.64), DENIM)))
    P.append(("Spine", part("sphere", (0, 1.32, -0.01), (0.86, 0.72, 0.64), SHIRT)))
    # the checks: darker bands round the shirt, both ways, each standing out of it only at its rim
    # (bands without ends: the shirt hides where their ends would be)
    for sx in (-1, 1):
        P.append(("Spine", part("band", (sx * 0.2, 1.32, -0.01), (0.64, 0.015, 0.58), CHECK, (0, 0, 90))))
    P.append(("Spine", part("band", (0, 1.44, -0.01), (0.8, 0.018, 0.6), CHECK)))
    P.append(("Spine", part("box", (0, 1.26, 0.285), (0.42, 0.34, 0.09), DENIM, (-10, 0, 0))))
    for sx in (-1, 1):
        P.append(("Spine", rod((sx * 0.16, 1.4, 0.29), (sx * 0.2, 1.64, 0.06), (0.07, 0.03), DENIM, "box")))
        P.append(("Spine", part("sphere", (sx * 0.155, 1.4, 0.32), (0.065, 0.065, 0.04), STRAW)))
    # head: round face, red nose, a bushy moustache, and the straw hat pushed back
    hy = 1.8
    person_face(P, hy, SKIN, nose="#e0806a")
    P.append(("Head", part("sphere", (0, hy - 0.13, 0.26), (0.3, 0.09, 0.12), "#8a5a2c")))
    for sx in (-1, 1):
        P.append(("Head", part("box", (sx * 0.12, hy + 0.15, 0.26), (0.13, 0.04, 0.04), "#8a5a2c", (0, 0, sx * -8))))
    hat = [part("cylinder", (0, hy + 0.21, 0.02), (1.02, 0.022, 1.02), STRAW),
           part("cylinder", (0, hy + 0.32, 0.02), (0.5, 0.11, 0.5), STRAW),
           part("band", (0, hy + 0.25, 0.02), (0.515, 0.035, 0.515), "#c0392b")]
    P += [("Head", turned(p, (-16, 0, 0), (0, hy + 0.2, 0))) for p in hat]
    # arms: checked sleeves rolled up, bare forearms, big hands
    for side, sx in (("Left", -1), ("Right", 1)):
        sh, el = rig.pos["Shoulder" + side], rig.pos["Elbow" + side]
        wr = rig.pos["Hand" + side]
        P.append(("Shoulder" + side, limb((sh[0], sh[1] + 0.02, sh[2]), el, 0.27, SHIRT)))
        P.append(("Shoulder" + side, part("band", (sx * 0.465, 1.3, 0.02), (0.29, 0.03, 0.29), CHECK, (0, 0, sx * 14))))
        P.append(("Elbow" + side, limb(el, wr, 0.2, SKIN)))
        P.append(("Hand" + side, part("sphere", (wr[0], wr[1] - 0.02, wr[2] + 0.03), (0.2, 0.2, 0.2), SKIN)))
    # legs in denim, big boots
    for side, sx in (("Left", -1), ("Right", 1)):
        hip, knee = rig.pos["Hip" + side], rig.pos["Knee" + side]
        P.append(("Hip" + side, limb(hip, knee, 0.32, DENIM)))
        P.append(("Knee" + side, limb(knee, (sx * 0.2, 0.16, 0.02), 0.28, DENIM)))
        P.append(("Knee" + side, part("sphere", (sx * 0.2, 0.09, 0.09), (0.3, 0.2, 0.42), BOOT)))
    # the pitchfork, upright in the right hand
    fx, fz = 0.5, 0.25
    P.append(("HandRight", part("cylinder", (fx, 1.12, fz), (0.065, 0.98, 0.065), WOOD)))
    P.append(("HandRight", part("box", (fx, 2.12, fz), (0.36, 0.05, 0.05), STEEL_DARK)))
    for dx in (-0.16, 0.0, 0.16):
        P.append(("HandRight", part("cone", (fx + dx, 2.33, fz), (0.05, 0.42, 0.05), STEEL_LIGHT)))
    return rig, P


def ricar():
    k = 1.04
    rig = person_rig(k)
    MAIL, MAIL_DARK = "#8c949c", "#5e666e"
    TABARD, TABARD_DARK, GOLD = "#2f56b0", "#213d80", "#f2c440"
    LEATHER = "#6b4226"
    SHIELD = "#c63a2c"
    P = []
    P.append(("Bone", part("sphere", (0, 1.06 * k, 0.0), (0.76, 0.56, 0.6), MAIL_DARK)))
    P.append(("Spine", part("sphere", (0, 1.33 * k, -0.01), (0.84, 0.74, 0.62), MAIL)))
    # the tabard: front and back panels, a gold cross on the chest, a belt
    P.append(("Spine", part("box", (0, 1.22 * k, 0.25), (0.5, 0.72, 0.12), TABARD, (-6, 0, 0))))
    P.append(("Spine", part("box", (0, 1.22 * k, -0.26), (0.52, 0.72, 0.12), TABARD, (6, 0, 0))))
    P.append(("Spine", part("box", (0, 1.33 * k, 0.315), (0.075, 0.34, 0.02), GOLD, (-6, 0, 0))))
    P.append(("Spine", part("box", (0, 1.4 * k, 0.322), (0.27, 0.075, 0.02), GOLD, (-6, 0, 0))))
    P.append(("Spine", part("cylinder", (0, 1.1 * k, 0), (0.8, 0.045, 0.66), LEATHER)))
    for sx in (-1, 1):
        P.append(("Spine", part("sphere", (sx * 0.36, 1.58 * k, 0), (0.36, 0.26, 0.38), STEEL)))
    # tabard skirt hanging over the hips, front and back
    P.append(("Bone", part("box", (0, 0.86 * k, 0.24), (0.46, 0.34, 0.07), TABARD_DARK, (-8, 0, 0))))
    # head: a face under a round steel helmet with a nose guard and a red crest
    hy = 1.82 * k
    person_face(P, hy - 0.04, SKIN, z=0.1, size=0.54, ears=False)
    P.append(("Head", part("sphere", (0, hy + 0.08, -0.03), (0.64, 0.6, 0.62), STEEL)))
    P.append(("Head", part("cylinder", (0, hy + 0.1, -0.02), (0.67, 0.03, 0.65), STEEL_DARK, (-8, 0, 0))))
    P.append(("Head", part("box", (0, hy + 0.04, 0.33), (0.06, 0.16, 0.05), STEEL, (-8, 0, 0))))
    P.append(("Head", part("sphere", (0, hy + 0.4, -0.05), (0.09, 0.22, 0.5), "#d8322a")))
    P.append(("Head", part("sphere", (0, hy - 0.23, 0.24), (0.32, 0.12, 0.16), "#7a4a22")))
    # arms in mail with leather gloves
    for side, sx in (("Left", -1), ("Right", 1)):
        sh, el = rig.pos["Shoulder" + side], rig.pos["Elbow" + side]
        wr = rig.pos["Hand" + side]
        P.append(("Shoulder" + side, limb((sh[0], sh[1] + 0.02, sh[2]), el, 0.25, MAIL)))
        P.append(("Elbow" + side, limb(el, wr, 0.22, LEATHER)))
        P.append(("Hand" + side, part("sphere", (wr[0], wr[1] - 0.02, wr[2] + 0.03), (0.2, 0.2, 0.2), LEATHER)))
    for side, sx in (("Left", -1), ("Right", 1)):
        hip, knee = rig.pos["Hip" + side], rig.pos["Knee" + side]
        P.append(("Hip" + side, limb(hip, knee, 0.3, "#6e5a44")))
        P.append(("Knee" + side, limb(knee, (sx * 0.2, 0.17, 0.02), 0.29, LEATHER)))
        P.append(("Knee" + side, part("sphere", (sx * 0.2, 0.09, 0.09), (0.3, 0.2, 0.42), "#3e2716")))
    # the sword, raised in the right fist: grip, guard, blade
    hand = add(rig.pos["HandRight"], (0, 0, 0.03))
    tip_dir = norm((0.0, 0.9, 0.42))
    at = lambda d: add(hand, tuple(c * d for c in tip_dir))
    P.append(("HandRight", rod(at(-0.12), at(0.12), 0.07, LEATHER)))
    P.append(("HandRight", rod(sub(at(0.14), (0.17, 0, 0)), add(at(0.14), (0.17, 0, 0)), (0.06, 0.06), GOLD, "box")))
    P.append(("HandRight", rod(at(0.16), at(0.92), (0.13, 0.035), STEEL_LIGHT, "box")))
    P.append(("HandRight", spike(at(0.92), at(1.06), 0.13, STEEL_LIGHT)))
    # the round shield on the left forearm, facing forward and a little out
    c = (-0.56, 1.12 * k, 0.24)
    face = (90, -22, 0)
    P.append(("ElbowLeft", part("cylinder", c, (0.62, 0.04, 0.62), SHIELD, face)))
    P.append(("ElbowLeft", part("torus", c, (0.74, 0.5, 0.74), STEEL_DARK, face)))
    boss = add(c, (-0.02, 0, 0.05))
    P.append(("ElbowLeft", part("sphere", boss, (0.17, 0.17, 0.12), STEEL_LIGHT, face)))
    P.append(("ElbowLeft", part("box", add(c, (-0.012, 0, 0.03)), (0.56, 0.08, 0.02), GOLD, (0, -22, 0))))
    return rig, P


PERSON_BONES = ["Bone", "Spine", "Head", "ShoulderLeft", "ElbowLeft", "HandLeft", "ShoulderRight", "ElbowRight", "HandRight",
                "HipLeft", "KneeLeft", "HipRight", "KneeRight"]
PERSON_CHANNELS = [(b, "r") for b in PERSON_BONES] + [("Bone", "p"), ("Spine", "s")]


def person_clips(rig, K, style):
    """style: 'fork' (a downward stab with the pitchfork) or 'sword' (an overhead chop)."""
    clips = {}

    # Idle: breathing, a slow sway, the weapon held still
    L = 2.4

    def idle(t):
        b = 0.5 - 0.5 * math.cos(2 * math.pi * t / L)
        return pose(Spine_s=(1 + 0.03 * b, 1 + 0.015 * b, 1 + 0.03 * b),
                    Bone_p=(0, -0.012 * b, 0),
                    Bone=(0, 2 * wave(t, L, 0.4), 1.2 * wave(t, L)),
                    Spine=(-1.5 * b, 0, -1.0 * wave(t, L)),
                    Head=(2.5 * wave(t, L, 2.0), 6 * wave(t, L, 0.6), 0),
                    ShoulderLeft=(3 * wave(t, L, 0.4), 0, -4 - 2 * b), ElbowLeft=(-12 - 3 * b, 0, 0),
                    ShoulderRight=(-2 * wave(t, L, 0.4), 0, 3 + 1.5 * b), ElbowRight=(-3 * b, 0, 0),
                    HipLeft=(0, 0, -1.2 * wave(t, L)), HipRight=(0, 0, -1.2 * wave(t, L)))

    clips["Idle"] = (L, True, idle, ())

    # Run: legs and arms swinging, two bobs a cycle, leaning into it
    L = 0.56

    def run(t):
        s = wave(t, L)
        c = math.cos(2 * math.pi * t / L)
        bob = abs(math.sin(2 * math.pi * t / L))
        kneeL = 15 + 45 * max(0.0, c)
        kneeR = 15 + 45 * max(0.0, -c)
        return pose(Bone_p=(0, 0.1 * bob - 0.04, 0), Bone=(8, 7 * s, 0), Spine=(6, -10 * s, 0),
                    Head=(-8, 5 * s, 0), Spine_s=(1, 1, 1),
                    HipLeft=(-40 * s - 8, 0, 0), KneeLeft=(kneeL, 0, 0),
                    HipRight=(40 * s - 8, 0, 0), KneeRight=(kneeR, 0, 0),
                    ShoulderLeft=(42 * s, 0, -8), ElbowLeft=(-50 - 12 * s, 0, 0),
                    ShoulderRight=(-22 * s - 12, 0, 8), ElbowRight=(-20, 0, 0))

    clips["Run"] = (L, True, run, ())

    # Fight: wind up, the blow lands at 0.7 s, recover by 1.7 s
    rest = pose()
    if style == "fork":
        # level the fork at the hip, draw it back, drive it forward
        level = pose(Bone=(0, -14, 0), Spine=(-4, -10, 0), Head=(0, 14, 0),
                     ShoulderRight=(20, 0, 8), ElbowRight=(-50, 0, 0), HandRight=(120, 0, 0),
                     ShoulderLeft=(-40, 0, -10), ElbowLeft=(-50, 0, 0), HipLeft=(-10, 0, 0), KneeLeft=(10, 0, 0))
        wind = pose(Bone_p=(0, -0.07, -0.14), Bone=(-6, -26, 0), Spine=(-10, -14, 0), Head=(-4, 26, 0),
                    ShoulderRight=(45, 0, 10), ElbowRight=(-55, 0, 0), HandRight=(100, 0, 0),
                    ShoulderLeft=(-50, 0, -14), ElbowLeft=(-60, 0, 0),
                    HipLeft=(-22, 0, 0), KneeLeft=(24, 0, 0), HipRight=(14, 0, 0), KneeRight=(16, 0, 0))
        blow = pose(Bone_p=(0, -0.1, 0.34), Bone=(12, 16, 0), Spine=(20, 12, 0), Head=(-18, -14, 0),
                    ShoulderRight=(-58, 0, 4), ElbowRight=(-20, 0, 0), HandRight=(128, 0, 0),
                    ShoulderLeft=(-70, 0, -6), ElbowLeft=(-30, 0, 0),
                    HipLeft=(-42, 0, 0), KneeLeft=(40, 0, 0), HipRight=(20, 0, 0), KneeRight=(12, 0, 0))
        windup = [(0.3, level, "smooth"), (0.52, wind, "out"), (0.6, wind, "smooth")]
    else:
        # the sword goes up over the head, then chops down in front
        wind = pose(Bone_p=(0, -0.04, -0.08), Bone=(-5, -22, 0), Spine=(-14, -16, 0), Head=(-6, 18, 0),
                    ShoulderRight=(-160, 0, 14), ElbowRight=(-10, 0, 0), HandRight=(75, 0, 0),
                    ShoulderLeft=(-55, 0, -10), ElbowLeft=(-50, 0, 0),
                    HipLeft=(-16, 0, 0), KneeLeft=(20, 0, 0), HipRight=(10, 0, 0), KneeRight=(12, 0, 0))
        blow = pose(Bone_p=(0, -0.1, 0.3), Bone=(12, 16, 0), Spine=(24, 14, 0), Head=(-16, -14, 0),
                    ShoulderRight=(-40, 0, -4), ElbowRight=(-10, 0, 0), HandRight=(100, 0, 0),
                    ShoulderLeft=(-30, 0, -20), ElbowLeft=(-60, 0, 0),
                    HipLeft=(-40, 0, 0), KneeLeft=(38, 0, 0), HipRight=(20, 0, 0), KneeRight=(12, 0, 0))
        windup = [(0.48, wind, "out"), (0.58, wind, "smooth")]
    follow = merge(blow, pose(Bone_p=(0, -0.1, 0.28), Spine=(22, 12, 0)))
    back = pose(Bone_p=(0, -0.02, 0.05), Spine=(4, 0, 0), ShoulderRight=(-6, 0, 4), HipLeft=(-6, 0, 0), KneeLeft=(6, 0, 0))
    keys = [(0, rest, "smooth")] + windup + [(0.7, blow, "in"), (0.95, follow, "smooth"), (1.45, back, "smooth"),
                                             (1.7, rest, "smooth")]
    clips["Fight"] = (1.7, False, keyed(keys), [k[0] for k in keys])

    # Taking: knocked back a step, head snapping back, then steady again
    hit = pose(Bone_p=(0, -0.06, -0.2), Bone=(-12, 8, 0), Spine=(-16, 6, 0), Head=(-22, -10, 6),
               ShoulderLeft=(-30, 0, -40), ElbowLeft=(-50, 0, 0), ShoulderRight=(-20, 0, 30), ElbowRight=(-30, 0, 0),
               HipLeft=(-14, 0, 0), KneeLeft=(18, 0, 0), HipRight=(8, 0, 0), KneeRight=(10, 0, 0))
    clips["Taking"] = (0.6, False, keyed([(0, rest, "smooth"), (0.1, hit, "out"), (0.28, merge(hit, pose(Head=(-12, -6, 3))), "smooth"),
                                          (0.6, rest, "smooth")]), (0.1, 0.28))

    # TakingSkill: stiff, arms thrown out, shaking all over
    L = 0.4

    def shudder(t):
        j = wave(t, L / 4)
        j2 = wave(t, L / 3, 1.1)
        return pose(Bone_p=(0.025 * j2, 0.06 + 0.02 * j, 0), Bone=(-6, 6 * j, 3 * j2), Spine=(-10 + 3 * j2, -5 * j, 4 * j),
                    Head=(-14 + 6 * j, 10 * j2, 6 * j), Spine_s=(1, 1, 1),
                    ShoulderLeft=(-25 + 8 * j2, 0, -60 - 10 * j), ElbowLeft=(-40 + 10 * j, 0, 0),
                    ShoulderRight=(-25 - 8 * j2, 0, 55 + 10 * j), ElbowRight=(-30 - 10 * j, 0, 0),
                    HipLeft=(0, 0, -6 - 3 * j), HipRight=(0, 0, 6 + 3 * j), KneeLeft=(8, 0, 0), KneeRight=(8, 0, 0))

    clips["TakingSkill"] = (L, True, shudder, ())

    # Fall: the knees go, then down flat on the back, a small bounce, and it stays there
    top = rig.pos["Bone"][1]
    buckle = pose(Bone_p=(0, -0.22, -0.05), Bone=(-14, 10, 0), Spine=(-8, 0, 0), Head=(-16, 0, 0),
                  ShoulderLeft=(-40, 0, -30), ElbowLeft=(-40, 0, 0), ShoulderRight=(-40, 0, 30), ElbowRight=(-40, 0, 0),
                  HipLeft=(-40, 0, 0), KneeLeft=(60, 0, 0), HipRight=(-30, 0, 0), KneeRight=(50, 0, 0))
    down = pose(Bone_p=(0, 0.25 - top, -0.55), Bone=(-86, 14, 4), Spine=(-6, 0, 0), Head=(-4, 18, 0),
                ShoulderLeft=(-160, 0, -50), ElbowLeft=(-20, 0, 0), ShoulderRight=(-150, 0, 60), ElbowRight=(-30, 0, 0),
                HipLeft=(-20, 0, -10), KneeLeft=(20, 0, 0), HipRight=(-8, 0, 12), KneeRight=(8, 0, 0))
    bounce = merge(down, pose(Bone_p=(0, 0.33 - top, -0.53), Bone=(-80, 14, 4), Head=(-20, 18, 0)))
    clips["Fall"] = (0.9, False, keyed([(0, rest, "smooth"), (0.22, buckle, "out"), (0.6, down, "in"),
                                        (0.72, bounce, "out"), (0.86, down, "in"), (0.9, down, "linear")]),
                     (0.22, 0.6, 0.72, 0.86))

    return {name: make_clip(rig, K + name, length, loop, fn, PERSON_CHANNELS, extra_times=extra)
            for name, (length, loop, fn, extra) in clips.items()}


# --------------------------------------------------------------------------------------------
# Wolves: one rig, four builds


WOLVES = {
    # size, girth, leg, fur, dark (back saddle), light (belly, muzzle), eye, menace (0..3)
    "Wolf": dict(size=1.0, girth=1.0, leg=1.0, fur="#8e959e", dark="#5d636c", light="#dfe2e6", eye="#f2b03a", menace=0),
    "Wolf2": dict(size=1.1, girth=1.06, leg=1.0, fur="#93603a", dark="#5e3b22", light="#e0c095", eye="#e8a030", menace=1),
    "Wolf3": dict(size=1.08, girth=0.84, leg=1.12, fur="#3b3e4a", dark="#24262e", light="#6e7280", eye="#ffe43a", menace=2),
    "Wolf4": dict(size=1.3, girth=1.05, leg=1.0, head=1.12, fur="#2a2a31", dark="#17171b", light="#4a4a54", eye="#ff2a22", menace=3),
}


def wolf_rig(w):
    s, by = w["size"], 0.84 * w["leg"]
    L = lambda v: tuple(c * s for c in v)
    fy = 0.36 * w["leg"]
    return Rig([
        ("Armature", None, (0, 0, 0)),
        ("Bone", "Armature", L((0, by, 0))),
        ("Neck", "Bone", L((0, by + 0.12, 0.55))),
        ("Head", "Neck", L((0, by + 0.34, 0.82))),
        ("Jaw", "Head", L(add((0, by + 0.34, 0.82), tuple(c * w.get("head", 1) for c in (0, -0.04, 0.16))))),
        ("FrontLegLeft", "Bone", L((-0.2, by - 0.02, 0.4))),
        ("FrontShinLeft", "FrontLegLeft", L((-0.2, fy, 0.42))),
        ("FrontLegRight", "Bone", L((0.2, by - 0.02, 0.4))),
        ("FrontShinRight", "FrontLegRight", L((0.2, fy, 0.42))),
        ("Hips", "Bone", L((0, by, -0.36))),
        ("BackLegLeft", "Hips", L((-0.19, by - 0.04, -0.46))),
        ("BackShinLeft", "BackLegLeft", L((-0.19, fy - 0.04, -0.62))),
        ("BackLegRight", "Hips", L((0.19, by - 0.04, -0.46))),
        ("BackShinRight", "BackLegRight", L((0.19, fy - 0.04, -0.62))),
        ("Tail", "Hips", L((0, by + 0.14, -0.74))),
    ])


def wolf(kind):
    w = WOLVES[kind]
    rig = wolf_rig(w)
    s, g, by, m = w["size"], w["girth"], 0.84 * w["leg"], w["menace"]
    FUR, DARK, LIGHT = w["fur"], w["dark"], w["light"]
    NOSE = "#121215"
    P = []
    # body: chest and hips, a darker saddle along the back, pale underside
    P.append(("Bone", part("sphere", (0, by + 0.03, 0.26), (0.64 * g, 0.66 * g, 0.86), FUR)))
    P.append(("Hips", part("sphere", (0, by + 0.01, -0.38), (0.54 * g, 0.56 * g, 0.8), FUR)))
    # (the black leader shows no saddle, skull patch or pale cheeks: its silver takes their place)
    marked = m < 3
    if marked:
        P.append(("Bone", part("sphere", (0, by + 0.2 * g, -0.06), (0.42 * g, 0.26, 1.12), DARK)))
    P.append(("Bone", part("sphere", (0, by - 0.12 * g, 0.24), (0.46 * g, 0.42 * g, 0.66), LIGHT)))
    # neck with a ruff of lighter fur
    P.append(("Neck", limb((0, by + 0.08, 0.5), (0, by + 0.3, 0.8), 0.38 * g, FUR)))
    P.append(("Neck", part("sphere", (0, by + 0.16, 0.6), (0.62 * g, 0.6 * g, 0.5), FUR, (-30, 0, 0))))
    # head: a big skull, a long muzzle, pointed ears
    hy = by + 0.42
    P.append(("Head", part("sphere", (0, hy, 0.88), (0.5, 0.44, 0.5), FUR)))
    if marked:
        P.append(("Head", part("sphere", (0, hy + 0.1, 0.9), (0.3, 0.24, 0.4), DARK)))
    P.append(("Head", limb((0, hy - 0.04, 1.0), (0, hy - 0.08, 1.3), 0.24, LIGHT, depth=0.24)))
    P.append(("Head", part("sphere", (0, hy - 0.03, 1.42), (0.12, 0.1, 0.1), NOSE)))
    for sx in (-1, 1):
        P.append(("Head", spike((sx * 0.14, hy + 0.14, 0.84), (sx * 0.19, hy + 0.38 - (0.08 if kind == "Wolf2" and sx < 0 else 0), 0.8),
                                0.17, DARK)))
        if marked:
            P.append(("Head", part("sphere", (sx * 0.22, hy - 0.08, 0.86), (0.14, 0.22, 0.26), LIGHT, (0, 0, sx * 20))))
        if m >= 2:
            # glowing eyes, narrowed
            P.append(("Head", part("sphere", (sx * 0.125, hy + 0.05, 1.09), (0.15, 0.085, 0.07), w["eye"], (0, sx * -20, sx * -16))))
        else:
            P.append(("Head", part("sphere", (sx * 0.12, hy + 0.05, 1.085), (0.1, 0.09, 0.06), w["eye"])))
            P.append(("Head", part("sphere", (sx * 0.12, hy + 0.05, 1.11), (0.05, 0.06, 0.03), COAL)))
        if m >= 1:
            # brows drawn down, the more the fiercer the wolf
            P.append(("Head", part("box", (sx * 0.12, hy + 0.125, 1.09), (0.15, 0.03, 0.05), DARK, (0, sx * -10, sx * (-6 - 7 * m)))))
    # lower jaw, with fangs top and bottom that show more the fiercer it is
    P.append(("Jaw", limb((0, hy - 0.15, 1.0), (0, hy - 0.16, 1.26), 0.2, LIGHT, depth=0.2)))
    fang = 0.05 + 0.02 * m
    if m >= 1:
        for sx in (-1, 1):
            P.append(("Head", spike((sx * 0.095, hy - 0.11, 1.28), (sx * 0.1, hy - 0.13 - fang - 0.02, 1.3), 0.05 + 0.01 * m, WHITE)))
    if m >= 2:
        P.append(("Jaw", part("sphere", (0, hy - 0.12, 1.14), (0.16, 0.05, 0.26), "#b0282c")))
        for sx in (-1, 1):
            P.append(("Jaw", spike((sx * 0.075, hy - 0.12, 1.26), (sx * 0.075, hy - 0.12 + fang, 1.25), 0.05, WHITE)))
    # legs: a muscled top, a slim lower leg, a paw
    for side, sx in (("Left", -1), ("Right", 1)):
        knee = tuple(c / s for c in rig.pos["FrontShin" + side])
        P.append(("FrontLeg" + side, limb((sx * 0.2, by + 0.04, 0.38), knee, 0.26 * g, FUR)))
        P.append(("FrontShin" + side, limb(knee, (sx * 0.2, 0.08, 0.44), 0.17, FUR)))
        P.append(("FrontShin" + side, part("sphere", (sx * 0.2, 0.06, 0.5), (0.19, 0.12, 0.26), LIGHT if m < 3 else DARK)))
        knee = tuple(c / s for c in rig.pos["BackShin" + side])
        P.append(("BackLeg" + side, part("sphere", (sx * 0.19, by - 0.06, -0.46), (0.27 * g, 0.48 * g, 0.4), FUR)))
        P.append(("BackLeg" + side, limb((sx * 0.19, by - 0.2, -0.5), knee, 0.2 * g, FUR)))
        P.append(("BackShin" + side, limb(knee, (sx * 0.19, 0.08, -0.54), 0.16, FUR)))
        P.append(("BackShin" + side, part("sphere", (sx * 0.19, 0.06, -0.48), (0.19, 0.12, 0.26), LIGHT if m < 3 else DARK)))
    # a bushy tail, held low, pale-tipped on the lighter wolves
    P.append(("Tail", limb((0, by + 0.14, -0.74), (0, by - 0.16, -1.16), 0.24 * g, FUR)))
    if m < 2:
        P.append(("Tail", part("sphere", (0, by - 0.26, -1.26), (0.2 * g, 0.24, 0.22), LIGHT)))

    # what sets each wolf apart
    if kind == "Wolf2":
        SCAR = "#e58c8c"
        P.append(("Head", part("box", (0.09, hy + 0.11, 1.1), (0.035, 0.26, 0.03), SCAR, (-20, 0, -28))))
        P.append(("Bone", part("box", (0.3 * g, by + 0.1, 0.2), (0.03, 0.3, 0.04), SCAR, (20, 0, 12))))
        P.append(("Bone", part("box", (0.3 * g, by + 0.08, 0.34), (0.03, 0.26, 0.04), SCAR, (24, 0, 12))))
        P.append(("Hips", part("box", (-0.26 * g, by + 0.08, -0.4), (0.03, 0.26, 0.04), SCAR, (-18, 0, -12))))
    if kind == "Wolf3":
        for i, z in enumerate((0.36, 0.12, -0.12, -0.36)):
            P.append(("Bone" if z > -0.2 else "Hips", spike((0, by + 0.22 * g, z), (0, by + 0.46 - 0.03 * i, z - 0.1), 0.12, DARK)))
    if kind == "Wolf4":
        SILVER, SPIKE, COLLAR = "#c6ccd6", "#e4e8ee", "#7a2e1c"
        P.append(("Bone", part("sphere", (0, by + 0.24 * g, -0.2), (0.16, 0.14, 1.2), SILVER)))
        # a shaggy silver mane of tufts over the neck and shoulders
        P.append(("Neck", part("sphere", (0, by + 0.2, 0.5), (0.6 * g, 0.56, 0.5), SILVER, (-30, 0, 0))))
        for a, up, z in ((-95, 0.05, 0.42), (-45, 0.12, 0.34), (0, 0.3, 0.3), (45, 0.12, 0.34), (95, 0.05, 0.42)):
            r = math.radians(a)
            base = (math.sin(r) * 0.22 * g, by + 0.22 + math.cos(r) * 0.16, z + 0.06)
            tip = add(base, (math.sin(r) * 0.14, up * 0.7 + math.cos(r) * 0.08, -0.24))
            P.append(("Bone", spike(base, tip, 0.26, SILVER)))
        # a leather collar with steel spikes, just behind the head
        c = (0, by + 0.3, 0.74)
        P.append(("Neck", part("torus", c, (0.6, 1.8, 0.54), COLLAR, (-60, 0, 0))))
        cq = q_euler((-60, 0, 0))
        for a in (-120, -40, 40, 120):
            r = math.radians(a)
            d = q_rot(cq, (math.sin(r) * 0.25, 0, -math.cos(r) * 0.22))
            base = add(c, d)
            tip = add(base, tuple(v * 0.22 for v in norm(d)))
            P.append(("Neck", spike(base, tip, 0.1, SPIKE)))
        P.append(("Head", part("box", (-0.125, hy + 0.06, 1.1), (0.035, 0.24, 0.03), "#b04040", (-35, 0, 22))))
    head = (0, by + 0.34, 0.82)
    P = [(b, scaled(p, w.get("head", 1), head) if b in ("Head", "Jaw") else p) for b, p in P]
    P = [(b, scaled(p, s)) for b, p in P]
    return rig, P


WOLF_BONES = ["Bone", "Neck", "Head", "Jaw", "FrontLegLeft", "FrontShinLeft", "FrontLegRight", "FrontShinRight",
              "Hips", "BackLegLeft", "BackShinLeft", "BackLegRight", "BackShinRight", "Tail"]
WOLF_CHANNELS = [(b, "r") for b in WOLF_BONES] + [("Bone", "p"), ("Bone", "s")]


def wolf_clips(rig, K):
    w = WOLVES[K]
    m, s = w["menace"], w["size"]
    clips = {}
    snarl = 4 + 4 * m  # how far the jaw hangs open at rest

    # Idle: breathing, the head looking about, the tail swaying; fiercer wolves keep the head low
    L = 2.0

    def idle(t):
        b = 0.5 - 0.5 * math.cos(2 * math.pi * t / L)
        low = 5 * m
        return pose(Bone_s=(1 + 0.03 * b, 1 + 0.03 * b, 1), Bone_p=(0, -0.01 * b * s, 0),
                    Bone=(1.5 * b, 0, 0), Hips=(-1.5 * b, 0, 0),
                    Neck=(low + 3 * wave(t, L, 1.0), 8 * wave(t, L, 0.3), 0),
                    Head=(-low * 0.6 + 3 * wave(t, L, 2.0), 10 * wave(t, L, 0.3), 4 * wave(t, L, 0.8)),
                    Jaw=(snarl + (4 + 2 * m) * max(0.0, wave(t, L / 2, 1.0)), 0, 0),
                    Tail=(4 * m - 6 + 4 * wave(t, L), 14 * wave(t, L, 0.5), 0),
                    FrontLegLeft=(-1.5 * b, 0, 0), FrontLegRight=(-1.5 * b, 0, 0),
                    BackLegLeft=(1.5 * b, 0, 0), BackLegRight=(1.5 * b, 0, 0))

    clips["Idle"] = (L, True, idle, ())

    # Run: a bounding gallop, front legs reaching while the hind legs push, the back flexing
    L = 0.5

    def run(t):
        a = 2 * math.pi * t / L
        f = math.sin(a)
        fb = math.sin(a + 0.5)
        h = math.sin(a + math.pi)
        hb = math.sin(a + math.pi + 0.5)
        return pose(Bone_p=(0, (0.08 * math.sin(a - 0.6) + 0.03) * s, 0), Bone_s=(1, 1, 1),
                    Bone=(-6 * math.sin(a - 0.3), 0, 0), Hips=(10 * math.sin(a + 0.4), 0, 0),
                    Neck=(-4 + 6 * math.sin(a + 0.9), 0, 0), Head=(4 - 5 * math.sin(a + 0.9), 0, 0),
                    Jaw=(12 + 6 * math.sin(2 * a), 0, 0),
                    Tail=(45 + 10 * math.sin(a + 1.8), 6 * math.sin(a), 0),
                    FrontLegLeft=(-42 * f, 0, 0), FrontShinLeft=(30 + 30 * math.cos(a), 0, 0),
                    FrontLegRight=(-42 * fb, 0, 0), FrontShinRight=(30 + 30 * math.cos(a + 0.5), 0, 0),
                    BackLegLeft=(-40 * h, 0, 0), BackShinLeft=(-25 - 25 * math.cos(a + math.pi), 0, 0),
                    BackLegRight=(-40 * hb, 0, 0), BackShinRight=(-25 - 25 * math.cos(a + math.pi + 0.5), 0, 0))

    clips["Run"] = (L, True, run, ())

    # Fight: crouch and draw back, lunge, the bite closes at 0.7 s, back off by 1.7 s
    rest = pose(Jaw=(snarl, 0, 0))
    crouch = pose(Bone_p=(0, -(0.17 + 0.02 * m) * s, -0.3 * s), Bone=(6, 0, 0), Hips=(-8, 0, 0),
                  Neck=(24, 0, 0), Head=(-10, 0, 0), Jaw=(6, 0, 0), Tail=(20, 0, 0),
                  FrontLegLeft=(-14, 0, 0), FrontShinLeft=(28, 0, 0), FrontLegRight=(-14, 0, 0), FrontShinRight=(28, 0, 0),
                  BackLegLeft=(-24, 0, 0), BackShinLeft=(-34, 0, 0), BackLegRight=(-24, 0, 0), BackShinRight=(-34, 0, 0))
    leap = pose(Bone_p=(0, 0.22 * s, 0.5 * s), Bone=(-16, 0, 0), Hips=(8, 0, 0),
                Neck=(-22, 0, 0), Head=(-10, 0, 0), Jaw=(42, 0, 0), Tail=(45, 0, 0),
                FrontLegLeft=(-70, 0, 0), FrontShinLeft=(40, 0, 0), FrontLegRight=(-64, 0, 0), FrontShinRight=(44, 0, 0),
                BackLegLeft=(40, 0, 0), BackShinLeft=(-10, 0, 0), BackLegRight=(46, 0, 0), BackShinRight=(-6, 0, 0))
    bite = pose(Bone_p=(0, 0.02 * s, (0.58 + 0.04 * m) * s), Bone=(8, 0, 0), Hips=(-4, 0, 0),
                Neck=(8, 6, 0), Head=(14, -8, 10), Jaw=(0, 0, 0), Tail=(35, 0, 0),
                FrontLegLeft=(-30, 0, 0), FrontShinLeft=(30, 0, 0), FrontLegRight=(-22, 0, 0), FrontShinRight=(20, 0, 0),
                BackLegLeft=(24, 0, 0), BackShinLeft=(-10, 0, 0), BackLegRight=(28, 0, 0), BackShinRight=(-8, 0, 0))
    shake = merge(bite, pose(Neck=(10, -10, 0), Head=(16, 10, -12)))
    back = pose(Bone_p=(0, 0, 0.12 * s), Neck=(6, 0, 0), Jaw=(snarl + 6, 0, 0), Tail=(14, 0, 0),
                FrontLegLeft=(8, 0, 0), BackLegRight=(-8, 0, 0))
    clips["Fight"] = (1.7, False, keyed([(0, rest, "smooth"), (0.45, crouch, "out"), (0.54, crouch, "smooth"),
                                         (0.64, leap, "out"), (0.72, bite, "in"), (0.85, shake, "smooth"),
                                         (1.0, bite, "smooth"), (1.45, back, "smooth"), (1.7, rest, "smooth")]),
                      (0.45, 0.54, 0.64, 0.72, 0.85, 1.0, 1.45))

    # Taking: a yelp, the whole wolf jolted back and sideways
    hit = pose(Bone_p=(0.06 * s, 0.04 * s, -0.22 * s), Bone=(-8, 0, -10), Hips=(6, 0, 0),
               Neck=(-20, 18, 0), Head=(-16, 14, 8), Jaw=(30, 0, 0), Tail=(-30, 0, 0),
               FrontLegLeft=(-20, 0, -8), FrontLegRight=(-24, 0, 8), BackLegLeft=(10, 0, 0), BackLegRight=(12, 0, 0))
    clips["Taking"] = (0.6, False, keyed([(0, rest, "smooth"), (0.09, hit, "out"), (0.26, merge(hit, pose(Jaw=(16, 0, 0))), "smooth"),
                                          (0.6, rest, "smooth")]), (0.09, 0.26))

    # TakingSkill: stiff-legged, shaking, tail tucked, head thrown about
    L = 0.4

    def shudder(t):
        j = wave(t, L / 4)
        j2 = wave(t, L / 3, 1.3)
        return pose(Bone_p=(0.03 * j2 * s, 0.05 * s, 0), Bone_s=(1, 1, 1), Bone=(-4, 5 * j, 6 * j2), Hips=(4 * j2, 0, 0),
                    Neck=(-24 + 6 * j, 12 * j2, 0), Head=(-16 + 8 * j2, 10 * j, 8 * j), Jaw=(30 + 10 * j, 0, 0),
                    Tail=(-35, 12 * j, 0),
                    FrontLegLeft=(-8, 0, -10 - 4 * j), FrontLegRight=(-8, 0, 10 + 4 * j),
                    BackLegLeft=(8, 0, -8 + 4 * j2), BackLegRight=(8, 0, 8 - 4 * j2))

    clips["TakingSkill"] = (L, True, shudder, ())

    # Fall: legs fold, it rolls over onto its side, and lies still
    by = rig.pos["Bone"][1]
    fold = pose(Bone_p=(0, -0.2 * s, -0.05), Bone=(0, 0, 16), Neck=(20, 0, 0), Head=(10, 0, -10), Jaw=(24, 0, 0), Tail=(-10, 0, 0),
                FrontLegLeft=(-20, 0, 0), FrontShinLeft=(50, 0, 0), FrontLegRight=(-20, 0, 0), FrontShinRight=(50, 0, 0),
                BackLegLeft=(-20, 0, 0), BackShinLeft=(-40, 0, 0), BackLegRight=(-20, 0, 0), BackShinRight=(-40, 0, 0))
    down = pose(Bone_p=(-0.08 * s, 0.33 * s * w["girth"] - by, -0.1), Bone=(0, 0, 88), Hips=(0, 0, 4),
                Neck=(10, 0, 16), Head=(4, 0, 24), Jaw=(22, 0, 0), Tail=(-4, 0, -10),
                FrontLegLeft=(-30, 0, -8), FrontShinLeft=(20, 0, 0), FrontLegRight=(-40, 0, 12), FrontShinRight=(30, 0, 0),
                BackLegLeft=(20, 0, -8), BackShinLeft=(-20, 0, 0), BackLegRight=(30, 0, 10), BackShinRight=(-10, 0, 0))
    bounce = merge(down, pose(Bone_p=(-0.08 * s, 0.4 * s * w["girth"] - by, -0.1), Bone=(0, 0, 82), Head=(4, 0, 10)))
    clips["Fall"] = (0.9, False, keyed([(0, rest, "smooth"), (0.25, fold, "out"), (0.6, down, "in"),
                                        (0.72, bounce, "out"), (0.85, down, "in"), (0.9, down, "linear")]),
                     (0.25, 0.6, 0.72, 0.85))

    return {name: make_clip(rig, K + name, length, loop, fn, WOLF_CHANNELS, extra_times=extra)
            for name, (length, loop, fn, extra) in clips.items()}


# --------------------------------------------------------------------------------------------
# The winter man: three snow balls, ice spikes, a coal face, stick arms and an icicle club

def winter_rig():
    return Rig([
        ("Armature", None, (0, 0, 0)),
        ("Bone", "Armature", (0, 0.52, 0)),
        ("Spine", "Bone", (0, 0.95, 0)),
        ("Head", "Spine", (0, 1.62, 0)),
        ("ShoulderLeft", "Spine", (-0.36, 1.36, 0)),
        ("ElbowLeft", "ShoulderLeft", (-0.7, 1.3, 0.04)),
        ("HandLeft", "ElbowLeft", (-1.0, 1.44, 0.16)),
        ("ShoulderRight", "Spine", (0.36, 1.36, 0)),
        ("ElbowRight", "ShoulderRight", (0.68, 1.22, 0.08)),
        ("HandRight", "ElbowRight", (0.84, 1.02, 0.26)),
    ])


def winter_man():
    rig = winter_rig()
    SNOW, SNOW_SHADE = "#eaf1fb", "#c6d6ea"
    ICE, ICE_LIGHT = "#6cc0ee", "#b4e6ff"
    STICK = "#6a4424"
    SCARF = "#2e4a8a"
    P = []
    P.append(("Bone", part("sphere", (0, 0.52, 0), (1.1, 1.0, 1.1), SNOW)))
    P.append(("Bone", part("sphere", (0.3, 0.2, 0.3), (0.4, 0.3, 0.4), SNOW_SHADE)))
    P.append(("Bone", part("sphere", (-0.34, 0.18, -0.2), (0.36, 0.28, 0.4), SNOW_SHADE)))
    P.append(("Spine", part("sphere", (0, 1.24, 0), (0.84, 0.8, 0.8), SNOW)))
    for y, z in ((1.38, 0.36), (1.22, 0.4), (1.06, 0.37)):
        P.append(("Spine", part("sphere", (0, y, z), (0.1, 0.1, 0.07), COAL)))
    # a tattered scarf
    P.append(("Spine", part("torus", (0, 1.58, 0), (0.78, 1.1, 0.76), SCARF)))
    P.append(("Spine", part("box", (0.2, 1.38, 0.3), (0.14, 0.36, 0.05), SCARF, (-14, 20, 10))))
    # ice spikes out of the shoulders and the back
    for base, tip, wd in (((0.26, 1.48, -0.12), (0.5, 1.9, -0.3), 0.2), ((-0.26, 1.5, -0.14), (-0.46, 1.96, -0.32), 0.22),
                          ((0, 1.36, -0.32), (0, 1.7, -0.72), 0.2), ((0.3, 0.6, -0.36), (0.52, 0.8, -0.72), 0.2)):
        P.append(("Spine" if base[1] > 1 else "Bone", spike(base, tip, wd, ICE)))
    # head: coal eyes under angry brows, a carrot nose, a coal frown, a crown of icicles
    hy = 1.88
    P.append(("Head", part("sphere", (0, hy, 0), (0.64, 0.6, 0.62), SNOW)))
    for sx in (-1, 1):
        P.append(("Head", part("sphere", (sx * 0.12, hy + 0.06, 0.27), (0.1, 0.11, 0.07), COAL)))
        P.append(("Head", part("box", (sx * 0.13, hy + 0.16, 0.26), (0.17, 0.045, 0.05), COAL, (-10, sx * -14, sx * 24))))
    P.append(("Head", spike((0, hy - 0.01, 0.28), (0, hy - 0.04, 0.6), 0.11, "#f08a24")))
    for x in (-0.13, -0.05, 0.05, 0.13):
        y = hy - 0.11 - (0.03 if abs(x) > 0.1 else 0)  # the corners droop: a frown
        P.append(("Head", part("sphere", (x, y, 0.27 - abs(x) * 0.2), (0.06, 0.06, 0.05), COAL)))
    for a, lean, h in ((-60, 18, 0.32), (-20, 8, 0.42), (20, 8, 0.4), (60, 18, 0.3), (180, 14, 0.34)):
        r = math.radians(a)
        base = (math.sin(r) * 0.17, hy + 0.22, math.cos(r) * 0.06 - 0.03)
        tip = add(base, (math.sin(r) * math.sin(math.radians(lean)) * h, h, math.cos(r) * 0.05))
        P.append(("Head", spike(base, tip, 0.13, ICE_LIGHT)))
    # stick arms with twig fingers
    for side, sx in (("Left", -1), ("Right", 1)):
        sh, el = rig.pos["Shoulder" + side], rig.pos["Elbow" + side]
        hand = rig.pos["Hand" + side]
        P.append(("Shoulder" + side, rod(sh, el, 0.07, STICK)))
        P.append(("Elbow" + side, rod(el, hand, 0.06, STICK)))
        P.append(("Hand" + side, rod(hand, add(hand, (sx * 0.12, 0.12, 0.02)), 0.04, STICK)))
        P.append(("Hand" + side, rod(hand, add(hand, (sx * 0.02, 0.14, 0.1)), 0.04, STICK)))
    # the icicle club in the right hand, point down towards the ground when at rest
    hand = (0.84, 1.02, 0.26)
    up = norm((0.05, 0.85, 0.5))
    at = lambda d: add(hand, tuple(c * d for c in up))
    P.append(("HandRight", rod(at(-0.12), at(0.16), 0.08, STICK)))
    P.append(("HandRight", spike(at(0.14), at(0.9), 0.34, ICE)))
    P.append(("HandRight", part("sphere", at(0.2), (0.3, 0.2, 0.3), ICE_LIGHT, along(at(0), at(1)))))
    P.append(("HandRight", spike(add(at(0.34), (0.08, 0, 0)), add(at(0.42), (0.28, 0.0, -0.04)), 0.1, ICE_LIGHT)))
    P.append(("HandRight", spike(add(at(0.44), (-0.06, 0, 0.04)), add(at(0.5), (-0.26, 0.0, 0.08)), 0.1, ICE_LIGHT)))
    return rig, P


WINTER_BONES = ["Bone", "Spine", "Head", "ShoulderLeft", "ElbowLeft", "HandLeft", "ShoulderRight", "ElbowRight", "HandRight"]
WINTER_CHANNELS = [(b, "r") for b in WINTER_BONES] + [("Bone", "p"), ("Bone", "s"), ("Head", "p")]


def winter_clips(rig, K):
    clips = {}

    # Idle: a slow menacing wobble, the club tapping, the head turning
    L = 2.4

    def idle(t):
        b = 0.5 - 0.5 * math.cos(2 * math.pi * t / L)
        return pose(Bone_s=(1 + 0.02 * b, 1 - 0.02 * b, 1 + 0.02 * b), Bone_p=(0, -0.01 * b, 0),
                    Bone=(0, 0, 2 * wave(t, L)), Spine=(2 * wave(t, L, 1.0), 6 * wave(t, L, 0.5), -2 * wave(t, L)),
                    Head=(3 * wave(t, L, 2.0), 12 * wave(t, L, 0.2), 3 * wave(t, L, 1.4)),
                    ShoulderLeft=(6 * wave(t, L, 0.4), 0, -6 * wave(t, L)), ElbowLeft=(0, 0, -8 * b),
                    ShoulderRight=(-6 * b, 0, 4 * wave(t, L)), ElbowRight=(-10 * b, 0, 0))

    clips["Idle"] = (L, True, idle, ())

    # Run: it has no legs: it hops, squashing on landing and stretching in the air
    L = 0.55

    def run(t):
        a = (t / L) % 1.0
        hop = math.sin(math.pi * a)  # one hop a cycle
        squash = max(0.0, 1 - hop * 4) if a < 0.5 else max(0.0, 1 - (1 - a) * 8)
        st = hop * 0.06 - squash * 0.12
        s = wave(t, L)
        return pose(Bone_p=(0, 0.34 * hop, 0), Bone_s=(1 - st * 0.8, 1 + st, 1 - st * 0.8),
                    Bone=(12 - 6 * hop, 0, 6 * s), Spine=(6 + 8 * squash, 8 * s, 0), Head=(-10 + 10 * squash, -6 * s, 4 * s),
                    ShoulderLeft=(-30 * s, 0, -30 - 30 * hop), ElbowLeft=(0, 0, -20 * hop),
                    ShoulderRight=(-20 + 20 * s, 0, 20 + 20 * hop), ElbowRight=(-20 * hop, 0, 0),
                    Head_p=(0, 0.05 * squash, 0))

    clips["Run"] = (L, True, run, ())

    # Fight: the club goes up over the head and comes crashing down at 0.7 s
    rest = pose()
    wind = pose(Bone_s=(0.94, 1.08, 0.94), Bone=(-10, -16, 0), Spine=(-16, -20, 0), Head=(-10, 16, 0),
                ShoulderRight=(-150, 0, 30), ElbowRight=(0, 0, 20), HandRight=(75, 0, 0), ShoulderLeft=(10, 0, -20), ElbowLeft=(0, 0, -20))
    blow = pose(Bone_p=(0, -0.06, 0.36), Bone_s=(1.08, 0.9, 1.08), Bone=(16, 14, 0), Spine=(26, 12, 0), Head=(-14, -10, 0),
                ShoulderRight=(-30, 0, -6), ElbowRight=(-10, 0, 0), HandRight=(100, 0, 0), ShoulderLeft=(-30, 0, 10), ElbowLeft=(0, 0, 20))
    follow = merge(blow, pose(Bone_s=(1.02, 0.98, 1.02), Bone_p=(0, -0.03, 0.34)))
    back = pose(Bone_p=(0, 0, 0.08), Spine=(4, 0, 0), ShoulderRight=(-6, 0, 0))
    clips["Fight"] = (1.7, False, keyed([(0, rest, "smooth"), (0.5, wind, "out"), (0.58, wind, "smooth"),
                                         (0.7, blow, "in"), (0.95, follow, "smooth"), (1.45, back, "smooth"),
                                         (1.7, rest, "smooth")]), (0.5, 0.58, 0.7, 0.95, 1.45))

    # Taking: knocked back, the head wobbling on its ball
    hit = pose(Bone_p=(0, 0, -0.22), Bone_s=(1.08, 0.92, 1.08), Bone=(-14, 6, 4), Spine=(-10, 8, 0), Head=(-16, -14, 10),
               Head_p=(0, 0.04, -0.04), ShoulderLeft=(-20, 0, -40), ShoulderRight=(-10, 0, 30))
    clips["Taking"] = (0.6, False, keyed([(0, rest, "smooth"), (0.1, hit, "out"),
                                          (0.3, merge(hit, pose(Head=(-6, 10, -8), Bone_s=(0.97, 1.03, 0.97))), "smooth"),
                                          (0.6, rest, "smooth")]), (0.1, 0.3))

    # TakingSkill: rattling all over, the balls shifting against each other
    L = 0.4

    def shudder(t):
        j = wave(t, L / 4)
        j2 = wave(t, L / 3, 0.8)
        return pose(Bone_p=(0.03 * j2, 0.04, 0), Bone_s=(1 + 0.03 * j, 1 - 0.03 * j, 1 + 0.03 * j), Bone=(-4, 6 * j, 4 * j2),
                    Spine=(-6, -10 * j, 6 * j2), Head=(-8 + 6 * j2, 14 * j, 8 * j), Head_p=(0.02 * j, 0.03, 0),
                    ShoulderLeft=(-20, 0, -50 - 12 * j), ElbowLeft=(0, 0, -10 * j2),
                    ShoulderRight=(-30, 0, 40 + 12 * j), ElbowRight=(-10 * j2, 0, 0))

    clips["TakingSkill"] = (L, True, shudder, ())

    # Fall: it topples backwards, slumps, and the head rolls off to one side
    tilt = pose(Bone=(-20, 0, 6), Spine=(-10, 0, 0), Head=(-10, 0, 0), ShoulderLeft=(-60, 0, -40), ShoulderRight=(-60, 0, 50))
    down = pose(Bone_p=(0, -0.14, -0.1), Bone_s=(1.12, 0.8, 1.12), Bone=(-78, 10, 8), Spine=(-6, 0, 0), Head=(30, 20, 40),
                ShoulderLeft=(-120, 0, -60), ElbowLeft=(0, 0, -20), ShoulderRight=(-110, 0, 70), ElbowRight=(-20, 0, 0))
    # the head (its ball's centre 0.26 above the neck) lands behind, bounces off to the right and rolls to a stop
    lever = (0, 0.26, 0)
    land = reach(rig, down, "Head", (0.15, 0.3, -1.45), lever)
    hop = reach(rig, merge(down, pose(Head=(10, 40, 120))), "Head", (0.55, 0.75, -1.3), lever)
    bump = reach(rig, merge(down, pose(Head=(20, 50, 200))), "Head", (0.95, 0.3, -1.1), lever)
    rolled = reach(rig, merge(down, pose(Head=(30, 60, 280))), "Head", (1.3, 0.3, -0.85), lever)
    clips["Fall"] = (1.0, False, keyed([(0, rest, "smooth"), (0.25, tilt, "out"), (0.55, land, "in"),
                                        (0.7, hop, "out"), (0.82, bump, "in"), (1.0, rolled, "out")]), (0.25, 0.55, 0.7, 0.82))

    return {name: make_clip(rig, K + name, length, loop, fn, WINTER_CHANNELS, extra_times=extra)
            for name, (length, loop, fn, extra) in clips.items()}


# --------------------------------------------------------------------------------------------
# Templates

# Trigger radius, solid collider and the canvas height, per kind. The root never turns (only
# "model" does), so a wolf's solid box is square in x and z: it covers the body whichever way the
# wolf faces.
LAYOUT = {
    "Farmer": dict(trigger=1.3, solid=("capsule", [0, 1.05, 0], 0.5, 2.1), bars=2.55),
    "Ricar": dict(trigger=1.3, solid=("capsule", [0, 1.1, 0], 0.5, 2.2), bars=2.6),
    "Wolf": dict(trigger=1.5, solid=("box", [0, 0.7, 0], [1.7, 1.4, 1.7]), bars=1.9),
    "Wolf2": dict(trigger=1.5, solid=("box", [0, 0.77, 0], [1.85, 1.54, 1.85]), bars=2.0),
    "Wolf3": dict(trigger=1.5, solid=("box", [0, 0.8, 0], [1.8, 1.6, 1.8]), bars=2.05),
    "Wolf4": dict(trigger=1.6, solid=("box", [0, 0.9, 0], [2.2, 1.8, 2.2]), bars=2.3),
    "WinterMan": dict(trigger=1.3, solid=("capsule", [0, 1.15, 0], 0.6, 2.3), bars=2.75),
}


def bars(y):
    """Health over shield, each a filled bar on a dark rounded plate."""
    w, hh, sh, gap = 130, 18, 13, 1

    def plate(name, top, h):
        return {"name": name, "components": {
            "RectLayout": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchored": [0, -top], "size": [0, h]},
            "Image": {"color": "#1b1416e6", "gradient": "#0c0809f0", "cornerRadius": h / 2, "outlineColor": "#000000b0",
                      "outlineWidth": 1.2, "raycastTarget": False}}}

    def bar(name, top, h, color, bottom):
        return {"name": name, "components": {
            "RectLayout": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchored": [0, -top - 3], "size": [-6, h - 6]},
            "Image": {"color": color, "gradient": bottom, "cornerRadius": (h - 6) / 2, "fillMethod": "horizontal",
                      "fillOrigin": "left", "fillAmount": 1, "raycastTarget": False}}}

    return {
        "name": "Canvas", "position": [0, y, 0], "rotation": CAMERA_ROTATION, "scale": [CANVAS_UNIT] * 3,
        "components": {"Canvas": {"mode": "world"},
                       "RectLayout": {"size": [w, hh + gap + sh]},
                       "CanvasGroup": {"alpha": 1, "blocksInput": False}},
        "children": [plate("HealthBack", 0, hh), bar("Health", 0, hh, "#ff5a4e", "#c0241e"),
                     plate("ShieldBack", hh + gap, sh), bar("Shield", hh + gap, sh, "#58a8ff", "#2262c8")],
    }


def sounds():
    def src(name, loop):
        return {"name": name, "components": {"AudioSource": {"clip": f"Sounds/Enemy/{name}", "loop": loop, "playOnCreate": False}}}

    return {"name": "Sounds", "children": [src("death", False), src("run", True), src("trigger", False), src("take", False)]}


STATES = [("Fall", False), ("TakingSkill", True), ("Taking", False), ("Fight", False), ("Run", True)]


def template(K, rig, parts):
    lay = LAYOUT[K]
    kind, center, *dims = lay["solid"]
    solid = ({"CapsuleCollider": {"isTrigger": False, "layer": 0, "center": center, "radius": dims[0], "height": dims[1]}}
             if kind == "capsule" else {"BoxCollider": {"isTrigger": False, "layer": 0, "center": center, "size": dims[0]}})
    clip = lambda name: f"Enemies/Clips/{K}{name}"
    animator = {"states": [{"flag": f, "clip": clip(f), "loop": loop} for f, loop in STATES],
                "default": {"clip": clip("Idle"), "loop": True}, "crossfade": 0.12}
    for bone, _ in parts:
        assert bone in rig.pos, (K, bone)
    return {
        "name": K,
        "components": dict({"Enemy": {"type": K},
                            "SphereCollider": {"isTrigger": True, "layer": 0, "center": [0, 1, 0], "radius": lay["trigger"]}}, **solid),
        "children": [
            {"name": "model", "components": {"Animator": animator}, "children": [
                {"name": "mesh", "components": {"SkinnedMesh": {"material": f"Enemies/Materials/{K}",
                                                                "parts": [emit_part(rig, b, p) for b, p in parts]}}},
                rig.tree(),
            ]},
            bars(lay["bars"]),
            sounds(),
        ],
    }


def build(K):
    if K == "Farmer":
        rig, parts = farmer()
        clips = person_clips(rig, K, "fork")
    elif K == "Ricar":
        rig, parts = ricar()
        clips = person_clips(rig, K, "sword")
    elif K == "WinterMan":
        rig, parts = winter_man()
        clips = winter_clips(rig, K)
    else:
        rig, parts = wolf(K)
        clips = wolf_clips(rig, K)
    return template(K, rig, parts), clips


# --------------------------------------------------------------------------------------------
# Writing


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "resources"))
    ap.add_argument("--only", nargs="*", choices=KINDS, help="build only these kinds")
    ap.add_argument("--check", action="store_true", help=CHECK_HELP)
    args = ap.parse_args()

    def generate(out):
        for K in args.only or KINDS:
            tpl, clips = build(K)
            write(f"{out}/Enemies/{K}.json", tpl)
            for name, clip in clips.items():
                write(f"{out}/Enemies/Clips/{K}{name}.anim", clip)
            write(f"{out}/Enemies/Materials/{K}.mat", {"color": "#ffffff", "shaded": True, "rim": 0.16 if K.startswith("Wolf") else 0.14})

    return write_or_check(os.path.normpath(args.out), generate, args.check)


if __name__ == "__main__":
    sys.exit(main())

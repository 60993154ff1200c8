#!/usr/bin/env python3
"""Writes the sixteen level scenes, assets/scenes/Map1.json ... Map16.json, from the compact
descriptions in LEVELS below.

    python3 tools/gen_maps.py            writes every map
    python3 tools/gen_maps.py 3 11       writes only levels 3 and 11
    python3 tools/gen_maps.py --check    writes nothing; fails when a map file differs from what it would write

Each map holds "MapInfo" (gold and silver times), "MapPath" (its markers), "Environment", "Sun",
"MapMusic", "MapMainEffect", "EnemySpots" (open places on the run by which the enemy groups
stand: "Spot1", "Spot2", ... facing the bear that comes), "Ground" (the plane, ground patches, the
road, a river) and "Props". Other top-level objects already in a map file (an "Enemies" object,
say) are kept as they are, after the generated ones, so that a map can grow by hand without being
lost on the next run.

The walking ground is flat at GROUND_Y: the bear is set at that height at the start and keeps it.
The run is checked here by following the bear's own steering (a heading eased by 0.08 a turn
towards the next marker, 4 units per second, a marker counts within 0.4 units): every marker must
be reached. The gold and silver times come from real play (PLAYED below).

Everything is drawn from one seeded generator per level, so the output is the same on every run.
"""
import collections
import functools
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")
RESOURCES = os.path.join(ROOT, "assets", "resources")

GROUND_Y = 2.76
# The ground is drawn in flat layers below the bear's feet, each a few centimetres over the one
# below, so that none of them flickers through another: the plane, patches, the road's edge, the
# road. Props stand on the plane.
PLANE_Y = GROUND_Y - 0.1
PATCH_Y = GROUND_Y - 0.085
EDGE_Y = GROUND_Y - 0.06
ROAD_Y = GROUND_Y - 0.03
# How far a road piece reaches past each joint with the next: more than the wedge that opens at
# the road's edge where it turns by less than a bend's disc is laid for.
ROAD_OVERLAP = 0.15
SPEED = 4.0          # units per second
FRAME = 1.0 / 60     # the roads follow a run that turns and moves once a frame of 60
TURN = 0.08          # the share of the heading error closed a turn
# The game turns the bear once a fixed step, 50 times a second at any frame rate, and moves it
# each frame. Where a group stands is checked at that pace and at the roads' own.
PACES = (FRAME, 1.0 / 50)
REACH = 0.4          # a marker counts as reached within this horizontal distance
START_HEADING = 180.0

# The balance of each level, tuned with the autoplay bot (tools/tune_levels.py): its enemy groups
# (one list of kinds per group, in the order the bear meets them) and how long the bot's winning
# run took, in seconds, with how many times the bear acted. A person takes a moment to choose:
# three stars allow half a second per action and five seconds more, two stars a second more per
# action and twenty seconds on top.
BALANCE_FILE = os.path.join(ROOT, "tools", "levels_balance.json")
with open(BALANCE_FILE) as _f:
    BALANCE = json.load(_f)["levels"]
GOLD_PER_ACTION, GOLD_SPARE = 0.5, 5.0
SILVER_PER_ACTION, SILVER_SPARE = 1.0, 20.0

# Where the level camera sits, seen from the bear: it looks along yaw 60° pitched 40° down
# from about 11 units away, so anything tall on that side of the run would hide the bear.
CAMERA_DIR = (-math.sin(math.radians(60)), -math.cos(math.radians(60)))
CAMERA_REACH = 8.4   # horizontal distance from the bear to the camera
CAMERA_RISE = 7.7    # height of the camera above the bear's middle

# Themes: colours of ground, road and sky, the light, the props and their numbers.
THEMES = {
    "meadow": dict(
        ground="#74a24c", patches=["#80ae56", "#6a9846", "#8ab45c", "#7aa04a"], road="#c29a66", road_edge="#a88254",
        hill="#6c9a48", sky_top="#4f8fe0", sky_bottom="#cfe8fa", fog="#d6e8f2", fog_start=24, fog_end=70,
        sun="#fff2dc", sun_intensity=0.95, sun_rotation=[50, 35, 0], ambient=[0.62, 0.64, 0.68, 1], music="map1",
        effect=dict(kind="pollen"),
        props=[("Tree", 24, 4.0, 16, 1.3, 4.2), ("Tree", 10, 14, 30, 1.3, 4.2), ("Bush", 24, 2.6, 14, 0.8, 0.9),
               ("Rock", 10, 2.6, 16, 0.8, 0.6), ("Flowers", 60, 1.8, 10, 0.4, 0.3), ("Grass", 70, 1.6, 9, 0.2, 0.5),
               ("Pine", 6, 8, 28, 1.3, 5.0)],
        hills=5, fence=True),
    "forest": dict(
        ground="#4f7e3a", patches=["#5a8a42", "#456f32", "#5f7e3a", "#6a5a3a"], road="#9a7650", road_edge="#7e6040",
        hill="#466f34", sky_top="#6a98c8", sky_bottom="#d4e6de", fog="#b8d0c0", fog_start=16, fog_end=56,
        sun="#fff0d0", sun_intensity=0.85, sun_rotation=[55, 30, 0], ambient=[0.5, 0.57, 0.52, 1], music="map2",
        effect=dict(kind="spores"),
        props=[("Pine", 36, 4.0, 16, 1.3, 5.0), ("Oak", 22, 4.4, 16, 1.8, 5.4), ("Pine", 24, 14, 30, 1.3, 5.0),
               ("Oak", 10, 14, 30, 1.8, 5.4), ("Bush", 22, 2.6, 14, 0.8, 0.9), ("Rock", 10, 2.6, 16, 0.8, 0.6),
               ("Log", 5, 3.0, 12, 1.5, 0.7), ("Stump", 10, 2.6, 12, 0.5, 0.7), ("Mushrooms", 16, 1.8, 10, 0.4, 0.6),
               ("Grass", 40, 1.6, 10, 0.2, 0.5)],
        hills=3, fence=False),
    "dusk": dict(
        ground="#94804e", patches=["#a08a56", "#86744a", "#9c7a52", "#8c7c4a"], road="#d0a672", road_edge="#a8804e",
        hill="#7c6c52", sky_top="#3a3a78", sky_bottom="#f0a060", fog="#d8a080", fog_start=20, fog_end=64,
        sun="#ffc080", sun_intensity=0.95, sun_rotation=[26, 80, 0], ambient=[0.6, 0.5, 0.56, 1], music="map1",
        effect=dict(kind="fireflies"),
        props=[("DeadTree", 14, 3.6, 16, 1.0, 3.6), ("AutumnTree", 18, 4.0, 16, 1.3, 4.2), ("AutumnTree", 8, 14, 30, 1.3, 4.2),
               ("Pine", 12, 5, 28, 1.3, 5.0), ("Rock", 22, 2.6, 16, 0.8, 0.6), ("Bush", 14, 2.6, 14, 0.8, 0.9),
               ("Grass", 40, 1.6, 10, 0.2, 0.5)],
        tints={"Bush": [1.15, 0.9, 0.6, 1], "Grass": [1.15, 0.95, 0.6, 1], "Pine": [0.8, 0.78, 0.72, 1]},
        hills=12, fence=False, lanterns=True),
    "winter": dict(
        ground="#e8eff7", patches=["#f4f8fc", "#d6e2ef", "#dde7f2", "#eef3f9"], road="#9ba7b9", road_edge="#b6c1cf",
        hill="#eef3f9", sky_top="#8aa6c8", sky_bottom="#e8eef4", fog="#e2e9f2", fog_start=16, fog_end=58,
        sun="#f4f8ff", sun_intensity=0.85, sun_rotation=[42, 40, 0], ambient=[0.7, 0.74, 0.82, 1], music="map2",
        effect=dict(kind="snow"),
        props=[("SnowPine", 36, 4.0, 16, 1.3, 5.0), ("SnowPine", 20, 14, 30, 1.3, 5.0), ("SnowRock", 14, 2.6, 14, 0.8, 0.8),
               ("Snowdrift", 22, 2.8, 14, 1.6, 0.8), ("SnowBush", 22, 2.6, 12, 0.8, 0.9), ("IceCrystals", 14, 2.0, 10, 0.4, 0.9),
               ("DeadTree", 8, 4, 20, 1.0, 3.6)],
        tints={"DeadTree": [0.9, 0.95, 1.05, 1]},
        hills=6, fence=True),
}

# The levels: theme, seed, run length (units), markers and the set pieces; the enemy groups come
# from the balance file. The groups grow in number and menace over the game and fit each theme:
# farmers and knights on the farms, wolves in the woods and at dusk, the winter men and the pack
# leaders in the snow. A kill pays only its kind's coins and the shop is dear, so a level must pay
# for the next one's gear without costing more health than a bear of that gear has; `make
# balance` checks that the autoplay bot wins every level in order from a fresh save.
LEVELS = [
    dict(theme="meadow", seed=101, length=60, markers=8, features=["farm"]),
    dict(theme="meadow", seed=202, length=66, markers=8, features=["windmill", "fields"]),
    dict(theme="meadow", seed=303, length=71, markers=9, features=["river", "farm"]),
    dict(theme="meadow", seed=404, length=76, markers=9, features=["farm", "windmill", "fields"]),
    dict(theme="forest", seed=505, length=82, markers=10, features=["logs"]),
    dict(theme="forest", seed=606, length=87, markers=10, features=["river"]),
    dict(theme="forest", seed=707, length=92, markers=10, features=["clearing"]),
    dict(theme="forest", seed=808, length=98, markers=11, features=["river"]),
    dict(theme="dusk", seed=909, length=103, markers=11, features=["river"]),
    dict(theme="dusk", seed=1010, length=108, markers=12, features=["farm"]),
    dict(theme="winter", seed=1111, length=114, markers=12, features=["cabin"], snow=0.7),
    dict(theme="winter", seed=1212, length=119, markers=12, features=["river", "pond"], snow=0.8),
    dict(theme="winter", seed=1313, length=124, markers=13, features=["cabin", "pond"], snow=0.9),
    dict(theme="winter", seed=1414, length=130, markers=13, features=["river", "fence"], snow=1.0),
    dict(theme="winter", seed=1515, length=135, markers=14, features=["cabin", "pond"], snow=1.2, dark=0.15),
    dict(theme="winter", seed=1616, length=140, markers=14, features=["river", "cabin"], snow=1.5, dark=0.28),
]
for _level, _balance in zip(LEVELS, BALANCE):
    _level["enemies"] = _balance["enemies"]

SPOT_CLEAR = 6.5     # nothing taller than the grass within this distance of a spot
FIRST_SPOT = 12.0    # the groups' spots start this far along the run
LAST_SPOT_BEFORE_FINISH = 2.0  # and end this far before its second-to-last marker


def r3(v):
    return [round(float(x), 3) for x in v]


def rc(c):
    return [round(float(x), 3) for x in c]


def hex_rgb(s):
    s = s.lstrip("#")
    return [int(s[i:i + 2], 16) / 255 for i in (0, 2, 4)]


EVENING = (0.22, 0.28, 0.5)


def shade(s, k):
    """A colour taken by k towards a cold evening blue (0: as it is)."""
    r, g, b = hex_rgb(s)
    return "#%02x%02x%02x" % tuple(round(max(0, min(1, c * (1 - k) + e * k * c * 1.4)) * 255) for c, e in zip((r, g, b), EVENING))


# The run.

def heading_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def lay_markers(level, rnd):
    """Marker positions (x, z): a first short leg to the right, then legs that swing from side to
    side around a heading towards +x, their lengths adding up to the level's run length."""
    n = level["markers"]
    length = level["length"]
    first = 6.0
    last = 11.0
    middle = length - first - last
    weights = [rnd.uniform(0.75, 1.3) for _ in range(n - 3)]
    if "river" in level.get("features", []):
        # A long straight leg in the middle carries the bridge.
        k = (n - 3) // 2
        weights[k] = 0
        long_leg = 15.0
        middle -= long_leg
        legs = [first] + [middle * w / sum(weights) for w in weights] + [last]
        legs[1 + k] = long_leg
    else:
        legs = [first] + [middle * w / sum(weights) for w in weights] + [last]
    pts = [(0.0, 0.0)]
    heading = 150.0
    side = rnd.choice((-1, 1))
    for i, leg in enumerate(legs):
        if i > 0:
            swing = rnd.uniform(22, 42)
            heading = 112 + side * swing
            side = -side
        heading = max(75.0, min(160.0, heading))
        x, z = pts[-1]
        h = math.radians(heading)
        pts.append((x + math.sin(h) * leg, z + math.cos(h) * leg))
    return pts


def steer(x, z, rot, target, pace=FRAME):
    """One turn of the bear's run: its heading eased towards the target, then a step of `pace`
    seconds along it."""
    want = heading_of(target[0] - x, target[1] - z)
    if rot > want + 180:
        rot -= 360
    if rot < want - 180:
        rot += 360
    rot += (want - rot) * TURN
    r = math.radians(rot)
    return x + math.sin(r) * SPEED * pace, z + math.cos(r) * SPEED * pace, rot


def run_to(x, z, rot, target, pace, seconds):
    """Where the bear that runs from (x, z), heading rot, reaches the target (x, z, heading); None
    when it has not within `seconds` (a marker close beside the bear can leave it circling)."""
    for _ in range(int(seconds / pace) + 1):
        if math.hypot(target[0] - x, target[1] - z) < REACH:
            return x, z, rot
        x, z, rot = steer(x, z, rot, target, pace)
    return None


def simulate(markers, pace=FRAME):
    """Follows the bear's steering from the first marker. Returns the trajectory (x, z, heading)
    per turn and, per turn, the index of the marker it runs towards; fails when one is never
    reached."""
    x, z = markers[0]
    rot = START_HEADING
    traj = [(x, z, rot)]
    aims = [1]
    for k, target in enumerate(markers[1:], 1):
        turns = 0
        while math.hypot(target[0] - x, target[1] - z) >= REACH:
            x, z, rot = steer(x, z, rot, target, pace)
            traj.append((x, z, rot))
            aims.append(k)
            turns += 1
            if turns > 60 / pace:
                raise SystemExit("a marker at %s is never reached" % (target,))
    return traj, aims


def resample(traj, step):
    """Points every `step` units along the trajectory, with their arc length and heading."""
    out = [(traj[0][0], traj[0][1], 0.0, traj[0][2])]
    acc = 0.0
    s = 0.0
    for (x0, z0, _), (x1, z1, h1) in zip(traj, traj[1:]):
        d = math.hypot(x1 - x0, z1 - z0)
        acc += d
        s += d
        if acc >= step:
            out.append((x1, z1, s, h1))
            acc = 0.0
    if out[-1][2] != s:
        out.append((traj[-1][0], traj[-1][1], s, traj[-1][2]))
    return out


class Run:
    """The bear's run along the markers, turn by turn at each of the PACES, with distance queries
    on the roads' own (FRAME)."""

    def __init__(self, markers):
        self.markers = markers
        self.paces = {pace: simulate(markers, pace) for pace in PACES}
        self.traj = self.paces[FRAME][0]
        self.samples = resample(self.traj, 0.5)
        self.length = self.samples[-1][2]

    def at(self, s):
        for a, b in zip(self.samples, self.samples[1:]):
            if b[2] >= s:
                k = (s - a[2]) / (b[2] - a[2]) if b[2] > a[2] else 0
                return (a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, b[3])
        x, z, _, h = self.samples[-1]
        return (x, z, h)

    def distance(self, x, z):
        return min(math.hypot(x - p[0], z - p[1]) for p in self.samples)

    def hides_bear(self, x, z, radius, height):
        """True when a prop this tall stands between the camera and some point of the run, or so
        near the camera that it would fill the view."""
        for px, pz, _, _ in self.samples[::2]:
            vx, vz = x - px, z - pz
            along = vx * CAMERA_DIR[0] + vz * CAMERA_DIR[1]
            if along <= -radius or along > CAMERA_REACH + 3 + radius:
                continue
            across = abs(vx * CAMERA_DIR[1] - vz * CAMERA_DIR[0])
            if across > 2.2 + radius + max(0.0, along - 2) * 0.5:
                continue
            sight = 0.7 + CAMERA_RISE * max(0.0, along - radius) / CAMERA_REACH
            if height > sight - 0.3 or along > CAMERA_REACH - 3:
                return True
        return False


# Scene objects.

def inst(template, name, pos, yaw=0.0, scale=None, color=None, rotation=None):
    o = {"instance": "Levels/Props/" + template, "name": name, "position": r3(pos)}
    if rotation is not None:
        o["rotation"] = r3(rotation)
    elif yaw:
        o["rotation"] = [0, round(yaw, 2), 0]
    if scale is not None:
        o["scale"] = r3(scale)
    if color is not None:
        o["components"] = {"MeshRenderer": {"color": color if isinstance(color, str) else rc(color)}}
    return o


class Layout:
    """Props placed so far, to keep them apart and off the run, the spots and the set pieces."""

    def __init__(self, run, spots, rnd):
        self.run = run
        self.spots = spots
        self.rnd = rnd
        self.taken = []      # (x, z, radius)
        self.keep_out = []   # (x, z, radius) of set pieces, the start and the finish
        self.lines = []      # ((x, z), (dx, dz), half length, half width) of rivers

    def free(self, x, z, radius, height, near, far):
        d = self.run.distance(x, z)
        if d < near or d > far:
            return False
        if height > 0.35 and any(math.hypot(x - sx, z - sz) < SPOT_CLEAR + radius for sx, sz, _ in self.spots):
            return False
        if any(math.hypot(x - tx, z - tz) < radius + tr for tx, tz, tr in self.taken):
            return False
        if any(math.hypot(x - kx, z - kz) < radius + kr for kx, kz, kr in self.keep_out):
            return False
        for (cx, cz), (dx, dz), hl, hw in self.lines:
            along = (x - cx) * dx + (z - cz) * dz
            across = abs((x - cx) * dz - (z - cz) * dx)
            if abs(along) < hl + radius and across < hw + radius:
                return False
        if height > 1.0 and self.run.hides_bear(x, z, radius, height):
            return False
        return True

    def scatter(self, count, radius, height, near, far, tries=60):
        """Up to `count` free places beside the run, spread along its whole length."""
        out = []
        for _ in range(count):
            for _ in range(tries):
                s = self.rnd.uniform(-8, self.run.length + 8)
                px, pz, h = self.run.at(max(0.0, min(self.run.length, s)))
                side = self.rnd.choice((-1, 1))
                d = self.rnd.uniform(near, far)
                a = math.radians(h + 90 * side)
                x = px + math.sin(a) * d + self.rnd.uniform(-2, 2)
                z = pz + math.cos(a) * d + self.rnd.uniform(-2, 2)
                if s < 0 or s > self.run.length:
                    x += math.sin(math.radians(h)) * (s - max(0.0, min(self.run.length, s)))
                    z += math.cos(math.radians(h)) * (s - max(0.0, min(self.run.length, s)))
                if self.free(x, z, radius, height, near, far):
                    self.taken.append((x, z, radius))
                    out.append((x, z))
                    break
        return out

    def far_side(self, s, distance):
        """A point at arc length s, `distance` away from the run on the side away from the camera."""
        px, pz, h = self.run.at(s)
        best = None
        for side in (-1, 1):
            a = math.radians(h + 90 * side)
            x, z = px + math.sin(a) * distance, pz + math.cos(a) * distance
            score = (x - px) * -CAMERA_DIR[0] + (z - pz) * -CAMERA_DIR[1]
            if best is None or score > best[0]:
                best = (score, x, z, h + 90 * side)
        return best[1], best[2], best[3]


def build(index, level, theme):
    rnd = random.Random(level["seed"])
    markers = lay_markers(level, rnd)
    run = Run(markers)
    n = index + 1

    # Open places for the enemy groups, spread evenly from the first stretch to just short of the
    # finish: the bear meets them one after another through the whole run, with the next group or
    # two in view rather than all of them.
    groups = len(level["enemies"])
    marker_s = [0.0]
    for a, b in zip(markers, markers[1:]):
        marker_s.append(marker_s[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    finish_s = run.length - 11.0
    # A river crosses the middle of the long straight leg; no group stands near its bridge.
    river_s = None
    if "river" in level.get("features", []):
        k = (level["markers"] - 3) // 2 + 1
        river_s = run_s_of(run, (markers[k][0] + markers[k + 1][0]) / 2, (markers[k][1] + markers[k + 1][1]) / 2)
    spans = [(FIRST_SPOT, finish_s - LAST_SPOT_BEFORE_FINISH)]
    if river_s is not None:
        spans = [(a, min(b, river_s - 9)) for a, b in spans] + [(max(a, river_s + 9), b) for a, b in spans]
        spans = [(a, b) for a, b in spans if b > a]
    total = sum(b - a for a, b in spans)
    spots = []
    after = 0.0
    for g, kinds in enumerate(level["enemies"]):
        u = total * (g + 0.5) / groups + rnd.uniform(-1.5, 1.5)
        for a, b in spans:
            if u <= b - a:
                s = a + max(0.0, u)
                break
            u -= b - a
        else:
            a, b = spans[-1]
            s = b
        spot = reachable_spot(run, s, (max(a, after), b), kinds)
        spots.append(spot)
        after = spot.s + MIN_SPOT_GAP

    layout = Layout(run, [(spot.x, spot.z, spot.h) for spot in spots], rnd)
    start = markers[0]
    layout.keep_out.append((start[0], start[1], 3.0))
    fx, fz, fh = run.at(finish_s + 0.1)
    second_last = markers[-2]
    layout.keep_out.append((second_last[0], second_last[1], 3.4))

    ground_children = []
    prop_children = []
    counter = {}

    def name(kind):
        counter[kind] = counter.get(kind, 0) + 1
        return "%s%d" % (kind, counter[kind])

    # The ground: one plane under everything, patches of other colours, the road along the run.
    xs = [p[0] for p in run.samples]
    zs = [p[1] for p in run.samples]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    w, d = max(xs) - min(xs) + 100, max(zs) - min(zs) + 100
    ground = shade(theme["ground"], level.get("dark", 0))
    ground_children.append(inst("GroundPlane", "Plane", (cx, PLANE_Y, cz), scale=(w, 1, d), color=ground))
    for i in range(int(run.length * 0.6)):
        px, pz, _ = run.at(rnd.uniform(0, run.length))
        x = px + rnd.uniform(-16, 16)
        z = pz + rnd.uniform(-16, 16)
        if run.distance(x, z) < 3:
            continue
        col = shade(rnd.choice(theme["patches"]), level.get("dark", 0))
        ground_children.append(inst("Patch", name("Patch"), (x, PATCH_Y + 0.002 * (i % 7), z), yaw=rnd.uniform(0, 180),
                                    scale=(rnd.uniform(3, 11), 0.005, rnd.uniform(2.5, 7)), color=col))
    road = resample(run.traj, 2.6)
    edge = shade(theme["road_edge"], level.get("dark", 0))
    surface = shade(theme["road"], level.get("dark", 0))
    pieces = len(road) - 1
    for i, (a, b) in enumerate(zip(road, road[1:])):
        seg = math.hypot(b[0] - a[0], b[1] - a[1])
        yaw = heading_of(b[0] - a[0], b[1] - a[1])
        # Pieces that meet another reach a little past the joint, so that where the road turns
        # less than a bend's disc is laid for, the wedge between them is covered too.
        before = ROAD_OVERLAP if i > 0 else 0.0
        after = ROAD_OVERLAP if i < pieces - 1 else 0.0
        shift = (after - before) / 2 / seg
        mx = (a[0] + b[0]) / 2 + (b[0] - a[0]) * shift
        mz = (a[1] + b[1]) / 2 + (b[1] - a[1]) * shift
        length = seg + before + after
        ground_children.append(inst("RoadPiece", "RoadEdge%d" % (i + 1), (mx, EDGE_Y, mz), yaw=yaw, scale=(3.0, 0.01, length), color=edge))
        ground_children.append(inst("RoadPiece", "Road%d" % (i + 1), (mx, ROAD_Y, mz), yaw=yaw, scale=(2.3, 0.01, length), color=surface))
    # Round joints where the road bends, and at its two ends.
    bends = 0
    for i, p in enumerate(road):
        if 0 < i < len(road) - 1:
            turn = abs((road[i + 1][3] - road[i - 1][3] + 180) % 360 - 180)
            if turn < 10:
                continue
        bends += 1
        ground_children.append(inst("RoadDisc", "RoadEdgeBend%d" % bends, (p[0], EDGE_Y, p[1]), scale=(3.0, 0.005, 3.0), color=edge))
        ground_children.append(inst("RoadDisc", "RoadBend%d" % bends, (p[0], ROAD_Y, p[1]), scale=(2.3, 0.005, 2.3), color=surface))

    # Set pieces.
    features = list(level.get("features", []))
    winter = level["theme"] == "winter"
    if "river" in features:
        # Where the run is straight for a bridge's length, in the middle of the level, as far from
        # the groups as it can be.
        s = river_s
        x, z, h = run.at(s)
        across = (math.cos(math.radians(h)), -math.sin(math.radians(h)))
        half = 40.0
        # Shorten the river on either side where it would meet the run again.
        for k in (-1, 1):
            for t in range(6, 41):
                qx, qz = x + across[0] * t * k, z + across[1] * t * k
                if run.distance(qx, qz) < 4.5:
                    half = min(half, t - 3)
                    break
        river = "FrozenRiver" if winter else "River"
        ground_children.append(inst(river, "River", (x, PLANE_Y, z), yaw=h, scale=(2 * half, 1, 4.6)))
        prop_children.append(inst("Bridge", "Bridge", (x, GROUND_Y, z), yaw=h, color=[0.9, 0.95, 1.05, 1] if winter else None))
        layout.lines.append(((x, z), across, half, 4.6))
        layout.keep_out.append((x, z, 5.5))
    def set_piece(pieces, lo, hi, distance, flat=False):
        """A group of pieces on the far side of the run, at the first of a few tries where its
        main (first) piece finds room; returns the group's place and heading, or None."""
        for _ in range(24):
            x, z, yaw = layout.far_side(rnd.uniform(lo, hi) * run.length, distance)
            if place_group(layout, prop_children, name, pieces, x, z, yaw, flat):
                return x, z, yaw
        return None

    if "farm" in features:
        farm = set_piece([("Barn", (0, 0), 0, 5.2), ("Silo", (5.2, 2.5), 0, 1.7), ("FarmHouse", (-8, 1), 0, 3.4),
                          ("Haystack", (3.8, -5.5), 30, 1.6), ("Haystack", (-3.5, -6.5), -20, 1.6)], 0.15, 0.55, 15)
        if farm:
            fence_line(layout, prop_children, name, *farm, "SnowFence" if winter else "Fence")
    if "windmill" in features:
        set_piece([("Windmill", (0, 0), 0, 3.2)], 0.5, 0.85, 13)
    if "fields" in features:
        for kind in ("WheatField", "CropField"):
            set_piece([(kind, (0, 0), 0, 6.0)], 0.1, 0.9, 11, flat=True)
    if "cabin" in features:
        set_piece([("Cabin", (0, 0), 0, 3.4), ("Lantern", (3.4, -2.6), 0, 0.5)], 0.25, 0.75, 12)
    if "pond" in features:
        for _ in range(2):
            spot = layout.scatter(1, 5.0, 0.0, 8, 22)
            for x, z in spot:
                ground_children.append(inst("IcePond", name("IcePond"), (x, PLANE_Y, z), yaw=rnd.uniform(0, 180),
                                            scale=(rnd.uniform(7, 10), 1, rnd.uniform(5, 7))))
    if "logs" in features:
        for x, z in layout.scatter(6, 1.5, 0.7, 3.0, 9):
            prop_children.append(inst("Log", name("Log"), (x, PLANE_Y, z), yaw=rnd.uniform(0, 180)))
    if "clearing" in features:
        for x, z in layout.scatter(10, 0.4, 0.6, 1.8, 7):
            prop_children.append(inst("Mushrooms", name("Mushrooms"), (x, PLANE_Y, z), yaw=rnd.uniform(0, 360)))

    # Fences along the run in open country, on the camera's side where they stay low.
    if theme.get("fence") or "fence" in features:
        kind = "SnowFence" if winter else "Fence"
        for _ in range(3):
            s0 = rnd.uniform(4, run.length - 20)
            side = None
            for k in range(4):
                x, z, h = run.at(s0 + k * 4.0)
                if side is None:
                    side = min((-1, 1), key=lambda sd: math.sin(math.radians(h + 90 * sd)) * CAMERA_DIR[0] * -1
                               + math.cos(math.radians(h + 90 * sd)) * CAMERA_DIR[1] * -1)
                a = math.radians(h + 90 * side)
                fxp, fzp = x + math.sin(a) * 2.6, z + math.cos(a) * 2.6
                if not layout.free(fxp, fzp, 1.0, 0.9, 2.2, 3.2):
                    break
                layout.taken.append((fxp, fzp, 1.6))
                prop_children.append(inst(kind, name("Fence"), (fxp, PLANE_Y, fzp), yaw=h + 90))

    # Lanterns along the run at dusk.
    if theme.get("lanterns"):
        s = 8.0
        side = 1
        while s < run.length - 12:
            x, z, h = run.at(s)
            a = math.radians(h + 90 * side)
            lx, lz = x + math.sin(a) * 2.4, z + math.cos(a) * 2.4
            if layout.free(lx, lz, 0.4, 2.4, 2.0, 3.0):
                layout.taken.append((lx, lz, 0.6))
                prop_children.append(inst("Lantern", name("Lantern"), (lx, PLANE_Y, lz), yaw=h))
            s += 13.0
            side = -side

    # Hills far from the run.
    hill = shade(theme["hill"], level.get("dark", 0))
    for x, z in layout.scatter(theme["hills"], 9.0, 0.0, 16, 34):
        sx, sz = rnd.uniform(14, 26), rnd.uniform(12, 22)
        prop_children.append(inst("Hill", name("Hill"), (x, PLANE_Y - rnd.uniform(0.5, 1.5), z), yaw=rnd.uniform(0, 180),
                                  scale=(sx, rnd.uniform(3.5, 7), sz), color=hill))

    # The props of the theme.
    tints = theme.get("tints", {})
    for kind, count, near, far, radius, height in theme["props"]:
        count = round(count * run.length / 90)
        for x, z in layout.scatter(count, radius, height, near, far):
            k = rnd.uniform(0.8, 1.2)
            tint = tints.get(kind)
            var = rnd.uniform(0.9, 1.08)
            color = [min(2.0, c * var) for c in tint[:3]] + [1] if tint else [var, var, var, 1]
            prop_children.append(inst(kind, name(kind), (x, PLANE_Y, z), yaw=rnd.uniform(0, 360), scale=(k, k * rnd.uniform(0.9, 1.1), k),
                                      color=color))

    # The start sign and the finish flags.
    sx, sz = markers[0]
    sh = heading_of(markers[1][0] - sx, markers[1][1] - sz)
    a = math.radians(sh + 90)
    prop_children.append(inst("Signpost", "StartSign", (sx + math.sin(a) * 2.2 - math.sin(math.radians(sh)) * 1.0, PLANE_Y,
                                                        sz + math.cos(a) * 2.2 - math.cos(math.radians(sh)) * 1.0), yaw=sh - 90))
    prop_children.append(inst("FinishFlags", "Finish", (second_last[0], PLANE_Y, second_last[1]),
                              yaw=run.at(marker_s[-2])[2]))

    objects = []
    played, actions = BALANCE[index]["played"], BALANCE[index]["actions"]
    gold = math.ceil((played + GOLD_PER_ACTION * actions + GOLD_SPARE) / 5) * 5
    silver = math.ceil((gold + SILVER_PER_ACTION * actions + SILVER_SPARE) / 5) * 5
    objects.append({"name": "MapInfo", "components": {"MapInfo": {"goldTime": gold, "silverTime": silver,
                                                                  "ambientLight": rc(dim(theme["ambient"], level.get("dark", 0)))}}})
    objects.append({"name": "MapPath", "components": {"MapPath": {}},
                    "children": [inst("Marker", "P%d" % i, (x, GROUND_Y, z)) for i, (x, z) in enumerate(markers)]})
    dark = level.get("dark", 0)
    objects.append({"name": "Environment", "components": {"Environment": {
        "skyTop": shade(theme["sky_top"], dark), "skyBottom": shade(theme["sky_bottom"], dark), "fogColor": shade(theme["fog"], dark),
        "fogStart": theme["fog_start"] - 10 * dark, "fogEnd": round(theme["fog_end"] - 30 * dark, 1)}}})
    objects.append({"name": "Sun", "rotation": theme["sun_rotation"],
                    "components": {"Light": {"color": theme["sun"], "intensity": round(theme["sun_intensity"] * (1 - dark * 0.6), 3)}}})
    music = {"loop": False, "playOnCreate": False}
    track = level.get("music", theme["music"])
    if os.path.exists(os.path.join(RESOURCES, "Sounds", "Music", track + ".ogg")):
        music = {"clip": "Sounds/Music/" + track, **music}
    objects.append({"name": "MapMusic", "components": {"AudioSource": music}})
    objects.append(effect(level, theme, run, markers))
    objects.append({"name": "EnemySpots", "children": [
        inst("Spot", "Spot%d" % (i + 1), (spot.x, GROUND_Y, spot.z), yaw=(spot.h + 180) % 360) for i, spot in enumerate(spots)]})
    objects.append(enemy_groups(level["enemies"], spots))
    objects.append({"name": "Ground", "children": ground_children})
    objects.append({"name": "Props", "children": prop_children})
    summary = dict(level=n, theme=level["theme"], markers=len(markers), run=round(run.length, 1), gold=gold, silver=silver,
                   props=len(prop_children), parts=count_parts(objects))
    return objects, summary


# Where the members of a group stand around their spot, in units along the camera's view: across
# the screen (to its right) and into it. The level camera looks along yaw 60, so the members stand
# apart on the screen, where a finger can pick each, and keep apart when they close in on the
# bear. The first stands on the road, or GROUP_ASIDE beside it (see `aside`), where the bear runs
# into it.
SCREEN_RIGHT = (math.sin(math.radians(150)), math.cos(math.radians(150)))
SCREEN_DEPTH = (math.sin(math.radians(60)), math.cos(math.radians(60)))
GROUP_PLACES = [(0.0, 0.0), (3.6, 1.2), (-3.6, 1.2), (0.0, 3.6)]
# On a road that leads into the screen the first enemy of a group met on the road would stand
# behind the bear, half hidden; GROUP_ASIDE beside the road it stands next to it. A group stays on
# the road where its first enemy stands at least APART_ON_SCREEN from the bear across the screen.
GROUP_ASIDE = 1.2
APART_ON_SCREEN = 1.3
# In a fight the bear turns to face whoever hits it, so it runs on in any heading. From where it
# stopped it must reach its next markers up to the second-to-last, where the level's end begins,
# whatever that heading: each within the time its distance takes and RESTART_SPARE more.
RESTART_HEADINGS = range(0, 360, 15)
RESTART_SPARE = 4.0
SPOT_SHIFTS = [k * 0.5 for k in (0, -1, 1, -2, 2, -3, 3, -4, 4, -5, 5, -6, 6)]
MIN_SPOT_GAP = 2.0  # a spot moved along the run stays this far past the one before

Spot = collections.namedtuple("Spot", "s x z h offset")
Placement = collections.namedtuple("Placement", "score offset across")


@functools.lru_cache(maxsize=None)
def collider(template, child, kind):
    """The collider of that kind on a template's object, or on its child of that name."""
    with open(os.path.join(RESOURCES, template + ".json")) as f:
        o = json.load(f)
    if child:
        o = next(c for c in o["children"] if c["name"] == child)
    return o["components"][kind]


def trigger_reach(kind):
    """How near the bear's middle comes to an enemy of this kind as it touches its trigger."""
    return collider("Enemies/" + kind, None, "SphereCollider")["radius"] + \
        collider("Levels/Player", "player", "CapsuleCollider")["radius"]


def member_places(x, z, offset, count):
    """Where the members of a group stand, for its spot (x, z) and the group's offset from it."""
    return [(x + offset[0] + SCREEN_RIGHT[0] * across + SCREEN_DEPTH[0] * deep,
             z + offset[1] + SCREEN_RIGHT[1] * across + SCREEN_DEPTH[1] * deep)
            for across, deep in GROUP_PLACES[:count]]


def first_touch(run, pace, members):
    """The turn at which the bear running at this pace first touches one of the members (kind, x,
    z), or None."""
    traj = run.paces[pace][0]
    return next((i for i, (bx, bz, _) in enumerate(traj)
                 if any(math.hypot(x - bx, z - bz) < trigger_reach(kind) for kind, x, z in members)), None)


def runs_on(run, pace, turn):
    """Whether the bear, stopped at this turn of its run at this pace and facing anywhere, runs on
    to its next markers rather than circling one."""
    traj, aims = run.paces[pace]
    targets = run.markers[aims[turn]:min(aims[turn] + 2, len(run.markers) - 1)]
    for heading in RESTART_HEADINGS:
        at = (traj[turn][0], traj[turn][1], heading)
        for target in targets:
            seconds = math.hypot(target[0] - at[0], target[1] - at[1]) / SPEED + RESTART_SPARE
            at = run_to(*at, target, pace, seconds)
            if at is None:
                return False
    return True


def aside(run, x, z, h, kinds):
    """The group's offset from its spot (x, z; the run's heading h there): none where its first
    enemy, once the bear has run into the group, stands apart from the bear on the screen; else
    GROUP_ASIDE across the run, to the side where that enemy stands furthest from the bear across
    the screen, and behind it rather than in front. Only where the bear meets the group and runs on
    after the fight at every pace; None where nowhere."""

    def placed(offset):
        members = [(kind, px, pz) for kind, (px, pz) in zip(kinds, member_places(x, z, offset, len(kinds)))]
        touched = [first_touch(run, pace, members) for pace in PACES]
        if None in touched or not all(runs_on(run, pace, t) for pace, t in zip(PACES, touched)):
            return None
        bx, bz, _ = run.paces[PACES[1]][0][touched[1]]
        dx, dz = members[0][1] - bx, members[0][2] - bz
        across = dx * SCREEN_RIGHT[0] + dz * SCREEN_RIGHT[1]
        depth = dx * SCREEN_DEPTH[0] + dz * SCREEN_DEPTH[1]
        return Placement(abs(across) + 0.5 * depth + 0.01 * across, offset, abs(across))

    on_run = placed((0.0, 0.0))
    if on_run is not None and on_run.across >= APART_ON_SCREEN:
        return on_run.offset
    sides = [(math.sin(math.radians(h + 90 * side)) * GROUP_ASIDE, math.cos(math.radians(h + 90 * side)) * GROUP_ASIDE)
             for side in (-1, 1)]
    choices = [c for c in map(placed, sides) if c is not None]
    if choices:
        return max(choices).offset
    return on_run.offset if on_run is not None else None


def reachable_spot(run, s, span, kinds):
    """The spot at arc length s, or the nearest one within the span (a, b) along the run by which a
    group of these kinds stands where the bear meets it and runs on after the fight."""
    for shift in SPOT_SHIFTS:
        if not span[0] <= s + shift <= span[1]:
            continue
        x, z, h = run.at(s + shift)
        offset = aside(run, x, z, h, kinds)
        if offset is not None:
            return Spot(s + shift, x, z, h, offset)
    raise SystemExit("no spot near %.1f units along the run where the bear runs on after the fight" % s)


def enemy_groups(enemies, spots):
    """The top-level "Enemies": one group object per spot, each enemy facing the bear that comes."""
    groups = []
    for g, (kinds, spot) in enumerate(zip(enemies, spots)):
        members = []
        places = member_places(spot.x, spot.z, spot.offset, len(kinds))
        for i, (kind, (px, pz)) in enumerate(zip(kinds, places)):
            members.append({"instance": "Enemies/" + kind, "name": "%s%d" % (kind, i + 1), "position": r3((px, GROUND_Y, pz)),
                            "override": {"model": {"rotation": [0, round((spot.h + 180) % 360, 1), 0]}}})
        groups.append({"name": "Group%d" % (g + 1), "children": members})
    return {"name": "Enemies", "children": groups}


def run_s_of(run, x, z):
    best = min(run.samples, key=lambda p: math.hypot(p[0] - x, p[1] - z))
    return best[2]


def dim(c, k):
    return [c[0] * (1 - k * 0.5), c[1] * (1 - k * 0.5), c[2] * (1 - k * 0.4), c[3]]


def place_group(layout, out, name, pieces, x, z, yaw, flat=False):
    """Pieces at offsets (right, forward) from (x, z) in a frame turned by yaw (forward: away from
    the run); each keeps the others, the run and the spots clear, or is left out. False when the
    first piece does not fit, and then nothing is placed."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    for i, (kind, (ox, oz), turn, radius) in enumerate(pieces):
        px = x + ox * c + oz * s
        pz = z - ox * s + oz * c
        if not layout.free(px, pz, radius, 0.0 if flat else 3.0, radius + 2.6, 60):
            if i == 0:
                return False
            continue
        layout.taken.append((px, pz, radius))
        out.append(inst(kind, name(kind), (px, PLANE_Y, pz), yaw=yaw + turn))
    return True


def fence_line(layout, out, name, x, z, yaw, kind):
    """A short fence in front of a farm, on the run's side."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    for k in range(-3, 3):
        ox, oz = 2 + k * 4.0, -9.5
        px = x + ox * c + oz * s
        pz = z - ox * s + oz * c
        if not layout.free(px, pz, 1.0, 0.9, 3.0, 60):
            continue
        layout.taken.append((px, pz, 1.2))
        out.append(inst(kind, name("Fence"), (px, PLANE_Y, pz), yaw=yaw))


def effect(level, theme, run, markers):
    """The level's ambient particles: falling snow that travels with the camera in winter, else
    a slow drift of pollen, spores or fireflies over the middle of the run."""
    kind = theme["effect"]["kind"]
    if kind == "snow":
        k = level.get("snow", 1.0)
        x, z = markers[1][0] - 2, markers[1][1]
        return {"name": "MapMainEffect", "position": r3((x, GROUND_Y + 13, z)), "rotation": [180, 0, 0],
                "components": {"ParticleSystem": {
                    "emissionRate": round(55 * k, 1), "lifetime": 6.5, "startSpeed": round(1.6 + 0.4 * k, 2), "spread": 55,
                    "radius": 24, "startSize": 0.12, "endSize": 0.09, "startColor": [1, 1, 1, 0.9], "endAlpha": 0.6,
                    "gravity": 0.15, "burst": int(300 * k), "playOnCreate": True, "maxParticles": int(500 * k) + 100}}}
    x, z, _ = run.at(run.length / 2)
    look = {
        "pollen": dict(startColor=[1, 0.86, 0.3, 0.9], startSize=0.07, endSize=0.04, gravity=-0.04, startSpeed=0.3),
        "spores": dict(startColor=[0.85, 1, 0.6, 0.85], startSize=0.08, endSize=0.05, gravity=-0.03, startSpeed=0.25),
        "fireflies": dict(startColor=[1, 0.84, 0.4, 1], startSize=0.13, endSize=0.05, gravity=-0.02, startSpeed=0.35),
    }[kind]

    def drift(radius, rate):
        return {"ParticleSystem": dict(emissionRate=rate, burst=int(rate * 5), lifetime=6, spread=80, radius=radius, endAlpha=0.0,
                                       playOnCreate=True, maxParticles=int(rate * 8) + 10, **look)}

    # One drift over the middle of the run and more along it, each near the ground.
    children = []
    for i, s in enumerate(range(6, int(run.length), 14)):
        px, pz, _ = run.at(float(s))
        children.append({"name": "Drift%d" % (i + 1), "position": r3((px - x, 0, pz - z)), "components": drift(9, 7)})
    return {"name": "MapMainEffect", "position": r3((x, GROUND_Y + 0.2, z)), "components": drift(12, 10), "children": children}


def count_parts(objects):
    cache = {}

    def template_parts(path):
        if path not in cache:
            with open(os.path.join(RESOURCES, path + ".json")) as f:
                cache[path] = parts_of(json.load(f))
        return cache[path]

    def parts_of(o):
        n = 0
        if "instance" in o:
            n += template_parts(o["instance"])
        mr = o.get("components", {}).get("MeshRenderer")
        if mr:
            n += len(mr.get("parts", [])) + (1 if "shape" in mr else 0)
        for c in o.get("children", []):
            n += parts_of(c)
        return n

    return sum(parts_of(o) for o in objects)


def dump(objects):
    """One object per line below the top level, so that a map reads and diffs well."""
    lines = ["{", '  "objects": [']
    for i, o in enumerate(objects):
        children = o.get("children")
        head = {k: v for k, v in o.items() if k != "children"}
        if children is None or not isinstance(children, list) or o.get("_keep"):
            text = "    " + json.dumps({k: v for k, v in o.items() if k != "_keep"}, ensure_ascii=False)
        else:
            inner = json.dumps(head, ensure_ascii=False)[:-1]
            text = "    " + inner + ', "children": [\n' + ",\n".join(
                "      " + json.dumps(c, ensure_ascii=False) for c in children) + "\n    ]}"
        lines.append(text + ("," if i < len(objects) - 1 else ""))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


OWNED = {"MapInfo", "MapPath", "Environment", "Sun", "MapMusic", "MapMainEffect", "EnemySpots", "Enemies", "Ground",
         "Props"}


def main():
    args = sys.argv[1:]
    check = "--check" in args
    wanted = [int(a) for a in args if a.isdigit()] or list(range(1, len(LEVELS) + 1))
    stale = []
    for n in wanted:
        level = LEVELS[n - 1]
        objects, summary = build(n - 1, level, THEMES[level["theme"]])
        path = os.path.join(SCENES, "Map%d.json" % n)
        if os.path.exists(path):
            with open(path) as f:
                old = json.load(f)
            for o in old.get("objects", []):
                if o.get("name") not in OWNED:
                    objects.append(dict(o, _keep=True))
        text = dump(objects)
        if check:
            with open(path) as f:
                if f.read() != text:
                    stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
        print("Map%(level)-3d %(theme)-7s markers %(markers)2d  run %(run)6.1f  gold %(gold)4d  silver %(silver)4d"
              "  props %(props)3d  parts %(parts)4d" % summary)
    if stale:
        raise SystemExit("out of date: " + ", ".join(os.path.relpath(p, ROOT) for p in stale))


if __name__ == "__main__":
    main()

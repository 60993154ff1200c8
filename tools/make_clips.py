#!/usr/bin/env python3
"""Writes the hub's, the map's and the loading screen's animation clips (assets/resources/Clips).

Each view clip eases with three or four keys. Hide clips stop taking taps at once and end
transparent; show clips take taps from their last frame on and end opaque. The anchored
positions are the panels' home positions in Hub.json (kept in step by hand).

Usage:  tools/make_clips.py [--out ASSETS_RESOURCES_DIR] [--check]
"""

import argparse
import json
import os
import sys

from generated import CHECK_HELP, write_or_check


def write(path, clip):
    lines = ["{", f'  "length": {clip["length"]}, "loop": {json.dumps(clip.get("loop", False))},', '  "tracks": [']
    lines.append(",\n".join('    { "path": %s, "property": %s, "keys": %s }' % (json.dumps(p), json.dumps(prop), json.dumps(keys))
                            for p, prop, keys in clip["tracks"]))
    lines += ["  ]", "}"]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def lerp2(a, b, t):
    return [round(a[0] + (b[0] - a[0]) * t, 2), round(a[1] + (b[1] - a[1]) * t, 2)]


def show_ui(home, start, over, length=0.32, scale=None):
    """Slides from start to home with a small overshoot, fading in; takes taps at the end."""
    tracks = [("", "alpha", [[0, 0], [0.12, 0.7], [0.22, 1], [length, 1]]),
              ("", "anchored", [[0, start], [0.16, over], [0.24, lerp2(home, over, 0.3)], [length, home]]),
              ("", "blocksInput", [[0, False], [length, True]])]
    if scale:
        tracks.append(("", "localScale", [[0, [scale, scale, 1]], [0.18, [1.015, 1.015, 1]], [length, [1, 1, 1]]]))
    return {"length": length, "tracks": tracks}


def hide_ui(home, end, length=0.25, scale=None):
    """Eases away from home to end, fading out; stops taking taps at once. It ends where the
    view's show clip starts, so that the pair can follow each other in any order."""
    tracks = [("", "alpha", [[0, 1], [0.1, 0.8], [0.18, 0.35], [length, 0]]),
              ("", "anchored", [[0, home], [0.08, lerp2(home, end, 0.12)], [0.16, lerp2(home, end, 0.45)], [length, end]]),
              ("", "blocksInput", [[0, False]])]
    if scale:
        tracks.append(("", "localScale", [[0, [1, 1, 1]], [length, [scale, scale, 1]]]))
    return {"length": length, "tracks": tracks}


def stage(pos, rot=None, scl=None):
    tracks = [("", "localPosition", pos)]
    if rot:
        tracks.append(("", "localRotation", rot))
    if scl:
        tracks.append(("", "localScale", scl))
    return {"length": pos[-1][0], "tracks": tracks}


# Home positions of the hub's panels (RectLayout "anchored" in Hub.json).
LEFT, RIGHT, MENU, SKILLS = [24, -104], [-24, -176], [-424, -386], [0, -391]
# Where the bear's stage goes: aside for the equipment menu (turned towards it), down for skills.
SIDE, TURN, DOWN = [-1.85, 0, 0.35], [0, -24, 0], [0, -3.6, 0]
DIM, LIT = [1, 0.85, 0.5, 0.25], [1, 0.9, 0.6, 1]


def clips():
    yield "Hub/HubStatsHideAnim", hide_ui(LEFT, [-60, -104])
    yield "Hub/HubStatsShowAnim", show_ui(LEFT, [-60, -104], [32, -104])
    yield "Hub/HubStuffHideAnim", hide_ui(RIGHT, [60, -176])
    yield "Hub/HubStuffShowAnim", show_ui(RIGHT, [60, -176], [-32, -176])
    yield "Hub/HubStuffMenuShowAnim", show_ui(MENU, [MENU[0] + 60, MENU[1]], [MENU[0] - 6, MENU[1]], 0.34, 0.95)
    yield "Hub/HubStuffMenuHideAnim", hide_ui(MENU, [MENU[0] + 60, MENU[1]], 0.22, 0.95)
    yield "Hub/HubSkillsShow", show_ui(SKILLS, [0, -421], [0, -386], 0.34, 0.92)
    yield "Hub/HubSkillsHide", hide_ui(SKILLS, [0, -421], 0.22, 0.92)
    yield "Hub/HubBearHideAnim", stage([[0, [0, 0, 0]], [0.12, [-0.35, 0, 0.06]], [0.28, [-1.6, 0, 0.3]], [0.4, SIDE]],
                                       [[0, [0, 0, 0]], [0.28, [0, -20, 0]], [0.4, TURN]])
    yield "Hub/HubBearShowAnim", stage([[0, SIDE], [0.14, [-1.4, 0, 0.27]], [0.3, [-0.12, 0, 0.02]], [0.4, [0, 0, 0]]],
                                       [[0, TURN], [0.3, [0, -3, 0]], [0.4, [0, 0, 0]]])
    yield "Hub/HubBearHide2", stage([[0, [0, 0, 0]], [0.1, [0, 0.14, 0]], [0.22, [0, -1.2, 0]], [0.34, DOWN]], None,
                                    [[0, [1, 1, 1]], [0.1, [0.97, 1.04, 0.97]], [0.34, [0.85, 0.85, 0.85]]])
    yield "Hub/HubBearShow2", stage([[0, DOWN], [0.2, [0, -0.6, 0]], [0.3, [0, 0.1, 0]], [0.42, [0, 0, 0]]], None,
                                    [[0, [0.85, 0.85, 0.85]], [0.3, [1.03, 0.97, 1.03]], [0.42, [1, 1, 1]]])
    yield "Map/CanvasShow", {"length": 0.3, "tracks": [
        ("", "alpha", [[0, 0], [0.12, 0.65], [0.22, 0.95], [0.3, 1]]),
        ("Board", "localScale", [[0, [1.06, 1.06, 1]], [0.16, [1.01, 1.01, 1]], [0.3, [1, 1, 1]]]),
        ("", "blocksInput", [[0, False], [0.3, True]])]}
    yield "Map/CanvasHide", {"length": 0.25, "tracks": [
        ("", "alpha", [[0, 1], [0.1, 0.75], [0.18, 0.3], [0.25, 0]]),
        ("Board", "localScale", [[0, [1, 1, 1]], [0.25, [1.06, 1.06, 1]]]),
        ("", "blocksInput", [[0, False]])]}
    yield "Map/MarkerBob", {"length": 1.4, "loop": True, "tracks": [
        ("", "anchored", [[0, [0, -14]], [0.35, [0, -8]], [0.7, [0, -5]], [1.05, [0, -8]], [1.4, [0, -14]]])]}
    # The loading screen blocks taps from the first frame it shows until it has faded away; it
    # holds a moment before fading so that the launch shows it.
    yield "Loading/CanvasShow", {"length": 0.3, "tracks": [
        ("", "alpha", [[0, 0], [0.1, 0.5], [0.2, 0.88], [0.3, 1]]), ("", "blocksInput", [[0, True]])]}
    yield "Loading/CanvasHide", {"length": 0.6, "tracks": [
        ("", "alpha", [[0, 1], [0.3, 1], [0.4, 0.8], [0.5, 0.35], [0.6, 0]]), ("", "blocksInput", [[0, True], [0.6, False]])]}
    walk = []
    for i in range(3):
        t0 = 0.1 + i * 0.25
        walk.append((f"Paw{i + 1}", "imageColor", [[0, DIM], [t0, DIM], [t0 + 0.15, LIT], [t0 + 0.45, DIM], [1.2, DIM]]))
        walk.append((f"Paw{i + 1}", "localScale", [[0, [1, 1, 1]], [t0, [1, 1, 1]], [t0 + 0.15, [1.18, 1.18, 1]], [t0 + 0.45, [1, 1, 1]],
                                                   [1.2, [1, 1, 1]]]))
    yield "Loading/PawWalk", {"length": 1.2, "loop": True, "tracks": [(p, prop, [[round(t, 2), v] for t, v in k]) for p, prop, k in walk]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "resources"))
    ap.add_argument("--check", action="store_true", help=CHECK_HELP)
    args = ap.parse_args()

    def generate(out):
        for name, clip in clips():
            write(os.path.join(out, "Clips", name + ".anim"), clip)

    return write_or_check(os.path.normpath(args.out), generate, args.check)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The frame bench over the hub and a few levels, each entered as a player enters it.

Runs `ironpaw --bench-frames N [--scene MapK]` several times per screen in a window under xvfb
with Mesa's software renderer on LP_NUM_THREADS threads (the stand-in for a phone's GPU), prints
the medians of the runs' median and 95th-percentile frame times beside the draw calls, program
switches and triangles a frame, the processor time a frame (all threads, the renderer's included:
it wanders less than the wall clock on a shared machine) and the share of the window the 3D pass
was mostly drawn at (the game's automatic render scale unless --render-scale fixes it), with a bar
per screen, and fails when a screen's median is over its bar in bench/frame_bars.json (the
figures the README states, with room for the machine's wander), so that frames cannot grow slower
unseen.

With --enemies, each run of a level is paired with a run, at the same time, from a copy of the
assets without its enemy groups, so that the machine's wander (a quarter or more between runs
here) touches both alike; the line gives what the enemies, their effects and pop-ups cost: the
median over the pairs of the ratio with and without them, of the frame time and of the processor
time. The table's figures for the level then come from runs that shared the machine. Without the
groups the bear never stops, so where the bench's seconds reach the first fight a pair sets the fight's
frames (the camera standing, the backdrop holding the scenery) against a run's, and says more about the
backdrop than about the enemies: there the figure to read is the next one. Runs with
`--bench-hide Enemies` follow, which draw the enemies (their figures, shadows, bars and effects) on
one frame of each pair only: what drawing them adds to a frame (from the pairs' ratios), within
one run and so untouched by the wander, though without what they cost the fixed steps (the fight's
Google Benchmark has that).

On Mesa's software renderer one more run of the hub counts the fragments shaded a frame (through
the renderer's heads-up display, dumped to a file and not shown), which does not wander with the
machine; it fails over its bar too ("HubFragmentsPerPixel", fragments over the window's pixels).

    python3 tools/frame_bench.py [--runs 3] [--frames 300] [--screens Hub,Map1,Map8,Map16]
                                 [--render-scale auto|S] [--enemies]
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import shutil
import tempfile

from level_frames import without_enemies

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# A virtual display of its own for each game (1280×720), which Xvfb picks itself.
WITH_DISPLAY = os.path.join(ROOT, "scripts", "with_display.sh")
WINDOW = (1280, 720)
WINDOW_PIXELS = WINDOW[0] * WINDOW[1]
FIELDS = ("median_ms", "p95_ms", "draw_calls", "program_switches", "triangles", "render_scale", "cpu_ms")


def start(binary, screen, frames, threads, render_scale, assets=None, hud=None, hide=None):
    data = tempfile.mkdtemp()
    cmd = [WITH_DISPLAY, binary, "--bench-frames", str(frames), "--window",
           f"{WINDOW[0]}x{WINDOW[1]}", "--ads", "none", "--data-dir", data]
    if screen != "Hub":
        cmd += ["--scene", screen]
    if hide:
        cmd += ["--bench-hide", hide]
    if render_scale:
        cmd += ["--render-scale", render_scale]
    env = dict(os.environ, LP_NUM_THREADS=str(threads))
    if assets:
        env["IRONPAW_ASSETS_DIR"] = assets
    if hud:
        env.update(GALLIUM_HUD="ps-invocations", GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_PERIOD="0",
                   GALLIUM_HUD_DUMP_DIR=hud)
    return subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)


def result(game):
    out, err = game.communicate()
    if game.returncode != 0:
        raise subprocess.CalledProcessError(game.returncode, game.args, out, err)
    line = next(l for l in out.splitlines() if l.startswith("frames="))
    return {k: float(v) for k, v in re.findall(r"(\w+)=(-?[0-9.]+)", line)}


def run_once(*args, **kwargs):
    return result(start(*args, **kwargs))


def drawing_share(args, screen):
    """The median over runs of what drawing the enemies adds to a frame, as a share."""
    runs = [run_once(args.binary, screen, args.frames, args.threads, args.render_scale, hide="Enemies")
            for _ in range(args.runs)]
    return statistics.median(r["added_share"] for r in runs)


def hub_fragments_per_pixel(args):
    """The median over the bench's frames of the fragments the hub shades a frame, over the
    window's pixels; None where the renderer does not count them."""
    hud = tempfile.mkdtemp()
    try:
        run_once(args.binary, "Hub", args.frames, args.threads, args.render_scale, hud=hud)
        try:
            with open(os.path.join(hud, "ps_invocations")) as f:
                counts = [float(line) for line in f if line.strip()]
        except OSError:
            return None
        return statistics.median(counts[-args.frames:]) / WINDOW_PIXELS if counts else None
    finally:
        shutil.rmtree(hud, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/ironpaw"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=300)
    ap.add_argument("--threads", type=int, default=2)
    ap.add_argument("--screens", default="Hub,Map1,Map8,Map16")
    ap.add_argument("--bars", default=os.path.join(ROOT, "bench/frame_bars.json"))
    ap.add_argument("--render-scale", default=None)
    ap.add_argument("--enemies", action="store_true")
    args = ap.parse_args()
    with open(args.bars) as f:
        bars = json.load(f)
    empty = without_enemies(os.path.join(ROOT, "assets")) if args.enemies else None
    try:
        return bench(args, bars, empty)
    finally:
        if empty:
            shutil.rmtree(empty, ignore_errors=True)


def medians(runs):
    return {k: statistics.median(r[k] for r in runs) for k in FIELDS}


def bench(args, bars, empty):
    over = []
    print(f"{'screen':8} {'median':>8} {'p95':>8} {'draws':>6} {'switches':>8} {'triangles':>9} {'cpu':>8} "
          f"{'scale':>5}  bar")
    for screen in args.screens.split(","):
        runs, bare = [], []
        for _ in range(args.runs):
            game = start(args.binary, screen, args.frames, args.threads, args.render_scale)
            if empty and screen != "Hub":
                bare.append(result(start(args.binary, screen, args.frames, args.threads, args.render_scale, empty)))
            runs.append(result(game))
        m = medians(runs)
        bar = bars.get(screen)
        chart = "#" * round(m["median_ms"])
        limit = f" (bar {bar} ms)" if bar else ""
        print(f"{screen:8} {m['median_ms']:7.1f}ms {m['p95_ms']:7.1f}ms {m['draw_calls']:6.0f} "
              f"{m['program_switches']:8.0f} {m['triangles']:9.0f} {m['cpu_ms']:6.1f}ms {m['render_scale']:5.2f}  "
              f"{chart}{limit}")
        if bare:
            b = medians(bare)
            ratio = {k: statistics.median(r[k] / w[k] for r, w in zip(runs, bare)) for k in ("median_ms", "cpu_ms")}
            print(f"{'':8} without enemies {b['median_ms']:.1f} ms ({ratio['median_ms']:.3f} with them), "
                  f"processor {b['cpu_ms']:.1f} ms ({ratio['cpu_ms']:.3f}), scale {b['render_scale']:.2f}")
            print(f"{'':8} drawing them adds {drawing_share(args, screen) * 100:.1f} % to a frame "
                  f"(frames with and without them in one run)")
        if bar and m["median_ms"] > bar:
            over.append(f"{screen}: median {m['median_ms']:.1f} ms is over its bar of {bar} ms")
    if "Hub" in args.screens.split(","):
        shaded = hub_fragments_per_pixel(args)
        bar = bars.get("HubFragmentsPerPixel")
        if shaded is None:
            print("hub: this renderer does not count the fragments it shades")
        else:
            print(f"hub: {shaded:.2f} fragments shaded a pixel" + (f" (bar {bar})" if bar else ""))
            if bar and shaded > bar:
                over.append(f"Hub: {shaded:.2f} fragments shaded a pixel is over its bar of {bar}")
    for line in over:
        print("frame bench: " + line, file=sys.stderr)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Measures what the enemies, their effects and the number pop-ups cost a level's frame.

Plays a level twice at once in a window through the automation driver, at the render scale a
player's game chooses (or --render-scale S), once as it is and once
with its enemy groups taken out of a copy of the assets, a frame of each in turn, and times every
frame (the fixed steps, the
drawing and the swap). The bear hits whenever a fight waits for it. Frames are matched by the
bear's place on the path, so a fight's frames are set against the frames the empty level draws
at the same spot, and the run before the first fight against the same stretch without enemies.

    python3 tools/level_frames.py --level 8 [--runs 3]

Prints the median frame time of each phase with and without enemies, and the median of the runs'
ratios; on Mesa's
software renderer also the fragments shaded a frame (through its heads-up display's dump), which,
unlike the time, does not wander with the machine's load.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Game:
    def __init__(self, binary, level, assets, window, render_scale):
        self.dir = tempfile.mkdtemp()
        self.hud = os.path.join(self.dir, "hud")
        os.mkdir(self.hud)
        for key in ("LevelSelected", "LevelMax"):
            subprocess.run([binary, "prefs", "set", key, str(level), "--data-dir", self.dir], check=True,
                           capture_output=True)
        # The frame bench's stand-in for a phone's GPU: Mesa's software renderer on two threads.
        env = dict(os.environ, LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "2"))
        if assets:
            env["IRONPAW_ASSETS_DIR"] = assets
        env.update(GALLIUM_HUD="ps-invocations", GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_PERIOD="0",
                   GALLIUM_HUD_DUMP_DIR=self.hud)
        # Each game on a display of its own: two windows on one would take the focus from each
        # other, and a level pauses when its window loses it.
        self.p = subprocess.Popen([os.path.join(ROOT, "scripts", "with_display.sh"), binary, "--drive", "--data-dir", self.dir, "--ads", "none", "--seed", "1",
                                   "--window", window, "--render-scale", render_scale], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, **req):
        self.p.stdin.write(json.dumps(req) + "\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def state(self):
        return self.send(cmd="state")["value"]

    def enter(self):
        self.send(cmd="step", seconds=3)
        self.send(cmd="click", path="HubCanvas/Play")
        self.send(cmd="step", seconds=0.6)
        self.send(cmd="click", path="MapCanvas/Wrap/Play")
        for _ in range(100):
            if self.state()["game"]["levelPlaying"]:
                return
            self.send(cmd="step", seconds=0.1)
        sys.exit("the level did not start")

    def fragments(self):
        """Fragments shaded in each frame drawn so far, when the renderer counts them."""
        try:
            with open(os.path.join(self.hud, "ps_invocations")) as f:
                return [float(line) for line in f if line.strip()]
        except OSError:
            return []

    def quit(self):
        self.send(cmd="quit")
        self.p.wait()

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def without_enemies(assets):
    """A copy of the assets whose maps hold no enemy groups."""
    copy = tempfile.mkdtemp()
    shutil.copytree(assets, copy, dirs_exist_ok=True)
    scenes = os.path.join(copy, "scenes")
    for name in os.listdir(scenes):
        if name.startswith("Map"):
            path = os.path.join(scenes, name)
            with open(path) as f:
                scene = json.load(f)
            scene["objects"] = [o for o in scene["objects"] if o.get("name") != "Enemies"]
            with open(path, "w") as f:
                json.dump(scene, f)
    return copy


class Run:
    """One game of the level and the frames it has drawn so far."""

    def __init__(self, binary, level, assets, window, render_scale):
        self.game = Game(binary, level, assets, window, render_scale)
        self.game.enter()
        self.samples, self.numbers, self.over = [], [], False

    def frame(self):
        """Plays one frame (hitting when a fight waits for the bear) and times it."""
        s = self.game.state()
        if not s["game"]["levelPlaying"]:
            self.over = True
            return
        p = s["player"]
        if p["isFight"] and not p["fIsActive"] and not p["feIsHit"]:
            self.game.send(cmd="click", path="GameCanvas/FightPanel/btnFight1")
        start = time.perf_counter()
        done = self.game.send(cmd="step", frames=1)["frames"]
        self.samples.append((p["position"], p["isFight"], (time.perf_counter() - start) * 1000))
        self.numbers.append(done)

    def finish(self):
        """[(bear's position, fighting, ms, fragments or None)] for each frame played."""
        self.game.quit()
        # The display writes one line at each frame's swap: frame n's count is line n.
        shaded = self.game.fragments()
        self.game.remove()
        return [(pos, f, ms, shaded[n - 1] if 0 < n <= len(shaded) else None)
                for (pos, f, ms), n in zip(self.samples, self.numbers)]


def play_both(binary, level, empty_assets, window, frames, render_scale):
    """Both games at once, a frame of one and then of the other, so that whatever else the machine
    does at a moment weighs on both alike."""
    a = Run(binary, level, None, window, render_scale)
    b = Run(binary, level, empty_assets, window, render_scale)
    for _ in range(frames):
        if a.over and b.over:
            break
        for run in (a, b):
            if not run.over:
                run.frame()
    return a.finish(), b.finish()


def near(a, b, reach):
    return sum((x - y) ** 2 for x, y in zip(a, b)) <= reach * reach


def phases(with_enemies, empty):
    """The frames of each phase with and without enemies: the run before the first fight, and the
    fights against the empty level's frames at the same spots."""
    first_fight = next((i for i, (_, f, _, _) in enumerate(with_enemies) if f), len(with_enemies))
    spots = {tuple(round(c, 1) for c in s[0]) for s in with_enemies if s[1]}
    return {
        "run": (with_enemies[:first_fight], empty[:first_fight]),
        "fight": ([s for s in with_enemies if s[1]], [s for s in empty if any(near(s[0], p, 1.5) for p in spots)]),
    }


def medians(frames):
    """Median milliseconds and fragments of some frames."""
    counted = [s[3] for s in frames if s[3] is not None]
    return statistics.median(s[2] for s in frames), statistics.median(counted) if counted else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/ironpaw"))
    ap.add_argument("--level", type=int, default=8)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=900)
    ap.add_argument("--window", default="1280x720")
    # As a player's game and the frame bench draw, unless told otherwise.
    ap.add_argument("--render-scale", default="auto")
    args = ap.parse_args()
    empty_assets = without_enemies(os.path.join(ROOT, "assets"))
    totals = {"run": [], "fight": []}
    try:
        for r in range(args.runs):
            a, b = play_both(args.binary, args.level, empty_assets, args.window, args.frames, args.render_scale)
            for name, (with_e, without_e) in phases(a, b).items():
                if with_e and without_e:
                    (ms_a, frag_a), (ms_b, frag_b) = medians(with_e), medians(without_e)
                    totals[name].append((ms_a, ms_b, frag_a, frag_b))
                    print(f"run {r + 1} {name}: {ms_a:.1f} ms with enemies, {ms_b:.1f} ms without"
                          + (f"; {frag_a / 1e6:.2f} M fragments with, {frag_b / 1e6:.2f} M without" if frag_a else "")
                          + f" ({len(with_e)}/{len(without_e)} frames)", flush=True)
    finally:
        shutil.rmtree(empty_assets, ignore_errors=True)
    # Each run's two games ran side by side, so the ratio within a run is the fair one; the median
    # of those ratios is the result.
    for name, rows in totals.items():
        if rows:
            ratio = statistics.median(r[0] / r[1] for r in rows)
            line = (f"{name}: median {statistics.median(r[0] for r in rows):.2f} ms with enemies, "
                    f"{statistics.median(r[1] for r in rows):.2f} ms without; median ratio {ratio:.3f}")
            if rows[0][2]:
                line += f"; fragments ratio {statistics.median(r[2] / r[3] for r in rows):.3f}"
            print(line)

if __name__ == "__main__":
    main()

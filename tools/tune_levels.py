#!/usr/bin/env python3
"""Tunes the sixteen levels' enemy groups and star times with the autoplay bot, level by level
from a fresh save, and writes them to tools/levels_balance.json (then regenerates the maps).

For each level, in order, it tries variants of the level's groups after its first three (the
opening stays as designed), from several enemies fewer to several more (more enemies pay more coins and cost more health), each played by the bot from the
save that the levels before it left, with two seeds. It keeps the hardest variant that the bot wins
at the first attempt with both seeds and with at least the level's share of health left: half of
it on level 1, less on each level after, a tenth on level 16, so that the game grows harder to the
end and each level pays as much as a bear of that gear can earn. The winning run's time and action
count set the level's gold and silver times. Then that level is played into the save and the next
one is tuned.

    python3 tools/tune_levels.py [--binary build/release/ironpaw] [--levels A-B]

With --levels, the levels before A are played as they stand to make the save, and only A to B
are tuned. Afterwards, `make balance` plays the whole game in one run and writes its report.
"""
import argparse
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BALANCE = os.path.join(ROOT, "tools", "levels_balance.json")
GEN_MAPS = os.path.join(ROOT, "tools", "gen_maps.py")
SEEDS = (1, 2)
FEWER, MORE = 6, 10           # variants tried around the level's current groups
UNITS_PER_GROUP = 11.0        # a group needs this much of the run to itself
OPENING = 3                   # a level's first groups stay as designed: tuning changes what follows
FIRST_FLOOR, LAST_FLOOR = 0.2, 0.06  # health left at the first and the last level


def read_balance():
    with open(BALANCE) as f:
        return json.load(f)


def write_balance(balance):
    rows = ",\n".join("    " + json.dumps(level) for level in balance["levels"])
    with open(BALANCE, "w") as f:
        f.write('{\n  "levels": [\n' + rows + "\n  ]\n}\n")


def regenerate(level):
    subprocess.run([sys.executable, "-B", GEN_MAPS, str(level)], check=True, capture_output=True)


def autoplay(binary, data_dir, level, seed):
    """Plays one level from the save in data_dir; the report's row, or None when it did not end."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        report = f.name
    try:
        subprocess.run([binary, "autoplay", "--levels", str(level), "--seed", str(seed), "--data-dir", data_dir,
                        "--report", report], capture_output=True, text=True)
        with open(report) as f:
            rows = json.load(f)["rows"]
        return rows[0] if rows else None
    except (OSError, ValueError):
        return None
    finally:
        os.unlink(report)


def kinds_of(groups):
    seen = []
    for group in groups:
        for kind in group:
            if kind not in seen:
                seen.append(kind)
    return seen


def harder(groups, kinds, max_groups):
    """One enemy more after the opening: a group of its own while the run has room, else beside
    the smallest group after the opening."""
    g = copy.deepcopy(groups)
    kind = kinds[sum(len(x) for x in g) % len(kinds)]
    if len(g) < max(max_groups, OPENING + 1):
        g.append([kind])
    else:
        min(g[OPENING:], key=len).append(kind)
    return g


def easier(groups):
    """One enemy fewer after the opening: from the biggest group there, or its last group when all
    are single; None when only the opening is left."""
    g = copy.deepcopy(groups)
    rest = g[OPENING:]
    if not rest:
        return None
    biggest = max(rest, key=len)
    if len(biggest) > 1:
        biggest.pop()
    else:
        g.pop()
    return g


def variants(groups, length):
    """The level's groups from FEWER enemies fewer to MORE enemies more, easiest first."""
    kinds = kinds_of(groups)
    max_groups = max(len(groups), int(length / UNITS_PER_GROUP))
    fewer = []
    g = groups
    for _ in range(FEWER):
        g = easier(g)
        if g is None:
            break
        fewer.insert(0, g)
    more = []
    g = groups
    for _ in range(MORE):
        g = harder(g, kinds, max_groups)
        more.append(g)
    return fewer + [groups] + more


def floor_of(level, count):
    return FIRST_FLOOR + (LAST_FLOOR - FIRST_FLOOR) * (level - 1) / max(1, count - 1)


def trial(binary, save, level, seeds):
    """The rows of the level played from a copy of `save` with each seed."""
    rows = []
    for seed in seeds:
        with tempfile.TemporaryDirectory() as scratch:
            data = os.path.join(scratch, "data")
            shutil.copytree(save, data)
            rows.append(autoplay(binary, data, level, seed))
    return rows


def passes(rows, floor):
    return all(r and r["won"] and r["attempts"] == 1 and r["healthLeft"] >= floor for r in rows)


def describe(groups, rows, ok):
    enemies = sum(len(g) for g in groups)
    played = ", ".join("lost" if not r or not r["won"] else
                       f"won {r['healthLeft']:.2f} health, {r['attempts']} attempt(s), {r['coinsEarned']} coins" for r in rows)
    return f"  {enemies:2d} enemies in {len(groups):2d} groups: {played}" + ("  ok" if ok else "")


def tune_level(binary, balance, level, save, lengths):
    """Chooses the level's groups; returns the row of the chosen groups played with the first seed."""
    entry = balance["levels"][level - 1]
    floor = floor_of(level, len(balance["levels"]))
    tried = []  # (groups, rows), easiest first
    chosen = None
    for groups in variants(entry["enemies"], lengths[level - 1]):
        entry["enemies"] = groups
        write_balance(balance)
        regenerate(level)
        rows = trial(binary, save, level, SEEDS)
        ok = passes(rows, floor)
        print(describe(groups, rows, ok), flush=True)
        tried.append((groups, rows))
        if ok:
            chosen = (groups, rows)
        if len(tried) >= 2 and all(not r or not r["won"] for _, rs in tried[-2:] for r in rs):
            break  # past what the bear can take: harder variants only lose more
    if chosen is None:
        # Nothing keeps the floor: the variant that every seed wins with the most health left.
        winners = [(g, rs) for g, rs in tried if all(r and r["won"] for r in rs)]
        if not winners:
            raise SystemExit(f"tune_levels: no variant of level {level} is won by the bot")
        chosen = max(winners, key=lambda w: min(r["healthLeft"] - r["attempts"] for r in w[1]))
        print(f"  no variant keeps {floor:.2f} of the health: the safest winner is kept", flush=True)
    groups, rows = chosen
    entry["enemies"] = groups
    entry["played"] = round(rows[0]["time"], 1)
    entry["actions"] = rows[0]["actions"]
    write_balance(balance)
    regenerate(level)
    return rows[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "ironpaw"))
    parser.add_argument("--levels", default="1-16")
    args = parser.parse_args()
    first, _, last = args.levels.partition("-")
    first, last = int(first), int(last or first)
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    import gen_maps  # the run lengths, for how many groups a level has room for
    lengths = [level["length"] for level in gen_maps.LEVELS]

    balance = read_balance()
    with tempfile.TemporaryDirectory() as work:
        save = os.path.join(work, "save")
        os.makedirs(save)
        for level in range(1, last + 1):
            if level >= first:
                print(f"tuning level {level} (health left at least {floor_of(level, len(lengths)):.2f})", flush=True)
                tune_level(args.binary, balance, level, save, lengths)
            row = autoplay(args.binary, save, level, SEEDS[0])
            if not row or not row["won"]:
                raise SystemExit(f"tune_levels: the bot does not win level {level} as tuned; stopping")
            print(f"level {level} played into the save: {row['time']:.0f} s, {row['coinsHeld']} coins held,"
                  f" bear level {row['bearLevel']}", flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The whole game played by the autoplay bot from a fresh save, with the default strategy and with
one that never buys anything, and the balance that the levels must keep, checked on the reports:

- the default strategy wins all sixteen levels in order, each within 3 attempts and with a star;
- the game grows harder: the bear's hardest level (the least health left at the end, a replay
  counting as harder than any first-attempt win) comes in the last third of the game;
- the shop matters: the run that never buys anything loses by the middle of the game.

Writes balance/report.json, balance/frugal.json and balance/report.png (the chart of the first),
prints the table, and exits 1 when a check fails.

    python3 tools/balance.py [--binary build/release/ironpaw]
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "balance")
MAX_ATTEMPTS = 3
FRUGAL_LOSES_BY = 10


def autoplay(binary, strategy, report):
    done = subprocess.run([binary, "autoplay", "--seed", "1", "--strategy", strategy, "--report", report],
                          capture_output=True, text=True)
    if not os.path.exists(report):
        raise SystemExit(f"balance: autoplay --strategy {strategy} wrote no report: {done.stderr.strip()}")
    print(f"--- {strategy} ---\n{done.stdout}", end="")
    with open(report) as f:
        return json.load(f)


def hardness(row):
    """Bigger for a harder level: replays first, then less health left."""
    return (row["attempts"], -row["healthLeft"])


def checks(default, frugal):
    rows = default["rows"]
    failed = []
    if default["result"] != "won" or len(rows) != 16:
        failed.append(f"the default strategy did not win all 16 levels (it played {len(rows)})")
    for r in rows:
        if r["attempts"] > MAX_ATTEMPTS or not r["won"] or r["stars"] < 1:
            failed.append(f"level {r['level']}: {r['attempts']} attempts, {'won' if r['won'] else 'lost'}, {r['stars']} stars")
    if rows:
        hardest = max(rows, key=hardness)
        if hardest["level"] <= len(rows) * 2 // 3:
            failed.append(f"the hardest level is {hardest['level']}, not in the last third of the game")
    lost = [r["level"] for r in frugal["rows"] if not r["won"]]
    if frugal["result"] == "won" or not lost or lost[0] > FRUGAL_LOSES_BY:
        failed.append(f"a bear that never buys anything does not lose by level {FRUGAL_LOSES_BY}")
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "ironpaw"))
    args = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    default = autoplay(args.binary, "default", os.path.join(OUT, "report.json"))
    frugal = autoplay(args.binary, "frugal", os.path.join(OUT, "frugal.json"))
    subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "tools", "autoplay_chart.py"),
                    os.path.join(OUT, "report.json")], check=True)
    failed = checks(default, frugal)
    for f in failed:
        print("balance: " + f, file=sys.stderr)
    print("balance: " + ("every check holds" if not failed else f"{len(failed)} check(s) failed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

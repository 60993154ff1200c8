#!/usr/bin/env python3
"""Draws the report of an `ironpaw autoplay --report FILE` run as one PNG chart.

The top panel shows each level's time as a bar coloured by its stars (red for a loss), with the
level's gold and silver times as short ticks and the number of attempts above a bar when the bot
needed more than one. The bottom panel shows the coins held after each level (line, left axis)
and the bear's level (step line, right axis), with the coins earned per level as light bars
behind. A corner note gives the run's speed against real time when the report has it.

    /usr/bin/python3 tools/autoplay_chart.py REPORT.json [--out CHART.png]

Without --out the chart is written beside the report, with .png in place of .json.
"""
import argparse
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend must be chosen first)
from matplotlib.lines import Line2D  # noqa: E402
from matplotlib.patches import Patch  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

# Numeric fields every row must carry for the chart to be drawn.
ROW_NUMBERS = ("level", "attempts", "stars", "time", "goldTime", "silverTime",
               "coinsEarned", "coinsHeld", "bearLevel")

MIN_SLOTS = 8  # narrowest x range, in levels

STAR_COLOURS = {3: "#3c9d4e", 2: "#e2a72e", 1: "#7d93b0"}
LOSS_COLOUR = "#d24b3e"
GOLD_TICK = "#a8770a"
SILVER_TICK = "#6f7780"
EARNED_COLOUR = "#cfe0f1"
HELD_COLOUR = "#1f5d9c"
BEAR_COLOUR = "#8b4a22"


class ReportError(Exception):
    """A report that cannot be charted; the message is shown to the user as is."""


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def check_row(row, number):
    if not isinstance(row, dict):
        raise ReportError(f"row {number} is not an object")
    for key in ROW_NUMBERS:
        if not is_number(row.get(key)):
            raise ReportError(f"row {number} has no number '{key}'")
    if not isinstance(row.get("won"), bool):
        raise ReportError(f"row {number} has no true/false 'won'")


def load_report(path):
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except OSError as e:
        raise ReportError(f"cannot read {path}: {e.strerror or e}")
    except (json.JSONDecodeError, UnicodeDecodeError) as e:
        raise ReportError(f"{path} is not valid JSON: {e}")
    if not isinstance(report, dict):
        raise ReportError(f"{path} does not hold a JSON object")
    rows = report.get("rows")
    if not isinstance(rows, list) or not rows:
        raise ReportError(f"{path} has no 'rows' to chart")
    for number, row in enumerate(rows, start=1):
        check_row(row, number)
    return report


def bar_colour(row):
    if not row["won"]:
        return LOSS_COLOUR
    return STAR_COLOURS.get(int(row["stars"]), STAR_COLOURS[1])


def title_text(report):
    parts = [f"seed {report.get('seed', '?')}", f"strategy {report.get('strategy', '?')}"]
    levels = report.get("levels")
    if isinstance(levels, list) and len(levels) == 2:
        span = f"level {levels[0]}" if levels[0] == levels[1] else f"levels {levels[0]}\u2013{levels[1]}"
        parts.append(span)
    result = str(report.get("result", "?")).upper()
    return "Ironpaw autoplay  \u00b7  " + "  \u00b7  ".join(parts) + f"  \u00b7  {result}"


def speed_text(speed):
    if not isinstance(speed, dict) or not is_number(speed.get("ratio")):
        return None
    ratio = speed["ratio"]
    text = f"{ratio:,.0f}\u00d7 real time" if ratio >= 100 else f"{ratio:.1f}\u00d7 real time"
    game, wall = speed.get("gameSeconds"), speed.get("wallSeconds")
    if is_number(game) and is_number(wall):
        text += f"  ({game:,.0f} s of play in {wall:.1f} s)"
    return text


def draw_star_ticks(ax, xs, values, colour):
    ax.hlines(values, [x - 0.42 for x in xs], [x + 0.42 for x in xs],
              colors=colour, linewidth=2.4, zorder=3)


def label_attempts(ax, xs, rows):
    top = ax.get_ylim()[1]
    for x, row in zip(xs, rows):
        if row["attempts"] > 1:
            height = max(row["time"], row["goldTime"], row["silverTime"])
            ax.text(x, height + top * 0.015, f"\u00d7{int(row['attempts'])}", ha="center",
                    va="bottom", fontsize=10, fontweight="bold", color="#333333")


def times_legend(ax):
    handles = [Patch(color=STAR_COLOURS[3], label="3 stars"),
               Patch(color=STAR_COLOURS[2], label="2 stars"),
               Patch(color=STAR_COLOURS[1], label="1 star"),
               Patch(color=LOSS_COLOUR, label="lost"),
               Line2D([], [], color=GOLD_TICK, linewidth=2.4, label="gold time"),
               Line2D([], [], color=SILVER_TICK, linewidth=2.4, label="silver time"),
               Line2D([], [], linestyle="none", marker="$\u00d7n$", markersize=14,
                      color="#333333", label="attempts")]
    ax.legend(handles=handles, loc="upper left", ncol=7, fontsize=9, frameon=False,
              bbox_to_anchor=(0, 1.0))


def draw_times(ax, xs, rows):
    ax.bar(xs, [r["time"] for r in rows], width=0.62, color=[bar_colour(r) for r in rows],
           edgecolor="white", zorder=2)
    draw_star_ticks(ax, xs, [r["silverTime"] for r in rows], SILVER_TICK)
    draw_star_ticks(ax, xs, [r["goldTime"] for r in rows], GOLD_TICK)
    highest = max(max(r["time"], r["silverTime"]) for r in rows)
    ax.set_ylim(0, highest * 1.22)
    label_attempts(ax, xs, rows)
    ax.set_ylabel("level time (s)")
    ax.grid(axis="y", color="#e4e4e4", zorder=0)
    times_legend(ax)


def draw_progress(ax, xs, rows):
    earned = ax.bar(xs, [r["coinsEarned"] for r in rows], width=0.62, color=EARNED_COLOUR,
                    zorder=1, label="coins earned in the level")
    held, = ax.plot(xs, [r["coinsHeld"] for r in rows], color=HELD_COLOUR, linewidth=2.2,
                    marker="o", markersize=5, zorder=3, label="coins held after the level")
    ax.set_ylim(0, max(max(r["coinsHeld"], r["coinsEarned"]) for r in rows) * 1.25 or 1)
    ax.set_ylabel("coins")
    ax.grid(axis="y", color="#e4e4e4", zorder=0)
    bear_ax = ax.twinx()
    bear, = bear_ax.step(xs, [r["bearLevel"] for r in rows], where="mid", color=BEAR_COLOUR,
                         linewidth=2.2, marker="s", markersize=4, label="bear level")
    bear_ax.set_ylim(0, max(r["bearLevel"] for r in rows) * 1.2 + 1)
    bear_ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    bear_ax.set_ylabel("bear level", color=BEAR_COLOUR)
    bear_ax.tick_params(axis="y", colors=BEAR_COLOUR)
    ax.legend(handles=[held, earned, bear], loc="upper left", ncol=3, fontsize=9, frameon=False)


def draw_chart(report, out_path):
    rows = report["rows"]
    xs = list(range(len(rows)))
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(14, 9), dpi=100, sharex=True,
                                      height_ratios=[3, 2])
    fig.suptitle(title_text(report), fontsize=14, fontweight="bold")
    draw_times(top, xs, rows)
    draw_progress(bottom, xs, rows)
    bottom.set_xticks(xs, [str(int(r["level"])) for r in rows])
    # A short run keeps its bars at a normal width instead of filling the panel.
    bottom.set_xlim(-0.6, max(len(rows), MIN_SLOTS) - 0.4)
    bottom.set_xlabel("level")
    note = speed_text(report.get("speed"))
    if note:
        fig.text(0.995, 0.005, note, ha="right", va="bottom", fontsize=9, color="#666666")
    fig.tight_layout(rect=(0, 0.02, 1, 0.97))
    try:
        fig.savefig(out_path)
    except OSError as e:
        raise ReportError(f"cannot write {out_path}: {e.strerror or e}")
    finally:
        plt.close(fig)


def main():
    ap = argparse.ArgumentParser(description="Chart an ironpaw autoplay report as a PNG.")
    ap.add_argument("report", help="the JSON file written by `ironpaw autoplay --report`")
    ap.add_argument("--out", help="the PNG to write (default: the report's path with .png)")
    args = ap.parse_args()
    out_path = args.out or os.path.splitext(args.report)[0] + ".png"
    try:
        draw_chart(load_report(args.report), out_path)
    except ReportError as e:
        print(f"autoplay_chart: {e}", file=sys.stderr)
        return 1
    print(out_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the balance report's charts from the CSV files `piperocket --balance-report DIR` writes.

Usage: balance_charts.py DIR. Reads DIR/levels.csv and DIR/race.csv and writes race_time.png,
win_rate.png, money.png and heat.png into DIR. Exits 3 when matplotlib is missing, 2 on bad input.
"""

import csv
import os
import sys

NO_PLOTTING_LIBRARY = 3
BAD_INPUT = 2

REGIMES = [("none", "no upgrades", "#d9534f"), ("bought", "upgrades bought", "#2c7fb8"),
           ("top", "top upgrades", "#41ab5d")]


def read_rows(path, columns):
    try:
        with open(path, newline="") as handle:
            rows = list(csv.DictReader(handle))
    except OSError as error:
        sys.exit(f"balance_charts: cannot read {path}: {error.strerror}")
    for number, row in enumerate(rows, start=2):
        for column in columns:
            try:
                row[column] = float(row[column])
            except (KeyError, TypeError, ValueError):
                print(f"balance_charts: {path} line {number}: no number in column '{column}'", file=sys.stderr)
                sys.exit(BAD_INPUT)
    return rows


def by_regime(rows, name):
    return sorted((row for row in rows if row["regime"] == name), key=lambda row: row["level"])


def style(axes, title, ylabel, xlabel="level"):
    axes.set_title(title, fontsize=13, loc="left")
    axes.set_xlabel(xlabel)
    axes.set_ylabel(ylabel)
    axes.grid(True, color="#dddddd", linewidth=0.8)
    axes.set_axisbelow(True)
    for side in ("top", "right"):
        axes.spines[side].set_visible(False)


def legend_below(axes, handles=None, labels=None):
    """Under the plot, where it hides no data."""
    if handles is None:
        handles, labels = axes.get_legend_handles_labels()
    axes.legend(handles, labels, frameon=False, loc="upper center", bbox_to_anchor=(0.5, -0.14),
                ncol=len(handles))


def save(plt, figure, directory, name):
    figure.tight_layout()
    figure.savefig(os.path.join(directory, name), dpi=100)
    plt.close(figure)


def regimes(rows, names=None):
    """(label, colour, rows by level) of each regime with rows."""
    for name, label, colour in REGIMES:
        regime = by_regime(rows, name)
        if regime and (names is None or name in names):
            yield name, label, colour, regime


def level_ticks(axes, rows):
    levels = sorted({int(row["level"]) for row in rows})
    axes.set_xticks(levels)


def race_time(plt, rows, directory):
    figure, axes = plt.subplots(figsize=(8, 4.5))
    offsets = {"none": -0.2, "bought": 0.0, "top": 0.2}
    for name, label, colour, regime in regimes(rows):
        x = [row["level"] + offsets[name] for row in regime]
        median = [row["race_median"] for row in regime]
        low = [row["race_median"] - row["race_min"] for row in regime]
        high = [row["race_max"] - row["race_median"] for row in regime]
        axes.errorbar(x, median, yerr=[low, high], fmt="o-", color=colour, label=label, capsize=3, linewidth=1.5)
    axes.axhspan(20, 60, color="#f0f0f0", zorder=0, label="aim: 20 to 60 s")
    style(axes, "Race seconds per level (median, min to max over the seeds)", "seconds")
    level_ticks(axes, rows)
    axes.set_ylim(bottom=0)
    legend_below(axes)
    save(plt, figure, directory, "race_time.png")


def win_rate(plt, rows, directory):
    figure, axes = plt.subplots(figsize=(8, 4.5))
    width = 0.27
    offsets = {"none": -width, "bought": 0.0, "top": width}
    for name, label, colour, regime in regimes(rows):
        axes.bar([row["level"] + offsets[name] for row in regime], [row["win_rate"] * 100 for row in regime],
                 width=width, color=colour, label=label)
    style(axes, "Win rate per level (first across the line)", "% of the seeds")
    level_ticks(axes, rows)
    axes.set_ylim(0, 105)
    legend_below(axes)
    save(plt, figure, directory, "win_rate.png")


def money(plt, rows, directory):
    figure, axes = plt.subplots(figsize=(8, 4.5))
    for _, label, colour, regime in regimes(rows, ("none", "bought")):
        axes.plot([row["level"] for row in regime], [row["money_median"] for row in regime], "o-", color=colour,
                  label=f"money after, {label}")
    none = by_regime(rows, "none")
    if none:
        axes.plot([row["level"] for row in none], [row["reward"] for row in none], "s--", color="#888888",
                  label="reward")
    style(axes, "Money over the levels", "money")
    level_ticks(axes, rows)
    axes.set_ylim(bottom=0)
    legend_below(axes)
    save(plt, figure, directory, "money.png")


def heat(plt, samples, directory):
    figure, heat_axes = plt.subplots(figsize=(8, 4.5))
    seconds = [row["seconds"] for row in samples]
    heat_axes.fill_between(seconds, 0, 1, where=[row["holding"] > 0 for row in samples], color="#fde0c5",
                           step="post", label="finger down", linewidth=0)
    heat_axes.plot(seconds, [row["heat"] for row in samples], color="#e6550d", linewidth=1.8, label="heat")
    heat_axes.axhline(1.0, color="#b30000", linestyle=":", linewidth=1)
    style(heat_axes, "Heat profile of one race", "heat (1 explodes)", "seconds from the first touch")
    heat_axes.set_ylim(0, 1.05)
    height_axes = heat_axes.twinx()
    height_axes.plot(seconds, [row["height"] for row in samples], color="#3182bd", linewidth=1.2, label="height")
    height_axes.set_ylabel("height")
    height_axes.set_ylim(bottom=0)
    height_axes.spines["top"].set_visible(False)
    lines = heat_axes.get_legend_handles_labels()
    more = height_axes.get_legend_handles_labels()
    legend_below(heat_axes, lines[0] + more[0], lines[1] + more[1])
    save(plt, figure, directory, "heat.png")


def main(arguments):
    if len(arguments) != 1:
        print("usage: balance_charts.py DIR", file=sys.stderr)
        return BAD_INPUT
    directory = arguments[0]
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("balance_charts: matplotlib is missing (Debian: python3-matplotlib)", file=sys.stderr)
        return NO_PLOTTING_LIBRARY
    levels = read_rows(os.path.join(directory, "levels.csv"),
                       ["level", "race_min", "race_median", "race_max", "win_rate", "money_median", "reward"])
    samples = read_rows(os.path.join(directory, "race.csv"), ["seconds", "height", "heat", "holding"])
    race_time(plt, levels, directory)
    win_rate(plt, levels, directory)
    money(plt, levels, directory)
    heat(plt, samples, directory)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Lets dravik-bot play several seeds, then rewrites the tables in docs/balance.md and the plot beside it."""

import argparse
import json
import os
import re
import statistics
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MINUTE, HOUR = 60, 3600
COLOURS = "#4e79a7 #f28e2b #e15759 #76b7b2 #59a14f #c9a227 #b07aa1 #ff9da7 #9c755f #7f7f7f".split()
SOURCES = ["hero", "pet", "equipment", "runes", "artifacts"]


def play(bot, seed, hours):
    # Every tap commits the save file, so keep it in memory where possible.
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as folder:
        command = [bot, "--data-dir", folder, "--seed", str(seed), "--hours", str(hours)]
        return json.loads(subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout)


def peaks(run):
    """The highest stage of the first life, and of the five that its rebirths begin."""
    return [life["highestStage"] for life in run["lives"][:6]]


def rises(stages):
    return len(stages) == 6 and all(a < b for a, b in zip(stages, stages[1:]))


def within(low, high):
    return lambda value: value is not None and low <= value <= high


def duration(unit, name, decimals):
    return lambda seconds: "never" if seconds is None else f"{seconds / unit:.{decimals}f} {name}"


# Heading, the goal in words, the value, how it is written, whether it meets the goal.
COLUMNS = [
    ("First boss", "≤ 120 s", lambda run: run["firstBoss"], duration(1, "s", 0), within(0, 2 * MINUTE)),
    ("Second hire", "≤ 300 s", lambda run: run["secondHire"], duration(1, "s", 0), within(0, 5 * MINUTE)),
    ("Stage 100", "30–90 min", lambda run: run["stage100"], duration(MINUTE, "min", 1),
     within(30 * MINUTE, 90 * MINUTE)),
    ("Longest wait", "≤ 10 min", lambda run: run["longestWait"], duration(MINUTE, "min", 1),
     within(0, 10 * MINUTE)),
    ("First six lives", "rising", peaks, lambda stages: " ".join(map(str, stages)), rises),
    ("Past 300", "≤ 24 h", lambda run: run["pastStage300"], duration(HOUR, "h", 1), within(0, 24 * HOUR)),
    ("Highest", "", lambda run: max(stage for _, stage in run["stages"]), str, None),
]


def markdown(rows):
    rows.insert(1, ["---"] * len(rows[0]))
    return "\n".join("| " + " | ".join(row) + " |" for row in rows)


def seed_table(runs):
    rows = [["Seed"] + [heading for heading, *_ in COLUMNS], ["Goal"] + [goal for _, goal, *_ in COLUMNS]]
    for seed, run in runs.items():
        rows.append([str(seed)])
        for _, _, value, write, meets in COLUMNS:
            text = write(value(run))
            rows[-1].append(f"**{text}** (missed)" if meets and not meets(value(run)) else text)
    rows.append(["Met"] + [f"{sum(meets(value(run)) for run in runs.values())} of {len(runs)}" if meets else ""
                           for _, _, value, _, meets in COLUMNS])
    return markdown(rows)


def source_table(runs):
    moments = {"Stage 50": lambda run: run["sourcesAtStage50"],
               "First rebirth": lambda run: run["lives"][0]["sources"],
               "Third rebirth": lambda run: run["lives"][:3][-1]["sources"],
               "Sixth rebirth": lambda run: run["lives"][:6][-1]["sources"],
               "The end": lambda run: run["lives"][-1]["sources"]}
    rows = [["At"] + [source.capitalize() for source in SOURCES]]
    for moment, sources in moments.items():
        rows.append([moment])
        for source in SOURCES:
            shares = [100 * sources(run)[source] for run in runs.values() if sources(run)] or [0]
            rows[-1].append(f"{statistics.median(shares):.0f} % ({min(shares):.0f}–{max(shares):.0f})")
    return markdown(rows)


def record_line(run, end):
    """The corners of the step line of the highest stage ever reached."""
    record = 0
    for time, stage in run["stages"]:
        if time <= end and stage > record:
            yield from [(time, record), (time, stage)] if stage % 10 in (0, 1) else []
            record = stage
    yield end, record


def chart(runs, left, title, end, time_step, unit, stage_step):
    top, width, height = 40, 380, 300
    lines = [list(record_line(run, end)) for run in runs.values()]
    ceiling = (max(line[-1][1] for line in lines) // stage_step + 1) * stage_step

    def x(time):
        return round(left + width * time / end, 1)

    def y(stage):
        return round(top + height * (1 - stage / ceiling), 1)

    yield f'<text x="{left}" y="24" font-weight="bold">{title}</text>'
    for stage in range(0, ceiling + 1, stage_step):
        yield f'<path d="M{left} {y(stage)}h{width}" stroke="#ddd"/>'
        yield f'<text x="{left - 8}" y="{y(stage) + 4}" text-anchor="end">{stage}</text>'
    for time in range(0, int(end) + 1, time_step):
        yield f'<text x="{x(time)}" y="{top + height + 20}" text-anchor="middle">{time // unit}</text>'
    for index, line in enumerate(lines):
        points = " ".join(dict.fromkeys(f"{x(time)},{y(stage)}" for time, stage in line))
        yield f'<polyline points="{points}" fill="none" stroke="{COLOURS[index % len(COLOURS)]}"/>'


def plot(runs, hours):
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="900" height="380" font-family="sans-serif" font-size="13">',
        '<rect width="900" height="380" fill="#fff"/>',
        *chart(runs, 50, "Highest stage by minutes played", 90 * MINUTE, 15 * MINUTE, MINUTE, 50),
        *chart(runs, 500, "Highest stage by hours played", hours * HOUR, 3 * HOUR, HOUR, 100),
        "</svg>\n"])


def write_report(runs, hours, page):
    text = page.read_text(encoding="utf-8")
    for name, table in {"seeds": seed_table(runs), "sources": source_table(runs)}.items():
        text = re.sub(f"(<!-- {name} -->\n).*?(<!-- end -->)", rf"\g<1>{table}\n\g<2>", text, flags=re.S)
        print(table, end="\n\n")
    page.write_text(text, encoding="utf-8")
    page.with_suffix(".svg").write_text(plot(runs, hours), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bot", default=ROOT / "build/bin/dravik-bot")
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--hours", type=float, default=24)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()

    seeds = range(1, args.seeds + 1)
    with ThreadPoolExecutor(args.jobs) as pool:
        runs = dict(zip(seeds, pool.map(lambda seed: play(args.bot, seed, args.hours), seeds)))
    write_report(runs, args.hours, ROOT / "docs/balance.md")


if __name__ == "__main__":
    main()

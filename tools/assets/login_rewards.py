#!/usr/bin/env python3
"""Writes the login calendars of ten years: login_rewards.py ASSETS_DIR OUTPUT_DIR.

tables/LoginPattern.csv holds one row for each day of a half month. Every half month (the 1st to the
15th, the 16th to the month's end) takes as many of them as it has days, into tables/LoginEvent.csv.
"""

import calendar
import csv
import io
import sys
from datetime import date
from pathlib import Path

FIRST_YEAR, FIRST_MONTH = 2026, 12
MONTHS = 10 * 12 + 1
LONGEST_HALF = 16
REWARD = ["name", "ProductLv", "ProductGrade", "ProductCount", "keyName", "GoodsSpriteNum", "RewardCode"]
COLUMNS = ["name", "idNum", "StartDate", "LastDate", "LoginCount"] + REWARD[1:]


def half_months():
    for offset in range(MONTHS):
        year, month = divmod(FIRST_YEAR * 12 + FIRST_MONTH - 1 + offset, 12)
        month += 1
        yield date(year, month, 1), date(year, month, 15)
        yield date(year, month, 16), date(year, month, calendar.monthrange(year, month)[1])


def read_pattern(path):
    with path.open(encoding="utf-8-sig", newline="") as file:
        reader = csv.DictReader(file)
        missing = [column for column in REWARD if column not in (reader.fieldnames or [])]
        pattern = list(reader)
    if missing:
        sys.exit(f"{path}:1: {', '.join(missing)}: the column is missing")
    if len(pattern) < LONGEST_HALF:
        sys.exit(f"{path}: {len(pattern)} rows, but a half month has up to {LONGEST_HALF} days")
    return pattern


def table(pattern):
    text = io.StringIO()
    writer = csv.DictWriter(text, COLUMNS, extrasaction="ignore", lineterminator="\n")
    writer.writeheader()
    position = 0
    for start, last in half_months():
        for day, reward in enumerate(pattern[: last.day - start.day + 1], 1):
            writer.writerow(dict(reward, idNum=position, StartDate=start, LastDate=last, LoginCount=day))
            position += 1
    return text.getvalue()


def main(assets, output):
    target = output / "tables" / "LoginEvent.csv"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(table(read_pattern(assets / "tables" / "LoginPattern.csv")), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))

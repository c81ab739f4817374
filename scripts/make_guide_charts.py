#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the worksheet charts of the teachers' guides from the runs the English guide prints.

Each worksheet's runs are taken again every minute and drawn by calidometer-lab into
docs/charts/worksheet-N.png; both guides show these pictures.

Usage: make_guide_charts.py SIM LAB [GUIDE]   (GUIDE defaults to docs/guide.md)
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from guide_commands import read_runs  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[1]
SIZE = "900x500"
# Options that tell two runs of a worksheet apart, with their names in the chart's legend.
LABELS = {"--u-value": "U-value {}", "--sun": "sun {}", "--setpoint": "setpoint {}", "--heating": "heating {}"}


def minute_by_minute(arguments):
    """The run's arguments, with a row every minute instead of its table's spacing."""
    kept, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument == "--every":
            skip = True
        else:
            kept.append(argument)
    return kept


def label(arguments, others):
    """A legend name from the options in which a run differs from the other runs of its sheet."""
    options = dict(zip(arguments[::2], arguments[1::2]))
    names = []
    for option, text in LABELS.items():
        values = {dict(zip(other[::2], other[1::2])).get(option) for other in others}
        if len(values | {options.get(option)}) > 1:
            names.append(text.format(options.get(option, "default")))
    return ", ".join(names) or "start values"


def worksheets(guide):
    sheets = {}
    for run in read_runs(guide.read_text(encoding="utf-8")):
        match = re.match(r"Worksheet (\d+)", run.section)
        if match and run.table is not None:
            sheets.setdefault(int(match.group(1)), []).append(run.arguments)
    return sheets


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    sim, lab = argv[1], argv[2]
    guide = pathlib.Path(argv[3]) if len(argv) == 4 else ROOT / "docs" / "guide.md"
    charts = ROOT / "docs" / "charts"
    charts.mkdir(exist_ok=True)
    env = dict(os.environ, LC_ALL="C", LANG="C", QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        for number, runs in sorted(worksheets(guide).items()):
            files, sheet = [], os.path.join(folder, str(number))
            os.mkdir(sheet)
            for arguments in runs:
                # The file's name is the curve's name in the chart's legend.
                name = os.path.join(sheet, label(arguments, runs))
                subprocess.run([sim, *minute_by_minute(arguments), "--output", name], env=env, check=True)
                files.append(name)
            image = charts / f"worksheet-{number}.png"
            subprocess.run([lab, "--output", str(image), "--size", SIZE, *files], env=env, check=True,
                           stderr=subprocess.DEVNULL)
            print(image.relative_to(ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

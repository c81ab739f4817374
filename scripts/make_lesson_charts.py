#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws one chart per worksheet of a guide from the worksheet's scenario files.

Each file DIR/worksheet-N-NAME.txt is run minute by minute and drawn by calidometer-lab as the
curve NAME into OUTDIR/worksheet-N.png. The guide test keeps the files equal to the runs the
worksheet prints.

Usage: make_lesson_charts.py SIM LAB GUIDE SCENARIO_DIR OUTDIR
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SIZE = "900x500"


def main(argv):
    if len(argv) != 6:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    sim, lab, guide, scenarios, out = argv[1:]
    numbers = sorted({int(n) for n in re.findall(r"^## \w+ (\d+):", pathlib.Path(guide).read_text(encoding="utf-8"), re.M)})
    pathlib.Path(out).mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, LC_ALL="C", LANG="C", QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        for number in numbers:
            prefix = f"worksheet-{number}-"
            files = []
            for scenario in sorted(pathlib.Path(scenarios).glob(f"{prefix}*.txt")):
                # The file's name is the curve's name in the chart's legend.
                curve = os.path.join(folder, scenario.stem[len(prefix):])
                subprocess.run([sim, "--scenario", str(scenario), "--format", "table", "--output", curve], env=env, check=True)
                files.append(curve)
            if not files:
                print(f"{guide}: worksheet {number} has no scenario file in {scenarios}", file=sys.stderr)
                return 1
            drawn, image = os.path.join(folder, "chart.png"), pathlib.Path(out, f"worksheet-{number}.png")
            subprocess.run([lab, "--output", drawn, "--size", SIZE, *files], env=env, check=True, stderr=subprocess.DEVNULL)
            # An unchanged chart keeps its time stamp, so that the sheets showing it are not rendered again.
            if not image.is_file() or image.read_bytes() != pathlib.Path(drawn).read_bytes():
                shutil.move(drawn, image)
            for curve in files:
                os.remove(curve)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

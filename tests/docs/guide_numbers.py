#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Re-runs every calidometer-sim command printed in the guides and compares each answer
table, cell by cell, with what the simulator prints now.

Usage: guide_numbers.py SIM GUIDE...
Exit status 0 when every table matches, 1 with one line per difference otherwise.
"""
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
from guide_commands import COLUMNS, read_runs, read_sim_table  # noqa: E402

# The English guide's commands rely on the decimal point of a neutral locale.
NEUTRAL = {"LC_ALL": "C", "LANG": "C", "LANGUAGE": ""}


def run_sim(sim, arguments, workdir):
    env = dict(os.environ, **NEUTRAL)
    return subprocess.run([sim, *arguments], cwd=workdir, env=env, capture_output=True, text=True, timeout=60)


def compare(where, table, output):
    """The differences between an answer table and the simulator's table output."""
    try:
        sim_header, sim_rows = read_sim_table(output)
    except ValueError as error:
        return [f"{where}: {error}"]
    problems, columns = [], []
    for name in table.header:
        if name not in COLUMNS or COLUMNS[name] not in sim_header:
            return [f"{where}: unknown column {name!r}; known: {', '.join(COLUMNS)}"]
        columns.append(sim_header.index(COLUMNS[name]))
    if len(table.rows) != len(sim_rows):
        problems.append(f"{where}: the table has {len(table.rows)} rows, calidometer-sim prints {len(sim_rows)}")
    for number, (row, sim_row) in enumerate(zip(table.rows, sim_rows), start=1):
        for name, column, cell in zip(table.header, columns, row):
            if cell != sim_row[column]:
                problems.append(
                    f"{where}: row {number} ({sim_row[0]}), column {name!r}: "
                    f"the guide says {cell}, calidometer-sim gives {sim_row[column]}"
                )
    return problems


def check_guide(sim, guide):
    """Every difference between a guide and the simulator, one line each."""
    runs = read_runs(pathlib.Path(guide).read_text(encoding="utf-8"))
    if not runs:
        return [f"{guide}: no calidometer-sim command found"]
    problems = []
    with tempfile.TemporaryDirectory() as workdir:
        for run in runs:
            where = f"{guide}:{run.line} ({run.section})"
            result = run_sim(sim, run.arguments, workdir)
            if result.returncode != 0:
                problems.append(f"{where}: calidometer-sim failed ({result.returncode}): {result.stderr.strip()}")
            elif run.prints_table() and run.table is None:
                problems.append(f"{where}: the command prints a table but no answer table follows it")
            elif run.table is not None:
                where = f"{guide}, table at line {run.table.line} ({run.section})"
                problems += compare(where, run.table, result.stdout)
    return problems


def main(argv):
    if len(argv) < 3:
        print("usage: guide_numbers.py SIM GUIDE...", file=sys.stderr)
        return 2
    sim = os.path.abspath(argv[1])
    problems = [problem for guide in argv[2:] for problem in check_guide(sim, guide)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

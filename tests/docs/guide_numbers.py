#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Re-runs every calidometer-sim command printed in the guides and compares each answer
table, cell by cell, with what the simulator prints now.

With --scenarios DIR, the commands run in a folder that holds DIR as docs/scenarios, as in
the repository's root; each worksheet's runs must also be the scenario files
DIR/worksheet-N-*.txt, one file a run: calidometer-sim prints the same scenario for the
guide's command and for the file; and every `calidometer-lab --scenario FILE` names a
scenario file that calidometer-sim reads, of its own worksheet.

Usage: guide_numbers.py SIM [--scenarios DIR] GUIDE...
Exit status 0 when everything matches, 1 with one line per difference otherwise.
"""
import os
import pathlib
import re
import shutil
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
    # The sweep rows name their columns in lower case.
    sim_header = [name.lower() for name in sim_header]
    for name in table.header:
        if name not in COLUMNS or COLUMNS[name].lower() not in sim_header:
            return [f"{where}: unknown column {name!r}; known: {', '.join(COLUMNS)}"]
        columns.append(sim_header.index(COLUMNS[name].lower()))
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


def scratch_folder(scenarios):
    """A folder to run the guide's commands in, with the scenario files where the guide has them."""
    folder = tempfile.TemporaryDirectory()
    if scenarios:
        shutil.copytree(scenarios, os.path.join(folder.name, "docs", "scenarios"))
    return folder


def check_guide(sim, guide, scenarios=None):
    """Every difference between a guide and the simulator, one line each."""
    runs = read_runs(pathlib.Path(guide).read_text(encoding="utf-8"))
    if not runs:
        return [f"{guide}: no calidometer-sim command found"]
    problems = []
    with scratch_folder(scenarios) as workdir:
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


# What a run leaves out of its scenario: how its rows are written.
OUTPUT_OPTIONS = {"--format", "--every", "--output", "--decimal-separator", "--sweep", "--price"}


def printed_scenario(sim, arguments, workdir):
    """The scenario calidometer-sim prints for a command line, or its error."""
    kept = []
    for k, arg in enumerate(arguments):
        if arg in OUTPUT_OPTIONS or (k > 0 and arguments[k - 1] in OUTPUT_OPTIONS):
            continue
        kept.append(arg)
    result = run_sim(sim, [*kept, "--print-scenario"], workdir)
    return result.stdout if result.returncode == 0 else f"error: {result.stderr.strip()}"


def check_scenarios(sim, guide, directory):
    """Every difference between a guide's worksheet runs and the scenario files."""
    worksheets = {}
    for run in read_runs(pathlib.Path(guide).read_text(encoding="utf-8")):
        match = re.match(r"(?:Worksheet|Arbeitsblatt) (\d+):", run.section)
        if match:
            worksheets.setdefault(match.group(1), []).append(run)
    if not worksheets:
        return [f"{guide}: no worksheet found"]
    problems = []
    with scratch_folder(directory) as workdir:
        for number, runs in sorted(worksheets.items()):
            files = sorted(pathlib.Path(directory).glob(f"worksheet-{number}-*.txt"))
            from_files = {
                printed_scenario(sim, ["--scenario", str(path.resolve())], workdir): path.name for path in files
            }
            from_guide = {printed_scenario(sim, run.arguments, workdir): run for run in runs}
            for scenario, run in from_guide.items():
                if scenario not in from_files:
                    problems.append(
                        f"{guide}:{run.line}: worksheet {number}: no scenario file in {directory} holds this run"
                    )
            for scenario, name in from_files.items():
                if scenario not in from_guide:
                    problems.append(f"{directory}/{name}: not a run of worksheet {number} in {guide}")
    return problems


LAB_SCENARIO = re.compile(r"calidometer-lab --scenario ([^\s`]+\.txt)")


def lab_scenarios(text):
    """(line, section, file) of every calidometer-lab --scenario FILE of a guide."""
    found, section, fenced = [], "", False
    for number, line in enumerate(text.split("\n"), start=1):
        if line.startswith("```"):
            fenced = not fenced
        elif line.startswith("#") and not fenced:
            section = line.lstrip("#").strip()
        found += [(number, section, match.group(1)) for match in LAB_SCENARIO.finditer(line)]
    return found


def check_lab_commands(sim, guide, directory):
    """Every lab command of a guide whose scenario file is missing, unreadable or another sheet's."""
    problems = []
    with scratch_folder(directory) as workdir:
        for line, section, file in lab_scenarios(pathlib.Path(guide).read_text(encoding="utf-8")):
            where = f"{guide}:{line}: {file}"
            match = re.match(r"(?:Worksheet|Arbeitsblatt) (\d+):", section)
            if not file.startswith("docs/scenarios/"):
                problems.append(f"{where}: not a file of docs/scenarios")
            elif match and not pathlib.PurePath(file).name.startswith(f"worksheet-{match.group(1)}-"):
                problems.append(f"{where}: not a scenario of worksheet {match.group(1)}")
            elif printed_scenario(sim, ["--scenario", file], workdir).startswith("error"):
                problems.append(f"{where}: calidometer-sim cannot read it")
    return problems


def main(argv):
    if len(argv) >= 3 and argv[2] == "--scenarios":
        scenarios, argv = argv[3], argv[:2] + argv[4:]
    else:
        scenarios = None
    if len(argv) < 3:
        print("usage: guide_numbers.py SIM [--scenarios DIR] GUIDE...", file=sys.stderr)
        return 2
    sim = os.path.abspath(argv[1])
    problems = [problem for guide in argv[2:] for problem in check_guide(sim, guide, scenarios)]
    if scenarios:
        problems += [problem for guide in argv[2:] for problem in check_scenarios(sim, guide, scenarios)]
        problems += [problem for guide in argv[2:] for problem in check_lab_commands(sim, guide, scenarios)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

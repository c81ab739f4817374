#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that each worksheet's student table is the table the lab measures, and that the
teacher's answer tables are its cells.

A student sheet names the lab's menu entries (Help → Worksheets) of its runs in quotes, in
the order the menu lists them; an entry is the title of a scenario file DIR/worksheet-N-*.txt
in the sheet's language (its "title[de]" line, else its "title" line, else its first comment
line), as the lab lists it, and the menu's order is that of the files' "worksheet N run M"
lines. Its table headed "Time (h:mm)" ("Zeit (h:mm)") holds one group of columns for each run, in the
order the sheet names the runs, headed "QUANTITY, RUN" (just "QUANTITY" for a single run).
Each run's file must make the lab measure exactly these times and quantities, named as the
lab names them, and every such file of the worksheet must be named. The student part holds
no command and no file. Every teacher table printed by `--format measurements` of a run
must equal, cell for cell and with the guide's decimal separator, what calidometer-sim
measures; and each run the students make has such a table.

Usage: worksheet_tables.py SIM SCENARIO_DIR GUIDE...
Exit status 0 when everything matches, 1 with one line per fault otherwise.
"""
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
from guide_commands import read_runs, read_sim_table, read_tables  # noqa: E402
from make_sheets import LANGUAGES, SheetError, for_students, worksheets  # noqa: E402

# What the lab calls calidometer-sim's measurement columns, in each language of the guides.
LAB_COLUMNS = {
    "en": {
        "Time (h:mm)": "Time (h:mm)",
        "Room (deg C)": "Room (°C)",
        "Heating (kW)": "Heating power (kW)",
        "Heat loss (kW)": "Heat loss (kW)",
        "Sun (kW)": "Solar gain (kW)",
        "Energy (kWh)": "Energy (kWh)",
        "CO2 (kg/day)": "CO₂ (kg/day)",
    },
    "de": {
        "Time (h:mm)": "Zeit (h:mm)",
        "Room (deg C)": "Raum (°C)",
        "Heating (kW)": "Heizleistung (kW)",
        "Heat loss (kW)": "Wärmeverlust (kW)",
        "Sun (kW)": "Sonnengewinn (kW)",
        "Energy (kWh)": "Energie (kWh)",
        "CO2 (kg/day)": "CO₂ (kg/Tag)",
    },
}
SEPARATOR = {"en": ".", "de": ","}
MENU = {"en": "Help → Worksheets", "de": "Hilfe → Arbeitsblätter"}
# What a student part must not hold: students work in the lab's menus, not in a terminal.
NOT_FOR_STUDENTS = [
    (re.compile(r"^```", re.M), "a code block"),
    (re.compile(r"calidometer-(?:sim|lab)"), "a command"),
    (re.compile(r"(?<![\w-])--[a-z]"), "a command-line option"),
    (re.compile(r"\b(?:docs|build|scripts|share)/"), "a repository path"),
    (re.compile(r"\w\.(?:txt|csv|md)\b"), "a file name"),
]
QUOTED = re.compile(r'"([^"]+)"|„([^“”"]+)[“”]')
ENTRY = re.compile(r"(?:Worksheet|Arbeitsblatt) \d+")
GROUP = re.compile(r"(.+?\)),\s*(.+)")


TITLE = re.compile(r"title(?:\[([a-z]+)\])?\s+([^#]*)")
PLACE = re.compile(r"worksheet\s+(\d+)\s+run\s+(\d+)\s*(?:#.*)?")


def menu_title(text, language):
    """A scenario's menu entry in a language, as the lab titles it; None for its file's name."""
    lines = [line.strip() for line in text.split("\n")]
    titles = {}
    for line in lines:
        if match := TITLE.fullmatch(line):
            titles.setdefault(match.group(1) or "", match.group(2).strip())
    if titles:
        return titles.get(language, titles.get(""))
    return lines[0][1:].strip() if lines and lines[0].startswith("#") else None


def menu_place(text):
    """Where the menu lists a scenario among its worksheet's runs, or None."""
    for line in text.split("\n"):
        if match := PLACE.fullmatch(line.strip()):
            return int(match.group(1)), int(match.group(2))
    return None


def menu_entries(directory, language):
    """Each worksheet scenario's menu entry in a language, as the lab titles it, with its file."""
    entries = {}
    for path in sorted(pathlib.Path(directory).glob("worksheet-*.txt")):
        entries[menu_title(path.read_text(encoding="utf-8"), language) or path.stem] = path
    return entries


def measured(sim, path, separator):
    """calidometer-sim's measurement table of a scenario file: (header, rows), or an error's text."""
    env = dict(os.environ, LC_ALL="C", LANG="C", LANGUAGE="")
    result = subprocess.run(
        [sim, "--scenario", str(path), "--format", "measurements", "--decimal-separator", separator],
        env=env, capture_output=True, text=True, timeout=60,
    )
    if result.returncode != 0:
        return f"calidometer-sim failed ({result.returncode}): {result.stderr.strip()}"
    try:
        return read_sim_table(result.stdout)
    except ValueError as error:
        return str(error)


def lab_header(sim_header, language):
    return [LAB_COLUMNS[language].get(name, f"?{name}") for name in sim_header]


def column_groups(header):
    """The student table's runs in order, each with its quantities: [(run or None, [quantity])]."""
    groups = {}
    for title in header:
        match = GROUP.fullmatch(title)
        quantity, run = (match.group(1), match.group(2)) if match else (title, None)
        groups.setdefault(run, []).append(quantity)
    return list(groups.items())


def check_student(where, sim, lines, entries, number, language):
    """The faults of a student part; returns them and the files of the runs it names."""
    problems = []
    text = "\n".join(lines)
    for pattern, what in NOT_FOR_STUDENTS:
        if match := pattern.search(text):
            problems.append(f"{where}: the student part holds {what} ({match.group(0)!r})")
    named = []
    for match in QUOTED.finditer(" ".join(text.split())):
        quoted = match.group(1) or match.group(2)
        if not ENTRY.match(quoted):
            continue
        if quoted not in entries:
            problems.append(f"{where}: names {quoted!r}, which {MENU[language]} does not list")
        elif not entries[quoted].name.startswith(f"worksheet-{number}-"):
            problems.append(f"{where}: names {quoted!r}, a run of another worksheet")
        elif entries[quoted] not in named:
            named.append(entries[quoted])
    own = [path for path in entries.values() if path.name.startswith(f"worksheet-{number}-")]
    problems += [f"{where}: never names {path.name}'s menu entry" for path in own if path not in named]
    places = [menu_place(path.read_text(encoding="utf-8")) for path in named]
    if None not in places and places != sorted(places):
        problems.append(f"{where}: names the runs in another order than the menu lists them")
    if named and MENU[language] not in " ".join(text.split()):
        problems.append(f"{where}: does not say where the runs are: {MENU[language]}")

    time = LAB_COLUMNS[language]["Time (h:mm)"]
    tables = [table for table in read_tables(text) if table.header[0] == time]
    if len(tables) != (1 if named else 0):
        return problems + [f"{where}: names {len(named)} runs and has {len(tables)} tables headed {time!r}"], named
    if not named:
        return problems, named
    table = tables[0]
    groups = column_groups(table.header[1:])
    if len(groups) != len(named):
        fault = f"{where}: the table has columns for {len(groups)} runs, the sheet names {len(named)}"
        return problems + [fault], named
    times = [row[0] for row in table.rows]
    for (run, quantities), path in zip(groups, named):
        lab = measured(sim, path, SEPARATOR[language])
        if isinstance(lab, str):
            problems.append(f"{where}: {path.name}: {lab}")
            continue
        header, rows = lab
        label = f"{where}: {path.name}" + (f" (columns {run!r})" if run else "")
        columns = lab_header(header[1:], language)
        if quantities != columns:
            problems.append(f"{label}: the sheet asks for {quantities}, the lab measures {columns}")
        if times != [row[0] for row in rows]:
            problems.append(f"{label}: the sheet asks at {times}, the lab measures at {[row[0] for row in rows]}")
    return problems, named


def check_teacher(where, sim, lines, directory, named, language):
    """The faults of a worksheet's answer tables printed by --format measurements."""
    problems, answered = [], set()
    for run in read_runs("\n".join(["# sheet", *lines])):
        if run.option("--format") != "measurements":
            continue
        scenario = run.option("--scenario")
        path = pathlib.Path(directory, pathlib.PurePath(scenario).name) if scenario else None
        if path is None or not path.is_file():
            problems.append(f"{where}: the answer at line {run.line} measures no worksheet scenario file")
            continue
        if run.table is None:
            problems.append(f"{where}: {path.name} has no answer table")
            continue
        answered.add(path.name)
        lab = measured(sim, path, SEPARATOR[language])
        if isinstance(lab, str):
            problems.append(f"{where}: {path.name}: {lab}")
            continue
        header, rows = lab
        label = f"{where}: the answer table of {path.name}"
        if run.table.header != lab_header(header, language):
            problems.append(f"{label} has the columns {run.table.header}, the lab {lab_header(header, language)}")
        elif len(run.table.rows) != len(rows):
            problems.append(f"{label} has {len(run.table.rows)} rows, the lab measures {len(rows)}")
        else:
            for row, lab_row in zip(run.table.rows, rows):
                for name, cell, lab_cell in zip(run.table.header, row, lab_row):
                    if cell != lab_cell:
                        problems.append(
                            f"{label}, row {lab_row[0]}, {name!r}: the sheet says {cell}, the lab shows {lab_cell}"
                        )
    problems += [f"{where}: no answer table measures {path.name}" for path in named if path.name not in answered]
    return problems


def check_guide(sim, guide, directory):
    """Every fault of a guide's worksheets, one line each."""
    sheets = worksheets(pathlib.Path(guide).read_text(encoding="utf-8"))
    if not sheets:
        return [f"{guide}: no worksheet found"]
    problems = []
    for word, number, _, lines in sheets:
        language = LANGUAGES[word][0]
        entries = menu_entries(directory, language)
        where = f"{guide}: {word} {number}"
        try:
            student = for_students(number, lines)
        except SheetError as error:
            problems.append(f"{guide}: {error}")
            continue
        found, named = check_student(where, sim, student, entries, number, language)
        problems += found
        problems += check_teacher(where, sim, lines, directory, named, language)
    return problems


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    sim = os.path.abspath(argv[1])
    problems = [problem for guide in argv[3:] for problem in check_guide(sim, guide, argv[2])]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The guide checker itself: it must pass a true table and name every kind of drift.

Usage: guide_numbers_test.py SIM
"""
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import guide_numbers  # noqa: E402

SIM = ""

# The first hour with the start values, every 30 minutes, as calidometer-sim prints it.
RUN = "```sh\ncalidometer-sim --hours 1 --format table --every 30{extra}\n```\n\n"
TRUE_TABLE = """| Time (h:mm) | Room (°C) | Heating (kW) |
|---|---|---|
| 0:00 | 20.00 | 0.000 |
| 0:30 | 19.96 | 1.800 |
| 1:00 | 20.09 | 0.000 |
"""

# One hour at 5 degrees C for two U-values, with a price, as the sweep prints it.
SWEEP = (
    "# Price\n```sh\ncalidometer-sim --outside 5 --hours 1 --sweep u-value=0.5:1.0:0.5 --price 0.1\n```\n\n"
    "| U-value (W/(m²·K)) | Energy per day (kWh) | Cost per day (€) |\n|---|---|---|\n"
    "| 0.5 | 0.720 | 0.07 |\n| 1.0 | 1.350 | 0.14 |\n"
)
FORM = "| Time (h:mm) | Room (°C) | Heating (kW) |\n|---|---|---|\n| 0:00 | | |\n| 0:30 | | |\n| 1:00 | | |\n"

# The same hour as the lab's measurement table shows it, with its column names.
MEASURED = (
    "# Hour\n```sh\ncalidometer-sim --hours 1 --format=measurements --every 30{extra}\n```\n\n"
    "| Time (h:mm) | Room (°C) | Energy (kWh) | CO₂ (kg/day) |\n|---|---|---|---|\n"
    "| 0:00 | 20.0 | 0.00 | 0.0 |\n| 0:30 | 20.0 | 0.45 | 9.0 |\n| 1:00 | 20.1 | 1.11 | 10.9 |\n"
)

CASES = [
    # name, guide text, what the report must say (empty: no report)
    ("true table", "# Hour\n" + RUN.format(extra="") + TRUE_TABLE, []),
    (
        "German columns, decimal comma, wrapped command",
        "# Stunde\n```sh\ncalidometer-sim --hours 1 --format table \\\n    --every 30 --decimal-separator ,\n```\n\n"
        "| Zeit (h:mm) | Raum (°C) | Energie (kWh) |\n|---|---|---|\n"
        "| 0:00 | 20,00 | 0,000 |\n| 0:30 | 19,96 | 0,450 |\n| 1:00 | 20,09 | 1,110 |\n",
        [],
    ),
    (
        "changed number",
        "# Hour\n" + RUN.format(extra="") + TRUE_TABLE.replace("19.96", "19.97"),
        ["table at line 6 (Hour)", "row 2 (0:30)", "'Room (°C)'", "says 19.97", "gives 19.96"],
    ),
    (
        "missing row",
        "# Hour\n" + RUN.format(extra="") + TRUE_TABLE.replace("| 1:00 | 20.09 | 0.000 |\n", ""),
        ["the table has 2 rows, calidometer-sim prints 3"],
    ),
    (
        "unknown column",
        "# Hour\n" + RUN.format(extra="") + TRUE_TABLE.replace("Heating (kW)", "Power (kW)"),
        ["unknown column 'Power (kW)'"],
    ),
    ("no answer table", "# Hour\n" + RUN.format(extra="") + "The heating starts at 0:16.\n", ["no answer table"]),
    (
        "table of another section",
        "# Hour\n" + RUN.format(extra="") + "# Elsewhere\n" + TRUE_TABLE,
        ["no answer table"],
    ),
    ("failing command", "# Hour\n" + RUN.format(extra=" --u-value 7") + TRUE_TABLE, ["calidometer-sim failed (2)"]),
    ("no command at all", "# Hour\n" + TRUE_TABLE, ["no calidometer-sim command"]),
    ("sweep rows", SWEEP, []),
    ("sweep row drifted", SWEEP.replace("0.14", "0.15"), ["row 2 (1.0), column 'Cost per day (€)'", "says 0.15"]),
    ("form before the answer table", "# Hour\n" + RUN.format(extra="") + FORM + "\n" + TRUE_TABLE, []),
    ("a form is no answer", "# Hour\n" + RUN.format(extra="") + FORM, ["no answer table"]),
    ("measurement table", MEASURED.format(extra=""), []),
    (
        "measurement table, German",
        MEASURED.format(extra=" --decimal-separator ,")
        .replace(".", ",")
        .replace("Time", "Zeit")
        .replace("Room", "Raum")
        .replace("Energy", "Energie")
        .replace("kg/day", "kg/Tag"),
        [],
    ),
    (
        "measurement table drifted",
        MEASURED.format(extra="").replace("| 10.9 |", "| 10.90 |"),
        ["row 3 (1:00), column 'CO₂ (kg/day)'", "says 10.90", "gives 10.9"],
    ),
    ("a measurement table is an answer too", MEASURED.format(extra="").split("| Time")[0], ["no answer table"]),
]


class GuideNumbers(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text, expected in CASES:
                with self.subTest(name):
                    guide = os.path.join(folder, "guide.md")
                    pathlib.Path(guide).write_text(text, encoding="utf-8")
                    report = "\n".join(guide_numbers.check_guide(SIM, guide))
                    if not expected:
                        self.assertEqual(report, "")
                    for part in expected:
                        self.assertIn(part, report)
                        self.assertIn(guide, report)


# A worksheet with two runs, and the scenario files that should hold them.
WORKSHEET = (
    "# Worksheet 7: Two winds\n```sh\ncalidometer-sim --outside -5 --hours 2 --format table --every 60\n```\n\n"
    "```sh\ncalidometer-sim --outside -5 --sun on --at 1:00 sun=off --hours 2 --format table --every 60\n```\n"
)
SCENARIO_CASES = [
    # name, files, what the report must say (empty: no report)
    (
        "both runs",
        {
            "worksheet-7-a.txt": "outside=-5\nhours 2\n",
            "worksheet-7-b.txt": "# b\noutside=-5\nsun=on\nhours 2\nat 1:00 sun=off\n",
        },
        [],
    ),
    ("a file missing", {"worksheet-7-a.txt": "outside=-5\nhours 2\n"}, ["guide.md:7: worksheet 7: no scenario file"]),
    (
        "a file drifted",
        {
            "worksheet-7-a.txt": "outside=-5\nhours 2\n",
            "worksheet-7-b.txt": "outside=-5\nsun=on\nhours 2\nat 1:30 sun=off\n",
        },
        ["worksheet-7-b.txt: not a run of worksheet 7", "guide.md:7: worksheet 7: no scenario file"],
    ),
]


class WorksheetScenarios(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in SCENARIO_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                guide = os.path.join(folder, "guide.md")
                pathlib.Path(guide).write_text(WORKSHEET, encoding="utf-8")
                for file, text in files.items():
                    pathlib.Path(folder, file).write_text(text, encoding="utf-8")
                report = "\n".join(guide_numbers.check_scenarios(SIM, guide, folder))
                if not expected:
                    self.assertEqual(report, "")
                for part in expected:
                    self.assertIn(part, report)


# Lab commands of a worksheet, with the scenario files beside the guide.
LAB_CASES = [
    # name, command, what the report must say (empty: no report)
    ("its own file", "calidometer-lab --scenario docs/scenarios/worksheet-7-a.txt", []),
    ("a missing file", "calidometer-lab --scenario docs/scenarios/worksheet-7-z.txt",
     ["worksheet-7-z.txt: calidometer-sim cannot read it"]),
    ("a broken file", "calidometer-lab --scenario docs/scenarios/worksheet-7-b.txt", ["cannot read it"]),
    ("another sheet's file", "calidometer-lab --scenario docs/scenarios/worksheet-8-a.txt",
     ["not a scenario of worksheet 7"]),
    ("outside the folder", "calidometer-lab --scenario /tmp/worksheet-7-a.txt", ["not a file of docs/scenarios"]),
]


class LabCommands(unittest.TestCase):
    def test_cases(self):
        for name, command, expected in LAB_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                guide = os.path.join(folder, "guide.md")
                pathlib.Path(guide).write_text(f"# Worksheet 7: Two winds\nLoad `{command}` first.\n", encoding="utf-8")
                for file, text in {"worksheet-7-a.txt": "outside=-5\n", "worksheet-7-b.txt": "outside=-50\n",
                                   "worksheet-8-a.txt": "hours 2\n"}.items():
                    pathlib.Path(folder, file).write_text(text, encoding="utf-8")
                report = "\n".join(guide_numbers.check_lab_commands(SIM, guide, folder))
                if not expected:
                    self.assertEqual(report, "")
                for part in expected:
                    self.assertIn(part, report)
                    self.assertIn("guide.md:2", report)


if __name__ == "__main__":
    SIM = os.path.abspath(sys.argv.pop(1))
    unittest.main()

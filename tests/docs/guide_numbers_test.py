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


if __name__ == "__main__":
    SIM = os.path.abspath(sys.argv.pop(1))
    unittest.main()

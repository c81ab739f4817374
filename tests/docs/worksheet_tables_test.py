#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The worksheet table checker itself: it must pass a true worksheet and name every kind of
drift between a sheet, its scenario files and the lab's table.

Usage: worksheet_tables_test.py SIM
"""
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import worksheet_tables  # noqa: E402

SIM = ""

# Two runs of an hour at -5 degrees C, measured every half hour.
FILES = {
    "worksheet-9-a.txt": "title Worksheet 9: a cold hour\ntitle[de] Arbeitsblatt 9: eine kalte Stunde\n"
    "worksheet 9 run 1\noutside=-5\nhours 1\nmeasure every 0:30\nmeasure columns room energy\n",
    "worksheet-9-b.txt": "title Worksheet 9: a cold hour, insulated\n"
    "title[de] Arbeitsblatt 9: eine kalte Stunde, gedämmt\nworksheet 9 run 2\noutside=-5\nu-value=0.3\n"
    "hours 1\nmeasure every 0:30\nmeasure columns room energy\n",
}

ENGLISH = """## Worksheet 9: A cold hour

**In the lab.** Choose Help → Worksheets → "Worksheet 9: a cold hour", run it and copy the
table; then "Worksheet 9: a cold hour, insulated".

| Time (h:mm) | Room (°C), old | Energy (kWh), old | Room (°C), new | Energy (kWh), new |
|---|---|---|---|---|
| 0:00 | | | | |
| 0:30 | | | | |
| 1:00 | | | | |

<!-- teacher -->

```sh
calidometer-sim --scenario docs/scenarios/worksheet-9-a.txt --format measurements
```

| Time (h:mm) | Room (°C) | Energy (kWh) |
|---|---|---|
| 0:00 | 20.0 | 0.00 |
| 0:30 | 19.9 | 1.13 |
| 1:00 | 19.8 | 2.25 |

```sh
calidometer-sim --scenario docs/scenarios/worksheet-9-b.txt --format measurements
```

| Time (h:mm) | Room (°C) | Energy (kWh) |
|---|---|---|
| 0:00 | 20.0 | 0.00 |
| 0:30 | 20.2 | 0.60 |
| 1:00 | 19.9 | 0.60 |

<!-- /teacher -->
"""

GERMAN = """## Arbeitsblatt 9: Eine kalte Stunde

**Im Labor.** Wähle Hilfe → Arbeitsblätter → „Arbeitsblatt 9: eine kalte Stunde“ und danach
„Arbeitsblatt 9: eine kalte Stunde, gedämmt“.

| Zeit (h:mm) | Raum (°C), alt | Energie (kWh), alt | Raum (°C), neu | Energie (kWh), neu |
|---|---|---|---|---|
| 0:00 | | | | |
| 0:30 | | | | |
| 1:00 | | | | |

<!-- teacher -->

```sh
calidometer-sim --scenario docs/scenarios/worksheet-9-a.txt --format measurements --decimal-separator ,
```

| Zeit (h:mm) | Raum (°C) | Energie (kWh) |
|---|---|---|
| 0:00 | 20,0 | 0,00 |
| 0:30 | 19,9 | 1,13 |
| 1:00 | 19,8 | 2,25 |

```sh
calidometer-sim --scenario docs/scenarios/worksheet-9-b.txt --format measurements --decimal-separator ,
```

| Zeit (h:mm) | Raum (°C) | Energie (kWh) |
|---|---|---|
| 0:00 | 20,0 | 0,00 |
| 0:30 | 20,2 | 0,60 |
| 1:00 | 19,9 | 0,60 |

<!-- /teacher -->
"""

SECOND_ANSWER = ENGLISH[ENGLISH.index("```sh\ncalidometer-sim --scenario docs/scenarios/worksheet-9-b") :].split(
    "<!-- /teacher -->"
)[0]

CASES = [
    # name, guide, (old, new) edits of it, files changed (None: removed), what the report must say
    ("true sheet", ENGLISH, [], {}, []),
    ("true German sheet", GERMAN, [], {}, []),
    ("a time the lab does not measure", ENGLISH, [("| 0:30 | | | | |", "| 0:20 | | | | |")], {},
     ["Worksheet 9: worksheet-9-a.txt (columns 'old'): the sheet asks at ['0:00', '0:20', '1:00']"]),
    ("a quantity the lab does not measure", ENGLISH, [("Energy (kWh), new", "CO₂ (kg/day), new")], {},
     ["worksheet-9-b.txt (columns 'new'): the sheet asks for ['Room (°C)', 'CO₂ (kg/day)']"]),
    ("the columns in another order", ENGLISH,
     [("Room (°C), old | Energy (kWh), old", "Energy (kWh), old | Room (°C), old")], {},
     ["worksheet-9-a.txt (columns 'old'): the sheet asks for ['Energy (kWh)', 'Room (°C)']"]),
    ("a quantity named otherwise than in the lab", GERMAN, [("Raum (°C), neu", "Raumtemperatur (°C), neu")], {},
     ["worksheet-9-b.txt (columns 'neu'): the sheet asks for ['Raumtemperatur (°C)'"]),
    ("an entry the menu does not list", ENGLISH, [("a cold hour, insulated", "a warm hour")], {},
     ["names 'Worksheet 9: a warm hour', which Help → Worksheets does not list",
      "never names worksheet-9-b.txt's menu entry"]),
    ("an English entry on the German sheet", GERMAN,
     [("„Arbeitsblatt 9: eine kalte Stunde, gedämmt“", "„Worksheet 9: a cold hour, insulated“")], {},
     ["names 'Worksheet 9: a cold hour, insulated', which Hilfe → Arbeitsblätter does not list"]),
    ("a file titled by its first comment line", ENGLISH, [],
     {"worksheet-9-b.txt": "# Worksheet 9: a cold hour, insulated\n"
      + FILES["worksheet-9-b.txt"].split("\n", 3)[3]}, []),
    ("the runs named out of the menu's order", ENGLISH, [],
     {"worksheet-9-a.txt": FILES["worksheet-9-a.txt"].replace("run 1", "run 3")},
     ["names the runs in another order than the menu lists them"]),
    ("another worksheet's entry", ENGLISH, [("a cold hour, insulated", "a dark hour")],
     {"worksheet-8-x.txt": "# Worksheet 9: a dark hour\nhours 1\n"},
     ["names 'Worksheet 9: a dark hour', a run of another"]),
    ("a scenario file the sheet never names", ENGLISH, [], {"worksheet-9-c.txt": "# Worksheet 9: a mild hour\n"},
     ["never names worksheet-9-c.txt's menu entry"]),
    ("a file that measures at other times", ENGLISH, [],
     {"worksheet-9-b.txt": FILES["worksheet-9-b.txt"].replace("every 0:30", "every 0:20")},
     ["worksheet-9-b.txt (columns 'new'): the sheet asks at", "the answer table of worksheet-9-b.txt has 3 rows"]),
    ("a file without measure lines", ENGLISH, [],
     {"worksheet-9-b.txt": FILES["worksheet-9-b.txt"].split("measure")[0]},
     ["worksheet-9-b.txt (columns 'new'): the sheet asks for ['Room (°C)', 'Energy (kWh)'], the lab measures "
      "['Room (°C)', 'Energy (kWh)', 'CO₂ (kg/day)']"]),
    ("columns for one run, two runs named", ENGLISH,
     [(" | Room (°C), new | Energy (kWh), new", ""), ("|---|---|---|---|---|", "|---|---|---|")], {},
     ["the table has columns for 1 runs, the sheet names 2"]),
    ("no table for the runs", ENGLISH, [("| Time (h:mm) | Room (°C), old", "| Clock (h:mm) | Room (°C), old")], {},
     ["names 2 runs and has 0 tables headed 'Time (h:mm)'"]),
    ("a menu left unsaid", ENGLISH, [("Help → Worksheets", "the menu")], {},
     ["does not say where the runs are: Help → Worksheets"]),
    ("a command for students", ENGLISH,
     [("**In the lab.**", "```sh\ncalidometer-lab --scenario docs/scenarios/worksheet-9-a.txt\n```\n**In the lab.**")],
     {}, ["holds a code block", "holds a command", "holds a command-line option", "holds a repository path",
          "holds a file name ('a.txt')"]),
    ("a drifted answer", ENGLISH, [("| 0:30 | 20.2 | 0.60 |", "| 0:30 | 20.2 | 0.61 |")], {},
     ["the answer table of worksheet-9-b.txt, row 0:30, 'Energy (kWh)': the sheet says 0.61, the lab shows 0.60"]),
    ("an answer with the decimal point of another language", GERMAN,
     [("| 1:00 | 19,8 | 2,25 |", "| 1:00 | 19.8 | 2.25 |")], {},
     ["row 1:00, 'Raum (°C)': the sheet says 19.8, the lab shows 19,8"]),
    ("an answer missing a column", ENGLISH,
     [("| Room (°C) | Energy (kWh) |\n|---|---|---|\n| 0:00 | 20.0 | 0.00 |\n| 0:30 | 20.2",
       "| Room (°C) |\n|---|---|\n| 0:00 | 20.0 |\n| 0:30 | 20.2"), ("| 0:30 | 20.2 | 0.60 |", "| 0:30 | 20.2 |"),
      ("| 1:00 | 19.9 | 0.60 |", "| 1:00 | 19.9 |")], {},
     ["the answer table of worksheet-9-b.txt has the columns ['Time (h:mm)', 'Room (°C)']"]),
    ("an answer missing a row", ENGLISH, [("| 1:00 | 19.8 | 2.25 |\n", "")], {},
     ["the answer table of worksheet-9-a.txt has 2 rows, the lab measures 3"]),
    ("a run without an answer", ENGLISH, [(SECOND_ANSWER, "")], {}, ["no answer table measures worksheet-9-b.txt"]),
]


class WorksheetTables(unittest.TestCase):
    def test_cases(self):
        for name, guide_text, edits, changed, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                for old, new in edits:
                    self.assertIn(old, guide_text, "the edit does not apply")
                    guide_text = guide_text.replace(old, new)
                guide = pathlib.Path(folder, "guide.md")
                guide.write_text(guide_text, encoding="utf-8")
                for file, text in {**FILES, **changed}.items():
                    pathlib.Path(folder, file).write_text(text, encoding="utf-8")
                report = "\n".join(worksheet_tables.check_guide(SIM, str(guide), folder))
                if not expected:
                    self.assertEqual(report, "")
                for part in expected:
                    self.assertIn(part, report)
                    self.assertIn(str(guide), report)


if __name__ == "__main__":
    SIM = os.path.abspath(sys.argv.pop(1))
    unittest.main()

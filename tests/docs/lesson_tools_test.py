#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The worksheet tools themselves: cutting the teacher's parts out, finding answers that reach
a student sheet, naming and ordering the runs of a worksheet's chart, and reading the README's
tour."""
import base64
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
sys.path.insert(0, str(ROOT / "tests" / "docs"))
import lesson_sheets  # noqa: E402
import make_sheets  # noqa: E402
import make_worksheet_charts  # noqa: E402
import readme_tour  # noqa: E402

T, E = "<!-- teacher -->", "<!-- /teacher -->"


class StudentCut(unittest.TestCase):
    CASES = [
        # name, worksheet lines, the student's lines or the error's words
        ("teacher part left out", ["Q", T, "A", E, "Z"], ["Q", "Z"]),
        ("two teacher parts", [T, "A", E, "Q", T, "B", E], ["Q"]),
        ("end without start", ["Q", E, "A"], "out of turn"),
        ("start inside a teacher part", [T, "A", T, "B", E], "out of turn"),
        ("start without end", ["Q", T, "A"], "without"),
    ]

    def test_cases(self):
        for name, lines, expected in self.CASES:
            with self.subTest(name):
                if isinstance(expected, str):
                    with self.assertRaisesRegex(make_sheets.SheetError, expected):
                        make_sheets.for_students(1, lines)
                else:
                    self.assertEqual(make_sheets.for_students(1, lines), expected)

    def test_sheets_of_a_guide(self):
        guide = (
            "# Guide\n## Worksheet 2: Sun\nQUESTION\n" + T + "\nANSWER\n" + E + "\n### More\nMORE\n## Other\nOTHER\n"
            "## Arbeitsblatt 3: Sonne\nF\n"
        )
        sheets = make_sheets.worksheets(guide)
        self.assertEqual([(w, n, t) for w, n, t, _ in sheets], [("Worksheet", 2, "Sun"), ("Arbeitsblatt", 3, "Sonne")])
        student = make_sheets.sheet(*sheets[0], "student")
        teacher = make_sheets.sheet(*sheets[0], "teacher")
        self.assertIn('title: "Worksheet 2: Sun"', student)
        self.assertNotIn("ANSWER", student)
        for text in (student, teacher):
            self.assertIn("QUESTION", text)
            self.assertIn("\n## More\nMORE\n", text)
            self.assertNotIn("OTHER", text)
        self.assertIn("ANSWER", teacher)
        self.assertIn("lang: de", make_sheets.sheet(*sheets[1], "teacher"))


class SheetCheck(unittest.TestCase):
    """A rendered sheet that holds the title, one answer row and the label "Answers."."""

    PAGE = (
        "<html><body><h1>Worksheet 9: Rain</h1><p><b>Answers.</b></p>"
        "<table><tr><th>Time (h:mm)</th><th>Room (°C)</th></tr><tr><td>6:00</td><td>19.92</td></tr></table>"
        "</body></html>"
    )
    CASES = [
        # name, kind, answer rows, what the report must say (empty: no report)
        ("teacher sheet with its answers", "teacher", [["6:00", "19.92"]], []),
        ("teacher sheet without an answer", "teacher", [["12:00", "20.12"]], ["answer row 12:00 | 20.12 is missing"]),
        ("answers on a student sheet", "student", [["6:00", "19.92"]],
         ["shows the answer row 6:00 | 19.92", "'Answers.'"]),
    ]

    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            stem = pathlib.Path(folder, "sheet")
            stem.with_suffix(".html").write_text(self.PAGE, encoding="utf-8")
            subprocess.run(["weasyprint", "--quiet", str(stem.with_suffix(".html")), str(stem.with_suffix(".pdf"))],
                           check=True)
            for name, kind, answers, expected in self.CASES:
                with self.subTest(name):
                    report = "\n".join(
                        lesson_sheets.check_sheet(stem, "Worksheet 9: Rain", answers, ["Answers."], kind)
                    )
                    if not expected:
                        self.assertEqual(report, "")
                    for part in expected:
                        self.assertIn(part, report)
                        self.assertIn(".pdf", report)
                        self.assertIn(".html", report)
            report = lesson_sheets.check_sheet(stem, "Worksheet 10: Snow", [], [], "teacher")
            self.assertEqual(len(report), 2, report)


class SheetPages(unittest.TestCase):
    LINES = "\n".join(f"line {n}" for n in range(1, 41))

    def test_a_page_of_a_few_lines_is_a_fault(self):
        cases = [
            # name, the PDF's text, what the report must say (empty: no report)
            ("one short page", "Title\nQuestion\n", []),
            ("two full pages", self.LINES + "\f" + self.LINES + "\f", []),
            ("three lines left over", self.LINES + "\f\n  Tasks.\n  1. Why?\n\n  2. How?\n\f",
             ["sheet.pdf: page 2 of 2 holds only 3 lines"]),
            ("a short page in the middle", self.LINES + "\fa\nb\f" + self.LINES, ["page 2 of 3 holds only 2 lines"]),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                report = lesson_sheets.page_faults("sheet.pdf", text)
                self.assertEqual(len(report), len(expected), report)
                for part, line in zip(expected, report):
                    self.assertIn(part, line)

    def test_a_language_with_charts_of_its_own_shows_them(self):
        with tempfile.TemporaryDirectory() as folder:
            chart = pathlib.Path(folder, "worksheet-1.png")
            self.assertEqual(lesson_sheets.chart_faults("sheet.html", "<img src='x.png'>", chart), [])
            chart.write_bytes(b"\x89PNG German chart")
            shown = "<img src='data:image/png;base64,%s'>" % base64.b64encode(chart.read_bytes()).decode()
            self.assertEqual(lesson_sheets.chart_faults("sheet.html", shown, chart), [])
            self.assertEqual(len(lesson_sheets.chart_faults("sheet.html", "<img src='data:image/png;base64,AAAA'>",
                                                            chart)), 1)


class WorksheetCharts(unittest.TestCase):
    LEGENDS = [
        # name, (file name, scenario) of each run, the legend's names
        ("start inputs differ", [("u-1.0", "u-value=1.0\nhours 24\n"), ("u-0.3", "u-value=0.3\nhours 24\n")],
         ["U-value 1.0", "U-value 0.3"]),
        ("an input left out", [("off", "outside=5\n"), ("on", "outside=5\nsun=on\n")], ["sun default", "sun on"]),
        ("two inputs differ", [("a", "u-value=1.0\n"), ("b", "u-value=0.3\nheating=off\n")],
         ["U-value 1.0, heating default", "U-value 0.3, heating off"]),
        ("comments and spaces", [("a", "# u-value=9.9\n  u-value=1.0  # old\n"), ("b", "u-value=0.3\n")],
         ["U-value 1.0", "U-value 0.3"]),
        ("a single run", [("band", "hours 2\n")], ["start values"]),
        ("changes differ", [("sun-off", "outside=0\n"), ("sun-8-16", "outside=0\nat 8:00 sun=on\nat 16:00 sun=off\n")],
         ["sun-off", "sun-8-16"]),
        ("changes differ beside an input",
         [("constant", "hours 168\n"), ("setback", "setpoint=16\ndaily 6:00 setpoint=20\n")], ["constant", "setback"]),
        ("same changes, inputs differ", [("a", "u-value=1.0\ndaily 6:00 sun=on\n"), ("b", "daily  6:00 sun=on\n")],
         ["U-value 1.0", "U-value default"]),
        ("only an input the legend leaves out", [("warm", "outside=5\n"), ("cold", "outside=-5\n")], ["warm", "cold"]),
    ]

    def test_legend_names(self):
        for name, runs, expected in self.LEGENDS:
            with self.subTest(name):
                self.assertEqual(make_worksheet_charts.legend_names(runs), expected)

    # The German sheets' legends: German words and decimal commas.
    GERMAN_LEGENDS = [
        ("start inputs differ", [("u-1.0", "u-value=1.0\n"), ("u-0.3", "u-value=0.3\n")], ["U-Wert 1,0", "U-Wert 0,3"]),
        ("an input left out", [("off", "outside=5\n"), ("on", "outside=5\nsun=on\n")], ["Sonne Standard", "Sonne an"]),
        ("a single run", [("band", "hours 2\n")], ["Startwerte"]),
        ("changes differ", [("sun-off", "outside=0\n"), ("sun-8-16", "outside=0\nat 8:00 sun=on\n")],
         ["bewölkt", "Sonne 8–16 Uhr"]),
        ("changes differ, no German name", [("a", "hours 1\n"), ("b", "at 0:30 sun=on\n")], ["a", "b"]),
    ]

    def test_german_legend_names(self):
        for name, runs, expected in self.GERMAN_LEGENDS:
            with self.subTest(name):
                self.assertEqual(make_worksheet_charts.legend_names(runs, "de"), expected)

    def test_files_in_the_guides_order(self):
        guide = (
            "## Worksheet 1: One\n```sh\ncalidometer-lab --scenario docs/scenarios/worksheet-1-c.txt\n"
            "calidometer-lab --scenario docs/scenarios/worksheet-1-a.txt\n```\n"
            "## Worksheet 2: Two\nOpen `calidometer-lab --scenario docs/scenarios/worksheet-2-x.txt`; then\n"
            "again `calidometer-lab --scenario docs/scenarios/worksheet-1-a.txt`.\n## Worksheet 3: Three\n"
        )
        with tempfile.TemporaryDirectory() as folder:
            for name in ("1-a", "1-b", "1-c", "2-x", "10-y"):
                pathlib.Path(folder, f"worksheet-{name}.txt").write_text("hours 1\n")
            sheets = make_worksheet_charts.worksheet_files(guide, pathlib.Path(folder))
        # Worksheet 1's file that the guide never opens comes last; worksheet 10 is not in the guide.
        self.assertEqual({n: [path.stem for path in files] for n, files in sheets.items()},
                         {1: ["worksheet-1-c", "worksheet-1-a", "worksheet-1-b"], 2: ["worksheet-2-x"], 3: []})


class Tour(unittest.TestCase):
    def test_commands(self):
        readme = (
            "# X\n```sh\nbefore --tour\n```\n## A short tour\ntext `inline`\n```sh\n"
            "# a comment\nbuild/sim/calidometer-sim --hours 1\n\n"
            "build/lab/calidometer-lab a.csv   # opens a window\n"
            "```\n```text\nnot a command\n```\n```sh\nman -l build/man/calidometer-sim.1\n```\n"
            "## Next\n```sh\nafter\n```\n"
        )
        self.assertEqual(
            readme_tour.tour_commands(readme),
            ["build/sim/calidometer-sim --hours 1", "man -l build/man/calidometer-sim.1"],
        )


if __name__ == "__main__":
    unittest.main()

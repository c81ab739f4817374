#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the built worksheets against the guides they are cut from.

For every worksheet of each guide, the student and the teacher sheet exist as HTML and PDF
and show the worksheet's title; the teacher sheet shows every row of every answer table of
the worksheet, the student sheet none of them and none of the teacher's headings. No page of
a PDF holds only a few lines of a sheet that runs over it, and a language that has charts of
its own (LESSONS_DIR/LANGUAGE/charts) shows those in its teacher sheets.

Usage: lesson_sheets.py LESSONS_DIR GUIDE...   (GUIDE: the English guide.md or leitfaden.md)
Exit status 0 when every sheet is right, 1 with one line per fault otherwise.
"""
import base64
import html.parser
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
from guide_commands import read_runs  # noqa: E402
from make_sheets import LANGUAGES, worksheets  # noqa: E402

# Headings of the teacher's part: none of them may reach a student.
TEACHER_LABELS = {
    "en": ["Learning goals.", "Time.", "Answers.", "Misconceptions to expect."],
    "de": ["Lernziele.", "Zeitbedarf.", "Lösungen.", "Zu erwartende Fehlvorstellungen."],
}


class Rows(html.parser.HTMLParser):
    """The text of a page and the cells of each of its table rows."""

    def __init__(self):
        super().__init__()
        self.rows, self.text, self._cell = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self._cell = []

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self._cell is not None:
            self.rows[-1].append(" ".join("".join(self._cell).split()))
            self._cell = None

    def handle_data(self, data):
        self.text.append(data)
        if self._cell is not None:
            self._cell.append(data)


# Typographic quotes that pandoc makes of straight ones.
# Fewer lines than this on a page of a sheet of more than one page: the page is a leftover.
FEWEST_LINES = 6
QUOTES = str.maketrans({"\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"'})


def flat(text):
    return " ".join(text.translate(QUOTES).split())


def pdf_text(path):
    result = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True)
    if result.returncode != 0:
        raise ValueError(f"pdftotext failed: {result.stderr.strip()}")
    return result.stdout


def in_pdf(row, text):
    """Whether a table row stands on one line of the PDF's text, its cells in order."""
    pattern = r"(?m)^\s*" + r"\s+".join(re.escape(cell) for cell in row) + r"\s*$"
    return re.search(pattern, text) is not None


def page_faults(path, text):
    """A page of a sheet of several that holds only a few lines."""
    pages = [page for page in text.split("\f") if page.strip()]
    if len(pages) < 2:
        return []
    counts = [sum(1 for line in page.splitlines() if line.strip()) for page in pages]
    return [f"{path}: page {number} of {len(pages)} holds only {count} lines"
            for number, count in enumerate(counts, 1) if count < FEWEST_LINES]


def chart_faults(path, html_text, chart):
    """A teacher sheet of a language with charts of its own that does not show its own."""
    if not chart.is_file() or base64.b64encode(chart.read_bytes()).decode() in html_text:
        return []
    return [f"{path}: does not show {chart}"]


def check_sheet(stem, title, answers, labels, kind, chart=None):
    """The faults of one sheet, in HTML and in PDF."""
    problems = []
    html_path, pdf_path = stem.with_suffix(".html"), stem.with_suffix(".pdf")
    for path in (html_path, pdf_path):
        if not path.is_file():
            return [f"{path}: missing"]
    page = Rows()
    html_text = html_path.read_text(encoding="utf-8")
    page.feed(html_text)
    try:
        text = pdf_text(pdf_path)
    except ValueError as error:
        return [f"{pdf_path}: {error}"]
    problems += page_faults(pdf_path, text)
    if chart is not None:
        problems += chart_faults(html_path, html_text, chart)
    for path, shown in ((html_path, flat("".join(page.text))), (pdf_path, flat(text))):
        if title not in shown:
            problems.append(f"{path}: the title {title!r} is missing")
        for label in labels:
            if kind == "student" and label in shown:
                problems.append(f"{path}: shows the teacher's {label!r}")
    for row in answers:
        for path, found in ((html_path, row in page.rows), (pdf_path, in_pdf(row, text))):
            if kind == "teacher" and not found:
                problems.append(f"{path}: the answer row {' | '.join(row)} is missing")
            if kind == "student" and found:
                problems.append(f"{path}: shows the answer row {' | '.join(row)}")
    return problems


def check_guide(guide, lessons):
    text = pathlib.Path(guide).read_text(encoding="utf-8")
    sheets = worksheets(text)
    if not sheets:
        return [f"{guide}: no worksheet found"]
    problems = []
    for word, number, title, lines in sheets:
        language = LANGUAGES[word][0]
        answers = [row for run in read_runs("\n".join(["# sheet", *lines])) if run.table for row in run.table.rows]
        if not answers:
            problems.append(f"{guide}: {word} {number} has no answer table")
        for kind in ("student", "teacher"):
            stem = pathlib.Path(lessons, language, f"worksheet-{number}-{kind}")
            chart = pathlib.Path(lessons, language, "charts", f"worksheet-{number}.png") if kind == "teacher" else None
            problems += check_sheet(stem, f"{word} {number}: {title}", answers, TEACHER_LABELS[language], kind, chart)
    return problems


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    problems = [problem for guide in argv[2:] for problem in check_guide(guide, argv[1])]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts the worksheets out of a teachers' guide into a student sheet and a teacher sheet each.

A worksheet is a section "## Worksheet N: TITLE" (or "## Arbeitsblatt N: TITLE") up to the
next "## " heading. The parts between the lines "<!-- teacher -->" and "<!-- /teacher -->"
go into the teacher sheet only, as divs of the class "teacher". Writes OUTDIR/worksheet-N-student.md and
OUTDIR/worksheet-N-teacher.md, Markdown with a title block for pandoc.

Usage: make_sheets.py GUIDE OUTDIR
"""
import pathlib
import re
import sys

HEADING = re.compile(r"## (Worksheet|Arbeitsblatt) (\d+): (.+)")
TEACHER, END = "<!-- teacher -->", "<!-- /teacher -->"
# Language, and the subtitle of each kind of sheet, by the word the headings use.
LANGUAGES = {
    "Worksheet": ("en", {"student": "Student sheet", "teacher": "Teacher's sheet"}, "Name:", "Date:"),
    "Arbeitsblatt": ("de", {"student": "Schülerblatt", "teacher": "Lehrkraftblatt"}, "Name:", "Datum:"),
}


class SheetError(ValueError):
    pass


def worksheets(text):
    """(word, number, title, body lines) of every worksheet of a guide, in order."""
    found, current = [], None
    for line in text.split("\n"):
        match = HEADING.fullmatch(line)
        if match:
            current = (match.group(1), int(match.group(2)), match.group(3).strip(), [])
            found.append(current)
        elif line.startswith("## "):
            current = None
        elif current is not None:
            current[3].append(line)
    return found


def for_students(number, lines):
    """The lines without the teacher's parts; unbalanced markers are an error."""
    kept, inside = [], False
    for line in lines:
        if line.strip() in (TEACHER, END):
            if (line.strip() == TEACHER) == inside:
                raise SheetError(f"worksheet {number}: {line.strip()} out of turn")
            inside = not inside
        elif not inside:
            kept.append(line)
    if inside:
        raise SheetError(f"worksheet {number}: {TEACHER} without {END}")
    return kept


def sheet(word, number, title, lines, kind):
    """The Markdown of one sheet: a title block, then the section one heading level up."""
    language, subtitles, name, date = LANGUAGES[word]
    body = for_students(number, lines)
    if kind == "teacher":
        # A fenced div, so that the teacher's parts stand out on the page.
        body = [{TEACHER: "::: teacher", END: ":::"}.get(line.strip(), line) for line in lines]
    else:
        body = [f"{name} \\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\\_ {date} \\_\\_\\_\\_\\_\\_\\_\\_", ""] + body
    body = [line[1:] if line.startswith("###") else line for line in body]
    quoted = f"{word} {number}: {title}".replace('"', '\\"')
    head = ["---", f'title: "{quoted}"', f'subtitle: "{subtitles[kind]}"', f"lang: {language}", "---", ""]
    return "\n".join(head + body).rstrip("\n") + "\n"


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    guide, folder = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    try:
        for word, number, title, lines in worksheets(guide.read_text(encoding="utf-8")):
            for kind in ("student", "teacher"):
                text = sheet(word, number, title, lines, kind)
                path = folder / f"worksheet-{number}-{kind}.md"
                # An unchanged sheet keeps its time stamp, so that it is not rendered again.
                if not path.is_file() or path.read_text(encoding="utf-8") != text:
                    path.write_text(text, encoding="utf-8")
    except SheetError as error:
        print(f"{guide}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the shell lines of the README's tour, as a reader of a fresh clone would after the
build: in an empty folder that holds the build tree as build/ and the repository's docs/.

The tour is the section "## A short tour" up to the next "## " heading; its commands are
the lines of its ```sh blocks. A line ending in "# opens a window" needs a display and is
skipped. Every other line must exit with 0.

Usage: readme_tour.py README BUILD_DIR
Exit status 0 when every line ran, 1 with one line per failure otherwise.
"""
import os
import pathlib
import subprocess
import sys
import tempfile

WINDOW = "# opens a window"


def tour_commands(readme):
    """The tour's command lines, in order, with the lines that open a window left out."""
    lines, inside, fenced, commands = readme.split("\n"), False, False, []
    for line in lines:
        if line.startswith("## "):
            inside = line == "## A short tour"
        elif inside and line.startswith("```"):
            fenced = line.strip() == "```sh" if not fenced else False
        elif inside and fenced and line.strip() and not line.lstrip().startswith("#"):
            if not line.rstrip().endswith(WINDOW):
                commands.append(line.strip())
    return commands


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    readme, build = pathlib.Path(argv[1]).resolve(), pathlib.Path(argv[2]).resolve()
    commands = tour_commands(readme.read_text(encoding="utf-8"))
    if not commands:
        print(f"{readme}: the tour has no command")
        return 1
    env = dict(os.environ, LC_ALL="C", LANG="C", MANPAGER="cat", PAGER="cat", MANWIDTH="80",
               QT_QPA_PLATFORM="offscreen")
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        os.symlink(build, os.path.join(folder, "build"))
        os.symlink(readme.parent / "docs", os.path.join(folder, "docs"))
        for command in commands:
            result = subprocess.run(["bash", "-c", command], cwd=folder, env=env, capture_output=True, text=True,
                                    timeout=120)
            if result.returncode != 0:
                problems.append(f"{command}: exit {result.returncode}: {result.stderr.strip()}")
            elif not result.stdout.strip() and "--output" not in command:
                problems.append(f"{command}: printed nothing")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

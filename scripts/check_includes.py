#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a folder of the program includes a header it must not know.

Each folder is one library or program. A program's folder never includes another
program's headers (what two programs share lives in a library), a library never includes a
program's, the toolkit knows nothing of the room model, and the model's libraries do without
Qt, so that they build for the web page too. A new folder of sources needs its row below.

Usage: check_includes.py [--root DIR]
"""

import argparse
import re
import sys
from pathlib import Path

# folder: the folders whose headers it may include (its own among them)
MAY_INCLUDE = {
    "core": {"core"},
    "record": {"core", "record"},
    "run": {"core", "record", "run"},
    "locale": {"locale"},
    "toolkit": {"toolkit"},
    "assets": set(),
    "plot": {"core", "plot"},
    "window": {"core", "locale", "record", "toolkit", "window"},
    "sim": {"core", "locale", "run", "sim"},
    "lab": {"core", "lab", "locale", "plot", "run"},
    "wasm": {"core", "plot", "run", "wasm"},
}
WITHOUT_QT = {"core", "record", "run", "wasm"}
# Folders of sources that are no part of a program: they may include anything.
FREE = {"tests", "bench", "build", "build-sanitize", "build-bench", "build-web"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".cpp", ".h") and p.is_file())


def problems_of(root):
    problems = []
    for folder in sorted(p for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")):
        files = sources(folder)
        if not files or folder.name in FREE:
            continue
        allowed = MAY_INCLUDE.get(folder.name)
        if allowed is None:
            problems.append(f"{folder.name}/: a folder of sources with no row in {Path(__file__).name}")
            continue
        for path in files:
            text = path.read_text(errors="replace")
            for match in INCLUDE.finditer(text):
                kind, header = match.groups()
                line = text.count("\n", 0, match.start()) + 1
                where = f"{path.relative_to(root)}:{line}"
                top = header.split("/", 1)[0]
                if kind == '"' and "/" in header and top in MAY_INCLUDE and top not in allowed:
                    problems.append(f"{where}: includes {header}; {folder.name} may include "
                                    + (", ".join(sorted(allowed)) or "nothing of ours"))
                elif kind == "<" and folder.name in WITHOUT_QT and header.startswith("Q"):
                    problems.append(f"{where}: includes <{header}>; {folder.name} does without Qt")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    problems = problems_of(parser.parse_args().root)
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("includes: every folder includes only what it may")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader finds in the lab's window over AT-SPI: one line per object,
"ROLE<tab>NAME", with "*" before the role of the object that has the keyboard focus. The
readouts carry their value in their names ("Time: 1:30 h"). Exit code 1 when no lab window
is there or its tree changed while it was read.

Usage: lab_atspi.py"""
import sys

import pyatspi

WINDOW_TITLE = "Calidometer Lab"


def objects(accessible, depth=0):
    if accessible is None or depth > 14:
        return
    focused = accessible.getState().contains(pyatspi.STATE_FOCUSED)
    yield ("*" if focused else "") + accessible.getRoleName(), accessible.name
    for child in accessible:
        yield from objects(child, depth + 1)


def lab_windows():
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and WINDOW_TITLE in window.name:
                yield window


def main():
    try:
        lines = [f"{role}\t{name}" for window in lab_windows() for role, name in objects(window)]
    except Exception as error:  # the tree changes while it is walked: the caller asks again
        print(f"lab_atspi: {error}", file=sys.stderr)
        return 1
    if not lines:
        return 1
    try:
        print("\n".join(lines), flush=True)
    except BrokenPipeError:  # the reader (grep -q) had what it wanted
        sys.stdout = None
    return 0


if __name__ == "__main__":
    sys.exit(main())

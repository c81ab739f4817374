#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader finds in the lab's window over AT-SPI: one line per object,
"ROLE<tab>NAME", with "*" before the role of the object that has the keyboard focus. The
readouts carry their value in their names ("Time: 1:30 h"). Exit code 1 when no lab window
is there or its tree changed while it was read.

Usage: lab_atspi.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "support"))
import atspi  # noqa: E402 (found through the path set above)

WINDOW_TITLE = "Calidometer Lab"


def main():
    try:
        lines = [("*" if atspi.is_focused(accessible) else "") + f"{accessible.getRoleName()}\t{accessible.name}"
                 for window in atspi.windows(WINDOW_TITLE) for accessible in atspi.walk(window)]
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

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader finds in the lab's windows (its dialogs too) over AT-SPI: one
line per object, "ROLE<tab>NAME", with "*" before the role of the object that has the
keyboard focus. The readouts carry their value in their names ("Time: 1:30 h"). With --do,
performs an object's action instead, as switch access or voice control would ("Toggle",
"Press"). Exit code 1 when no lab window is there, the object or action is not found, or the
tree changed while it was read.

Usage: lab_atspi.py [--do ROLE NAME ACTION]"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "support"))
import atspi  # noqa: E402 (found through the path set above)

WINDOW_TITLE = "Calidometer Lab"


def act(role, name, action):
    for window in atspi.windows(WINDOW_TITLE):
        for accessible in atspi.walk(window):
            if accessible.getRoleName() == role and accessible.name == name:
                actions = accessible.queryAction()
                for index in range(actions.nActions):
                    if actions.getName(index) == action:
                        return 0 if actions.doAction(index) else 1
    print(f"lab_atspi: no {role} {name!r} with the action {action}", file=sys.stderr)
    return 1


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--do":
        try:
            return act(*sys.argv[2:])
        except Exception as error:  # the tree changes while it is walked: the caller asks again
            print(f"lab_atspi: {error}", file=sys.stderr)
            return 1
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

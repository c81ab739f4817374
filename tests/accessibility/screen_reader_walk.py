#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the running program's accessibility tree over AT-SPI as a screen reader would:
finds the window, the START radio button by name and the room temperature readout, and
waits until the readout's value changes. With --dump, prints every child of the window.
Exit codes: 0 all found, 1 something missing or the value stood still."""
import argparse
import sys
import time

import pyatspi

WINDOW_PREFIX = "CALIDOMETER"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_window(deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name.startswith(WINDOW_PREFIX):
                    return window
        time.sleep(0.2)
    return None


def value_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def child_named(window, name):
    """The child with that name, or whose name goes on with its value after a space."""
    for child in window:
        if child is not None and (child.name == name or child.name.startswith(name + " ")):
            return child
    return None


def dump(window):
    print(f"window '{window.name}' ({window.getRoleName()}): {window.description}")
    for child in window:
        if child is None:
            continue
        value = value_of(child) if "Text" in pyatspi.listInterfaces(child) else ""
        states = child.getState()
        hidden = "" if states.contains(pyatspi.STATE_SHOWING) else " [not showing]"
        print(f"  {child.getRoleName():12} '{child.name}' = '{value}' / '{child.description}'{hidden}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dump", action="store_true", help="print the window's children")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait for each step")
    args = parser.parse_args()

    window = find_window(time.monotonic() + args.timeout)
    if window is None:
        fail(f"no window named {WINDOW_PREFIX}... on the AT-SPI bus within {args.timeout} s")
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window's role is {window.getRoleName()}, want frame")
    start = child_named(window, "START")
    if start is None or start.getRole() != pyatspi.ROLE_RADIO_BUTTON:
        fail("no radio button named START under the window")
    room = child_named(window, "Room temperature")
    if room is None:
        fail("no readout named Room temperature under the window")
    # The first running tick adds the trend in words; from then on the number must move.
    deadline = time.monotonic() + args.timeout
    while "," not in value_of(room):
        if time.monotonic() > deadline:
            fail(f"the room temperature readout '{value_of(room)}' never got its trend in words")
        time.sleep(0.2)
    first = value_of(room)
    while value_of(room) == first:
        if time.monotonic() > deadline:
            fail(f"the room temperature readout stayed at '{first}' for {args.timeout} s")
        time.sleep(0.5)
    if args.dump:
        dump(window)
    print(f"room temperature readout went from '{first}' to '{value_of(room)}'")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the running program's accessibility tree over AT-SPI as a screen reader would:
finds the window, the START radio button by name and the room temperature readout, and
waits until the readout's value changes. With --dump, prints every child of the window.
Exit codes: 0 all found, 1 something missing or the value stood still."""
import argparse
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "support"))
import atspi  # noqa: E402 (found through the path set above)

WINDOW_PREFIX = "CALIDOMETER"


def dump(window):
    print(f"window '{window.name}' ({window.getRoleName()}): {window.description}")
    for child in window:
        if child is None:
            continue
        states = child.getState()
        hidden = "" if states.contains(pyatspi.STATE_SHOWING) else " [not showing]"
        print(f"  {child.getRoleName():12} '{child.name}' = '{atspi.text_of(child)}' / '{child.description}'{hidden}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dump", action="store_true", help="print the window's children")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait for each step")
    args = parser.parse_args()

    window = atspi.wait_until(lambda: next(atspi.windows(WINDOW_PREFIX), None), args.timeout,
                              f"no window named {WINDOW_PREFIX}... on the AT-SPI bus")
    if window.getRole() != pyatspi.ROLE_FRAME:
        atspi.fail(f"the window's role is {window.getRoleName()}, want frame")
    # Both are the window's own children, as every control is.
    if atspi.find(window, pyatspi.ROLE_RADIO_BUTTON, "START", depth=1) is None:
        atspi.fail("no radio button named START under the window")
    room = atspi.find(window, name="Room temperature", depth=1)
    if room is None:
        atspi.fail("no readout named Room temperature under the window")
    # The first running tick adds the trend in words; from then on the number must move.
    atspi.wait_until(lambda: "," in atspi.text_of(room), args.timeout,
                     lambda: f"the room temperature readout '{atspi.text_of(room)}' never got its trend in words")
    first = atspi.text_of(room)
    atspi.wait_until(lambda: atspi.text_of(room) != first, args.timeout,
                     f"the room temperature readout stayed at '{first}'", interval=0.5)
    if args.dump:
        dump(window)
    print(f"room temperature readout went from '{first}' to '{atspi.text_of(room)}'")


if __name__ == "__main__":
    main()

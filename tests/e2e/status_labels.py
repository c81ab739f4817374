#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the labels of the windows whose name starts with PREFIX over AT-SPI, as a screen
reader reads them, until one of them holds TEXT. Prints the labels last read. Exit codes: 0
found, 1 not within SECONDS.

Usage: status_labels.py PREFIX TEXT SECONDS"""
import sys
import time

import pyatspi


def labels(accessible, depth=0):
    """The names of every label below the accessible."""
    if accessible is None or depth > 12:
        return
    if accessible.getRole() == pyatspi.ROLE_LABEL:
        yield accessible.name
    for child in accessible:
        yield from labels(child, depth + 1)


def window_labels(prefix):
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.name.startswith(prefix):
                found.extend(labels(window))
    return found


def main():
    prefix, text, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    deadline = time.monotonic() + seconds
    while True:
        try:
            seen = window_labels(prefix)
        except Exception:  # the tree changes while it is walked: read it again
            seen = []
        if any(text in name for name in seen):
            print("; ".join(seen))
            return 0
        if time.monotonic() > deadline:
            print(f"no label with '{text}' in {seconds} s; labels: {'; '.join(seen)}", file=sys.stderr)
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the labels of the windows whose name holds TITLE over AT-SPI, as a screen reader
reads them, until one of them holds TEXT. Prints the labels last read. Exit codes: 0 found,
1 not within SECONDS.

Usage: status_labels.py TITLE TEXT SECONDS"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "support"))
import atspi  # noqa: E402 (found through the path set above)


def main():
    title, text, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    seen = []

    def holds_text():
        seen[:] = [label.name for window in atspi.windows(title)
                   for label in atspi.find_all(window, role=pyatspi.ROLE_LABEL)]
        return any(text in name for name in seen)

    atspi.wait_until(holds_text, seconds, lambda: f"no label with '{text}'; labels: {'; '.join(seen)}")
    print("; ".join(seen))
    return 0


if __name__ == "__main__":
    sys.exit(main())

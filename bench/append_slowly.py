#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Grows a file as a recording does: the first FIRST lines of SOURCE at once, then the
others, COUNT lines every PAUSE seconds, each piece flushed.

Usage: append_slowly.py SOURCE FIRST TARGET COUNT PAUSE"""
import sys
import time


def main():
    source, first, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    count, pause = int(sys.argv[4]), float(sys.argv[5])
    with open(source, "rb") as lines_in:
        lines = lines_in.readlines()
    with open(target, "wb") as out:
        out.writelines(lines[:first])
        out.flush()
        at, due = first, time.monotonic()
        while at < len(lines):
            out.writelines(lines[at:at + count])
            out.flush()
            at += count
            due += pause
            time.sleep(max(0.0, due - time.monotonic()))


if __name__ == "__main__":
    main()

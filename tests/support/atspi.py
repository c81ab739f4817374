# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that read a program over AT-SPI share: its windows, the objects in them
found by role and name, their texts read as a screen reader reads them, and waiting until
something holds. A script imports it with its own folder's ../support on sys.path."""
import sys
import time

import pyatspi

# Deeper than any of our windows' trees; a bound against a tree that changes as it is walked.
MAX_DEPTH = 14


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def windows(title):
    """The top-level windows, of every application on the bus, whose name holds `title`."""
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and title in window.name:
                yield window


def walk(accessible, depth=MAX_DEPTH):
    """The accessible and everything below it, `depth` levels down, each parent before its children."""
    if accessible is None:
        return
    yield accessible
    if depth > 0:
        for child in accessible:
            yield from walk(child, depth - 1)


def named(accessible, name):
    """Whether the accessible is called `name`; a readout's name may go on with its value after a space."""
    return accessible.name == name or accessible.name.startswith(name + " ")


def find_all(root, role=None, name=None, depth=MAX_DEPTH):
    """The objects below `root`, `depth` levels down, with that role and name where given."""
    for accessible in walk(root, depth):
        if accessible is root:
            continue
        if (role is None or accessible.getRole() == role) and (name is None or named(accessible, name)):
            yield accessible


def find(root, role=None, name=None, depth=MAX_DEPTH):
    """The first object below `root` with that role and name, or None."""
    return next(find_all(root, role, name, depth), None)


def text_of(accessible):
    """What the accessible's text holds, as a screen reader reads it; empty when it has no text."""
    if "Text" not in pyatspi.listInterfaces(accessible):
        return ""
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def is_focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def wait_until(condition, seconds, failure, interval=0.2):
    """Asks `condition` every `interval` seconds until its answer is true, and returns that answer.
    An error counts as no: the tree may change as the condition reads it. After `seconds`, fails
    with `failure` (a text, or a function giving it then) and what the last error said."""
    deadline = time.monotonic() + seconds
    error = None
    while True:
        try:
            answer = condition()
            error = None
        except Exception as raised:  # pyatspi raises many kinds when an object goes away
            answer, error = None, raised
        if answer:
            return answer
        if time.monotonic() > deadline:
            message = failure() if callable(failure) else failure
            fail(f"{message} (within {seconds:g} s)" + (f"; the last read failed: {error}" if error else ""))
        time.sleep(interval)

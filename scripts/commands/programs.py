# SPDX-License-Identifier: GPL-3.0-or-later
"""What a command word names: a program when it is a plain name or a path in the folders where
Debian's packages put programs, unless the shell itself answers to it as a builtin or keyword."""

import functools
import os
import re
import subprocess

# Where Debian's packages put programs. A program elsewhere on PATH was installed by hand:
# its name is no call of ours, and no package would bring it to another machine.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"
PROGRAM = re.compile(r"[A-Za-z][A-Za-z0-9_.+-]*")


@functools.cache
def shell_words():
    out = subprocess.run(["bash", "-c", "compgen -b; compgen -k"], capture_output=True, text=True, check=True)
    return frozenset(out.stdout.split())


def program_name(word):
    """The program a command word starts: a name, or a path in Debian's folders by its name."""
    if "/" in word:
        folder, name = word.rsplit("/", 1)
        return name if os.path.normpath(folder or "/") in SYSTEM_PATH.split(":") and PROGRAM.fullmatch(name) else None
    return word if PROGRAM.fullmatch(word) else None

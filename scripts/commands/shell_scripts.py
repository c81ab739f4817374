# SPDX-License-Identifier: GPL-3.0-or-later
"""Shell files that share a shell: a script may call through the functions, arrays and variables
of the files it sources and of those that source it, so each is read with theirs, found by
following its source and . commands."""

import os
import re
from pathlib import Path

from .shell import Commands, Definitions
from .shell_lexer import Lexer


class ShellScripts:
    """The shell files, each read with the definitions of the files it shares a shell with:
    those it sources, and those that source it with theirs."""

    def __init__(self, root, texts):
        self.root, self.texts = root, texts
        self.tokens = {path: Lexer(text).tokens() for path, text in texts.items()}
        defined = {path: Definitions() for path in texts}
        for _ in range(2):  # a second time for functions that run their arguments through another
            known = self._visible(defined)
            defined = {path: Definitions() for path in texts}
            for path, tokens in self.tokens.items():
                Commands(set(), known[path], defined[path]).code(tokens)
        self.known = self._visible(defined)

    def calls(self, path):
        found = set()
        Commands(found, self.known[path]).code(self.tokens[path])
        return found

    def _sourced(self, path, defined):
        found = []
        for source in defined[path].sources:
            tail = re.split(r"[)}]|\$[A-Za-z_]\w*", source)[-1].lstrip("/")
            near = [Path(os.path.normpath(base / tail)) for base in (path.parent, self.root)]
            matches = [p for p in near if p in self.texts]
            if not matches:
                bare = re.sub(r"^(\.\./)+", "", tail)
                matches = [p for p in self.texts if bare and p.as_posix().endswith("/" + bare)]
            found.extend(matches)
        return found

    def _visible(self, defined):
        """For each file, the definitions of the files it may share a shell with."""
        sourced = {path: self._sourced(path, defined) for path in self.texts}
        downs = {}
        for path in self.texts:
            seen, todo = set(), [path]
            while todo:
                current = todo.pop()
                if current not in seen:
                    seen.add(current)
                    todo.extend(sourced[current])
            downs[path] = seen
        visible = {}
        for path in self.texts:
            known = Definitions()
            for other in set().union(*(down for down in downs.values() if path in down)):
                known.merge(defined[other])
            visible[path] = known
        return visible

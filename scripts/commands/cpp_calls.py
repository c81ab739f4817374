# SPDX-License-Identifier: GPL-3.0-or-later
"""The calls of a C++ test file: the program given to QProcess, exec*, std::system and popen, read
from a copy of the file with comments and the insides of literals blanked out, directly or
through a helper of the file that passes one of its parameters on to them."""

import functools
import re
from collections import defaultdict

from .shell import Commands, shell_calls
from .shell_lexer import Word

CPP_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'',
                         re.DOTALL)
# The calls that start a program, and which of their arguments names it and how.
CPP_RUNNER = re.compile(r"(?:(?:\.|->|::)\s*(start|startDetached|execute|setProgram|startCommand)"
                        r"|\b(execvp|execvpe|execlp|execl|execle|execv|execve|posix_spawnp?|system|popen))\s*\(")
CPP_WRAPPING = re.compile(r"\b(?:QStringLiteral|QString|QLatin1String|QLatin1StringView|QByteArray|QByteArrayLiteral|"
                          r"fromLatin1|fromUtf8|fromLocal8Bit|fromStdString|std|string|R|L|u|U|u8|_s|_L1)\b|[:()\s]")
CPP_BRACKET = re.compile(r"[()\[\]{},]")
CPP_FUNCTION = re.compile(r"\b([A-Za-z_]\w*)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?\{")


class CppFile:
    """A C++ file as its `skeleton`, comments blanked out and the insides of literals too, so
    that no bracket or name in them counts, and its string literals by where they start."""

    def __init__(self, text):
        skeleton, self.literals = list(text), {}
        for match in CPP_LITERAL.finditer(text):
            start, end = match.span()
            if text.startswith(("//", "/*"), start):
                skeleton[start:end] = [" " if c != "\n" else c for c in text[start:end]]
                continue
            inside = text.index(text[end - 1], start) + 1
            skeleton[inside:end - 1] = ["_"] * (end - 1 - inside)
            if match.group(3) is not None:
                escapes = {"n": "\n", "t": "\t"}
                self.literals[start] = (end, re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)),
                                                    match.group(3)))
            elif match.group(2) is not None:
                self.literals[start] = (end, match.group(2))
        self.skeleton = "".join(skeleton)

    def arguments(self, start):
        """The arguments of the call whose "(" is at start: (start, end) of each, and the end."""
        spans, depth, begin = [], 0, start + 1
        for match in CPP_BRACKET.finditer(self.skeleton, start):
            c, i = match.group(), match.start()
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
                if depth == 0:
                    if self.skeleton[begin:i].strip():
                        spans.append((begin, i))
                    return spans, i + 1
            elif depth == 1:
                spans.append((begin, i))
                begin = i + 1
        return spans, len(self.skeleton)

    def strings(self, span):
        """The literals in a span, in order."""
        return [value for at, (end, value) in sorted(self.literals.items()) if span[0] <= at and end <= span[1]]

    def static(self, span):
        """The value of a span that is string literals alone, perhaps wrapped in a QString; else None."""
        if CPP_WRAPPING.sub("", re.sub(r'"_*"', "", self.skeleton[span[0]:span[1]])):
            return None
        found = self.strings(span)
        return "".join(found) if found else None

    def given(self, span, kind):
        """What an argument holds for a runner of this kind: the program or the shell code."""
        text = self.skeleton[span[0]:span[1]].strip()
        if kind == "shell":
            found = self.strings(span)
            return found[0] if found and text.lstrip("(").startswith('"') else None
        if text.startswith("{"):
            found = self.strings(span)
            return found[0] if found else None
        return self.static(span)

    @functools.cached_property
    def runners(self):
        """Each call that starts a program: its kind, the argument naming it, and where."""
        found = []
        for match in CPP_RUNNER.finditer(self.skeleton):
            spans, _ = self.arguments(match.end() - 1)
            method, function = match.groups()
            index = 1 if function in ("posix_spawn", "posix_spawnp") else 0
            if index < len(spans):
                kind = "shell" if function in ("system", "popen") or method == "startCommand" else "program"
                found.append((kind, spans[index], match.start()))
        return found

    def helpers(self):
        """The functions of the file that start a program one of their parameters names or
        holds the shell code of: name -> {(kind, index of that parameter)}."""
        found = defaultdict(set)
        for match in CPP_FUNCTION.finditer(self.skeleton) if self.runners else ():
            if match.group(1) in ("if", "for", "while", "switch", "catch", "return"):
                continue
            params = [re.sub(r"=.*", "", p).strip() for p in re.split(r",(?![^<]*>)", match.group(2))]
            names = [(re.findall(r"(\w+)\s*(?:\[\s*\])?$", p) or [""])[0] for p in params]
            body_start = match.end() - 1
            _, body_end = self.arguments(body_start)
            body = self.skeleton[body_start:body_end]
            # What the parameters flow into: assignments, braced initialisers, range-for loops.
            taint = {name: {k} for k, name in enumerate(names) if name}
            flows = re.findall(r"\b(\w+)\s*(?:\+?=(?!=)|\{)\s*([^;{}]*)", body)
            flows += [(name, source) for name, source in re.findall(r"\b(\w+)\s*:(?!:)\s*(\w+)\s*\)", body)]
            for _ in range(3):
                for name, source in flows:
                    taint.setdefault(name, set()).update(*(taint.get(w, ()) for w in re.findall(r"\w+", source)))
            for kind, span, at in self.runners:
                if body_start <= at < body_end:
                    for word in re.findall(r"\w+", self.skeleton[span[0]:span[1]]):
                        found[match.group(1)].update((kind, index) for index in taint.get(word, ()))
        return found

    def calls(self, helpers):
        found = set()
        commands = Commands(found)

        def run(kind, value):
            if not value:
                return
            if kind == "shell":
                shell_calls(value, found)
            else:
                commands.command([Word(value=(value.split() or [""])[0])], in_shell=False)

        for kind, span, _ in self.runners:
            run(kind, self.given(span, kind))
        for name, uses in helpers.items():
            for match in re.finditer(r"\b" + re.escape(name) + r"\s*\(", self.skeleton):
                spans, _ = self.arguments(match.end() - 1)
                for kind, index in uses:
                    if index < len(spans):
                        run(kind, self.given(spans[index], kind))
        return found

# SPDX-License-Identifier: GPL-3.0-or-later
"""The calls of a Makefile and of a README: make hands its recipes, $(shell ...) and the values
of VAR != ... to the shell, and the README's sh blocks are shell code the tests run; both go
to the shell finder."""

import re

from .shell import shell_calls


def make_reference_end(text, i):
    """The index after the $( ) or ${ } of make that starts at i."""
    level, i = 1, i + 2
    while i < len(text) and level:
        level += {"(": 1, "{": 1, ")": -1, "}": -1}.get(text[i], 0)
        i += 1
    return i


def make_expanded(text, variables, depth=0):
    """A make line as the shell gets it: $(shell X) as $(X), variables by their values."""
    out, i = [], 0
    while i < len(text):
        if text.startswith("$$", i):
            out.append("$")
            i += 2
        elif text.startswith(("$(", "${"), i):
            end = make_reference_end(text, i)
            inner = text[i + 2:end - 1]
            if inner.startswith("shell "):
                out.append("$(" + make_expanded(inner[6:], variables, depth) + ")")
            elif inner in variables and depth < 5:
                out.append(make_expanded(variables[inner], variables, depth + 1))
            else:
                out.append("_")
            i = end
        elif text.startswith("$", i):
            out.append("_")
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def make_calls(text):
    """Recipe lines run in the shell, and so do $(shell ...) and the value of VAR != ..."""
    variables, code = {}, []
    assignment = re.compile(r"(?:export\s+|override\s+)?([A-Za-z_][\w.-]*)\s*(::?=|:::=|\?=|\+=|!=|=)\s*(.*)")
    for line in text.replace("\\\n", " ").split("\n"):
        if line.startswith("\t"):
            code.append(line[1:].lstrip("@-+ \t"))
            continue
        line = re.sub(r"(?<!\\)#.*", "", line)
        match = assignment.fullmatch(line.strip())
        if match:
            variables[match.group(1)] = match.group(3)
            if match.group(2) == "!=":
                code.append(match.group(3))
        for shell in re.finditer(r"\$[({]shell\s", line):
            code.append(line[shell.end():make_reference_end(line, shell.start()) - 1])
    found = set()
    for lines in code:
        shell_calls(make_expanded(lines, variables), found)
    return found


def markdown_calls(text):
    found = set()
    for block in re.findall(r"^```(?:sh|bash|shell)\n(.*?)^```", text, re.MULTILINE | re.DOTALL):
        shell_calls(block, found)
    return found

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the build, the tests or the scripts call a command that the install step
would not bring to a minimal Debian system.

A command is a program our code starts, named where the code starts it:
- shell (the *.sh scripts, .ci/run, the Makefile's recipes and $(shell ...), the README's
  ```sh blocks, which the tests run): the word in command position, at the start of a
  command, after ; | || && & ( { $( ` and after if, then, do, ! and their kin, after
  VAR=value assignments and after the programs and functions that run their arguments as a
  command (env, sudo, timeout 5, xvfb-run -a, nice, xargs, exec, a function running "$@"...);
  the code of bash -c '...', of trap and of a heredoc given to bash; the programs of an
  array expanded in command position ("${run[@]}" with run=(env X=1)). Comments, the
  arguments of a command, heredocs given to other commands and the script's own functions
  are no calls;
- CMake: the first word after COMMAND in add_test, add_custom_command, add_custom_target and
  execute_process, and the names find_program looks for;
- Python: the program of an argument list given to subprocess's functions, os.exec*,
  os.system and shutil.which, also through a name the list is assigned to, a function of
  the module that returns it, or one that hands its parameter on to them;
- C++ tests: the program given to QProcess (start, execute, startDetached), exec*,
  std::system and popen, directly or through a helper of the tests that passes one of its
  parameters on to them;
- the interpreter of a #! line.
A path counts as its program when it lies in the folders where Debian's packages put
programs; shell builtins and keywords are no programs. Commands of packages with priority
"required" are on every Debian system (debootstrap's minbase has them). Any other command
needs a row in deps/commands.txt naming the package of deps/debian-packages.txt that
installs it, itself or through its dependencies. A word taken for a call that is none gets
the package "-".

Usage: check_commands.py [--packages FILE] [--commands FILE] [--root DIR]
"""

import argparse
import ast
import functools
import os
import re
import shlex
import shutil
import string
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

SCANNED = {
    "shell": [".ci/run", "**/*.sh"],
    "make": ["Makefile"],
    "cmake": ["**/CMakeLists.txt", "cmake/*.cmake"],
    "markdown": ["README.md"],
    "python": ["tests/**/*.py", "scripts/*.py"],
    "cpp": ["tests/**/*.cpp", "tests/**/*.h"],
}
SKIPPED_DIRS = ("build", ".git")
# Where Debian's packages put programs. A program elsewhere on PATH was installed by hand:
# its name is no call of ours, and no package would bring it to another machine.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"
PROGRAM = re.compile(r"[A-Za-z][A-Za-z0-9_.+-]*")


def read_rows(path):
    """Non-comment lines of a list file, split into words."""
    rows = []
    for line in Path(path).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            rows.append(line.split())
    return rows


def scanned_files(root):
    for kind, patterns in SCANNED.items():
        seen = set()
        for pattern in patterns:
            for path in sorted(root.glob(pattern)):
                if path.is_file() and path not in seen and not path.relative_to(root).parts[0] in SKIPPED_DIRS:
                    seen.add(path)
                    yield kind, path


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


OPERATORS = ("&>>", ";;&", "<<<", "<<-", "&&", "||", ";;", ";&", "|&", "&>", ">>", ">&", "<&", "<>", ">|", "<<",
             ";", "&", "|", "(", ")", "<", ">")
REDIRECTIONS = {"&>>", "<<<", "<<-", "&>", ">>", ">&", "<&", "<>", ">|", "<<", "<", ">"}
ASSIGNMENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
# What may follow a "$" that expands something
PARAMETER_START = frozenset(string.ascii_letters + string.digits + "_{(@*#?$!-")
# "$x", "${x}", "${x[@]}", "$@", "${@:3}": a parameter whose value may be a command
PARAMETER = re.compile(r'"?\$\{?([A-Za-z_][A-Za-z0-9_]*|[@*])(?:\[[@*]\])?(?::(\d+))?\}?"?')
# Reserved words after which a command starts, and those that end one.
OPENING = {"!", "{", "then", "do", "else", "elif", "if", "while", "until", "time"}
CLOSING = {"}", "fi", "done", "esac"}
# Programs that run the rest of their arguments as a command: their options that take a
# value as the next word, and how many operands come before the command.
WRAPPERS = {
    "env": ({"-u", "--unset", "-C", "--chdir"}, 0),
    "sudo": ({"-u", "--user", "-g", "--group", "-C", "--close-from", "-D", "--chdir", "-h", "--host", "-p",
              "--prompt", "-r", "--role", "-t", "--type", "-T", "--command-timeout", "-U", "--other-user"}, 0),
    "timeout": ({"-s", "--signal", "-k", "--kill-after"}, 1),
    "nice": ({"-n", "--adjustment"}, 0),
    "ionice": ({"-c", "--class", "-n", "--classdata"}, 0),
    "xargs": ({"-a", "--arg-file", "-d", "--delimiter", "-E", "-e", "-I", "-i", "-L", "-l", "-n", "--max-args",
               "-P", "--max-procs", "-s", "--max-chars", "--process-slot-var"}, 0),
    "xvfb-run": ({"-e", "--error-file", "-f", "--auth-file", "-n", "--server-num", "-p", "--xauth-protocol",
                  "-s", "--server-args", "-w", "--wait"}, 0),
    "dbus-run-session": ({"--config-file", "--dbus-daemon"}, 0),
    "nohup": (set(), 0),
    "setsid": (set(), 0),
    "stdbuf": ({"-i", "--input", "-o", "--output", "-e", "--error"}, 0),
    "time": ({"-f", "--format", "-o", "--output"}, 0),
    "prlimit": ({"-p", "--pid"}, 0),
}
SHELLS = {"bash", "sh", "dash"}
UNKNOWN = object()  # a word's value not worked out yet


class Word:
    """A word of a command: as the shell code spells it (raw, None elsewhere) and its value
    when that is known without running anything; the code its $( ), backticks and <( ) run;
    the elements of NAME=( ... )."""

    def __init__(self, raw=None, value=None, subs=(), array=None):
        self.raw, self.subs, self.array = raw, list(subs), array
        self._value = UNKNOWN if raw is not None else value

    @property
    def value(self):
        if self._value is UNKNOWN:
            self._value = unquoted(self.raw)
        return self._value

    def text(self):
        """The value, or the words as written with what they expand to left standing."""
        return self.value if self.value is not None else unquoted(self.raw, loose=True) if self.raw else ""


class Op:
    def __init__(self, text):
        self.text, self.delimiter, self.quoted, self.body, self.subs = text, None, True, None, []


class Arithmetic:
    def __init__(self, subs):
        self.subs = subs


def unquoted(raw, loose=False):
    """A shell word's value with its quotes removed; None when it expands a parameter or a
    command, unless loose, which keeps such parts as written."""
    out, i, n = [], 0, len(raw)

    def expansion(at):
        following = raw[at + 1:at + 2]
        return raw[at] == "`" or (raw[at] == "$" and following in PARAMETER_START)

    while i < n:
        c = raw[i]
        if c == "\\":
            out.append(raw[i + 1:i + 2].replace("\n", ""))
            i += 2
        elif c == "'":
            end = raw.find("'", i + 1)
            end = n if end < 0 else end
            out.append(raw[i + 1:end])
            i = end + 1
        elif raw.startswith("$'", i):
            end = i + 2
            while end < n and raw[end] != "'":
                end += 2 if raw[end] == "\\" else 1
            out.append(raw[i + 2:end])
            i = end + 1
        elif c == '"':
            i += 1
            while i < n and raw[i] != '"':
                if raw[i] == "\\" and i + 1 < n and raw[i + 1] in '$`"\\\n':
                    out.append(raw[i + 1].replace("\n", ""))
                    i += 2
                    continue
                if expansion(i) and not loose:
                    return None
                out.append(raw[i])
                i += 1
            i += 1
        else:
            if expansion(i) and not loose:
                return None
            out.append(c)
            i += 1
    return "".join(out)


class Lexer:
    """Splits shell code into words, operators and arithmetic commands; heredoc bodies go to
    their << operator."""

    def __init__(self, text):
        self.s = text
        self.waiting = []  # << operators whose bodies start at the next line

    def tokens(self, i=0, closer=False):
        """The tokens from i on; with closer, up to the ")" that closes a $( or <(, returning
        the index after it as well."""
        s, out, depth = self.s, [], 0
        while i < len(s):
            c = s[i]
            if c in " \t\r" or s.startswith("\\\n", i):
                i += 1 if c != "\\" else 2
            elif c == "#":
                end = s.find("\n", i)
                i = len(s) if end < 0 else end
            elif c == "\n":
                out.append(Op("\n"))
                i = self._bodies(i + 1)
            elif s.startswith("((", i):
                subs, i = self._arithmetic(i + 2)
                out.append(Arithmetic(subs))
            elif c in "<>" and s.startswith("(", i + 1):
                word, i = self._word(i)
                out.append(word)
            elif c in ";&|()<>":
                op = Op(next(o for o in OPERATORS if s.startswith(o, i)))
                i += len(op.text)
                if op.text == ")":
                    if closer and depth == 0:
                        return out, i
                    depth -= 1
                depth += op.text == "("
                if op.text in ("<<", "<<-"):
                    self.waiting.append(op)
                out.append(op)
            else:
                word, i = self._word(i)
                if not word.raw:
                    i += 1  # a character no rule takes: past it rather than stuck on it
                    continue
                if word.raw.isdigit() and i < len(s) and s[i] in "<>":
                    continue  # the file descriptor of a redirection
                if out and isinstance(out[-1], Op) and out[-1].text in ("<<", "<<-") and out[-1].delimiter is None:
                    out[-1].delimiter = re.sub(r"[\"'\\]", "", word.raw)
                    out[-1].quoted = word.raw != out[-1].delimiter
                out.append(word)
        return (out, i) if closer else out

    def _bodies(self, i):
        s = self.s
        for op in self.waiting:
            lines = []
            while i < len(s):
                end = s.find("\n", i)
                end = len(s) if end < 0 else end
                line, i = s[i:end], end + 1
                if (line.lstrip("\t") if op.text == "<<-" else line) == op.delimiter:
                    break
                lines.append(line)
            op.body = "\n".join(lines) + "\n"
            if not op.quoted:
                self._expansions(op.body, op.subs)
        self.waiting = []
        return i

    def _expansions(self, text, subs):
        """Collects the commands that the $( ) and backticks of unquoted text run."""
        inner = Lexer(text)
        i = 0
        while i < len(text):
            if text[i] == "\\":
                i += 2
            elif text[i] in "$`":
                i = inner._dollar(i, subs) if text[i] == "$" else inner._backtick(i, subs)
            else:
                i += 1

    def _word(self, i):
        s, start, subs, array = self.s, i, [], None
        if s[i] in "<>":
            tokens, i = self.tokens(i + 2, closer=True)
            subs.append(tokens)
        while i < len(s):
            c = s[i]
            if c == "(" and array is None and ASSIGNMENT.fullmatch(s[start:i]):
                tokens, i = self.tokens(i + 1, closer=True)
                array = [t for t in tokens if isinstance(t, Word)]
            elif c in " \t\r\n;&|()<>":
                break
            elif c == "\\":
                i += 2
            elif c == "'":
                i = s.find("'", i + 1) + 1 or len(s)
            elif c == '"':
                i = self._double_quoted(i + 1, subs)
            elif c == "`":
                i = self._backtick(i, subs)
            elif c == "$":
                i = self._dollar(i, subs)
            else:
                i += 1
        return Word(s[start:i], subs=subs, array=array), i

    def _double_quoted(self, i, subs):
        s = self.s
        while i < len(s):
            c = s[i]
            if c == "\\":
                i += 2
            elif c == '"':
                return i + 1
            elif c == "`":
                i = self._backtick(i, subs)
            elif c == "$":
                i = self._dollar(i, subs)
            else:
                i += 1
        return i

    def _dollar(self, i, subs):
        s = self.s
        if s.startswith("$((", i):
            inner, i = self._arithmetic(i + 3)
            subs.extend(inner)
            return i
        if s.startswith("$(", i):
            tokens, i = self.tokens(i + 2, closer=True)
            subs.append(tokens)
            return i
        if s.startswith("${", i):
            return self._braced(i + 2, subs)
        if s.startswith("$'", i):
            i += 2
            while i < len(s) and s[i] != "'":
                i += 2 if s[i] == "\\" else 1
            return i + 1
        return i + 1

    def _braced(self, i, subs):
        s, depth = self.s, 1
        while i < len(s):
            c = s[i]
            if c == "\\":
                i += 2
            elif c == '"':
                i = self._double_quoted(i + 1, subs)
            elif c == "$":
                i = self._dollar(i, subs)
            elif c in "{}":
                depth += 1 if c == "{" else -1
                i += 1
                if depth == 0:
                    return i
            else:
                i += 1
        return i

    def _backtick(self, i, subs):
        s, end = self.s, i + 1
        while end < len(s) and s[end] != "`":
            end += 2 if s[end] == "\\" else 1
        inner = re.sub(r"\\([\\`$])", r"\1", s[i + 1:end])
        subs.append(Lexer(inner).tokens())
        return end + 1

    def _arithmetic(self, i):
        """The commands inside (( )) or $(( )) from i on, and the index after its "))"."""
        s, subs, depth = self.s, [], 0
        while i < len(s):
            c = s[i]
            if c == "$":
                i = self._dollar(i, subs)
            elif c == '"':
                i = self._double_quoted(i + 1, subs)
            elif c == "(":
                depth += 1
                i += 1
            elif c == ")":
                if depth == 0:
                    return subs, i + 2
                depth -= 1
                i += 1
            else:
                i += 1
        return subs, i


class Definitions:
    """What a shell file defines that its commands may name: functions (with, for those that
    run their arguments as a command, how many arguments come first), arrays and plain
    values of variables, and the files it sources."""

    def __init__(self):
        self.functions, self.arrays, self.scalars, self.sources = {}, defaultdict(list), defaultdict(set), []

    def define(self, name, skip=None):
        old = self.functions.get(name)
        self.functions[name] = skip if old is None else old if skip is None else min(old, skip)

    def merge(self, other):
        for name, skip in other.functions.items():
            self.define(name, skip)
        for name, arrays in other.arrays.items():
            self.arrays[name].extend(arrays)
        for name, values in other.scalars.items():
            self.scalars[name].update(values)


class Commands:
    """Finds the programs that code calls, into `found`. Shell code is read with `known`, the
    definitions of the script and of those it shares a shell with; what it defines itself
    goes to `defines`."""

    def __init__(self, found, known=None, defines=None):
        self.found, self.known = found, known or Definitions()
        self.defines = defines or Definitions()
        self.functions = []  # the function bodies we are in: [name, brace depth, shifts so far]
        self.depth, self.pending, self.stdin, self.nesting = 0, None, [], 0

    def shell(self, text):
        self.code(Lexer(text).tokens())

    def code(self, tokens):
        words, mode, blocked, k = [], None, False, 0
        while k < len(tokens):
            token = tokens[k]
            k += 1
            self._inner(token)
            if mode == "[[":
                mode = None if isinstance(token, Word) and token.raw == "]]" else mode
                continue
            if isinstance(token, Arithmetic):
                blocked = True
            elif isinstance(token, Op):
                if token.text in REDIRECTIONS:
                    if k < len(tokens) and isinstance(tokens[k], Word):
                        self._inner(tokens[k])
                        k += 1
                    if token.body is not None:
                        self.stdin.append(token.body)
                    continue
                self.command(words)
                words, blocked, self.stdin = [], False, []
                if token.text in (";;", ";&", ";;&"):
                    mode = "pattern"
                elif token.text == ")" and mode == "pattern":
                    mode = None
            elif mode == "for":
                mode = None if token.raw == "do" else mode
            elif mode in ("case", "pattern"):
                mode = "pattern" if token.raw == "in" or mode == "pattern" else mode
                if token.raw == "esac":
                    mode, blocked = None, True
            elif not words and not blocked:
                raw = token.raw
                if raw in OPENING:
                    if raw == "{":
                        self._open()
                    if raw == "time" and k < len(tokens) and getattr(tokens[k], "raw", None) == "-p":
                        k += 1
                elif raw in CLOSING:
                    blocked = True
                    if raw == "}":
                        self._close()
                elif raw == "[[":
                    mode, blocked = "[[", True
                elif raw in ("for", "select"):
                    mode = "for"
                elif raw == "case":
                    mode = "case"
                elif raw == "function" and k < len(tokens) and isinstance(tokens[k], Word):
                    self._function(tokens[k].raw)
                    k += 1 + 2 * (k + 2 < len(tokens) and getattr(tokens[k + 1], "text", None) == "(")
                elif (k + 1 < len(tokens) and getattr(tokens[k], "text", None) == "("
                      and getattr(tokens[k + 1], "text", None) == ")"):
                    self._function(raw)
                    k += 2
                else:
                    words.append(token)
            elif not blocked:
                words.append(token)
        self.command(words)

    def _inner(self, token):
        """The commands a token runs wherever it stands, and the variable it assigns."""
        for sub in token.subs:
            self.code(sub)
        if isinstance(token, Word) and token.raw:
            for element in token.array or ():
                self._inner(element)
            match = ASSIGNMENT.match(token.raw)
            if match:
                name = match.group(0).split("[")[0].rstrip("+=")
                if token.array is not None:
                    self.defines.arrays[name].append(token.array)
                else:
                    value = unquoted(token.raw[match.end():])
                    if value:
                        self.defines.scalars[name].add(value)

    def _function(self, name):
        self.defines.define(name)
        self.pending = name

    def _open(self):
        self.depth += 1
        if self.pending:
            self.functions.append([self.pending, self.depth, 0])
            self.pending = None

    def _close(self):
        if self.functions and self.functions[-1][1] == self.depth:
            self.functions.pop()
        self.depth -= 1

    def command(self, words, in_shell=True):
        """Words of a simple command; in_shell when the shell itself looks the first word up, so
        that its functions and builtins come before programs."""
        i = 0
        while in_shell and i < len(words) and words[i].raw and ASSIGNMENT.match(words[i].raw):
            i += 1
        if i == len(words) or self.nesting > 20:
            return
        word, rest = words[i], words[i + 1:]
        self.nesting += 1
        try:
            if word.value is None:
                self._expanded(word, rest, in_shell)
            elif in_shell and word.value in self.known.functions:
                skip = self.known.functions[word.value]
                if skip is not None:
                    self.command(rest[skip:])
            elif in_shell and word.value in shell_words():
                self._builtin(word.value, rest)
            elif program_name(word.value):
                name = program_name(word.value)
                self.found.add(name)
                self._wrapped(name, rest)
        finally:
            self.nesting -= 1

    def _expanded(self, word, rest, in_shell):
        match = PARAMETER.fullmatch(word.raw or "")
        if not match:
            return
        name, offset = match.groups()
        if name in "@*":
            # A function running its arguments: the words its callers pass first are no command.
            if self.functions:
                self.defines.define(self.functions[-1][0], int(offset) - 1 if offset else self.functions[-1][2])
            return
        for elements in self.known.arrays.get(name, ()):
            self.command(elements + rest, in_shell)
        for value in self.known.scalars.get(name, ()):
            self.command([Word(value=value)] + rest, in_shell)

    def _builtin(self, name, rest):
        values = [word.value for word in rest]
        if name in ("exec", "command"):
            j = 0
            while j < len(rest) and (values[j] or "").startswith("-"):
                if name == "command" and values[j] in ("-v", "-V"):
                    return
                j += 2 if values[j] == "-a" else 1
            self.command(rest[j:], in_shell=name == "command")
        elif name == "eval":
            self.shell(" ".join(word.text() for word in rest))
        elif name == "trap" and rest and not rest[0].text().startswith("-"):
            self.shell(rest[0].text())
        elif name in ("source", ".") and rest:
            self.defines.sources.append(rest[0].text())
        elif name == "shift" and self.functions:
            self.functions[-1][2] += int(values[0]) if values and (values[0] or "").isdigit() else 1

    def _wrapped(self, name, rest):
        """The command that the program `name` runs with its arguments `rest`, if any."""
        values = [word.value for word in rest]
        if name in SHELLS:
            self._shell_program(rest)
        elif name == "find":
            for j, value in enumerate(values):
                if value in ("-exec", "-execdir", "-ok", "-okdir"):
                    end = next((e for e in range(j + 1, len(values)) if values[e] in (";", "+")), len(values))
                    self.command(rest[j + 1:end], in_shell=False)
        elif name == "cmake" and values[:2] == ["-E", "env"]:
            self._wrapped("env", rest[2:])
        elif name in WRAPPERS:
            takes_value, operands = WRAPPERS[name]
            j = 0
            while j < len(rest):
                text = rest[j].text()
                if text == "--":
                    j += 1
                    break
                if name in ("env", "sudo") and ASSIGNMENT.match(text):
                    j += 1
                elif text in ("-S", "--split-string") and name == "env":
                    split = shlex.split(rest[j + 1].text()) if j + 1 < len(rest) else []
                    self.command([Word(value=v) for v in split] + rest[j + 2:], in_shell=False)
                    return
                elif text.startswith("-") and len(text) > 1:
                    j += 2 if text in takes_value else 1
                elif operands:
                    operands -= 1
                    j += 1
                else:
                    break
            self.command(rest[j:], in_shell=False)

    def _shell_program(self, rest):
        """bash -c CODE runs CODE; bash with no script reads its commands from a heredoc."""
        j, wants_code = 0, False
        while j < len(rest):
            value = rest[j].value
            if value and value[0] in "-+" and value not in ("-", "--"):
                wants_code = wants_code or (value[0] == "-" and "c" in value.lstrip("-") and not value.startswith("--"))
                j += 2 if value[0] in "-+" and not value.startswith("--") and "o" in value[1:] else 1
                continue
            if wants_code:
                shell_calls(rest[j].text(), self.found)
            return
        for body in self.stdin:
            shell_calls(body, self.found)


def shell_calls(text, found):
    """Adds the calls of shell code that runs in a shell of its own to `found`: read once for
    the functions and variables it defines, then for its commands."""
    tokens, defined = Lexer(text).tokens(), Definitions()
    Commands(set(), None, defined).code(tokens)
    Commands(found, defined).code(tokens)
    return found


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


def cmake_invocations(text):
    """Each command of a CMake file: its name in lower case and its arguments as (text, quoted)."""
    i, n = 0, len(text)
    head = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)[ \t]*\(")
    bracket = re.compile(r"\[(=*)\[")

    def skip_comment(at):
        opened = bracket.match(text, at + 1)
        if opened:
            end = text.find("]" + opened.group(1) + "]", opened.end())
            return n if end < 0 else end + len(opened.group(1)) + 2
        end = text.find("\n", at)
        return n if end < 0 else end

    while i < n:
        if text[i] == "#":
            i = skip_comment(i)
            continue
        match = head.match(text, i)
        if not match:
            i += 1
            continue
        i, args, depth = match.end(), [], 0
        while i < n:
            c = text[i]
            if c.isspace():
                i += 1
            elif c == "#":
                i = skip_comment(i)
            elif c in "()":
                depth += 1 if c == "(" else -1
                i += 1
                if depth < 0:
                    break
            elif c == '"':
                end = i + 1
                while end < n and text[end] != '"':
                    end += 2 if text[end] == "\\" else 1
                args.append((re.sub(r"\\(.)", r"\1", text[i + 1:end].replace("\\\n", "")), True))
                i = end + 1
            elif bracket.match(text, i):
                opened = bracket.match(text, i)
                end = text.find("]" + opened.group(1) + "]", opened.end())
                end = n if end < 0 else end
                args.append((text[opened.end():end], True))
                i = end + len(opened.group(1)) + 2
            else:
                end = i
                while end < n and not text[end].isspace() and text[end] not in '()#"':
                    end += 2 if text[end] == "\\" else 1
                args.append((text[i:end], False))
                i = end
        yield match.group(1).lower(), args


# The words that end a command's arguments in add_test, add_custom_command,
# add_custom_target and execute_process.
CMAKE_KEYWORDS = {
    "ALL", "APPEND", "ARGS", "BYPRODUCTS", "CODEGEN", "COMMAND", "COMMAND_ECHO", "COMMAND_ERROR_IS_FATAL",
    "COMMAND_EXPAND_LISTS", "COMMENT", "CONFIGURATIONS", "DEPENDS", "DEPENDS_EXPLICIT_ONLY", "DEPFILE",
    "ECHO_ERROR_VARIABLE", "ECHO_OUTPUT_VARIABLE", "ENCODING", "ERROR_FILE", "ERROR_QUIET",
    "ERROR_STRIP_TRAILING_WHITESPACE", "ERROR_VARIABLE", "IMPLICIT_DEPENDS", "INPUT_FILE", "JOB_POOL",
    "JOB_SERVER_AWARE", "MAIN_DEPENDENCY", "NAME", "OUTPUT", "OUTPUT_FILE", "OUTPUT_QUIET",
    "OUTPUT_STRIP_TRAILING_WHITESPACE", "OUTPUT_VARIABLE", "POST_BUILD", "PRE_BUILD", "PRE_LINK",
    "RESULTS_VARIABLE", "RESULT_VARIABLE", "SOURCES", "TARGET", "TIMEOUT", "USES_TERMINAL", "VERBATIM",
    "WORKING_DIRECTORY",
}
CMAKE_PROGRAMS = {"${CMAKE_COMMAND}": "cmake", "${CMAKE_CTEST_COMMAND}": "ctest", "${CMAKE_CPACK_COMMAND}": "cpack"}


def cmake_targets(texts):
    """The programs the CMake files build: a COMMAND naming one runs it, not a system program."""
    return {args[0][0] for text in texts for name, args in cmake_invocations(text)
            if name == "add_executable" and args}


def cmake_calls(text, targets):
    found = set()
    for name, args in cmake_invocations(text):
        values = [value for value, _ in args]
        keyword = [not quoted and value in CMAKE_KEYWORDS for value, quoted in args]
        if name == "find_program" and len(values) > 1:
            names = values[1:2]
            if values[1] == "NAMES":
                names = []
                for value in values[2:]:
                    if re.fullmatch(r"[A-Z0-9_]+", value):
                        break
                    names.append(value)
            found.update(filter(None, map(program_name, names)))
        elif name in ("add_test", "add_custom_command", "add_custom_target", "execute_process"):
            starts = [k + 1 for k, value in enumerate(values) if keyword[k] and value == "COMMAND"]
            if name == "add_test" and values and values[0] != "NAME":
                starts.append(1)
            if name == "add_custom_target":
                first = 2 if values[1:2] == ["ALL"] else 1
                if first < len(values) and not keyword[first]:
                    starts.append(first)
            for start in starts:
                end = next((k for k in range(start, len(values)) if keyword[k]), len(values))
                words = [Word(value=CMAKE_PROGRAMS.get(v, None if "$" in v else v)) for v in values[start:end]]
                if words and words[0].value not in targets:
                    Commands(found).command(words, in_shell=False)
    return found


# How a function's first argument names what it runs: an argument list, shell code, a
# program, or the function's positional arguments are the argument list.
PYTHON_RUNNERS = {
    **dict.fromkeys(["subprocess.run", "subprocess.Popen", "subprocess.call", "subprocess.check_call",
                     "subprocess.check_output", "pty.spawn"], "argv"),
    **dict.fromkeys(["subprocess.getoutput", "subprocess.getstatusoutput", "os.system", "os.popen",
                     "asyncio.create_subprocess_shell"], "shell"),
    **dict.fromkeys(["os.execv", "os.execve", "os.execl", "os.execle", "os.execvp", "os.execvpe", "os.execlp",
                     "os.execlpe", "os.posix_spawn", "os.posix_spawnp", "shutil.which"], "program"),
    "asyncio.create_subprocess_exec": "args",
}


def names_in(node):
    return {n.id for n in ast.walk(node) if isinstance(n, ast.Name)} if node else set()


class PythonModule:
    """The calls of a Python file, found in its syntax tree."""

    def __init__(self, text):
        self.tree = ast.parse(text)
        self.aliases, self.assigned, self.functions = {}, defaultdict(list), {}
        for node in ast.walk(self.tree):
            if isinstance(node, ast.Import):
                for alias in node.names:
                    self.aliases[alias.asname or alias.name.split(".")[0]] = alias.name if alias.asname else \
                        alias.name.split(".")[0]
            elif isinstance(node, ast.ImportFrom) and node.module:
                for alias in node.names:
                    self.aliases[alias.asname or alias.name] = f"{node.module}.{alias.name}"
            elif isinstance(node, (ast.Assign, ast.AnnAssign)) and node.value is not None:
                for target in node.targets if isinstance(node, ast.Assign) else [node.target]:
                    if isinstance(target, ast.Name):
                        self.assigned[target.id].append(node.value)
            elif isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)):
                self.functions[node.name] = node
        self.flows = {name: self._flows(function) for name, function in self.functions.items()}
        self.helpers = {}
        for _ in range(3):  # again for helpers that run their argument through another
            self.helpers = self._helpers()

    def dotted(self, node):
        parts = []
        while isinstance(node, ast.Attribute):
            parts.append(node.attr)
            node = node.value
        if not isinstance(node, ast.Name):
            return None
        parts.append(self.aliases.get(node.id, node.id))
        return ".".join(reversed(parts))

    def strings(self, node, depth=0):
        """The values a node may have, if all are strings known here."""
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            return [node.value]
        if isinstance(node, ast.Name) and depth < 5:
            values = [self.strings(value, depth + 1) for value in self.assigned.get(node.id, [])]
            return [s for found in values for s in found] if values and all(values) else []
        return []

    def argvs(self, node, depth=0):
        """The argument lists a node may hold, each a list of Words, for its first words.
        A name stands for every list assigned to it, a call of the module's function for
        every list it returns."""
        if depth > 5:
            return []
        if isinstance(node, (ast.List, ast.Tuple)):
            heads = [[]]
            for element in node.elts:
                if isinstance(element, ast.Starred):
                    tails = self.argvs(element.value, depth + 1) or [[Word()]]
                else:
                    # The program's word may be any of its values; the arguments' do not matter.
                    values = self.strings(element)
                    one = len(values) == 1 or (values and not heads[0])
                    tails = [[Word(value=v)] for v in values] if one else [[Word()]]
                heads = [head + tail for head in heads for tail in tails]
            return heads
        if isinstance(node, ast.BinOp) and isinstance(node.op, ast.Add):
            return [left + right for left in self.argvs(node.left, depth + 1) for right in
                    self.argvs(node.right, depth + 1) or [[]]]
        if isinstance(node, ast.Name):
            return [argv for value in self.assigned.get(node.id, []) for argv in self.argvs(value, depth + 1)]
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in self.functions:
            function = self.functions[node.func.id]
            returned = [n.value for n in ast.walk(function) if isinstance(n, ast.Return) and n.value]
            return [argv for value in returned for argv in self.argvs(value, depth + 1)]
        return [[Word(value=s)] for s in self.strings(node)]

    def runs(self, node):
        """How a call runs programs: [(kind, the argument naming one)]."""
        uses = []
        kind = PYTHON_RUNNERS.get(self.dotted(node.func))
        keywords = {keyword.arg: keyword.value for keyword in node.keywords}
        first = node.args[0] if node.args else keywords.get("args", keywords.get("cmd"))
        if kind is not None and first is not None:
            shell = isinstance(keywords.get("shell"), ast.Constant) and keywords["shell"].value is True
            uses.append(("shell" if shell else kind, first))
        name = node.func.id if isinstance(node.func, ast.Name) else getattr(node.func, "attr", None)
        for kind, index, param in self.helpers.get(name, ()):
            given = node.args[index] if index < len(node.args) else keywords.get(param)
            if given is not None:
                uses.append((kind, given))
        return uses

    def _flows(self, function):
        """A function's parameters, which of them each name may hold as its program, and its calls."""
        params = [a.arg for a in function.args.posonlyargs + function.args.args]
        params = params[1:] if params[:1] in (["self"], ["cls"]) else params
        taint, assignments, calls = {name: {name} for name in params}, [], []
        for node in ast.walk(function):
            if isinstance(node, ast.Assign):
                assignments.append((node.targets, names_in(self._program_part(node.value))))
            elif isinstance(node, ast.Call):
                calls.append(node)
        for _ in range(3):
            for targets, names in assignments:
                sources = set().union(*(taint.get(name, ()) for name in names))
                for target in targets:
                    if isinstance(target, ast.Name) and sources:
                        taint.setdefault(target.id, set()).update(sources)
        return params, taint, calls

    def _helpers(self):
        """The module's functions that hand one of their parameters to a runner as its program
        (or shell code): name -> {(kind, index of the parameter, its name)}."""
        found = defaultdict(set)
        for name, (params, taint, calls) in self.flows.items():
            for kind, program in (use for call in calls for use in self.runs(call)):
                for held in names_in(self._program_part(program)):
                    for param in taint.get(held, ()):
                        found[name].add((kind, params.index(param), param))
        return found

    @staticmethod
    def _program_part(node):
        """The part of an argument list that names the program: its first element."""
        while isinstance(node, (ast.List, ast.Tuple, ast.BinOp, ast.Starred)):
            if isinstance(node, ast.BinOp):
                node = node.left
            elif isinstance(node, ast.Starred):
                node = node.value
            else:
                node = node.elts[0] if node.elts else None
        return node

    def calls(self):
        found = set()
        commands = Commands(found)
        for node in ast.walk(self.tree):
            if not isinstance(node, ast.Call):
                continue
            for kind, first in self.runs(node):
                if kind == "args":
                    commands.command([Word(value=(self.strings(a) or [None])[0]) for a in node.args], in_shell=False)
                elif kind == "shell":
                    for argv in self.argvs(first):
                        if argv and argv[0].value:
                            shell_calls(argv[0].value, found)
                elif kind == "program":
                    for value in self.strings(first):
                        commands.command([Word(value=value)], in_shell=False)
                else:
                    for argv in self.argvs(first):
                        commands.command(argv, in_shell=False)
        return found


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


def interpreter(text):
    """The program of a #! line."""
    found = set()
    if text.startswith("#!"):
        Commands(found).command([Word(value=w) for w in text[2:].split("\n", 1)[0].split()], in_shell=False)
    return found


def calls(root):
    """Each scanned file with the commands it calls."""
    files = list(scanned_files(root))
    texts = {path: path.read_text(errors="replace") for _, path in files}
    shells = ShellScripts(root, {path: texts[path] for kind, path in files if kind == "shell"})
    targets = cmake_targets(texts[path] for kind, path in files if kind == "cmake")
    cpp = {path: CppFile(texts[path]) for kind, path in files if kind == "cpp"}
    helpers = defaultdict(set)
    for source in cpp.values():
        for name, uses in source.helpers().items():
            helpers[name].update(uses)
    for kind, path in files:
        text = texts[path]
        if kind == "shell":
            found = shells.calls(path)
        elif kind == "make":
            found = make_calls(text)
        elif kind == "cmake":
            found = cmake_calls(text, targets)
        elif kind == "markdown":
            found = markdown_calls(text)
        elif kind == "python":
            try:
                found = PythonModule(text).calls()
            except SyntaxError as error:
                # Its calls cannot be known: passing it would let an unlisted one through.
                sys.exit(f"FAIL: {path.relative_to(root)}:{error.lineno}: the check cannot read it: {error.msg}")
        else:
            found = cpp[path].calls(helpers)
        yield path, found | interpreter(text)


def spellings(path):
    """The names dpkg may know an executable by: as found, resolved, and without merged /usr."""
    real = os.path.realpath(path)
    names = [path, real]
    names += [name[len("/usr"):] for name in (path, real) if name.startswith(("/usr/bin/", "/usr/sbin/"))]
    return names


def owners(paths):
    """The package that installed each executable, by one dpkg look-up for all of them."""
    names = {name for path in paths for name in spellings(path)}
    out = subprocess.run(["dpkg", "-S", *sorted(names)], capture_output=True, text=True)
    found = {}
    for line in out.stdout.splitlines():
        if not line.startswith("diversion by") and ": " in line:
            package, name = line.split(": ", 1)
            found.setdefault(name, package.split(",")[0].split(":")[0].strip())
    return {path: next((found[n] for n in spellings(path) if n in found), None) for path in paths}


class Installed:
    """The installed packages: which are on every Debian system, and what each depends on."""

    def __init__(self):
        fields = "${Package}\t${Priority}\t${Essential}\t${Provides}\t${Pre-Depends}, ${Depends}\n"
        out = subprocess.run(["dpkg-query", "-W", "-f=" + fields], capture_output=True, text=True, check=True)
        self.required, self.depends, providers = set(), {}, {}
        for line in out.stdout.splitlines():
            package, priority, essential, provides, depends = line.split("\t")
            if priority == "required" or essential == "yes":
                self.required.add(package)
            self.depends[package] = {n for n in self._names(depends.replace("|", ","))}
            for virtual in self._names(provides):
                providers.setdefault(virtual, set()).add(package)
        for package, names in self.depends.items():
            self.depends[package] = {p for n in names for p in ({n} if n in self.depends else providers.get(n, ()))}

    @staticmethod
    def _names(field):
        return {part.split("(")[0].split(":")[0].strip() for part in field.split(",") if part.strip()}

    def closure(self, package):
        """What installing `package` without recommends brings, as far as it is installed here."""
        seen, todo = set(), [package]
        while todo:
            name = todo.pop()
            if name not in seen:
                seen.add(name)
                todo.extend(self.depends.get(name, ()))
        return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root_default = Path(__file__).resolve().parent.parent
    parser.add_argument("--root", type=Path, default=root_default)
    parser.add_argument("--packages", type=Path)
    parser.add_argument("--commands", type=Path)
    args = parser.parse_args()
    root = args.root
    listed = {row[0] for row in read_rows(args.packages or root / "deps/debian-packages.txt")}
    table = {row[0]: row[1] for row in read_rows(args.commands or root / "deps/commands.txt")}

    used = {}
    for path, found in calls(root):
        for command in sorted(found):
            if command not in used:
                program = shutil.which(command, path=SYSTEM_PATH)
                if program:
                    used[command] = (program, path.relative_to(root))

    installed = Installed()
    provider_of = owners([path for path, _ in used.values()])
    problems = []
    for command, package in sorted(table.items()):
        if package != "-" and package not in listed:
            problems.append(f"deps/commands.txt: {command}: package {package} is not in the package list")
        if package != "-" and not shutil.which(command, path=SYSTEM_PATH):
            problems.append(f"deps/commands.txt: {command} is not installed (run make deps)")
    closures = {}
    for command, (path, where) in sorted(used.items()):
        provider = provider_of[path]
        if provider in installed.required:
            continue
        package = table.get(command)
        if package is None:
            problems.append(f"{where}: calls {command} ({path}, package {provider}), "
                            "which deps/commands.txt does not name")
        elif package != "-" and package in listed:
            if package not in closures:
                closures[package] = installed.closure(package)
            if provider not in closures[package]:
                problems.append(f"deps/commands.txt: {command} comes from {provider}, "
                                f"which installing {package} does not bring")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"commands: {len(used)} called, each on a minimal system or installed by the package list")
    return 0


if __name__ == "__main__":
    sys.exit(main())

# SPDX-License-Identifier: GPL-3.0-or-later
"""The programs shell code calls: the words in command position, followed through the
builtins, wrappers and functions that run their arguments as a command, through arrays and
variables holding a command, and into code given to bash -c, trap and eval."""

import re
import shlex
from collections import defaultdict

from .programs import program_name, shell_words
from .shell_lexer import ASSIGNMENT, Arithmetic, Lexer, Op, Word, unquoted

REDIRECTIONS = {"&>>", "<<<", "<<-", "&>", ">>", ">&", "<&", "<>", ">|", "<<", "<", ">"}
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
                mode, blocked, k = self._command_start(tokens, k, words)
            elif not blocked:
                words.append(token)
        self.command(words)

    def _command_start(self, tokens, k, words):
        """The word just read, tokens[k - 1], where a command may start: a reserved word, a
        function's definition, or the command's first word, which goes to `words`. Returns the
        mode it opens, whether the words up to the next operator are no command, and the index
        of the next token to read."""
        token = tokens[k - 1]
        raw = token.raw
        if raw in OPENING:
            if raw == "{":
                self._open()
            if raw == "time" and k < len(tokens) and getattr(tokens[k], "raw", None) == "-p":
                k += 1
        elif raw in CLOSING:
            if raw == "}":
                self._close()
            return None, True, k
        elif raw == "[[":
            return "[[", True, k
        elif raw in ("for", "select"):
            return "for", False, k
        elif raw == "case":
            return "case", False, k
        elif raw == "function" and k < len(tokens) and isinstance(tokens[k], Word):
            self._function(tokens[k].raw)
            k += 1 + 2 * (k + 2 < len(tokens) and getattr(tokens[k + 1], "text", None) == "(")
        elif (k + 1 < len(tokens) and getattr(tokens[k], "text", None) == "("
              and getattr(tokens[k + 1], "text", None) == ")"):
            self._function(raw)
            k += 2
        else:
            words.append(token)
        return None, False, k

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

# SPDX-License-Identifier: GPL-3.0-or-later
"""Shell code as tokens: words (with their values when known without running anything, the
code their $( ), backticks and <( ) run, and array elements), operators with the heredoc
bodies they take, and arithmetic commands."""

import re
import string

OPERATORS = ("&>>", ";;&", "<<<", "<<-", "&&", "||", ";;", ";&", "|&", "&>", ">>", ">&", "<&", "<>", ">|", "<<",
             ";", "&", "|", "(", ")", "<", ">")
ASSIGNMENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
# What may follow a "$" that expands something
PARAMETER_START = frozenset(string.ascii_letters + string.digits + "_{(@*#?$!-")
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

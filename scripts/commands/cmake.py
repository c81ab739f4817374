# SPDX-License-Identifier: GPL-3.0-or-later
"""The calls of CMake files: the programs after COMMAND in the commands that run one, and the
names find_program looks for, except the programs the build itself makes."""

import re

from .programs import program_name
from .shell import Commands
from .shell_lexer import Word

CMAKE_HEAD = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)[ \t]*\(")
CMAKE_BRACKET = re.compile(r"\[(=*)\[")


def cmake_comment_end(text, at):
    """The index after the comment whose "#" is at `at`: a line, or a bracket comment."""
    n = len(text)
    opened = CMAKE_BRACKET.match(text, at + 1)
    if opened:
        end = text.find("]" + opened.group(1) + "]", opened.end())
        return n if end < 0 else end + len(opened.group(1)) + 2
    end = text.find("\n", at)
    return n if end < 0 else end


def cmake_arguments(text, i):
    """The arguments of a command from i, just after its "(", as (text, quoted), and the index
    after the ")" that closes it."""
    n, args, depth = len(text), [], 0
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif c == "#":
            i = cmake_comment_end(text, i)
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
        elif CMAKE_BRACKET.match(text, i):
            opened = CMAKE_BRACKET.match(text, i)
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
    return args, i


def cmake_invocations(text):
    """Each command of a CMake file: its name in lower case and its arguments as (text, quoted)."""
    i, n = 0, len(text)
    while i < n:
        if text[i] == "#":
            i = cmake_comment_end(text, i)
            continue
        match = CMAKE_HEAD.match(text, i)
        if not match:
            i += 1
            continue
        args, i = cmake_arguments(text, match.end())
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

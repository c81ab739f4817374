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
import shutil
import sys
from collections import defaultdict
from pathlib import Path

# The package beside the script must be found also when the script is loaded by its path or run
# with -P, and must leave no bytecode in the source tree.
sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.dont_write_bytecode = True
from commands.cmake import cmake_calls, cmake_targets  # noqa: E402
from commands.cpp_calls import CppFile  # noqa: E402
from commands.make import make_calls, markdown_calls  # noqa: E402
from commands.packages import Installed, owners  # noqa: E402
from commands.programs import SYSTEM_PATH  # noqa: E402
from commands.python_calls import PythonModule  # noqa: E402
from commands.shell import Commands  # noqa: E402
from commands.shell_lexer import Word  # noqa: E402
from commands.shell_scripts import ShellScripts  # noqa: E402

SCANNED = {
    "shell": [".ci/run", "**/*.sh"],
    "make": ["Makefile"],
    "cmake": ["**/CMakeLists.txt", "cmake/*.cmake"],
    "markdown": ["README.md"],
    "python": ["tests/**/*.py", "scripts/*.py", "scripts/commands/*.py"],
    "cpp": ["tests/**/*.cpp", "tests/**/*.h"],
}
SKIPPED_DIRS = ("build", ".git")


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


def called_programs(root):
    """Each command the scanned files call that lies in Debian's folders: its program and the
    first file that calls it."""
    used = {}
    for path, found in calls(root):
        for command in sorted(found):
            if command not in used:
                program = shutil.which(command, path=SYSTEM_PATH)
                if program:
                    used[command] = (program, path.relative_to(root))
    return used


def row_problems(table, listed):
    """The rows of deps/commands.txt whose package is not listed or whose command is not installed."""
    problems = []
    for command, package in sorted(table.items()):
        if package != "-" and package not in listed:
            problems.append(f"deps/commands.txt: {command}: package {package} is not in the package list")
        if package != "-" and not shutil.which(command, path=SYSTEM_PATH):
            problems.append(f"deps/commands.txt: {command} is not installed (run make deps)")
    return problems


def call_problems(used, table, listed):
    """The calls that neither a minimal system nor the package of their row brings."""
    installed = Installed()
    provider_of = owners([path for path, _ in used.values()])
    problems, closures = [], {}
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
    return problems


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

    used = called_programs(root)
    problems = row_problems(table, listed) + call_problems(used, table, listed)
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"commands: {len(used)} called, each on a minimal system or installed by the package list")
    return 0


if __name__ == "__main__":
    sys.exit(main())

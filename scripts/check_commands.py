#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the build, the tests or the scripts call a command that the install step
would not bring to a minimal Debian system.

A word of a scanned file counts as a command when it names an executable in the folders
where Debian's packages put programs (shell builtins and keywords aside): every word of
shell, make and CMake code outside comments, and every word inside a string literal of
Python and C++. Commands of packages with priority "required" are on every Debian system
(debootstrap's minbase has them). Any other command needs a row in deps/commands.txt
naming the package of deps/debian-packages.txt that installs it, itself or through its
dependencies. A word that names a command but is not called as one gets the package "-".

Usage: check_commands.py [--packages FILE] [--commands FILE] [--root DIR]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

WORD = re.compile(r"[A-Za-z][A-Za-z0-9_.+-]*")
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'')
COMMENT = re.compile(r"(^|\s)#.*$", re.MULTILINE)

SCANNED = {
    "code": ["Makefile", ".ci/run", "**/CMakeLists.txt", "cmake/*.cmake", "**/*.sh"],
    "strings": ["tests/**/*.py", "scripts/*.py", "tests/**/*.cpp", "tests/**/*.h"],
}
SKIPPED_DIRS = ("build", ".git")
# Where Debian's packages put programs. A program elsewhere on PATH was installed by hand:
# its name is no call of ours, and no package would bring it to another machine.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"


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


def words_of(kind, text):
    if kind == "code":
        return set(WORD.findall(COMMENT.sub("", text)))
    words = set()
    for match in STRING.finditer(text):
        words.update(WORD.findall(match.group(1) or match.group(2) or ""))
    return words


def shell_words():
    out = subprocess.run(["bash", "-c", "compgen -b; compgen -k"], capture_output=True, text=True, check=True)
    return set(out.stdout.split())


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

    skip = shell_words()
    used = {}
    for kind, path in scanned_files(root):
        for word in words_of(kind, path.read_text(errors="replace")):
            if word not in skip and word not in used:
                found = shutil.which(word, path=SYSTEM_PATH)
                if found:
                    used[word] = (found, path.relative_to(root))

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

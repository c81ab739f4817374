# SPDX-License-Identifier: GPL-3.0-or-later
"""What dpkg knows of the installed system: the package each program came from, which packages
every Debian system has, and what installing a package brings along."""

import os
import subprocess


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

# SPDX-License-Identifier: GPL-3.0-or-later
"""The calls of a Python file, found in its syntax tree: the program of what it hands to
subprocess, os.exec*, os.system and their kin, followed through names, the module's functions
that return an argument list and those that pass a parameter on to a runner."""

import ast
from collections import defaultdict

from .shell import Commands, shell_calls
from .shell_lexer import Word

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

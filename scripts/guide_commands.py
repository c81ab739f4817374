# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the calidometer-sim runs printed in a teacher's guide and their answer tables.

A run is a fenced code block whose command starts with `calidometer-sim` (continuation
lines ending in a backslash are joined). Its answer table is the first Markdown table after
the block, before the next code block or heading; it lists every row the command prints,
in order, with some or all of its columns, named in the guide's language. A table whose cells
are empty but for the first column is a form for students to fill in, not an answer.
"""
import re
import shlex
from dataclasses import dataclass, field

# Column names of the guides, mapped to the header calidometer-sim writes.
COLUMNS = {
    "Time (h:mm)": "Time (h:mm)",
    "Hours (h)": "Hours (h)",
    "Room (°C)": "Room (deg C)",
    "Heating (kW)": "Heating (kW)",
    "Heat loss (kW)": "Heat loss (kW)",
    "Sun (kW)": "Sun (kW)",
    "Energy (kWh)": "Energy (kWh)",
    "CO2 (kg/day)": "CO2 (kg/day)",
    "Zeit (h:mm)": "Time (h:mm)",
    "Stunden (h)": "Hours (h)",
    "Raum (°C)": "Room (deg C)",
    "Heizung (kW)": "Heating (kW)",
    "Wärmeverlust (kW)": "Heat loss (kW)",
    "Sonne (kW)": "Sun (kW)",
    "Energie (kWh)": "Energy (kWh)",
    "CO2 (kg/Tag)": "CO2 (kg/day)",
    # the lab's measurement table, as --format measurements writes it
    "Heating power (kW)": "Heating (kW)",
    "Solar gain (kW)": "Sun (kW)",
    "CO₂ (kg/day)": "CO2 (kg/day)",
    "Heizleistung (kW)": "Heating (kW)",
    "Sonnengewinn (kW)": "Sun (kW)",
    "CO₂ (kg/Tag)": "CO2 (kg/day)",
    # the summary rows of --sweep
    "U-value (W/(m²·K))": "u-value (W/(m2 K))",
    "Energy per day (kWh)": "energy (kWh)",
    "Cost per day (€)": "cost",
    "U-Wert (W/(m²·K))": "u-value (W/(m2 K))",
    "Energie pro Tag (kWh)": "energy (kWh)",
    "Kosten pro Tag (€)": "cost",
}


@dataclass
class Table:
    line: int  # 1-based line of the header row
    header: list
    rows: list = field(default_factory=list)


@dataclass
class Run:
    line: int  # 1-based line of the command
    section: str  # the nearest heading above the command
    arguments: list  # the command's arguments after the program name
    table: Table | None = None

    def option(self, name):
        """The value of an option given as `--name value` or `--name=value`, or None."""
        args = self.arguments
        for k, arg in enumerate(args):
            if arg == name and k + 1 < len(args):
                return args[k + 1]
            if arg.startswith(name + "="):
                return arg[len(name) + 1 :]
        return None

    def prints_table(self):
        """Whether the command prints a table on the screen rather than into a file."""
        table = self.option("--format") in ("table", "measurements")
        return (table or "--sweep" in self.arguments) and "--output" not in self.arguments


def _cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def _is_form(table):
    return all(cell == "" for row in table.rows for cell in row[1:])


def _is_rule(line):
    return re.fullmatch(r"\s*\|?(\s*:?-+:?\s*\|)*\s*:?-+:?\s*\|?\s*", line) is not None


def _command(lines, start):
    """Joins the continuation lines of the command at lines[start]; returns (text, next index)."""
    text, i = "", start
    while i < len(lines):
        part = lines[i].rstrip()
        i += 1
        if part.endswith("\\"):
            text += part[:-1] + " "
        else:
            text += part
            break
    return text, i


def read_runs(text):
    """Every calidometer-sim run of a guide, each with its answer table or None."""
    lines = text.split("\n")
    runs, section, fenced, current = [], "", False, None
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            fenced = not fenced
            if fenced:
                current = None
            i += 1
            continue
        if fenced:
            if line.lstrip().startswith("calidometer-sim"):
                command, after = _command(lines, i)
                runs.append(Run(i + 1, section, shlex.split(command)[1:]))
                current = runs[-1]
                i = after
                continue
        elif line.startswith("#"):
            section, current = line.lstrip("#").strip(), None
        elif _table_starts(lines, i):
            table, i = _table(lines, i)
            if current is not None and current.table is None and not _is_form(table):
                current.table = table
            continue
        i += 1
    return runs


def _table_starts(lines, i):
    return lines[i].lstrip().startswith("|") and i + 1 < len(lines) and _is_rule(lines[i + 1])


def _table(lines, i):
    """The Markdown table whose header is lines[i]; returns (table, index after it)."""
    table = Table(i + 1, _cells(lines[i]))
    i += 2
    while i < len(lines) and lines[i].lstrip().startswith("|"):
        table.rows.append(_cells(lines[i]))
        i += 1
    return table, i


def read_tables(text):
    """Every Markdown table of a text outside code blocks, answers and forms alike."""
    lines = text.split("\n")
    tables, fenced, i = [], False, 0
    while i < len(lines):
        if lines[i].startswith("```"):
            fenced = not fenced
        elif not fenced and _table_starts(lines, i):
            table, i = _table(lines, i)
            tables.append(table)
            continue
        i += 1
    return tables


def read_sim_table(output):
    """The header and rows of calidometer-sim's table and measurements formats or of its sweep rows."""
    lines = [line for line in output.replace("\r\n", "\n").split("\n") if line]
    if lines and lines[0] == "sep=;":
        lines = lines[1:]
    if not lines or ";" not in lines[0]:
        raise ValueError("the output is neither a table nor sweep rows")
    return lines[0].split(";"), [line.split(";") for line in lines[1:]]

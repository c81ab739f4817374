#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants slips a developer might make, one at a time, and tells which tests catch each.

Each slip of the table in this script replaces one exact snippet of one source file. They are
planted in a git worktree of the repository's HEAD with a build directory of its own (never
the developer's tree): the tool builds it clean once and runs the tests, then for each slip
edits the file, builds, runs every test but the slow ones (and the slow ones the slip names)
and puts the file back. A slip that no longer compiles is caught by the compiler; one that
no test fails SURVIVED. Tests that fail on the clean tree as well are not counted as catching.
At the end the worktree is built clean again.

Exit status: 0 every slip was caught, 1 a slip survived, 2 bad usage, a slip whose snippet is
not in its file exactly once (stale), or a clean tree that does not build.

Usage: plant_slips.py [--list] [--worktree DIR] [--jobs N] [--no-baseline] [SLIP ...]
"""

import argparse
import json
import re
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
# Shown by name in a result line before the rest are only counted.
NAMES_SHOWN = 4


@dataclass
class Slip:
    name: str
    path: str
    old: str
    new: str
    kind: str
    slow: list = field(default_factory=list)


SLIPS = [
    # The lab.
    Slip("speed-600-as-60", "lab/run_engine.cpp",
         "    case Speed::Times600:\n        return 600;",
         "    case Speed::Times600:\n        return 60;",
         "a wrong constant for one case of a switch: x600 runs sixty minutes a second",
         ["lab_end_to_end"]),
    Slip("scenario-end-one-late", "lab/run_engine.cpp",
         "minute() >= *m_scenario.minutes",
         "minute() > *m_scenario.minutes",
         "> for >=: a scenario's run stops one minute after its end"),
    Slip("reset-counters-keeps-co2", "lab/run_engine.cpp",
         "    state.Co2PerDay = 0;\n",
         "",
         "a forgotten reset of one member: Reset counters leaves the CO2 rate as it was"),
    Slip("sun-reading-ignores-switch", "core/readings.cpp",
         "return state.SunOn ? state.SunFactor : 0.0L;",
         "return state.SunFactor;",
         "a check skipped: the sun readout, its bar and the readings show the sun's gain while it is off"),
    Slip("loss-readout-shows-heating", "lab/run_panel.cpp",
         "setReadout(Loss, reading(state, Reading::Loss));",
         "setReadout(Loss, reading(state, Reading::Heating));",
         "a line copied from the one above: the heat loss readout shows the heating power"),
    Slip("change-mark-one-late", "lab/live_chart.cpp",
         "if (change.minute > 0 && change.minute <= now)",
         "if (change.minute > 0 && change.minute < now)",
         "<= for <: a scheduled change is marked a minute after it played"),
    Slip("scenario-error-column-line", "lab/scenario_file.cpp",
         ".arg(error->line)\n                                     .arg(error->column)",
         ".arg(error->column)\n                                     .arg(error->line)",
         "two fields swapped: a wrong scenario line is named FILE:COLUMN:LINE"),
    Slip("saved-run-point-separator", "lab/lab_window.cpp",
         "writeRun(run, format, 1, m_decimalSeparator, output)",
         "writeRun(run, format, 1, '.', output)",
         "the wrong separator: Save Run As writes records and tables with '.' whatever the locale"),
    # The run library.
    Slip("run-forgets-daily", "run/run.cpp",
         "    run.changes = scenario.changes;\n    run.daily = scenario.daily;\n",
         "    run.changes = scenario.changes;\n",
         "a forgotten copy: a scenario's daily changes are lost when it becomes a run"),
    Slip("simulate-one-minute-more", "run/simulation.cpp",
         "while (scheduled.minute() < run.minutes)",
         "while (scheduled.minute() <= run.minutes)",
         "off by one at the end: a run is simulated a minute past its length"),
    Slip("record-row-buffer-kept", "run/record_output.cpp",
         "    m_row.clear();\n",
         "",
         "a forgotten reset: each record row is written after all the rows before it again"),
    Slip("csv-setpoint-outside-swapped", "core/file_formats.cpp",
         "{minute / 60.0L, state.SetpointTemp, state.OutsideTemp, state.UValue,",
         "{minute / 60.0L, state.OutsideTemp, state.SetpointTemp, state.UValue,",
         "two fields swapped: the CSV's setpoint and outside columns under each other's header"),
    Slip("table-heat-loss-two-decimals", "core/file_formats.cpp",
         "{state.HeatLossKW, 3}",
         "{state.HeatLossKW, 2}",
         "a wrong constant for one column: the table's heat loss with two decimals, not three"),
    # The chart.
    Slip("closed-files-keep-axes", "plot/plot_chart.cpp",
         "    m_files.resize(std::min(first, m_files.size()));\n    m_measured = false;\n",
         "    m_files.resize(std::min(first, m_files.size()));\n",
         "a forgotten reset: closing files leaves the axes fitted to them"),
    Slip("zoomed-curve-stops-short", "plot/plot_chart.cpp",
         "curveOf({from, last == rows.end() ? last : std::next(last)}, quantity)",
         "curveOf({from, last}, quantity)",
         "a range that stops one early: a zoomed long run's line ends before the right edge"),
    Slip("co2-range-name-capital", "plot/quantities.cpp",
         '{Quantity::Co2, Quantity::Co2, "co2",',
         '{Quantity::Co2, Quantity::Co2, "CO2",',
         "the wrong spelling of a key: --range co2=... and the saved CO2 range no longer match"),
    Slip("axis-from-zero-dips-below", "plot/reader/chart_ranges.cpp",
         "const double bottom = low >= 0 ?",
         "const double bottom = low > 0 ?",
         "> for >=: a curve starting at 0 (a record's energy or CO2) gets an axis reaching below zero"),
    Slip("reset-zoom-keeps-values", "plot/reader/chart_ranges.cpp",
         "    m_zoomTime.reset();\n    m_zoom.fill(std::nullopt);\n",
         "    m_zoomTime.reset();\n",
         "a forgotten reset: Home shows all the time again but keeps the zoomed value axes"),
    # The readers.
    Slip("table-reader-heating-loss-swapped", "core/file_formats.cpp",
         "values[0], values[1], values[2], values[3], values[4]",
         "values[0], values[1], values[3], values[2], values[4]",
         "two fields swapped: a table's heating and heat loss columns read into each other"),
    Slip("twelve-hour-clock-13-am", "core/file_formats.cpp",
         "*minute >= HalfDay + 60)",
         "*minute > HalfDay + 60)",
         "> for >=: a spreadsheet's 13:00:00 AM is read as 1:00"),
    Slip("same-time-starts-over", "plot/reader/plot_parser.cpp",
         "row.hours < m_rows.back().hours",
         "row.hours <= m_rows.back().hours",
         "<= for <: a row repeating the last row's time starts the file's curves anew",
         ["lab_follows_window"]),
    Slip("mean-power-zero-interval", "plot/reader/series_points.cpp",
         "            if (hours <= 0)\n",
         "            if (hours < 0)\n",
         "< for <=: two record rows at one time give an infinite mean heating power"),
    Slip("two-days-read-as-days", "plot/reader/run_summary.cpp",
         "if (hours > ClockHoursUpTo)",
         "if (hours >= ClockHoursUpTo)",
         ">= for >: a run of exactly two days is described in days, not as 48:00 h"),
]


class Stale(Exception):
    pass


class SetupFailed(Exception):
    pass


def run(command, **kwargs):
    return subprocess.run([str(part) for part in command], **kwargs)


def git(*args, cwd=REPO):
    result = run(["git", "-C", cwd, *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise SetupFailed(f"git {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout.strip()


def planted(slip, text):
    """The file's text with the slip in it; Stale when its snippet is not there exactly once."""
    count = text.count(slip.old)
    if count != 1:
        raise Stale(f"{slip.path}: the snippet is there {count} times, not once")
    return text.replace(slip.old, slip.new)


def staleness(slip, read):
    """Why the slip is stale, or None; `read(path)` gives a file's text."""
    try:
        planted(slip, read(slip.path))
    except (Stale, OSError, SetupFailed) as error:
        return str(error)
    return None


def in_head(path):
    return git("show", f"HEAD:{path}")


def bring_worktree(worktree):
    """The worktree at the repository's HEAD, with nothing changed in it."""
    head = git("rev-parse", "HEAD")
    if not worktree.exists():
        git("worktree", "add", "--detach", worktree, "HEAD")
        return
    if not (worktree / ".git").exists():
        raise SetupFailed(f"{worktree} exists but is not a git worktree")
    git("checkout", "--", ".", cwd=worktree)
    git("checkout", "--detach", head, cwd=worktree)


def configure_command(worktree):
    """The default preset's generator and cache variables, so the worktree builds as make does."""
    generator, variables = "Ninja", {"CMAKE_BUILD_TYPE": "RelWithDebInfo"}
    presets = worktree / "CMakePresets.json"
    if presets.exists():
        for preset in json.loads(presets.read_text()).get("configurePresets", []):
            if preset.get("name") == "default":
                generator = preset.get("generator", generator)
                variables.update(preset.get("cacheVariables", {}))
    command = ["cmake", "-S", worktree, "-B", worktree / "build", "-G", generator]
    for name, value in variables.items():
        if isinstance(value, dict):
            value = value.get("value", "")
        if isinstance(value, bool):
            value = "ON" if value else "OFF"
        command.append(f"-D{name}={value}")
    return command


def build(worktree, jobs, log):
    """True when the build succeeds; its output goes to `log`."""
    with open(log, "w") as out:
        result = run(["cmake", "--build", worktree / "build", "-j", jobs], stdout=out, stderr=subprocess.STDOUT)
    return result.returncode == 0


def first_error(log):
    lines = Path(log).read_text(errors="replace").splitlines()
    for mark in (" error: ", "FAILED:"):
        for line in lines:
            if mark in line:
                return line.strip()
    return "see " + str(log)


FAILED_LINE = re.compile(r"^\s*\d+\s+-\s+(.+?)\s+\((.+)\)\s*$")
# gtest_discover_tests adds "  # GetParam() = ..." to a parameterised case's name.
PARAMETER_NOTE = re.compile(r"\s+#.*$")


def failed_tests(junit, output):
    """The names of the tests that did not pass: from the JUnit file, else from ctest's summary."""
    names = []
    try:
        for case in ElementTree.parse(junit).getroot().iter("testcase"):
            status = case.get("status", "")
            broken = case.find("failure") is not None or case.find("error") is not None
            if broken or status == "fail":
                names.append(PARAMETER_NOTE.sub("", case.get("name", "")))
        return names
    except (OSError, ElementTree.ParseError):
        pass
    listing = False
    for line in output.splitlines():
        if line.startswith("The following tests FAILED"):
            listing = True
        elif listing:
            match = FAILED_LINE.match(line)
            if match:
                names.append(PARAMETER_NOTE.sub("", match.group(1)))
    return names


def ctest(worktree, jobs, selection, log):
    """The tests of `selection` (ctest arguments) that fail; None when ctest itself failed."""
    with tempfile.TemporaryDirectory() as scratch:
        junit = Path(scratch) / "tests.xml"
        command = ["ctest", "--test-dir", worktree / "build", *selection, "-j", jobs, "--timeout", "300",
                   "--output-on-failure", "--output-junit", junit]
        result = run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        Path(log).write_text(result.stdout)
        names = failed_tests(junit, result.stdout)
    if result.returncode != 0 and not names:
        return None
    return names


def test_slip(worktree, jobs, slip, logs):
    """The names of the tests that fail with the slip (slow ones included); None if ctest broke."""
    failed = ctest(worktree, jobs, ["-LE", "slow"], logs / f"{slip.name}.ctest.log")
    if failed is not None and slip.slow:
        slow = ctest(worktree, jobs, ["-R", "|".join(slip.slow)], logs / f"{slip.name}.slow.log")
        failed = None if slow is None else failed + slow
    return failed


def described(names):
    shown = ", ".join(names[:NAMES_SHOWN])
    more = len(names) - NAMES_SHOWN
    if more > 0:
        shown += f" and {more} more"
    return f"caught by: {shown} ({len(names)} test{'s' if len(names) != 1 else ''})"


def try_slip(worktree, jobs, slip, baseline, logs):
    """One line's verdict: caught (by the compiler or tests), SURVIVED, or an error."""
    source = worktree / slip.path
    original = source.read_text()
    try:
        source.write_text(planted(slip, original))
        build_log = logs / f"{slip.name}.build.log"
        if not build(worktree, jobs, build_log):
            return True, f"caught by the compiler: {first_error(build_log)}"
        failed = test_slip(worktree, jobs, slip, logs)
        if failed is None:
            return False, f"ERROR: ctest did not run, see {logs / slip.name}.ctest.log"
        caught = [name for name in failed if name not in baseline]
        return (True, described(caught)) if caught else (False, "SURVIVED")
    finally:
        # The checkout also gives the file a new time, so the next build compiles it again.
        git("checkout", "--", slip.path, cwd=worktree)


def parse_arguments():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\nUsage:")[0], formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="The slips are kept in this script's table; each names its file, the snippet it replaces\n"
               "and the kind of fault it stands for. The logs of each build and test run are kept in\n"
               "WORKTREE/build/slip-logs/.")
    parser.add_argument("slips", nargs="*", metavar="SLIP", help="only these slips (all by default)")
    parser.add_argument("--list", action="store_true", help="print the slips and whether each still applies")
    parser.add_argument("--worktree", type=Path, default=REPO.parent / "calido-slips",
                        help="the worktree the slips are planted in (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=2, help="parallel build and test jobs (default: 2)")
    parser.add_argument("--no-baseline", action="store_true",
                        help="do not run the tests on the clean tree first (its failures then count as catches)")
    args = parser.parse_args()
    known = {slip.name for slip in SLIPS}
    unknown = [name for name in args.slips if name not in known]
    if unknown:
        parser.error(f"no such slip: {', '.join(unknown)} (--list shows them)")
    if args.jobs < 1:
        parser.error("--jobs takes a number from 1")
    return args


def list_slips(slips):
    width = max(len(slip.name) for slip in slips)
    stale = 0
    for slip in slips:
        problem = staleness(slip, in_head)
        stale += problem is not None
        slow = f" [+ {', '.join(slip.slow)}]" if slip.slow else ""
        print(f"{slip.name:{width}}  {slip.path}: {slip.kind}{slow}")
        if problem:
            print(f"{'':{width}}  STALE: {problem}")
    return 2 if stale else 0


def main():
    args = parse_arguments()
    slips = [slip for slip in SLIPS if not args.slips or slip.name in args.slips]
    if args.list:
        return list_slips(slips)

    started = time.monotonic()
    worktree = args.worktree.resolve()
    try:
        bring_worktree(worktree)
    except SetupFailed as error:
        print(f"plant_slips: {error}", file=sys.stderr)
        return 2
    logs = worktree / "build" / "slip-logs"
    width = max(len(slip.name) for slip in slips)
    stale = {}
    for slip in slips:
        problem = staleness(slip, lambda path: (worktree / path).read_text())
        if problem:
            stale[slip.name] = problem
            print(f"{slip.name:{width}}  STALE: {problem}", flush=True)
    live = [slip for slip in slips if slip.name not in stale]

    print(f"plant_slips: building {worktree} at {git('rev-parse', '--short', 'HEAD', cwd=worktree)}",
          file=sys.stderr, flush=True)
    if run(configure_command(worktree), stdout=subprocess.DEVNULL).returncode != 0:
        print("plant_slips: cmake could not configure the worktree", file=sys.stderr)
        return 2
    logs.mkdir(parents=True, exist_ok=True)
    if not build(worktree, args.jobs, logs / "clean.build.log"):
        print(f"plant_slips: the clean tree does not build: {first_error(logs / 'clean.build.log')}", file=sys.stderr)
        return 2
    baseline = set()
    if not args.no_baseline and live:
        print("plant_slips: the tests on the clean tree", file=sys.stderr, flush=True)
        baseline_slow = sorted({name for slip in live for name in slip.slow})
        failed = ctest(worktree, args.jobs, ["-LE", "slow"], logs / "clean.ctest.log")
        if failed is not None and baseline_slow:
            slow = ctest(worktree, args.jobs, ["-R", "|".join(baseline_slow)], logs / "clean.slow.log")
            failed = None if slow is None else failed + slow
        if failed is None:
            print(f"plant_slips: ctest did not run on the clean tree, see {logs / 'clean.ctest.log'}",
                  file=sys.stderr)
            return 2
        baseline = set(failed)
        if baseline:
            print(f"plant_slips: failing on the clean tree too, not counted: {', '.join(sorted(baseline))}",
                  flush=True)

    survived, broken = [], []
    try:
        for number, slip in enumerate(live, 1):
            print(f"plant_slips: [{number}/{len(live)}] {slip.name}", file=sys.stderr, flush=True)
            slip_started = time.monotonic()
            caught, verdict = try_slip(worktree, args.jobs, slip, baseline, logs)
            minutes = (time.monotonic() - slip_started) / 60
            print(f"{slip.name:{width}}  {verdict}  [{minutes:.1f} min]", flush=True)
            if not caught:
                (broken if verdict.startswith("ERROR") else survived).append(slip.name)
    finally:
        print("plant_slips: building the clean tree again", file=sys.stderr, flush=True)
        if not build(worktree, args.jobs, logs / "clean-again.build.log"):
            print(f"plant_slips: the worktree did not build clean again, see {logs / 'clean-again.build.log'}",
                  file=sys.stderr)

    total = (time.monotonic() - started) / 60
    print(f"{len(live) - len(survived) - len(broken)} of {len(live)} slips caught"
          + (f"; survived: {', '.join(survived)}" if survived else "")
          + (f"; errors: {', '.join(broken)}" if broken else "")
          + (f"; stale: {', '.join(stale)}" if stale else "")
          + f" ({total:.0f} min)")
    if stale:
        return 2
    return 1 if survived or broken else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        # The slip's file is back and the clean tree built again by then.
        sys.exit(130)

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the chart of every worksheet of the teachers' guides from the worksheet's scenario files.

The runs of worksheet N are the files docs/scenarios/worksheet-N-NAME.txt, in the order the
English guide opens them in the lab; each is run minute by minute and drawn by calidometer-lab
into OUTDIR/worksheet-N.png (docs/charts by default, the pictures both guides show; the build
draws the lesson sheets' copies). LANGUAGE "de" draws them in German, as the lab shows them
under a German locale, for the German sheets. A chart that would come out the same is left
untouched.

Usage: make_worksheet_charts.py SIM LAB [OUTDIR [LANGUAGE]]
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
GUIDE = ROOT / "docs" / "guide.md"
SCENARIOS = ROOT / "docs" / "scenarios"
SIZE = "900x500"
# The start inputs that tell two runs of a worksheet apart, with their names in the chart's legend.
LEGEND = {
    "en": {"u-value": "U-value {}", "sun": "sun {}", "setpoint": "setpoint {}", "heating": "heating {}"},
    "de": {"u-value": "U-Wert {}", "sun": "Sonne {}", "setpoint": "Sollwert {}", "heating": "Heizung {}"},
}
# The legend's other words, and the locale the lab draws in, by language.
WORDS = {
    "en": {"default": "default", "start values": "start values", "on": "on", "off": "off"},
    "de": {"default": "Standard", "start values": "Startwerte", "on": "an", "off": "aus"},
}
LOCALE = {"en": "C", "de": "de_DE.UTF-8"}
# The names of runs that their start inputs do not tell apart, by file name, where the
# language's differ from the file's: short, as the legend has room for a few words.
RUN_NAMES = {
    "en": {},
    "de": {"constant": "konstant", "setback": "Absenkung", "sun-off": "bewölkt", "sun-8-16": "Sonne 8–16 Uhr"},
}
LAB_SCENARIO = re.compile(r"calidometer-lab --scenario \S*?([^/\s`]+)\.txt")


def read_scenario(text):
    """The start inputs (name to value as written) and the timed changes of a scenario file."""
    start, changes = {}, []
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if words and words[0] in ("at", "daily"):
            changes.append(" ".join(words))
        elif len(words) == 1 and "=" in words[0]:
            name, value = words[0].split("=", 1)
            start[name] = value
    return start, changes


def shown(value, language):
    """A start input's value as the legend writes it in a language."""
    words = WORDS[language]
    return words.get(value, value.replace(".", ",") if language == "de" else value)


def legend_names(runs, language="en"):
    """The legend's name of each run of a worksheet, from (file name, scenario text) pairs.

    Runs that differ in their start inputs alone are named by those inputs ("U-value 1.0",
    "sun default" where the file leaves it out), a single run "start values". Runs that differ
    in their changes during the run, or that these inputs do not tell apart, keep their names,
    in the language's words where it has them.
    """
    scenarios = [read_scenario(text) for _, text in runs]
    own = [RUN_NAMES[language].get(name, name) for name, _ in runs]
    if len({tuple(changes) for _, changes in scenarios}) > 1:
        return own
    names = []
    for start, _ in scenarios:
        differing = [text.format(shown(start.get(key, "default"), language))
                     for key, text in LEGEND[language].items()
                     if len({other.get(key) for other, _ in scenarios}) > 1]
        names.append(", ".join(differing) or WORDS[language]["start values"])
    return names if len(set(names)) == len(names) else own


def worksheet_files(guide_text, scenarios):
    """Each worksheet's number with its scenario files, in the order the guide opens them."""
    numbers = sorted({int(n) for n in re.findall(r"^## \w+ (\d+):", guide_text, re.M)})
    opened = list(dict.fromkeys(LAB_SCENARIO.findall(guide_text)))
    order = {stem: position for position, stem in enumerate(opened)}
    sheets = {}
    for number in numbers:
        files = scenarios.glob(f"worksheet-{number}-*.txt")
        sheets[number] = sorted(files, key=lambda path: (order.get(path.stem, len(order)), path.name))
    return sheets


def draw(sim, lab, number, files, out, folder, language):
    """Draws a worksheet's chart; returns whether the picture changed."""
    env = dict(os.environ, LC_ALL=LOCALE[language], LANG=LOCALE[language], LANGUAGE="", QT_QPA_PLATFORM="offscreen")
    prefix = f"worksheet-{number}-"
    runs = [(path.stem[len(prefix):], path.read_text(encoding="utf-8")) for path in files]
    curves = []
    for path, name in zip(files, legend_names(runs, language)):
        # The file's name is the curve's name in the chart's legend.
        curve = os.path.join(folder, name)
        table = ["--format", "table", "--decimal-separator", ".", "--output", curve]
        subprocess.run([sim, "--scenario", str(path), *table], env=env, check=True)
        curves.append(curve)
    drawn, image = os.path.join(folder, "chart.png"), out / f"worksheet-{number}.png"
    subprocess.run([lab, "--output", drawn, "--size", SIZE, *curves], env=env, check=True, stderr=subprocess.DEVNULL)
    for curve in curves:
        os.remove(curve)
    # An unchanged chart keeps its time stamp, so that the sheets showing it are not rendered again.
    if image.is_file() and image.read_bytes() == pathlib.Path(drawn).read_bytes():
        return False
    shutil.move(drawn, image)
    return True


def main(argv):
    if len(argv) not in (3, 4, 5) or (len(argv) == 5 and argv[4] not in LOCALE):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    sim, lab = argv[1], argv[2]
    out = pathlib.Path(argv[3]) if len(argv) >= 4 else ROOT / "docs" / "charts"
    language = argv[4] if len(argv) == 5 else "en"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        for number, files in worksheet_files(GUIDE.read_text(encoding="utf-8"), SCENARIOS).items():
            if not files:
                print(f"{GUIDE}: worksheet {number} has no scenario file in {SCENARIOS}", file=sys.stderr)
                return 1
            if draw(sim, lab, number, files, out, folder, language):
                print(out / f"worksheet-{number}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every worksheet from the menu, run to its end at the fastest speed: the measurement table
holds the teacher's answers, the rows calidometer-sim writes for the sheet's scenario. The
menu lists the sheets in their order."""

import os
import subprocess
import unittest
from pathlib import Path

from browser import chromium, errors, open_page, served
from page import choose_worksheet, run_to_end, table_rows, worksheets

PAGE = Path(os.environ["CALIDO_WEB_PAGE"])
SIM = os.environ["CALIDO_SIM"]
SCENARIOS = Path(os.environ["CALIDO_SCENARIOS"])


def answers(scenario):
    out = subprocess.run([SIM, "--scenario", str(scenario), "--format", "measurements"],
                         capture_output=True, text=True, check=True).stdout
    return [line.split(";") for line in out.splitlines()[1:]]


def sheet_order(name):
    """Where a scenario stands among the sheets: its "worksheet N run M" line."""
    for line in (SCENARIOS / name).read_text(encoding="utf-8").splitlines():
        words = line.split()
        if len(words) == 4 and words[0] == "worksheet" and words[2] == "run":
            return (int(words[1]), int(words[3]))
    raise AssertionError(f"{name} names no place among the worksheets")


class Worksheets(unittest.TestCase):
    def test_tables_equal_the_teachers_answers(self):
        with served(PAGE) as server, chromium() as driver:
            open_page(driver, server.url)
            listed = [sheet["file"] for sheet in worksheets(driver)]
            on_disk = sorted((path.name for path in SCENARIOS.glob("worksheet-*.txt")), key=sheet_order)
            self.assertEqual(listed, on_disk)
            for name in listed:
                with self.subTest(worksheet=name):
                    open_page(driver, server.url)
                    choose_worksheet(driver, name)
                    run_to_end(driver)
                    self.assertEqual(table_rows(driver)[1:], answers(SCENARIOS / name))
            self.assertEqual(errors(driver), [])


if __name__ == "__main__":
    unittest.main()

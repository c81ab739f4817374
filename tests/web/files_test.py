#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Files: the run saved as record, table or CSV is byte for byte what calidometer-sim writes
for the same scenario (a worksheet's, and one with a user's change, through the scenario the
page saves), and the measurement table's CSV holds the teacher's answers; record files and
tables opened by the picker or dropped on the chart are drawn beside the run, and a file that
is neither is named with its first line, as the lab does."""

import os
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser import chromium, errors, open_page, served
from page import choose_worksheet, element, run_to_end, set_speed, status, wait_paused

PAGE = os.environ["CALIDO_WEB_PAGE"]
SIM = os.environ["CALIDO_SIM"]
SCENARIOS = Path(os.environ["CALIDO_SCENARIOS"])

# A file dropped on the chart, as a file manager drops it.
DROP = """
    const files = new DataTransfer();
    files.items.add(new File([arguments[1]], arguments[0], {type: 'text/csv'}));
    const chart = document.getElementById('chart');
    for (const type of ['dragover', 'drop'])
        chart.dispatchEvent(new DragEvent(type, {dataTransfer: files, bubbles: true, cancelable: true}));
"""

# Save choice, the file it downloads, the simulator's options.
SAVES = [
    ("record", "run.txt", ["--format", "record"]),
    ("table", "run.csv", ["--format", "table", "--every", "1"]),
    ("csv", "run.csv", ["--format", "csv", "--every", "1"]),
]


def simulated(scenario, options):
    return subprocess.run([SIM, "--scenario", str(scenario), *options], capture_output=True, check=True).stdout


class Files(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="calido-web-files-"))

    def downloaded(self, driver, name):
        """Waits for the download of `name` and takes it out of the folder."""
        path = self.folder / name
        for _ in range(100):
            if path.exists() and not list(self.folder.glob("*.crdownload")):
                data = path.read_bytes()
                path.unlink()
                return data
            time.sleep(0.1)
        self.fail(f"no download {name}")

    def browser(self, language="en-US"):
        driver_context = chromium(language=language)
        driver = driver_context.__enter__()
        self.addCleanup(driver_context.__exit__, None, None, None)
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(self.folder)})
        return driver

    def save(self, driver, choice):
        Select(element(driver, "save-run")).select_by_value(choice)

    def test_saved_runs_equal_the_simulators(self):
        sheet = SCENARIOS / "worksheet-8-sun-8-16.txt"
        with served(PAGE) as server:
            driver = self.browser()
            open_page(driver, server.url)
            choose_worksheet(driver, sheet.name)
            run_to_end(driver)
            for choice, name, options in SAVES:
                with self.subTest(format=choice):
                    self.save(driver, choice)
                    self.assertEqual(self.downloaded(driver, name), simulated(sheet, options))
            self.assertEqual(errors(driver), [])

    def test_measurements_csv(self):
        sheet = SCENARIOS / "worksheet-4-band.txt"
        with served(PAGE) as server:
            driver = self.browser()
            open_page(driver, server.url)
            choose_worksheet(driver, sheet.name)
            run_to_end(driver)
            element(driver, "save-csv").click()
            saved = self.downloaded(driver, "measurements.csv")
        header = "\ufeffTime (h:mm);Room (°C);Heating power (kW);Heat loss (kW)\r\n".encode()
        self.assertTrue(saved.startswith(header), saved[:80])
        answers = subprocess.run([SIM, "--scenario", str(sheet), "--format", "measurements"],
                                 capture_output=True, check=True).stdout
        self.assertEqual(saved.split(b"\r\n")[1:], answers.split(b"\r\n")[1:])

    def test_a_changed_run_in_german(self):
        with served(PAGE) as server:
            driver = self.browser("de-DE")
            open_page(driver, server.url)
            set_speed(driver, "×600")
            element(driver, "until").send_keys("5:00", Keys.ENTER)
            wait_paused(driver, 20)
            element(driver, "sun-switch").click()
            element(driver, "u-value-value").send_keys(Keys.PAGE_DOWN)
            element(driver, "until").clear()
            element(driver, "until").send_keys("9:30", Keys.ENTER)
            wait_paused(driver, 20)
            element(driver, "save-scenario").click()
            scenario = self.folder / "scenario.saved"
            scenario.write_bytes(self.downloaded(driver, "scenario.txt"))
            self.assertIn("sun=on", scenario.read_text())
            self.save(driver, "table")
            expected = simulated(scenario, ["--format", "table", "--every", "1", "--decimal-separator", ","])
            self.assertEqual(self.downloaded(driver, "run.csv"), expected)

    def test_opened_files(self):
        table = self.folder / "cold.csv"
        table.write_bytes(simulated(SCENARIOS / "worksheet-1-u-1.0.txt", ["--format", "table", "--every", "60"]))
        record = self.folder / "tl.txt"
        record.write_bytes(simulated(SCENARIOS / "worksheet-1-u-0.3.txt", ["--format", "record"]))
        stray = self.folder / "notes.txt"
        stray.write_text("shopping list\nmilk\n")
        with served(PAGE) as server:
            driver = self.browser()
            open_page(driver, server.url)
            picker = element(driver, "data-files")
            driver.execute_script("arguments[0].hidden = false", picker)
            picker.send_keys("\n".join(str(path) for path in (table, record, stray)))
            time.sleep(1)
            said = status(driver)
            self.assertIn("cold.csv: 25 rows", said)
            self.assertIn("tl.txt: 49 rows", said)
            self.assertIn('notes.txt: not a record file or table (line 1 reads "shopping list")', said)
            legend = element(driver, "chart").text
            self.assertIn("cold.csv: room", legend)
            self.assertIn("tl.txt: room", legend)
            driver.execute_script(DROP, "dropped.csv", table.read_text())
            self.assertEqual(status(driver), "dropped.csv: 25 rows")
            self.assertIn("dropped.csv: room", element(driver, "chart").text)
            self.assertEqual(errors(driver), [])


if __name__ == "__main__":
    unittest.main()

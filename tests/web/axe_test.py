#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""axe-core, pinned in the page's lock file and taken from the build's npm folder (never
part of the page), finds no violation: paused, after a run with the frost warning, with
every curve on the chart, in German, on a phone's width and with the larger text."""

import os
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

from browser import chromium, open_page, served
from page import choose_worksheet, element, run_to_end

PAGE = os.environ["CALIDO_WEB_PAGE"]
AXE = Path(os.environ["CALIDO_WEB_NPM"]) / "node_modules/axe-core/axe.min.js"

RUN_AXE = """
    const done = arguments[0];
    axe.run(document, {resultTypes: ['violations']}).then(result => done(result.violations.map(
        v => `${v.id}: ${v.help} (${v.nodes.map(n => n.target.join(' ')).join(', ')})`)));
"""


def everything_on(driver):
    for box in driver.find_elements(By.CSS_SELECTOR, "#curves input, #columns input"):
        if not box.is_selected():
            box.click()


# Name, browser language, window size, what is done before axe looks.
STATES = [
    ("paused", "en-US", (1280, 900), lambda d: None),
    ("frost and every curve", "en-US", (1280, 900),
     lambda d: (choose_worksheet(d, "worksheet-5-u-1.0.txt"), run_to_end(d), everything_on(d))),
    ("German", "de-DE", (1280, 900), lambda d: None),
    ("phone with larger text", "en-US", (360, 740), lambda d: element(d, "larger-text").click()),
]


class Axe(unittest.TestCase):
    def test_no_violation(self):
        script = AXE.read_text()
        with served(PAGE) as server:
            for name, language, (width, height), prepare in STATES:
                with self.subTest(state=name), chromium(width, height, language) as driver:
                    open_page(driver, server.url)
                    prepare(driver)
                    driver.execute_script(script)
                    self.assertEqual(driver.execute_async_script(RUN_AXE), [])


if __name__ == "__main__":
    unittest.main()

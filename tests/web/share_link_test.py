#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The share link: a worksheet's set-up with changed curves, measurement times and columns
and a user's change, opened from the link in a fresh browser, is the same set-up; a bad
link says what is wrong and starts the default run."""

import os
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from browser import chromium, errors, open_page, served
from page import choose_worksheet, clock_minute, element, status, table_rows

PAGE = os.environ["CALIDO_WEB_PAGE"]

SET_UP = """
    const page = window.calidometer;
    const inputs = [...document.querySelectorAll('#inputs [role=spinbutton], #inputs [role=switch]')];
    return {scenario: page.engine.scenarioText, curves: [...page.chart.shown].sort(),
            inputs: inputs.map(input => input.getAttribute('aria-valuetext') ?? input.getAttribute('aria-checked')),
            interval: document.getElementById('interval').value,
            columns: [...document.querySelectorAll('#measurements th')].map(cell => cell.textContent)};
"""

# Link, what the status line must name.
BAD_LINKS = [
    ("#scenario=outside%3D99%0A", "outside"),
    ("#scenario=hours%2024%0Afly%20away%0A", "line 2"),
    ("#scenario=hours%2024%0A&curves=room,wind", "wind"),
    ("#scenario=hours%2024%0A&measure=7", "7"),
    ("#scenario=hours%2024%0A&set=outside:99", "outside:99"),
]


class ShareLink(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = cls.enterClassContext(served(PAGE))

    def test_round_trip(self):
        with chromium() as driver:
            open_page(driver, self.server.url)
            choose_worksheet(driver, "worksheet-8-sun-8-16.txt")
            element(driver, "outside-value").click()
            element(driver, "outside-value").send_keys("\ue013")  # arrow up: 1 °C
            driver.find_element(By.XPATH, "//fieldset[@id='curves']//label[normalize-space()='heating']/input").click()
            Select(element(driver, "interval")).select_by_value("240")
            driver.find_element(By.XPATH, "//fieldset[@id='columns']//label[contains(., 'Heat loss')]/input").click()
            element(driver, "share").click()
            link = driver.current_url
            self.assertIn("#scenario=", link)
            before = driver.execute_script(SET_UP)
            self.assertIn("heating", before["curves"])
            self.assertIn("at 8:00 sun=on", before["scenario"])
            self.assertEqual(before["inputs"][1], "1 °C")
        with chromium() as driver:
            open_page(driver, link)
            self.assertEqual(driver.execute_script(SET_UP), before)
            self.assertEqual(errors(driver), [])

    def test_bad_links_start_the_default_run(self):
        with chromium() as driver:
            for link, named in BAD_LINKS:
                with self.subTest(link=urllib.parse.unquote(link)):
                    open_page(driver, self.server.url + "index.html?case=" + str(BAD_LINKS.index((link, named))) + link)
                    self.assertIn("cannot be used", status(driver))
                    self.assertIn(named, status(driver))
                    self.assertEqual(clock_minute(driver), 0)
                    self.assertEqual(element(driver, "setpoint-value").text, "20 °C")
                    self.assertEqual(element(driver, "outside-value").text, "10 °C")
                    self.assertEqual(table_rows(driver)[0][1], "Room (°C)")


if __name__ == "__main__":
    unittest.main()

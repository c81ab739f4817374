#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The frost warning: an alert that appears once as the room falls below the mark, with the
frost on the house, and goes as soon as the room is warm again."""

import os
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import chromium, errors, open_page, served
from page import choose_worksheet, element, readout, run_to_end, set_speed, wait_paused

PAGE = os.environ["CALIDO_WEB_PAGE"]

# Every text the alert shows, in order, as the page changes it.
WATCH_ALERT = """
    window.__alerts = [];
    new MutationObserver(() => window.__alerts.push(document.getElementById('frost').textContent))
        .observe(document.getElementById('frost'), {childList: true, characterData: true, subtree: true});
"""


def room(driver):
    return float(readout(driver, "room").split(" ")[0])


class Frost(unittest.TestCase):
    def test_alert_comes_once_and_goes(self):
        with served(PAGE) as server, chromium() as driver:
            open_page(driver, server.url)
            alert = element(driver, "frost")
            self.assertEqual(alert.get_attribute("role"), "alert")
            self.assertEqual(alert.text, "")
            choose_worksheet(driver, "worksheet-5-u-1.0.txt")
            driver.execute_script(WATCH_ALERT)
            run_to_end(driver)
            self.assertLess(room(driver), 3.0)
            self.assertEqual(alert.text, "Frost warning: the room is below 3 °C")
            self.assertEqual([text for text in driver.execute_script("return window.__alerts") if text],
                             ["Frost warning: the room is below 3 °C"])
            frost_on_house = driver.find_element(By.CSS_SELECTOR, "#frost-sign").get_attribute("visibility")
            self.assertEqual(frost_on_house, "visible")
            element(driver, "heating-switch").click()
            element(driver, "reset-counters").click()
            set_speed(driver, "×600")
            element(driver, "until").send_keys("6:00", Keys.ENTER)
            wait_paused(driver, 20)
            self.assertGreater(room(driver), 3.0)
            self.assertEqual(alert.text, "")
            self.assertEqual(errors(driver), [])


if __name__ == "__main__":
    unittest.main()

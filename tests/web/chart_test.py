#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The chart: the room, the thermostat's setpoint, the outside and the energy at first, other
quantities on demand with their own axis, a kept run with its own legend entries beside the
next run, zoom by dragging and Reset zoom, and the text summary that stands for the chart."""

import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from browser import chromium, errors, open_page, served
from page import choose_worksheet, element, run_to_end

PAGE = os.environ["CALIDO_WEB_PAGE"]

LEGEND = "return [...document.querySelectorAll('#chart .u-legend .u-label')].map(label => label.textContent)"
# uPlot draws the axes' titles on its canvas: they are read from its axes.
AXES = "return window.calidometer.chart.plot.axes.map(axis => axis.label)"
TIME_SPAN = "const x = window.calidometer.chart.plot.scales.x; return [x.min, x.max]"


class Chart(unittest.TestCase):
    def test_curves_kept_run_zoom_and_summary(self):
        with served(PAGE) as server, chromium() as driver:
            open_page(driver, server.url)
            choose_worksheet(driver, "worksheet-1-u-1.0.txt")
            run_to_end(driver)
            self.assertEqual(driver.execute_script(LEGEND)[1:], [
                "This run: room", "This run: Setpoint", "This run: Outside", "This run: energy"])
            self.assertEqual(driver.execute_script(AXES)[1:], ["Room temperature (°C)", "Energy (kWh)"])
            driver.find_element(By.XPATH, "//fieldset[@id='curves']//label[normalize-space()='CO2']/input").click()
            self.assertIn("This run: CO2", driver.execute_script(LEGEND))
            self.assertIn("CO2 rate (kg/day)", driver.execute_script(AXES))
            self.assertRegex(element(driver, "chart-summary").text,
                             r"^From 0:00 to 24:00 h the room went from 20\.0 to \d+\.\d °C")

            element(driver, "keep-run").click()
            choose_worksheet(driver, "worksheet-1-u-0.3.txt")
            self.assertIn("Kept run 1: room", driver.execute_script(LEGEND))
            self.assertIn("This run: room", driver.execute_script(LEGEND))

            over = driver.find_element(By.CSS_SELECTOR, "#chart .u-over")
            width = over.size["width"]
            ActionChains(driver).move_to_element_with_offset(over, -width // 4, 0).click_and_hold() \
                .move_by_offset(width // 4, 0).release().perform()
            low, high = driver.execute_script(TIME_SPAN)
            self.assertGreater(low, 2)
            self.assertLess(high, 22)
            element(driver, "reset-zoom").click()
            self.assertEqual(driver.execute_script(TIME_SPAN), [0, 24])
            self.assertEqual(errors(driver), [])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The run controls as the lab has them: paused at start with nothing scheduled, Run, Pause,
Step, the keys, each speed's simulated minutes per real second, and Run until."""

import os
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import chromium, errors, open_page, served
from page import choose_worksheet, clock_minute, count_timers, element, idle, running, set_speed, wait_paused

PAGE = os.environ["CALIDO_WEB_PAGE"]

# Speed, simulated minutes per real second, seconds to watch it.
SPEEDS = [
    ("×1", 1, 3.0),
    ("×10", 10, 2.0),
    ("×60", 60, 2.0),
    ("×600", 600, 1.5),
]


class RunControls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = cls.enterClassContext(served(PAGE))
        cls.driver = cls.enterClassContext(chromium())
        count_timers(cls.driver)

    def setUp(self):
        open_page(self.driver, self.server.url)

    def tearDown(self):
        self.assertEqual(errors(self.driver), [])

    def test_paused_at_start_with_nothing_scheduled(self):
        time.sleep(0.3)
        self.assertFalse(running(self.driver))
        self.assertTrue(idle(self.driver, 1.0), "a timer or animation frame runs while paused")
        self.assertEqual(clock_minute(self.driver), 0)

    def test_run_pause_and_nothing_scheduled_after(self):
        element(self.driver, "run").click()
        time.sleep(2.2)
        element(self.driver, "run").click()
        stopped = clock_minute(self.driver)
        self.assertIn(stopped, (2, 3))
        time.sleep(0.3)
        self.assertTrue(idle(self.driver, 1.2))
        self.assertEqual(clock_minute(self.driver), stopped)
        self.assertEqual(element(self.driver, "run").get_attribute("aria-pressed"), "false")

    def test_step_button_and_keys(self):
        element(self.driver, "step").click()
        element(self.driver, "step").click()
        self.assertEqual(clock_minute(self.driver), 2)
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys(".")
        self.assertEqual(clock_minute(self.driver), 3)
        body.send_keys(Keys.SPACE)
        self.assertTrue(running(self.driver))
        body.send_keys(Keys.SPACE)
        self.assertFalse(running(self.driver))

    def test_speeds(self):
        for speed, per_second, seconds in SPEEDS:
            with self.subTest(speed=speed):
                open_page(self.driver, self.server.url)
                set_speed(self.driver, speed)
                element(self.driver, "run").click()
                start = time.monotonic()
                time.sleep(seconds)
                element(self.driver, "run").click()
                elapsed = time.monotonic() - start
                expected = per_second * elapsed
                # The screen follows the run four times a second: a quarter second's minutes
                # either way, and a timer's lateness on a busy machine.
                allowed = per_second * 0.25 + 0.1 * expected + 1
                self.assertLessEqual(abs(clock_minute(self.driver) - expected), allowed,
                                     f"{speed}: {clock_minute(self.driver)} minutes in {elapsed:.2f} s")

    def test_fastest_runs_a_worksheet_to_its_end(self):
        choose_worksheet(self.driver, "worksheet-6-constant.txt")
        set_speed(self.driver, "fastest")
        start = time.monotonic()
        element(self.driver, "run").click()
        wait_paused(self.driver, 10)
        self.assertLess(time.monotonic() - start, 2.0)
        self.assertEqual(clock_minute(self.driver), 168 * 60)

    def test_run_until(self):
        set_speed(self.driver, "×600")
        field = element(self.driver, "until")
        field.send_keys("3:30", Keys.ENTER)
        self.assertTrue(running(self.driver))
        wait_paused(self.driver, 10)
        self.assertEqual(clock_minute(self.driver), 210)

    def test_run_until_refuses_a_time_already_past(self):
        element(self.driver, "step").click()
        element(self.driver, "step").click()
        element(self.driver, "until").send_keys("0:01", Keys.ENTER)
        self.assertFalse(running(self.driver))
        self.assertIn("H:MM", element(self.driver, "status").text)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page from a 360 px phone to a projector, with the normal and the larger text: nothing
wider than the window, and every control a finger can hit at least 44 × 44 px (a check box
or radio button with its label)."""

import os
import unittest

from browser import chromium, open_page, served
from page import choose_worksheet, element

PAGE = os.environ["CALIDO_WEB_PAGE"]

# The controls smaller than 44 px, by what they are and their size.
SMALL_TARGETS = """
    const targets = [...document.querySelectorAll('button, select, input, [role=spinbutton], a[href]')]
        .filter(node => node.checkVisibility() && !node.closest('.u-legend') && node.tabIndex >= -1)
        .map(node => ['checkbox', 'radio'].includes(node.type) ? node.closest('label') : node)
        .filter(node => node && !node.matches('input[type=file], .skip'));
    return targets.map(node => [node, node.getBoundingClientRect()])
        .filter(([, box]) => box.width < 44 || box.height < 44)
        .map(([node, box]) => `${node.id || node.textContent.trim() || node.outerHTML.slice(0, 60)}: `
                              + `${Math.round(box.width)} x ${Math.round(box.height)}`);
"""

# What a printout shows: the title, the name, the table, and any other panel that would show.
PRINTED = """
    const seen = node => node.checkVisibility({visibilityProperty: true});
    return {title: document.getElementById('print-title').innerText,
            name: document.getElementById('print-name').innerText,
            table: seen(document.getElementById('measurements')),
            others: ['.run-panel', '.scene-panel', '.chart-panel', '.bar', '.table-tools']
                .filter(selector => seen(document.querySelector(selector)))};
"""

SIZES = [(360, 740), (1024, 768), (1920, 1080)]


class Layout(unittest.TestCase):
    def test_sizes(self):
        with served(PAGE) as server:
            for width, height in SIZES:
                with chromium(width, height) as driver:
                    open_page(driver, server.url)
                    for larger in (False, True):
                        with self.subTest(size=f"{width}x{height}", larger=larger):
                            if larger:
                                element(driver, "larger-text").click()
                            overflow = driver.execute_script(
                                "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
                            self.assertLessEqual(overflow, 0)
                            self.assertEqual(driver.execute_script(SMALL_TARGETS), [])

    def test_print_layout(self):
        """Printed, the page is the table with the worksheet's title and the student's name."""
        with served(PAGE) as server, chromium() as driver:
            open_page(driver, server.url)
            choose_worksheet(driver, "worksheet-1-u-1.0.txt")
            element(driver, "student").send_keys("Alex Muster")
            driver.execute_script("window.print = () => {}")
            element(driver, "print").click()
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            shown = driver.execute_script(PRINTED)
            self.assertEqual(shown["title"], "Worksheet 1: a better envelope on a cold day, the old envelope")
            self.assertEqual(shown["name"], "Name: Alex Muster")
            self.assertTrue(shown["table"])
            self.assertEqual(shown["others"], [])


if __name__ == "__main__":
    unittest.main()

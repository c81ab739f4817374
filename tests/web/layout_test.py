#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page from a 360 px phone to a projector, with the normal and the larger text: nothing
wider than the window, and every control a finger can hit at least 44 × 44 px (a check box
or radio button with its label)."""

import os
import unittest

from browser import chromium, open_page, served
from page import element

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

SIZES = [(360, 740), (1024, 768), (1920, 1080)]


class Layout(unittest.TestCase):
    def test_sizes(self):
        with served(PAGE) as server:
            for width, height in SIZES:
                for larger in (False, True):
                    with self.subTest(size=f"{width}x{height}", larger=larger), chromium(width, height) as driver:
                        open_page(driver, server.url)
                        if larger:
                            element(driver, "larger-text").click()
                        overflow = driver.execute_script(
                            "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
                        self.assertLessEqual(overflow, 0)
                        self.assertEqual(driver.execute_script(SMALL_TARGETS), [])


if __name__ == "__main__":
    unittest.main()

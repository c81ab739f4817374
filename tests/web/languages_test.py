#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in the browser's language, English or German, with no word that only the other
language's texts use: in what it shows, in what a screen reader reads (names, values, tips)
and after a run, a step and the frost warning. The choice on the page is remembered, and
numbers follow the language's decimal separator."""

import os
import re
import time
import unittest

from selenium.webdriver.support.ui import Select

from browser import chromium, errors, open_page, served
from page import choose_worksheet, element, run_to_end

PAGE = os.environ["CALIDO_WEB_PAGE"]

# Everything of the page a person sees or hears: the text, and the attributes a screen
# reader or a tooltip gives.
PAGE_WORDS = """
    const own = node => node.closest('[lang]') === document.documentElement;
    const parts = [document.title];
    for (const node of document.body.querySelectorAll('*')) {
        if (!own(node) || ['SCRIPT', 'STYLE'].includes(node.tagName))
            continue;
        if (node.checkVisibility() || node.tagName === 'OPTION')
            for (const text of node.childNodes)
                if (text.nodeType === Node.TEXT_NODE)
                    parts.push(text.textContent);
        for (const name of ['aria-label', 'aria-valuetext', 'title', 'placeholder', 'alt'])
            if (node.hasAttribute(name))
                parts.push(node.getAttribute(name));
    }
    return parts.join('\\n');
"""

# The texts of each language, their values only. The language names stay out: the choice
# of language names each in its own, as people look for it.
TEXTS = """
    const done = arguments[0];
    const values = texts => Object.entries(texts).filter(([key]) => key !== 'languageName')
        .flatMap(([, value]) => typeof value === 'object' ? values(value) : [String(value)]);
    Promise.all([import('./i18n/en.js'), import('./i18n/de.js')])
        .then(([en, de]) => done([values(en.default).join(' '), values(de.default).join(' ')]));
"""


def words(text):
    return {word.lower() for word in re.findall(r"[A-Za-zÄÖÜäöüß]{3,}", text)}


class Languages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = cls.enterClassContext(served(PAGE))

    def only_words(self, driver):
        english, german = driver.execute_async_script(TEXTS)
        return {"en": words(english) - words(german), "de": words(german) - words(english)}

    def visit(self, driver):
        """What the page says paused, running, stepped, at the end of a worksheet and in frost."""
        said = [driver.execute_script(PAGE_WORDS)]
        element(driver, "run").click()
        time.sleep(0.3)
        said.append(driver.execute_script(PAGE_WORDS))
        element(driver, "run").click()
        element(driver, "step").click()
        said.append(driver.execute_script(PAGE_WORDS))
        said.append(choose_worksheet(driver, "worksheet-5-u-1.0.txt"))
        self.assertNotEqual(said[-1], "", "no question before the stepped run went")
        run_to_end(driver)
        said.append(driver.execute_script(PAGE_WORDS))
        return "\n".join(said)

    def test_each_language_alone(self):
        for browser_language, language, other, separator in [("en-US", "en", "de", "."), ("de-DE", "de", "en", ",")]:
            with self.subTest(language=language), chromium(language=browser_language) as driver:
                open_page(driver, self.server.url)
                self.assertEqual(driver.execute_script("return document.documentElement.lang"), language)
                foreign = self.only_words(driver)[other]
                found = words(self.visit(driver)) & foreign
                self.assertEqual(found, set(), f"{language} page uses {other} words")
                room = element(driver, "readout-room").text
                self.assertRegex(room, rf"^-?\d+{re.escape(separator)}\d °C")
                self.assertEqual(errors(driver), [])

    def test_choice_is_remembered(self):
        with chromium(language="en-US") as driver:
            open_page(driver, self.server.url)
            Select(element(driver, "language")).select_by_value("de")
            self.assertEqual(element(driver, "run").text, "Start")
            open_page(driver, self.server.url)
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), "de")
            self.assertIn(",", element(driver, "readout-energy").text)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""After the first visit the page works without its server: reloaded with the server gone, it
loads its model, runs and opens a worksheet from the service worker's cache. It asks no other
origin for anything, sets no cookie and keeps its settings in local storage."""

import os
import unittest
import urllib.parse

from browser import chromium, errors, open_page, requested_urls, served
from page import choose_worksheet, clock_minute, element, run_to_end

PAGE = os.environ["CALIDO_WEB_PAGE"]

CONTROLLED = """
    const done = arguments[0];
    navigator.serviceWorker.ready.then(() => {
        if (navigator.serviceWorker.controller) done(true);
        else navigator.serviceWorker.addEventListener('controllerchange', () => done(true));
    });
"""


class Offline(unittest.TestCase):
    def test_reload_without_the_server(self):
        with chromium() as driver:
            with served(PAGE) as server:
                open_page(driver, server.url)
                driver.set_script_timeout(20)
                self.assertTrue(driver.execute_async_script(CONTROLLED))
                url = server.url
            origin = urllib.parse.urlsplit(url).netloc
            for asked in requested_urls(driver):
                if urllib.parse.urlsplit(asked).scheme in ("http", "https", "ws", "wss", "ftp"):
                    self.assertEqual(urllib.parse.urlsplit(asked).netloc, origin, asked)
            open_page(driver, url)
            choose_worksheet(driver, "worksheet-4-band.txt")
            run_to_end(driver)
            self.assertEqual(clock_minute(driver), 120)
            self.assertEqual(driver.execute_script("return document.cookie"), "")
            element(driver, "larger-text").click()
            self.assertEqual(driver.execute_script("return localStorage.getItem('calidometer.largerText')"), "true")
            self.assertEqual(errors(driver), [])


if __name__ == "__main__":
    unittest.main()

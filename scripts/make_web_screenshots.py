#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of the web page for the README and the docs, at a phone's, a school
projector's and a full-HD screen's size: worksheet 8 run to its end, in English, and
German at 1024 x 768. The page is the web build's (make web).

Usage: make_web_screenshots.py [PAGE_FOLDER [OUTPUT_FOLDER]]"""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/web"))
sys.dont_write_bytecode = True
from browser import chromium, open_page, served  # noqa: E402
from page import choose_worksheet, run_to_end  # noqa: E402

SHOTS = [("en-US", 360, 740), ("en-US", 1024, 768), ("en-US", 1920, 1080), ("de-DE", 1024, 768)]


def main():
    page = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build-web/web"
    output = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs"
    with served(page) as server:
        for language, width, height in SHOTS:
            with chromium(width, height, language) as driver:
                open_page(driver, server.url)
                choose_worksheet(driver, "worksheet-8-sun-8-16.txt")
                run_to_end(driver)
                driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
                name = output / f"web-{language[:2]}-{width}x{height}.png"
                driver.save_screenshot(str(name))
                print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())

# SPDX-License-Identifier: GPL-3.0-or-later
"""What a student does on the page and what they read off it, through its controls only."""

import contextlib
import re
import time

from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

SPEEDS = ["×1", "×10", "×60", "×600", "fastest"]


def element(driver, ident):
    return driver.find_element(By.ID, ident)


def readout(driver, name):
    return element(driver, f"readout-{name}").text


def clock_minute(driver):
    """The Time readout ("25:30 h") as minutes."""
    hours, minutes = re.fullmatch(r"(\d+):(\d\d) h", readout(driver, "time")).groups()
    return int(hours) * 60 + int(minutes)


def status(driver):
    return element(driver, "status").text


def set_speed(driver, speed):
    driver.find_element(By.CSS_SELECTOR, f'#speeds input[value="{SPEEDS.index(speed)}"]').click()


def running(driver):
    return element(driver, "run").get_attribute("aria-pressed") == "true"


def wait_paused(driver, timeout=60):
    WebDriverWait(driver, timeout, poll_frequency=0.05).until(lambda d: not running(d))


def choose_worksheet(driver, file_name):
    """Opens a worksheet's scenario from the menu, as titled by the build's list; the question
    whether an unsaved run may go is answered yes. Returns the question, if one was asked."""
    menu = Select(element(driver, "worksheet"))
    index = [sheet["file"] for sheet in worksheets(driver)].index(file_name)
    menu.select_by_value(str(index))
    question = ""
    with contextlib.suppress(NoAlertPresentException):
        alert = driver.switch_to.alert
        question = alert.text
        alert.accept()
    WebDriverWait(driver, 10).until(lambda d: "loaded" in status(d) or "geladen" in status(d))
    return question


def worksheets(driver):
    return driver.execute_async_script(
        "const done = arguments[0]; fetch('scenarios/index.json').then(r => r.json()).then(done);")


def run_to_end(driver, timeout=60):
    """Runs at the fastest speed until the scenario's end."""
    set_speed(driver, "fastest")
    element(driver, "run").click()
    wait_paused(driver, timeout)


def table_rows(driver):
    """The measurement table as its cells, header first."""
    rows = driver.find_elements(By.CSS_SELECTOR, "#measurements tr")
    return [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")] for row in rows]


TIMER_COUNTER = """
    window.__fired = 0;
    const counted = original => function (callback, ...rest) {
        if (typeof callback !== 'function')
            return original.call(window, callback, ...rest);
        return original.call(window, (...args) => { window.__fired += 1; callback(...args); }, ...rest);
    };
    window.setTimeout = counted(window.setTimeout);
    window.setInterval = counted(window.setInterval);
    window.requestAnimationFrame = counted(window.requestAnimationFrame);
"""


def count_timers(driver):
    """From the next page loaded on: every timer, interval and animation frame that fires is counted."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TIMER_COUNTER})


def timers_fired(driver):
    return driver.execute_script("return window.__fired")


def idle(driver, seconds=1.0):
    """No timer, interval or animation frame fires for `seconds` (count_timers before loading)."""
    before = timers_fired(driver)
    time.sleep(seconds)
    return timers_fired(driver) == before

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page's speed in headless Chromium, served from a local server: its size gzipped,
first paint and first run possible (a fresh profile, so nothing cached), a simulated year at
the fastest speed run and drawn, the CPU it takes at ×60 and paused, and whether anything is
scheduled while paused. Prints a table and exits 1 when a figure misses its target.

Usage: web_bench.py [PAGE_FOLDER]   (the web build's build-web/web by default)"""

import gzip
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/web"))
sys.dont_write_bytecode = True
from browser import chromium, open_page, served  # noqa: E402
from page import count_timers, element, idle, set_speed, wait_paused  # noqa: E402

YEAR = "#scenario=hours%208760%0A"
TICKS = os.sysconf("SC_CLK_TCK")


def gzipped_size(folder):
    """The page's files as a server would send them compressed, the service worker's list."""
    return sum(len(gzip.compress(path.read_bytes(), 9)) for path in folder.rglob("*") if path.is_file())


def chromium_cpu_seconds():
    """User and system time of every Chromium process so far."""
    total = 0
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)
            name = fields[0].split("(", 1)[1]
        except (OSError, IndexError):
            continue
        if name.startswith("chromium") or name.startswith("chrome"):
            parts = fields[1].split()
            total += int(parts[11]) + int(parts[12])
    return total / TICKS


def core_share(seconds):
    before, start = chromium_cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    return (chromium_cpu_seconds() - before) / (time.monotonic() - start)


def start_figures(server):
    with chromium() as driver:
        open_page(driver, server.url)
        paint = driver.execute_script(
            "return performance.getEntriesByName('first-contentful-paint')[0].startTime")
        ready = driver.execute_script("return performance.getEntriesByName('calidometer-ready')[0].startTime")
    return paint / 1000, ready / 1000


def year_seconds(server):
    """The year's wall time, and the CPU time Chromium spent on it: the work, which a busy
    machine stretches far less than the wall time."""
    with chromium() as driver:
        open_page(driver, server.url + YEAR)
        set_speed(driver, "fastest")
        busy = chromium_cpu_seconds()
        start = time.monotonic()
        element(driver, "run").click()
        wait_paused(driver, 120)
        driver.execute_async_script(
            "const done = arguments[0]; const wait = () => document.getElementById('chart-summary')"
            ".textContent.includes('8760:00') ? requestAnimationFrame(() => done()) : setTimeout(wait, 5); wait();")
        return time.monotonic() - start, chromium_cpu_seconds() - busy


def running_and_paused(server):
    with chromium() as driver:
        count_timers(driver)
        open_page(driver, server.url + "#scenario=hours%20720%0A")
        set_speed(driver, "×60")
        element(driver, "run").click()
        time.sleep(1)
        running = core_share(10)
        element(driver, "run").click()
        time.sleep(1)
        quiet = idle(driver, 3)
        paused = core_share(10)
    return running, paused, quiet


def main():
    page = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build-web/web"
    size = gzipped_size(page)
    with served(page) as server:
        paint, ready = start_figures(server)
        year, year_busy = year_seconds(server)
        running, paused, quiet = running_and_paused(server)
    rows = [
        ("whole page, gzipped", f"{size / 1024:.0f} KB", "≤ 300 KB", size <= 300 * 1024),
        ("first contentful paint", f"{paint:.2f} s", "≤ 1 s", paint <= 1),
        ("first run possible", f"{ready:.2f} s", "≤ 1.5 s", ready <= 1.5),
        ("a year at fastest, run and drawn", f"{year:.2f} s", "≤ 2 s", year <= 2),
        ("the same, CPU time of every Chromium process", f"{year_busy:.2f} s", "—", True),
        ("×60, every Chromium process", f"{running * 100:.1f} % of a core", "≤ 5 %", running <= 0.05),
        ("paused, every Chromium process", f"{paused * 100:.1f} % of a core", "—", True),
        ("paused: timers or frames in 3 s", "none" if quiet else "some", "none", quiet),
    ]
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    print("| figure | measured | target | |\n|---|---|---|---|")
    for name, value, target, met in rows:
        print(f"| {name} | {value} | {target} | {'met' if met else '**missed**'} |")
    return 0 if all(met for *_, met in rows) else 1


if __name__ == "__main__":
    sys.exit(main())

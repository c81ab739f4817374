#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""calidometer-sim --format csv as a script reads it: Python's csv module on a German
desktop must get one header line, numbers with a decimal point and the same values as the
record of the same run, and the inputs as the schedule set them.

Usage: csv_read_test.py SIM
"""
import csv
import io
import os
import subprocess
import sys
import unittest

SIM = ""
RUN = ["--outside", "-5", "--u-value", "0.3", "--at", "2:00", "sun=on", "--at", "3:30", "heating=off", "--hours", "6"]
GERMAN = {"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"}


def sim(*arguments):
    result = subprocess.run(
        [SIM, *arguments], env=dict(os.environ, **GERMAN), capture_output=True, check=True, timeout=60
    )
    return result.stdout.decode("ascii")


class CsvRead(unittest.TestCase):
    def setUp(self):
        self.text = sim(*RUN, "--format", "csv")
        self.rows = list(csv.DictReader(io.StringIO(self.text, newline="")))

    def test_plain_csv(self):
        self.assertNotIn("\r", self.text)
        self.assertNotIn("sep=", self.text)
        self.assertEqual(len(self.rows), 6 * 60 + 1)
        header = self.text.split("\n", 1)[0].split(",")
        self.assertEqual(header[:3], ["minute", "hours (h)", "setpoint (deg C)"])
        self.assertEqual(len(header), 13)
        for row in self.rows:
            for name, value in row.items():
                self.assertNotIn(";", value, name)
                float(value)

    def test_numbers_equal_the_records(self):
        record = sim(*RUN, "--format", "record", "--decimal-separator", ".").split("\r\n")[1:-1]
        rows = [row for row in self.rows if int(row["minute"]) % 30 == 0]
        self.assertEqual(len(rows), len(record))
        for row, line in zip(rows, record):
            hours, room, energy, co2 = (float(field) for field in line.split(";")[:4])
            wanted = {"hours (h)": hours, "room (deg C)": room, "energy (kWh)": energy, "co2 (kg/day)": co2}
            for name, value in wanted.items():
                # The record rounds to hundredths; the CSV keeps every digit.
                self.assertLessEqual(abs(float(row[name]) - value), 0.005 + 1e-9, f"{name} at {line}")

    def test_inputs_follow_the_schedule(self):
        by_minute = {int(row["minute"]): row for row in self.rows}
        self.assertEqual(float(by_minute[0]["outside (deg C)"]), -5)
        self.assertEqual(float(by_minute[0]["u-value (W/(m2 K))"]), 0.3)
        self.assertEqual((by_minute[120]["sun (on=1)"], by_minute[121]["sun (on=1)"]), ("0", "1"))
        self.assertEqual((by_minute[210]["heating (on=1)"], by_minute[211]["heating (on=1)"]), ("1", "0"))


if __name__ == "__main__":
    SIM = os.path.abspath(sys.argv.pop(1))
    unittest.main()

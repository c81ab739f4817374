// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/run_request.h"

#include <optional>
#include <string>
#include <vector>

// The totals of one run.
struct RunSummary {
    long double hours = 0;
    long double energyKWh = 0; // used in the run
    long double meanHeatingKW = 0;
    long double co2AtEnd = 0;   // kg/day
    long double lowestRoom = 0; // °C, the start included
    long double highestRoom = 0;
    long double hoursBelowBand = 0;  // below the thermostat's band around the setpoint
    long double hoursBelowFrost = 0; // while the window would show its frost warning
    std::optional<long double> cost; // energy × price
};

// The totals of `run`, and their cost at `price` per kWh when there is one.
RunSummary summarize(const RoomRun& run, std::optional<long double> price);

// The block --summary prints, one "name (unit): value" a line.
std::string summaryText(const RunSummary& summary, char decimalSeparator);

// The sweep's table: a header with the swept inputs' names, then one row per run; `csv`
// for "," and "." with all digits, otherwise ";" and the decimal separator as the table.
std::string sweepHeader(const std::vector<Sweep>& sweeps, bool withCost, bool csv);
std::string sweepRow(const std::vector<int>& positions, const std::vector<Sweep>& sweeps, const RunSummary& summary,
                     bool csv, char decimalSeparator);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/run.h"

#include <optional>
#include <string>
#include <vector>

// The totals of one run.
struct RunSummary {
    Real hours = 0;
    Real energyKWh = 0; // used in the run
    Real meanHeatingKW = 0;
    Real co2AtEnd = 0;   // kg/day
    Real lowestRoom = 0; // °C, the start included
    Real highestRoom = 0;
    Real hoursBelowBand = 0;  // below the thermostat's band around the setpoint
    Real hoursBelowFrost = 0; // while the window would show its frost warning
    std::optional<Real> cost; // energy × price
};

// The totals of `run`, and their cost at `price` per kWh when there is one.
RunSummary summarize(const RoomRun& run, std::optional<Real> price);

// A total with its name and unit as the simulator writes it, and its decimals.
struct SummaryField {
    const char* name;
    Real value;
    int decimals;
};

// The totals in the order the simulator writes them, the cost last where there is one.
std::vector<SummaryField> summaryFields(const RunSummary& summary);

// A total as written: with its decimals and `decimalSeparator`, or every digit with "." for
// `roundTrip`.
std::string fieldText(const SummaryField& field, bool roundTrip, char decimalSeparator);

// The block --summary prints, one "name (unit): value" a line.
std::string summaryText(const RunSummary& summary, char decimalSeparator);

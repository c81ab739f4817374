// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"

#include <optional>
#include <span>

// What the chart says of a run for a screen reader, as numbers: the room temperature's
// range, the energy at the end and how long the run is. The words are the caller's, in the
// user's language.
struct RunFigures {
    double coldest; // °C
    double warmest; // °C
    double energy;  // kWh, at the end
    double hours;   // from the first row to the last
};

// None for a run without rows.
std::optional<RunFigures> runFigures(std::span<const PlotRow> rows);

// A run's length is told as a clock ("47:30 h") up to two days, as the time axis counts,
// and in days beyond.
inline constexpr double ClockHoursUpTo = 48;

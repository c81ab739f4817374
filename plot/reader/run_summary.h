// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// What the chart shows, in words for a screen reader: per run the room temperature's range,
// the energy at the end and how long the run is. Numbers with the caller's decimal separator.

// "tl.txt: room 18.0 to 21.0 °C, energy at the end 2.50 kWh, 2:00 h"; "tl.txt: no rows yet".
std::string runSummary(std::string_view name, std::span<const PlotRow> rows, char decimalSeparator);

// A run's length: "0:30 h" up to two days, "3.5 days" beyond, as the time axis counts.
std::string runLength(double hours, char decimalSeparator);

// "Chart of 2 runs", "Chart of 1 run", "Chart, no file open".
std::string chartName(std::size_t runs);

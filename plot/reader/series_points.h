// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"

#include <cstddef>
#include <span>
#include <vector>

struct CurvePoint {
    double x;
    double y;
};

// The last three are columns of the simulator's table only.
enum class Quantity { Temperature, Energy, HeatingPower, Co2, HeatLoss, Sun };

// The curve of one quantity over the simulated hours. The heating power is the table's
// column where there is one; a record file has none, so there it is the mean over each
// interval between two rows, ΔkWh / Δh, drawn as a step across the interval. An interval
// whose time does not advance has no mean. Heat loss and sun have no curve without a table.
// Whether the rows carry the heating, heat loss and sun columns.
bool hasPowerColumns(std::span<const PlotRow> rows);
std::vector<CurvePoint> curveOf(std::span<const PlotRow> rows, Quantity quantity);

// Thins a curve for drawing: per bucket of equal width in x, the first, lowest, highest and
// last point in their order, so every peak and the line's envelope stay where they are.
// With at least one bucket per pixel column the drawn envelope stays the same.
std::vector<CurvePoint> thinForDrawing(std::span<const CurvePoint> points, std::size_t buckets);

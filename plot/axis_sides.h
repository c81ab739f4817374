// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <Qt>

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

// Where the value axes go: one a side, so a height on the chart never reads as two numbers
// of one side. The chart shows at most two units at a time.
inline constexpr std::size_t AxisSidesCount = 2;

// Each shown unit's side, the units in the order of Quantity: each takes the side its
// quantity prefers, and of two that prefer one side, the first in that order keeps it.
std::vector<std::pair<Quantity, Qt::AlignmentFlag>> axisSides(std::span<const Quantity> shownUnits);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/run_summary.h"

#include <algorithm>

// Energy and length come from the end rows, so the rows must be in time order; a single row gives
// a length of 0.
std::optional<RunFigures> runFigures(std::span<const PlotRow> rows)
{
    if (rows.empty())
        return std::nullopt;
    const auto [coldest, warmest] = std::minmax_element(
        rows.begin(), rows.end(), [](const PlotRow& a, const PlotRow& b) { return a.room < b.room; });
    return RunFigures{coldest->room, warmest->room, rows.back().energy, rows.back().hours - rows.front().hours};
}

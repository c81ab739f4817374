// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/axis_sides.h"

#include "plot/quantities.h"

#include <algorithm>

namespace {

// Assigns each shown unit a side of the chart: its preferred one, or the opposite if an earlier
// unit already holds it. The units are sorted first, so the result does not depend on the order
// the caller lists them in.
Qt::AlignmentFlag otherSide(Qt::AlignmentFlag side)
{
    return side == Qt::AlignLeft ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

std::vector<std::pair<Quantity, Qt::AlignmentFlag>> axisSides(std::span<const Quantity> shownUnits)
{
    std::vector<Quantity> units(shownUnits.begin(), shownUnits.end());
    std::ranges::sort(units);
    std::vector<std::pair<Quantity, Qt::AlignmentFlag>> sides;
    for (const Quantity unit : units) {
        const Qt::AlignmentFlag preferred = traitsOf(unit).side;
        // Two units that both prefer the left: the first finds it free and stays, the second finds
        // it taken and goes right.
        const bool taken
            = std::ranges::any_of(sides, [preferred](const auto& placed) { return placed.second == preferred; });
        sides.emplace_back(unit, taken ? otherSide(preferred) : preferred);
    }
    return sides;
}

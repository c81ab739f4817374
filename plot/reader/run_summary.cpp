// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/run_summary.h"

#include "core/number_format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinutesPerHour = 60;
constexpr double HoursPerDay = 24;
constexpr double ClockHoursUpTo = 2 * HoursPerDay;

} // namespace

std::string runLength(double hours, char decimalSeparator)
{
    if (hours > ClockHoursUpTo)
        return formatFixed(hours / HoursPerDay, 1, decimalSeparator) + " days";
    const auto minutes = static_cast<long long>(std::llround(hours * MinutesPerHour));
    const long long rest = minutes % 60;
    return std::to_string(minutes / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest) + " h";
}

std::string runSummary(std::string_view name, std::span<const PlotRow> rows, char decimalSeparator)
{
    std::string text(name);
    if (rows.empty())
        return text + ": no rows yet";
    const auto [coldest, warmest] = std::minmax_element(
        rows.begin(), rows.end(), [](const PlotRow& a, const PlotRow& b) { return a.room < b.room; });
    text += ": room ";
    appendFixed(text, coldest->room, 1, decimalSeparator);
    text += " to ";
    appendFixed(text, warmest->room, 1, decimalSeparator);
    text += " °C, energy at the end ";
    appendFixed(text, rows.back().energy, 2, decimalSeparator);
    text += " kWh, ";
    return text + runLength(rows.back().hours - rows.front().hours, decimalSeparator);
}

std::string chartName(std::size_t runs)
{
    if (runs == 0)
        return "Chart, no file open";
    return "Chart of " + std::to_string(runs) + (runs == 1 ? " run" : " runs");
}

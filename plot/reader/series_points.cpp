// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/series_points.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::vector<CurvePoint> heatingPowerSteps(std::span<const PlotRow> rows)
{
    std::vector<CurvePoint> points;
    points.reserve(rows.size() * 2);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double hours = rows[i].hours - rows[i - 1].hours;
        if (hours <= 0)
            continue;
        const double kilowatts = (rows[i].energy - rows[i - 1].energy) / hours;
        points.push_back({rows[i - 1].hours, kilowatts});
        points.push_back({rows[i].hours, kilowatts});
    }
    return points;
}

double valueOf(const PlotRow& row, Quantity quantity)
{
    switch (quantity) {
    case Quantity::Temperature:
        return row.room;
    case Quantity::Energy:
        return row.energy;
    case Quantity::Co2:
        return row.co2;
    case Quantity::HeatingPower:
        return row.heating;
    case Quantity::HeatLoss:
        return row.heatLoss;
    case Quantity::Sun:
        return row.sun;
    }
    return 0;
}

} // namespace

bool hasPowerColumns(std::span<const PlotRow> rows)
{
    return !rows.empty() && !std::isnan(rows.front().heating);
}

std::vector<CurvePoint> curveOf(std::span<const PlotRow> rows, Quantity quantity)
{
    const bool fromColumn = hasPowerColumns(rows);
    if (quantity == Quantity::HeatingPower && !fromColumn)
        return heatingPowerSteps(rows);
    if ((quantity == Quantity::HeatLoss || quantity == Quantity::Sun) && !fromColumn)
        return {};
    std::vector<CurvePoint> points;
    points.reserve(rows.size());
    for (const PlotRow& row : rows)
        points.push_back({row.hours, valueOf(row, quantity)});
    return points;
}

std::vector<CurvePoint> thinForDrawing(std::span<const CurvePoint> points, std::size_t buckets)
{
    if (buckets == 0 || points.size() <= buckets * 4)
        return {points.begin(), points.end()};
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    const double width = (maxX->x - minX->x) / static_cast<double>(buckets);
    if (width <= 0)
        return {points.begin(), points.end()};
    std::vector<CurvePoint> thinned;
    thinned.reserve(buckets * 4);
    std::size_t start = 0;
    while (start < points.size()) {
        // A bucket is a run of consecutive points; a step back in time starts a new one.
        const auto bucket = static_cast<long long>((points[start].x - minX->x) / width);
        std::size_t end = start + 1;
        while (end < points.size() && points[end].x >= points[end - 1].x
               && static_cast<long long>((points[end].x - minX->x) / width) == bucket)
            ++end;
        std::size_t low = start;
        std::size_t high = start;
        for (std::size_t i = start; i < end; ++i) {
            if (points[i].y < points[low].y)
                low = i;
            if (points[i].y > points[high].y)
                high = i;
        }
        std::array<std::size_t, 4> keep{start, std::min(low, high), std::max(low, high), end - 1};
        const auto last = std::unique(keep.begin(), keep.end());
        for (auto it = keep.begin(); it != last; ++it)
            thinned.push_back(points[*it]);
        start = end;
    }
    return thinned;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// A value axis laid out: its span and a tick step a reader can count in, with as many
// decimals as the step has.
struct ValueAxisLayout {
    double low;
    double high;
    double step;
    int decimals;
};

// What the chart's axes show: fitted to the data, fixed by the user (--range, Axis
// Ranges), or zoomed into, the zoom winning over the fixed range and that over the fit.
// Value axes are counted by the quantity that owns each; the others' entries go unused.
class ChartRanges {
public:
    using Range = std::pair<double, double>; // low, high; empty when low > high
    static constexpr std::size_t Axes = AllQuantities.size();
    using ValueRanges = std::array<std::optional<Range>, Axes>;
    // About as many ticks as an axis holds.
    static constexpr int Steps = 8;

    ChartRanges();

    // The extent of what is shown, per value axis and in time.
    void setData(const std::array<Range, Axes>& values, Range time);
    void setFixed(std::size_t axis, std::optional<Range> range) { m_fixed[axis] = range; }
    std::optional<Range> fixed(std::size_t axis) const { return m_fixed[axis]; }
    void setFixedTime(std::optional<Range> range);
    std::optional<Range> fixedTime() const { return m_fixedTime; }

    // A view into the data; a value axis without a range keeps the one it has.
    void zoom(Range time, const ValueRanges& values);
    void resetZoom();
    bool zoomed() const;
    bool timeZoomed() const { return m_zoomTime.has_value(); }

    ValueAxisLayout valueAxis(std::size_t axis) const;
    // The time axis without a zoom: fixed, or fitted to end on a tick.
    Range fullTime() const { return m_fullTime; }
    Range shownTime() const { return m_zoomTime.value_or(m_fullTime); }

private:
    void fitTime();

    std::array<Range, Axes> m_data;
    Range m_dataTime;
    Range m_fullTime{0, 1};
    ValueRanges m_fixed{};
    std::optional<Range> m_fixedTime;
    ValueRanges m_zoom{};
    std::optional<Range> m_zoomTime;
};

// The axis from `low` to `high` on a 1-2-5 step.
ValueAxisLayout tickedAxis(double low, double high);
// The axis fitted to data from `low` to `high`: a little room above and below, rounded out
// to whole steps, a visible height for a flat curve, and not below zero for data that is
// not. No data (low above high) gives 0 to 1.
ValueAxisLayout fittedAxis(double low, double high);

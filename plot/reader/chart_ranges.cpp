// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/chart_ranges.h"

#include "plot/reader/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Decides the span and ticks of the chart's axes from three layers: zoom, fixed range and extent
// of the data. Value axes are laid out on request by valueAxis(), while the full time span is kept
// in m_fullTime and must be renewed by fitTime() whenever the data or the fixed time changes.
// Setting data leaves a zoom in place.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr ChartRanges::Range Empty{Infinity, -Infinity};

} // namespace

ValueAxisLayout tickedAxis(double low, double high)
{
    const double step = niceStep(high - low, ChartRanges::Steps);
    // A step of 0.5 has the logarithm -0.3, floored to -1, so one decimal; 20 gives none. The
    // slack guards powers of ten whose logarithm comes out a hair too low.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return {low, high, step, decimals};
}

ValueAxisLayout fittedAxis(double low, double high)
{
    if (low > high)
        return tickedAxis(0, 1);
    // A flat curve at 20 gets a margin of 1 and so an axis from 19 to 21.
    const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
    // Energy, power and CO2 start at zero: the margin does not take the axis below it.
    const double bottom = low >= 0 ? std::max(0.0, low - margin) : low - margin;
    const double step = niceStep(high + margin - bottom, ChartRanges::Steps);
    // Data from 0 to 10 reaches 10.5 with its margin; the step is 2 and the axis ends at 12.
    // tickedAxis() then works out the step anew for the rounded span.
    return tickedAxis(std::floor(bottom / step) * step, std::ceil((high + margin) / step) * step);
}

ChartRanges::ChartRanges()
    : m_dataTime(Empty)
{
    m_data.fill(Empty);
}

void ChartRanges::setData(const std::array<Range, Axes>& values, Range time)
{
    m_data = values;
    m_dataTime = time;
    fitTime();
}

void ChartRanges::setFixedTime(std::optional<Range> range)
{
    m_fixedTime = range;
    fitTime();
}

void ChartRanges::zoom(Range time, const ValueRanges& values)
{
    m_zoomTime = time;
    // An axis without a new range keeps its earlier zoom, if it had one.
    for (std::size_t axis = 0; axis < Axes; ++axis) {
        if (values[axis])
            m_zoom[axis] = values[axis];
    }
}

void ChartRanges::resetZoom()
{
    m_zoomTime.reset();
    m_zoom.fill(std::nullopt);
}

bool ChartRanges::zoomed() const
{
    return m_zoomTime || std::any_of(m_zoom.begin(), m_zoom.end(), [](const auto& range) { return range.has_value(); });
}

ValueAxisLayout ChartRanges::valueAxis(std::size_t axis) const
{
    if (const auto& chosen = m_zoom[axis] ? m_zoom[axis] : m_fixed[axis])
        return tickedAxis(chosen->first, chosen->second);
    return fittedAxis(m_data[axis].first, m_data[axis].second);
}

void ChartRanges::fitTime()
{
    // A fixed time wins even without data; a single moment is given one hour, so the axis has a
    // width.
    const auto [first, last] = m_dataTime;
    if (m_fixedTime)
        m_fullTime = *m_fixedTime;
    else if (first > last)
        m_fullTime = {0, 1};
    else if (last > first)
        m_fullTime = {first, timeAxisEnd(first, last, Steps)};
    else
        m_fullTime = {first, first + 1};
}

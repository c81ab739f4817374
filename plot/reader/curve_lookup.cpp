// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/curve_lookup.h"

#include <algorithm>

namespace {

// Binary searches over a curve's points, which must be sorted by time; equal times are allowed.
// The two comparisons here serve lower_bound and upper_bound, which take their arguments in
// opposite order.
bool before(const CurvePoint& point, double hours)
{
    return point.x < hours;
}

bool after(double hours, const CurvePoint& point)
{
    return hours < point.x;
}

} // namespace

std::optional<std::size_t> nearestPoint(std::span<const CurvePoint> points, double hours)
{
    if (points.empty())
        return std::nullopt;
    const auto later = std::lower_bound(points.begin(), points.end(), hours, before);
    // The earlier point wins only when strictly nearer: between points at 1 and 2, 1.5 goes to the
    // later. It is already the last of its time. Past this test `later` is a real point, since the
    // curve is not empty.
    if (later != points.begin() && (later == points.end() || hours - std::prev(later)->x < later->x - hours))
        return static_cast<std::size_t>(std::prev(later) - points.begin());
    const auto last = std::upper_bound(later, points.end(), later->x, after);
    return static_cast<std::size_t>(std::prev(last) - points.begin());
}

std::optional<double> neighbourTime(std::span<const CurvePoint> points, double hours, bool forward)
{
    if (forward) {
        // Points exactly at `hours` are skipped in both directions, so repeated steps cannot stick
        // on a double time.
        const auto next = std::upper_bound(points.begin(), points.end(), hours, after);
        return next == points.end() ? std::nullopt : std::optional<double>(next->x);
    }
    const auto next = std::lower_bound(points.begin(), points.end(), hours, before);
    return next == points.begin() ? std::nullopt : std::optional<double>(std::prev(next)->x);
}

bool withinCurve(std::span<const CurvePoint> points, double hours)
{
    return !points.empty() && points.front().x <= hours && hours <= points.back().x;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <cstddef>
#include <optional>
#include <span>

// Finding the rows under the chart's cursor by binary search, so a mouse move over a year of
// minute rows costs a few comparisons. The points are in order of time.

// The point nearest in time to `hours`; of several at the same time (the two ends of a power
// step) the last, which holds the value from there on. None for an empty curve.
std::optional<std::size_t> nearestPoint(std::span<const CurvePoint> points, double hours);

// The time of the first point after `hours` (`forward`) or the last one before it; none at
// the end.
std::optional<double> neighbourTime(std::span<const CurvePoint> points, double hours, bool forward);

// Whether `hours` lies within the curve's first and last time.
bool withinCurve(std::span<const CurvePoint> points, double hours);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Fixed axis ranges as --range and View → Axis Ranges give them.

using AxisRange = std::pair<double, double>;
using AxisRanges = std::vector<std::pair<QString, AxisRange>>;

// "time", "temperature", "energy", "power", "co2", in this order.
const QStringList& rangeAxisNames();

// Two ends, either decimal separator: the low end below the high end.
std::optional<AxisRange> parseAxisSpan(const QString& low, const QString& high);

// "time=0:24,temperature=15:25": each axis once, each span as parseAxisSpan reads it.
std::optional<AxisRanges> parseAxisRanges(const QString& text);

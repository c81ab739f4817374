// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/measurements.h"

#include <cstddef>
#include <string>
#include <vector>

// The measurement table's rows from index `from` on, as JSON:
// [{"minute":60,"clock":"1:00","cells":["19.9","0.31"]},...].
std::string measuredRowsJson(const std::vector<MeasuredRow>& rows, std::size_t from);

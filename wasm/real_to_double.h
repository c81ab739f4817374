// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/real.h"

// A model value for JavaScript's numbers, rounded to the nearest double as x86-64 rounds a
// long double, so the page draws the values the desktop would.
double toDouble(Real value);

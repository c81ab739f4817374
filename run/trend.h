// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/real.h"

// Where the room went in the last simulated minute. A run that has not stepped yet has no
// trend: nothing to compare with.
enum class Trend { None, Rising, Steady, Falling };

constexpr Trend trendOf(Real before, Real after)
{
    if (after > before)
        return Trend::Rising;
    return after < before ? Trend::Falling : Trend::Steady;
}

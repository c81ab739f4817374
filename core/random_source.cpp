// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random_source.h"

// The same seed repeats the same sequence; the distribution includes both bounds, hence n - 1.
void RandomSource::seed(std::uint32_t value)
{
    m_engine.seed(value);
}

int RandomSource::next(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

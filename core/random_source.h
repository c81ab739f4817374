// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The program's one pseudo-random generator: uniform whole numbers 0 .. n-1.
class RandomSource {
public:
    void seed(std::uint32_t value);
    // n must be at least 1.
    int next(int n);

private:
    std::mt19937 m_engine;
};

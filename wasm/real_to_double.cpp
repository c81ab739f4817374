// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/real_to_double.h"

#include <cmath>
#include <limits>

#ifdef CALIDO_REAL_IS_SOFTWARE
double toDouble(Real value)
{
    const x87::Unpacked u = x87::unpack(value);
    double magnitude = 0;
    switch (u.kind) {
    case x87::Kind::Zero:
        break;
    case x87::Kind::Finite:
        // The integer conversion rounds the 64 bits to 53, to nearest even; the scaling is
        // exact for every normal double, and a room's values are far from the others.
        magnitude = std::ldexp(static_cast<double>(u.significand), u.exponent - 63);
        break;
    case x87::Kind::Infinity:
        magnitude = std::numeric_limits<double>::infinity();
        break;
    case x87::Kind::NaN:
    case x87::Kind::Invalid:
        return std::numeric_limits<double>::quiet_NaN();
    }
    return u.negative ? -magnitude : magnitude;
}
#else
double toDouble(Real value)
{
    return static_cast<double>(value);
}
#endif

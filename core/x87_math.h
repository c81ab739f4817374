// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/x87_extended.h"

#include <limits>

// The functions of <cmath> the core uses, for X87Extended, giving what glibc's long double
// versions give on x86-64.
namespace x87 {

constexpr X87Extended quieted(X87Extended x)
{
    return X87Extended::fromBits(x.signExponent(), x.significand() | X87Extended::QuietBit);
}

constexpr X87Extended fromUnpacked(bool negative, int exponent, std::uint64_t significand)
{
    const std::uint16_t sign = negative ? X87Extended::SignBit : 0;
    return X87Extended::fromBits(static_cast<std::uint16_t>(sign | (exponent + X87Extended::Bias)), significand);
}

constexpr X87Extended fabs(X87Extended x)
{
    return X87Extended::fromBits(x.signExponent() & X87Extended::ExponentMask, x.significand());
}

constexpr bool signbit(X87Extended x)
{
    return x.isNegative();
}

constexpr bool isfinite(X87Extended x)
{
    return x.exponentField() != X87Extended::ExponentMask;
}

constexpr X87Extended floor(X87Extended x)
{
    const Unpacked u = unpack(x);
    if (u.kind == Kind::NaN)
        return quieted(x);
    if (u.kind == Kind::Invalid)
        return X87Extended::defaultNaN();
    if (u.kind != Kind::Finite || u.exponent >= 63)
        return x;
    if (u.exponent < 0)
        return u.negative ? X87Extended(-1) : X87Extended();
    const int fractionBits = 63 - u.exponent;
    const std::uint64_t unit = std::uint64_t{1} << fractionBits;
    const std::uint64_t whole = u.significand & ~(unit - 1);
    if (whole == u.significand || !u.negative)
        return fromUnpacked(u.negative, u.exponent, whole);
    // Away from zero for a negative value with a fraction; a carry moves the leading bit.
    const std::uint64_t next = whole + unit;
    if (next == 0)
        return fromUnpacked(true, u.exponent + 1, X87Extended::IntegerBit);
    return fromUnpacked(true, u.exponent, next);
}

// A fraction in [0.5, 1) and the power of two; zero, infinities and NaN come back as they are
// (a NaN quiet), with exponent 0.
constexpr X87Extended frexp(X87Extended x, int* exponent)
{
    const Unpacked u = unpack(x);
    *exponent = 0;
    if (u.kind == Kind::NaN)
        return quieted(x);
    if (u.kind != Kind::Finite)
        return x;
    *exponent = u.exponent + 1;
    return fromUnpacked(u.negative, -1, u.significand);
}

// Halfway cases away from zero; outside long's range (NaN and infinities too) the x87's
// integer indefinite, LONG_MIN.
constexpr long lround(X87Extended x)
{
    const Unpacked u = unpack(x);
    if (u.kind == Kind::Zero || (u.kind == Kind::Finite && u.exponent < -1))
        return 0;
    if (u.kind != Kind::Finite || u.exponent >= 63)
        return std::numeric_limits<long>::min();
    std::uint64_t magnitude = 1;
    if (u.exponent >= 0) {
        const int fractionBits = 63 - u.exponent;
        magnitude = static_cast<std::uint64_t>((Wide{u.significand} + (Wide{1} << (fractionBits - 1))) >> fractionBits);
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<long>::max()))
        return std::numeric_limits<long>::min();
    return u.negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
}

} // namespace x87

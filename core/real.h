// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/x87_chars.h"
#include "core/x87_extended.h"
#include "core/x87_literal.h"
#include "core/x87_math.h"

#include <cfloat>
#include <charconv>
#include <cmath>

// The core's real numbers: the x87's 80-bit extended format, in hardware where long double is
// that format (x86-64) and in software everywhere else (WebAssembly), so that every platform
// computes the same bits and writes the same digits. CALIDO_SOFTWARE_REAL chooses the software
// type on x86-64 too, to compare and to time it.
#if defined(CALIDO_SOFTWARE_REAL) || LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#define CALIDO_REAL_IS_SOFTWARE 1
using Real = X87Extended;

// A constant exactly as x86-64 rounds it: 0.242_r has the bits of 0.242L there.
consteval Real operator""_r(const char* text)
{
    return x87::parseLiteral(text);
}
#else
using Real = long double;

consteval Real operator""_r(long double value)
{
    return value;
}
consteval Real operator""_r(unsigned long long value)
{
    return static_cast<Real>(value);
}
#endif

// The few functions of <cmath> and <charconv> the core uses, by the same names for both
// types: real::floor(x), real::toChars(...).
namespace real {

// The bits of the significand.
inline constexpr int Digits = 64;
// The largest power of ten below the largest finite value.
inline constexpr int MaxExponent10 = 4932;

using x87::fabs;
using x87::floor;
using x87::frexp;
using x87::isfinite;
using x87::lround;
using x87::signbit;
using x87::toChars;

inline long double fabs(long double x)
{
    return std::fabs(x);
}
inline long double floor(long double x)
{
    return std::floor(x);
}
inline long double frexp(long double x, int* exponent)
{
    return std::frexp(x, exponent);
}
inline bool isfinite(long double x)
{
    return std::isfinite(x);
}
inline long lround(long double x)
{
    return std::lround(x);
}
inline bool signbit(long double x)
{
    return std::signbit(x);
}

#ifndef CALIDO_REAL_IS_SOFTWARE
inline std::to_chars_result toChars(char* first, char* last, long double value)
{
    return std::to_chars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, long double value, std::chars_format format, int precision)
{
    return std::to_chars(first, last, value, format, precision);
}
#endif

} // namespace real

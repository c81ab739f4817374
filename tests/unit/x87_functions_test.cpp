// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/real.h"
#include "tests/unit/x87_samples.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace x87Samples;

// Canonical values over the whole range and the model's values, alternately.
X87Extended sample(Source& source, int i)
{
    // Even indices range over all exponents, infinities and NaNs included; odd ones stay at
    // everyday magnitudes, which the first kind would seldom hit.
    return source.value(i % 2 == 0 ? Kind::Canonical : Kind::ModelRange);
}

TEST(X87Functions, FloorFabsFrexpAndTheTestsGiveWhatGlibcGives)
{
    Source source(0xf100f);
    int failures = 0;
    for (int i = 0; i < Pairs && failures < 5; ++i) {
        const X87Extended x = sample(source, i);
        const long double n = native(x);
        // Both exponents start at 0, so the comparison has defined values even if a function
        // leaves its exponent alone for an infinity or NaN.
        int exponent = 0;
        int nativeExponent = 0;
        const X87Extended fraction = real::frexp(x, &exponent);
        const long double nativeFraction = std::frexp(n, &nativeExponent);
        // The results are compared as bits, because == would take -0 for 0 and would never find
        // two NaNs equal.
        const bool same = sameBits(real::floor(x), software(std::floor(n)))
            && sameBits(real::fabs(x), software(std::fabs(n))) && sameBits(fraction, software(nativeFraction))
            && exponent == nativeExponent && real::isfinite(x) == std::isfinite(n)
            && real::signbit(x) == std::signbit(n);
        if (!same) {
            ++failures;
            ADD_FAILURE() << bitsText(x);
        }
    }
}

// Values that fit a long, some exactly halfway between two whole numbers.
X87Extended roundable(Source& source, int i)
{
    // Of every three indices, the first gives a model value, the second a whole number and a half,
    // the third a whole number plus a power of two from 2^0 down to 2^-69.
    if (i % 3 == 0)
        return source.value(Kind::ModelRange);
    const int magnitudeBits = static_cast<int>(source.bits() % 63);
    // The shift is 1 to 63, so the number stays below 2^63 and is never negative as a signed
    // integer. With `magnitudeBits` 0 only the top bit is left, which gives 0 or 1; with 9 the
    // result is below 1024.
    const auto whole = static_cast<std::int64_t>(source.bits() >> (63 - magnitudeBits));
    const long double value = static_cast<long double>(whole)
        + (i % 3 == 1 ? 0.5L : std::ldexp(1.0L, -static_cast<int>(source.bits() % 70)));
    return software(source.bits() % 2 == 0 ? value : -value);
}

TEST(X87Functions, LroundAndTruncatingCastsGiveWhatTheX87Gives)
{
    Source source(0x1000);
    int failures = 0;
    for (int i = 0; i < Pairs && failures < 5; ++i) {
        const X87Extended x = roundable(source, i);
        const long double n = native(x);
        // The unsigned cast is compared on the magnitude, because converting a negative value of
        // -1 or below to an unsigned type is undefined. For the same reason the cast to int is
        // compared only below 2^31.
        const long double magnitude = std::fabs(n);
        const bool same = real::lround(x) == std::lround(n) && static_cast<long>(x) == static_cast<long>(n)
            && static_cast<std::uint64_t>(real::fabs(x)) == static_cast<std::uint64_t>(magnitude)
            && (magnitude >= 0x1p31L || static_cast<int>(x) == static_cast<int>(n));
        if (!same) {
            ++failures;
            ADD_FAILURE() << bitsText(x);
        }
    }
}

TEST(X87Functions, LroundOfHalvesGoesAwayFromZero)
{
    // Rounding to even would give 2 here, so this tells the two tie rules apart.
    EXPECT_EQ(real::lround(software(2.5L)), 3);
    EXPECT_EQ(real::lround(software(-2.5L)), -3);
    // This is the largest long double below one half. Adding 0.5 and truncating would fail: the
    // sum 1 - 2^-65 is itself a tie and rounds up to 1.
    EXPECT_EQ(real::lround(software(0.5L - 0x1p-65L)), 0);
    EXPECT_EQ(real::lround(software(-0.5L)), -1);
}

TEST(X87Conversions, IntegersAndDoublesArriveExactly)
{
    Source source(0x1a7e);
    int failures = 0;
    for (int i = 0; i < Pairs && failures < 5; ++i) {
        const std::uint64_t bits = source.bits();
        // The low six bits of the number choose the shift, so the integers come in all lengths: a
        // shift of 60 leaves at most four bits, a shift of 0 all 64.
        const auto shifted = bits >> (bits % 64);
        // Odd indices take the full 64 bits, about half of them negative; even ones take the
        // shortened number.
        const auto asSigned = static_cast<std::int64_t>(i % 2 == 0 ? shifted : bits);
        // Any bit pattern is a double, so denormals, infinities and NaNs turn up as well as
        // ordinary numbers.
        const double asDouble = std::bit_cast<double>(bits);
        const bool same = sameBits(X87Extended(asSigned), software(static_cast<long double>(asSigned)))
            && sameBits(X87Extended(shifted), software(static_cast<long double>(shifted)))
            && sameBits(X87Extended(static_cast<int>(asSigned)), software(static_cast<int>(asSigned)))
            && sameBits(X87Extended(asDouble), software(static_cast<long double>(asDouble)));
        if (!same) {
            ++failures;
            ADD_FAILURE() << bits;
        }
    }
    // Converted at run time, by the x87 itself, not by the compiler.
    for (volatile double edge :
         {-0.0, std::numeric_limits<double>::signaling_NaN(), std::numeric_limits<double>::denorm_min()})
        EXPECT_TRUE(sameBits(X87Extended(static_cast<double>(edge)), software(static_cast<long double>(edge)))) << edge;
}

// One literal in three forms: its spelling for the failure message, the value parsed by the
// software type, and the compiler's own long double as the reference.
struct Constant {
    const char* text;
    X87Extended software;
    long double native;
};

// The text of a literal, what the software type reads from it and what the compiler does.
#define CONSTANT(literal)                                                                                              \
    Constant                                                                                                           \
    {                                                                                                                  \
#literal, x87::parseLiteral(#literal), literal##L                                                              \
    }

// Every constant the core writes, and some that are hard to round.
const Constant Constants[] = {
    CONSTANT(0.000001),
    CONSTANT(0.001),
    CONSTANT(0.2),
    CONSTANT(0.242),
    CONSTANT(0.29),
    CONSTANT(0.5),
    CONSTANT(1.0),
    CONSTANT(1.3),
    CONSTANT(2.5),
    CONSTANT(3.0),
    CONSTANT(5.0),
    CONSTANT(10.0),
    CONSTANT(20.0),
    CONSTANT(24.0),
    CONSTANT(60.0),
    CONSTANT(100.0),
    CONSTANT(180.0),
    CONSTANT(800.0),
    CONSTANT(1000.0),
    CONSTANT(1005.6),
    CONSTANT(16000.0),
    CONSTANT(0x1p62),
    CONSTANT(0x1p-60),
    CONSTANT(0.1),
    CONSTANT(1e-30),
    CONSTANT(7e22),
    CONSTANT(0x1.fffffffffffffffep100),
    CONSTANT(123456789012345678901234567890.0),
    // Halfway between 0.1L (significand ...cd) and each neighbour: the even neighbour wins,
    // ...ce above and ...cc below.
    CONSTANT(0.10000000000000000000474338450462408189878260600380599498748779296875),
    CONSTANT(0.09999999999999999999796712092658967918623602599836885929107666015625),
};

TEST(X87Literals, HaveTheBitsOfTheCompilersLongDouble)
{
    // The comparison is on bits, so a last-place rounding error in the parser shows even where
    // both values would print alike.
    for (const Constant& constant : Constants)
        EXPECT_TRUE(sameBits(constant.software, software(constant.native)))
            << constant.text << ": " << bitsText(constant.software) << ", the compiler "
            << bitsText(software(constant.native));
    // The constexpr makes the compiler run both the parsing and the software division. A step that
    // cannot be evaluated at compile time would stop the build here, and the quotient, which has
    // no exact binary form, also checks the rounding.
    constexpr X87Extended fiveThirds = x87::parseLiteral("5.0") / x87::parseLiteral("3.0");
    EXPECT_TRUE(sameBits(fiveThirds, software(5.0L / 3.0L)));
}

} // namespace

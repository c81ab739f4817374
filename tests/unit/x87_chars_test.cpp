// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model_step.h"
#include "core/real.h"
#include "tests/unit/x87_samples.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace x87Samples;

#ifdef NDEBUG
// The whole-range test takes a hundredth of this count for its random part: 1500 values here, 50
// in the other build.
constexpr int Values = 150'000;
constexpr int ModelRuns = 20;
// Stepping by 97 from -16400 visits 338 exponents up to 16289; the step of 997 below visits 33.
constexpr int PowerOfTwoStep = 97;
#else
constexpr int Values = 5'000;
// Two runs are the least that cover both settings of the sun, because the model test switches it
// on for even runs only.
constexpr int ModelRuns = 2;
constexpr int PowerOfTwoStep = 997;
#endif

// With a negative precision both `written` overloads call the conversion that takes no format, so
// `format` then has no effect on the text.
struct Format {
    std::chars_format format;
    int precision; // below 0: the shortest form
};

// What the core writes: the shortest, 15 significant digits, exact fixed digits, and the
// text of infinities and NaN; with a few other precisions around them.
constexpr Format Formats[]
    = {{std::chars_format::general, -1},    {std::chars_format::scientific, 14}, {std::chars_format::scientific, 0},
       {std::chars_format::scientific, 20}, {std::chars_format::fixed, 0},       {std::chars_format::fixed, 2},
       {std::chars_format::fixed, 7},       {std::chars_format::general, 0},     {std::chars_format::general, 15},
       {std::chars_format::general, 6}};

std::string written(const Format& format, long double value)
{
    // Large enough for the longest finite text the format table could ask for: 4933 digits, a
    // sign, a point and 7 decimals make 4942 characters.
    char text[6000];
    const auto result = format.precision < 0
        ? std::to_chars(text, text + sizeof text, value)
        : std::to_chars(text, text + sizeof text, value, format.format, format.precision);
    // The conversion writes no terminating zero, so the returned end pointer is what limits the
    // string.
    return std::string(text, result.ptr);
}

// Overload resolution on the value's type picks the implementation, so one call with the same
// format gives the expected text and the other the actual one.
std::string written(const Format& format, X87Extended value)
{
    char text[6000];
    const auto result = format.precision < 0
        ? x87::toChars(text, text + sizeof text, value)
        : x87::toChars(text, text + sizeof text, value, format.format, format.precision);
    return std::string(text, result.ptr);
}

// Compares every format (the fixed ones only where `withFixed`: 1e4932 has 4933 digits);
// at most a few failures each, with what both wrote.
void expectSameText(const std::vector<X87Extended>& values, bool withFixed = true)
{
    for (const Format& format : Formats) {
        if (format.format == std::chars_format::fixed && !withFixed)
            continue;
        // The count starts again for each format, so five failures in one do not hide what the
        // other formats do.
        int failures = 0;
        for (std::size_t i = 0; i < values.size() && failures < 5; ++i) {
            // `native` copies the 80 bits unchanged, so a difference in the texts cannot come from
            // converting the operand.
            const std::string expected = written(format, native(values[i]));
            const std::string actual = written(format, values[i]);
            if (actual != expected) {
                ++failures;
                ADD_FAILURE() << bitsText(values[i]) << " format " << static_cast<int>(format.format) << " precision "
                              << format.precision << ": " << actual << ", libstdc++ " << expected;
            }
        }
    }
}

// Any exponent that keeps the fixed forms of a reasonable length: 2^-300 to 2^300.
TEST(X87Chars, WritesWhatLibstdcxxWritesForRandomValues)
{
    Source source(0xc4a25);
    std::vector<X87Extended> values;
    for (int i = 0; i < Values; ++i) {
        // The remainder runs from 0 to 600, which puts the exponent field from 300 below the bias
        // to 300 above it.
        const int field = X87Extended::Bias - 300 + static_cast<int>(source.bits() % 601);
        X87Extended value = source.canonical(field);
        // Few significant bits now and then: short decimals, and ties in the rounded forms.
        if (i % 4 == 0)
            value = X87Extended::fromBits(value.signExponent(),
                                          value.significand() & ~((std::uint64_t{1} << (source.bits() % 64)) - 1));
        values.push_back(value);
    }
    expectSameText(values);
}

TEST(X87Chars, WritesWhatLibstdcxxWritesOverTheWholeRange)
{
    Source source(0x10000);
    // Zero, infinity and NaN, each with both signs, are listed by hand because random fields would
    // reach them rarely or not at all.
    std::vector<X87Extended> values{X87Extended(),
                                    -X87Extended(),
                                    X87Extended::infinity(),
                                    X87Extended::infinity(true),
                                    X87Extended::defaultNaN(),
                                    -X87Extended::defaultNaN()};
    for (int i = 0; i < Values / 100; ++i)
        values.push_back(source.value(Kind::Canonical));
    // The ends of the range, and powers of two, whose interval is narrower below.
    for (const long double edge : {0x1p-16445L, 0x1p-16382L, 0x1.fffffffffffffffep16383L, 0x1p-16381L, 0x1p64L, 1.0L})
        values.push_back(software(edge));
    // The first powers are denormals: 2^-16400 lies between the smallest denormal, 2^-16445, and
    // the smallest normal number, 2^-16382, and is still exact.
    for (int exponent = -16400; exponent < 16384; exponent += PowerOfTwoStep)
        values.push_back(software(std::ldexp(1.0L, exponent)));
    expectSameText(values, false);
}

TEST(X87Chars, WritesWhatLibstdcxxWritesForTheModelsValues)
{
    Source source(0x5e77);
    std::vector<X87Extended> values;
    for (int run = 0; run < ModelRuns; ++run) {
        RoomState state;
        // Gives -20 to 36. The remainder becomes an int before the subtraction, since the unsigned
        // 64-bit type would wrap instead of going below zero.
        state.OutsideTemp = static_cast<long double>(static_cast<int>(source.bits() % 57) - 20);
        // Whole tenths from 0.1 to 6.0.
        state.UValue = static_cast<long double>(1 + source.bits() % 60) / 10;
        state.SunOn = run % 2 == 0;
        for (int minute = 0; minute < 2000; ++minute) {
            // The step changes the state in place, so each minute builds on the one before. With
            // five values a minute, a run adds 10,000 values.
            ModelStep(state);
            state.ElapsedHours = state.ElapsedHours + 1.0L / 60;
            for (const long double value :
                 {state.RoomTemp, state.HeatingPowerKW, state.HeatLossKW, state.EnergyKWh, state.Co2PerDay})
                values.push_back(software(value));
        }
    }
    expectSameText(values);
}

TEST(X87Chars, SaysWhenTheTextDoesNotFit)
{
    // The shortest text, 19.98628, needs eight characters, twice what fits here. The result then
    // follows the `std::to_chars` convention: an error code, and a pointer to the end of the
    // buffer.
    char text[4];
    const auto result = x87::toChars(text, text + sizeof text, software(19.98628L));
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

} // namespace

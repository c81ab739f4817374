// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decimal_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace {

#ifdef NDEBUG
constexpr int Decimals = 100'000;
#else
constexpr int Decimals = 5'000;
#endif

double fromChars(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Random decimals as the files hold them, up to 63 characters: short ones take the fast
// path, long ones the exact quotient, and some sit on a halfway point between two doubles.
TEST(NearestDouble, ReadsWhatFromCharsReads)
{
    std::mt19937_64 random(0xdec);
    const std::string halfways[]
        = {"9007199254740993", "0.1000000000000000055511151231257827021181583404541015625", "9007199254740995",
           "-4503599627370496.5", "1.00000000000000011102230246251565404236316680908203125"};
    for (const std::string& text : halfways)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(nearestDouble(text)), std::bit_cast<std::uint64_t>(fromChars(text)))
            << text;
    int failures = 0;
    for (int i = 0; i < Decimals && failures < 5; ++i) {
        std::string text = random() % 2 == 0 ? "-" : "";
        const int integerDigits = 1 + static_cast<int>(random() % 30);
        const int fractionDigits = static_cast<int>(random() % 32);
        for (int d = 0; d < integerDigits; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (fractionDigits > 0)
            text += '.';
        for (int d = 0; d < fractionDigits; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (std::bit_cast<std::uint64_t>(nearestDouble(text)) != std::bit_cast<std::uint64_t>(fromChars(text))) {
            ++failures;
            ADD_FAILURE() << text;
        }
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decimal_reading.h"

#include "core/x87_literal.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

constexpr int SignificandBits = 53;
constexpr int ExponentBias = 1023;

// The 128 bits of a quotient, with its sticky lowest bit, rounded to a double's 53 to
// nearest even. Fewer than 64 digits stay far inside a double's normal range.
double roundedDouble(bool negative, int exponent, x87::Wide bits)
{
    // 75 bits go. The lowest of them is sticky, so a rest equal to half is a true tie, and a tie
    // rounds up just when the significand is odd.
    constexpr int Dropped = 128 - SignificandBits;
    const x87::Wide rest = bits & ((x87::Wide{1} << Dropped) - 1);
    const x87::Wide half = x87::Wide{1} << (Dropped - 1);
    auto significand = static_cast<std::uint64_t>(bits >> Dropped);
    if (rest > half || (rest == half && (significand & 1) != 0))
        ++significand;
    // Rounding up 53 ones gives 2^53, one bit too long; halving it to 2^52 and raising the
    // exponent keeps the value.
    if (significand >> SignificandBits != 0) {
        significand >>= 1;
        ++exponent;
    }
    // Masks off the leading one, which a double implies rather than stores.
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << (SignificandBits - 1)) - 1);
    const auto biased = static_cast<std::uint64_t>(exponent + ExponentBias);
    const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
    return __builtin_bit_cast(double, sign | biased << (SignificandBits - 1) | fraction);
}

} // namespace

double nearestDouble(std::string_view text)
{
    const bool negative = text.starts_with('-');
    x87::ExactInteger digits;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char c : text.substr(negative ? 1 : 0)) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        // The point is skipped but the digits after it are counted: "12.50" becomes 1250 with two
        // fraction digits, that is 1250 / 10^2.
        digits.multiply(10) += x87::ExactInteger(static_cast<std::uint64_t>(c - '0'));
        fractionDigits += afterPoint ? 1 : 0;
    }
    // Keeps the sign of "-0.00", which an integer zero cannot carry, and spares the division below
    // a zero numerator.
    if (digits.isZero())
        return negative ? -0.0 : 0.0;
    // Both exact as doubles, so their quotient is rounded once (Clinger's fast path).
    constexpr std::array<double, 23> PowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits.bitLength() <= SignificandBits && fractionDigits < static_cast<int>(PowersOfTen.size())) {
        // Built from the top bit down; with at most 53 bits each step is exact.
        double whole = 0;
        for (int bit = digits.bitLength(); bit-- > 0;)
            whole = whole * 2 + (digits.bit(bit) ? 1 : 0);
        const double value = whole / PowersOfTen[fractionDigits];
        return negative ? -value : value;
    }
    // Too long for the fast path: the quotient is formed from exact integers and rounded once, in
    // roundedDouble.
    x87::ExactInteger denominator(1);
    denominator.multiplyByPowerOfTen(fractionDigits);
    const x87::BinaryQuotient quotient = x87::binaryQuotient(digits, denominator);
    return roundedDouble(negative, quotient.exponent, quotient.bits);
}

double readDecimal(std::string_view text)
{
#ifdef __cpp_lib_to_chars
    // Stays 0 if from_chars fails, since that leaves its target unchanged; the error is not
    // reported to the caller.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
#else
    return nearestDouble(text);
#endif
}

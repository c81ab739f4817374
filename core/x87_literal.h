// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/big_unsigned.h"
#include "core/x87_extended.h"

// Decimal and hexadecimal floating literals as X87Extended, rounded once from their exact
// value to nearest even, as a compiler for x86-64 rounds a long double literal.
namespace x87 {

// Room for 10^5000, beyond the format's range at either end.
using ExactInteger = BigUnsigned<540>;

// numerator / denominator, both nonzero, as its leading bit's exponent and 128 bits from
// the leading one on, the lowest also standing for any nonzero rest.
struct BinaryQuotient {
    int exponent;
    Wide bits;
};

constexpr BinaryQuotient binaryQuotient(ExactInteger numerator, ExactInteger denominator)
{
    int exponent = numerator.bitLength() - denominator.bitLength();
    if (exponent >= 0)
        denominator.shiftLeft(exponent);
    else
        numerator.shiftLeft(-exponent);
    if (numerator < denominator) {
        numerator.shiftLeft(1);
        --exponent;
    }
    Wide bits = 0;
    for (int i = 0; i < 128; ++i) {
        bits <<= 1;
        if (numerator >= denominator) {
            numerator -= denominator;
            bits |= 1;
        }
        numerator.shiftLeft(1);
    }
    return {exponent, bits | (numerator.isZero() ? 0 : 1)};
}

constexpr int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits (with an optional point, and the digit separator ') in base 10 or 16 up to the
// exponent letter: the significand's digits as a number and how many came after the point.
struct Mantissa {
    ExactInteger digits;
    int fractionDigits = 0;
    const char* end = nullptr;
};

constexpr Mantissa readMantissa(const char* text, int base)
{
    Mantissa mantissa;
    bool afterPoint = false;
    for (; *text != '\0'; ++text) {
        if (*text == '.') {
            afterPoint = true;
            continue;
        }
        if (*text == '\'')
            continue;
        const int digit = digitValue(*text);
        if (digit < 0 || digit >= base)
            break;
        mantissa.digits.multiply(static_cast<std::uint32_t>(base));
        mantissa.digits += ExactInteger(static_cast<std::uint64_t>(digit));
        mantissa.fractionDigits += afterPoint ? 1 : 0;
    }
    mantissa.end = text;
    return mantissa;
}

// The exponent after 'e' or 'p', or 0 where there is none; throws on anything else.
constexpr int readExponent(const char* text)
{
    if (*text == '\0')
        return 0;
    if (*text != 'e' && *text != 'E' && *text != 'p' && *text != 'P')
        throw "not a floating literal";
    ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    int exponent = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        exponent = exponent * 10 + (*text - '0');
    if (*text != '\0')
        throw "not a floating literal";
    return negative ? -exponent : exponent;
}

constexpr X87Extended roundQuotient(const ExactInteger& numerator, const ExactInteger& denominator)
{
    if (numerator.isZero())
        return X87Extended();
    const BinaryQuotient quotient = binaryQuotient(numerator, denominator);
    return roundToNearest(false, quotient.exponent, quotient.bits);
}

// "0.242", "1005.6", "1e-06", "0x1p62", "60": the spelling of a literal without its suffix.
consteval X87Extended parseLiteral(const char* text)
{
    const bool hexadecimal = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const Mantissa mantissa = readMantissa(hexadecimal ? text + 2 : text, hexadecimal ? 16 : 10);
    const int exponent = readExponent(mantissa.end);
    ExactInteger numerator = mantissa.digits;
    ExactInteger denominator(1);
    if (hexadecimal) {
        const int power = exponent - 4 * mantissa.fractionDigits;
        (power >= 0 ? numerator : denominator).shiftLeft(power >= 0 ? power : -power);
    } else {
        const int power = exponent - mantissa.fractionDigits;
        (power >= 0 ? numerator : denominator).multiplyByPowerOfTen(power >= 0 ? power : -power);
    }
    return roundQuotient(numerator, denominator);
}

} // namespace x87

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/x87_chars.h"

#include "core/big_unsigned.h"
#include "core/x87_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

namespace x87 {

namespace {

using Exact = BigUnsigned<540>;

// A finite positive value v = numerator / denominator × 10^exponent10 with 1 <= the quotient
// < 10, and the half gaps to its neighbours on the numerator's scale: a decimal closer to v
// than those reads back as v.
struct Scaled {
    Exact numerator;
    Exact denominator;
    Exact gapAbove;
    Exact gapBelow;
    int exponent10;
    bool evenSignificand; // a decimal right on a half gap reads back as v, too
};

Scaled scaled(X87Extended value)
{
    const int field = value.exponentField();
    const std::uint64_t significand = value.significand();
    // Subnormals are spaced as the smallest normals; below a power of two the gap halves.
    const int exponent = (field == 0 ? 1 : field) - X87Extended::Bias - 63;
    const bool narrowBelow = significand == X87Extended::IntegerBit && field > 1;

    // In quarters of the spacing the half gaps, and the quarter gap below a power of two, are whole.
    Scaled s{Exact(significand).shiftLeft(2), Exact(1), Exact(2),
             Exact(narrowBelow ? 1 : 2),      0,        (significand & 1) == 0};
    const int quarter = exponent - 2;
    if (quarter >= 0) {
        s.numerator.shiftLeft(quarter);
        s.gapAbove.shiftLeft(quarter);
        s.gapBelow.shiftLeft(quarter);
    } else {
        s.denominator.shiftLeft(-quarter);
    }
    // 2^leading <= v < 2^(leading + 1) puts the power of ten at k or k + 1.
    const int leading = exponent + 63 - std::countl_zero(significand);
    const int k = static_cast<int>(std::floor(leading * 0.30102999566398119521));
    if (k >= 0) {
        s.denominator.multiplyByPowerOfTen(k);
    } else {
        s.numerator.multiplyByPowerOfTen(-k);
        s.gapAbove.multiplyByPowerOfTen(-k);
        s.gapBelow.multiplyByPowerOfTen(-k);
    }
    s.exponent10 = k;
    Exact tenTimes = s.denominator;
    tenTimes.multiply(10);
    if (s.numerator >= tenTimes) {
        s.denominator = tenTimes;
        ++s.exponent10;
    }
    return s;
}

// The next digit, leaving the rest in the numerator.
char takeDigit(Scaled& s)
{
    char digit = '0';
    while (s.numerator >= s.denominator) {
        s.numerator -= s.denominator;
        ++digit;
    }
    return digit;
}

void nextPlace(Scaled& s)
{
    s.numerator.multiply(10);
    s.gapAbove.multiply(10);
    s.gapBelow.multiply(10);
}

// How twice `rest` compares with `unit`: the rest against half a unit.
std::strong_ordering againstHalf(Exact rest, const Exact& unit)
{
    return rest.shiftLeft(1) <=> unit;
}

// Adds one in the last place; "99" becomes "100".
void increment(std::string& digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of v from 10^exponent10 down to the place `count` digits on (none for count
// <= 0), rounded to nearest with ties to even; a carry may add one digit in front.
std::string roundedDigits(Scaled s, int count)
{
    std::string digits;
    std::strong_ordering rest = std::strong_ordering::less;
    if (count == 0) {
        Exact ten = s.denominator;
        rest = againstHalf(s.numerator, ten.multiply(10));
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            nextPlace(s);
        digits += takeDigit(s);
    }
    if (count > 0)
        rest = againstHalf(s.numerator, s.denominator);
    const bool lastIsOdd = !digits.empty() && (digits.back() - '0') % 2 != 0;
    if (rest > 0 || (rest == 0 && lastIsOdd))
        increment(digits);
    return digits;
}

struct Shortest {
    std::string digits;
    int exponent10;
};

// Digit by digit until the value truncated there, or one unit more, lies within the half
// gaps; where both do, the nearer, and on a tie the even one.
Shortest shortestDigits(Scaled s)
{
    std::string digits;
    int exponent10 = s.exponent10;
    while (true) {
        digits += takeDigit(s);
        Exact reach = s.numerator;
        reach += s.gapAbove;
        const auto below = s.numerator <=> s.gapBelow;
        const auto above = reach <=> s.denominator;
        const bool low = below < 0 || (below == 0 && s.evenSignificand);
        const bool high = above > 0 || (above == 0 && s.evenSignificand);
        if (low || high) {
            const auto half = againstHalf(s.numerator, s.denominator);
            const bool lastIsOdd = (digits.back() - '0') % 2 != 0;
            const std::size_t count = digits.size();
            if (!low || (high && (half > 0 || (half == 0 && lastIsOdd))))
                increment(digits);
            exponent10 += digits.size() > count ? 1 : 0;
            break;
        }
        nextPlace(s);
    }
    digits.erase(std::max<std::size_t>(1, digits.find_last_not_of('0') + 1));
    return {digits, exponent10};
}

std::string exponentText(int exponent10)
{
    std::string text = exponent10 < 0 ? "e-" : "e+";
    const std::string digits = std::to_string(std::abs(exponent10));
    return text + (digits.size() < 2 ? "0" : "") + digits;
}

// d.ddd e±xx with the digits given.
std::string scientificText(const std::string& digits, int exponent10)
{
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    return text + exponentText(exponent10);
}

// The whole number `digits` / 10^decimals with `decimals` digits after the point.
std::string pointText(std::string digits, int decimals)
{
    const auto needed = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < needed)
        digits.insert(0, needed - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, ".");
    return digits;
}

std::string fixedText(X87Extended magnitude, int decimals)
{
    const Scaled s = scaled(magnitude);
    return pointText(roundedDigits(s, s.exponent10 + 1 + decimals), decimals);
}

std::string scientificText(X87Extended magnitude, int decimals)
{
    const Scaled s = scaled(magnitude);
    std::string digits = roundedDigits(s, decimals + 1);
    const int carry = static_cast<int>(digits.size()) - (decimals + 1);
    digits.resize(decimals + 1);
    return scientificText(digits, s.exponent10 + carry);
}

// As printf's %g: exponent form for powers of ten below -4 or from the precision on,
// trailing zeros dropped.
std::string generalText(X87Extended magnitude, int precision)
{
    precision = std::max(precision, 1);
    const Scaled s = scaled(magnitude);
    const std::string digits = roundedDigits(s, precision);
    const int exponent10 = s.exponent10 + (static_cast<int>(digits.size()) > precision ? 1 : 0);
    std::string text = exponent10 < -4 || exponent10 >= precision ? scientificText(magnitude, precision - 1)
                                                                  : fixedText(magnitude, precision - 1 - exponent10);
    const std::size_t exponentAt = std::min(text.find('e'), text.size());
    if (text.find('.') < exponentAt) {
        std::size_t end = text.find_last_not_of('0', exponentAt - 1);
        if (text[end] == '.')
            --end;
        text.erase(end + 1, exponentAt - end - 1);
    }
    return text;
}

// The shorter of the fixed and exponent forms of the shortest digits, fixed on a tie. No
// precision: the parameter lets it stand beside the other forms.
std::string shortestText(X87Extended magnitude, int)
{
    const Shortest shortest = shortestDigits(scaled(magnitude));
    const auto count = static_cast<int>(shortest.digits.size());
    const int exponent10 = shortest.exponent10;
    const int exponentDigits = std::max<int>(2, static_cast<int>(std::to_string(std::abs(exponent10)).size()));
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedLength = exponent10 >= count - 1 ? exponent10 + 1
        : exponent10 >= 0                           ? count + 1
                                                    : count + 1 - exponent10;
    if (scientificLength < fixedLength)
        return scientificText(shortest.digits, exponent10);
    if (exponent10 >= count - 1)
        return fixedText(magnitude, 0);
    return pointText(shortest.digits, count - 1 - exponent10);
}

// "inf", "-nan", ...; nothing for a finite value.
std::string nonFiniteText(X87Extended value)
{
    if (isfinite(value))
        return {};
    const char* sign = value.isNegative() ? "-" : "";
    return std::string(sign) + (value.significand() << 1 == 0 ? "inf" : "nan");
}

std::to_chars_result written(char* first, char* last, const std::string& text)
{
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

std::string signedText(X87Extended value, std::string (*magnitudeText)(X87Extended, int), int precision)
{
    const std::string special = nonFiniteText(value);
    if (!special.empty())
        return special;
    const std::string sign = value.isNegative() ? "-" : "";
    // Zero is written as one is, with its first digit 0.
    if (value.significand() == 0)
        return sign + magnitudeText(X87Extended(1), precision).replace(0, 1, "0");
    return sign + magnitudeText(fabs(value), precision);
}

} // namespace

std::to_chars_result toChars(char* first, char* last, X87Extended value)
{
    return written(first, last, signedText(value, shortestText, 0));
}

std::to_chars_result toChars(char* first, char* last, X87Extended value, std::chars_format format, int precision)
{
    if (format == std::chars_format::fixed)
        return written(first, last, signedText(value, fixedText, precision));
    if (format == std::chars_format::scientific)
        return written(first, last, signedText(value, scientificText, precision));
    return written(first, last, signedText(value, generalText, precision));
}

} // namespace x87

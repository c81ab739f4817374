// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int SignificantDigits = 15;

std::string charsOf(long double value, std::chars_format format, int precision)
{
    // Room for the sign, every integer digit of the largest value, the point and the fraction.
    std::string text(std::numeric_limits<long double>::max_exponent10 + 4 + precision, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    text.resize(result.ptr - text.data());
    return text;
}

// A value with k binary digits after the point has exactly k decimal digits after it.
int exactFractionDigits(long double magnitude)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    return std::max(0, std::numeric_limits<long double>::digits - exponent);
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits)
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

} // namespace

std::string formatGeneral(long double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return charsOf(value, std::chars_format::general, 0);

    // "d.dddddddddddddde±x": the significant digits and the power of ten of the first one.
    const std::string scientific = charsOf(std::fabs(value), std::chars_format::scientific, SignificantDigits - 1);
    const std::size_t exponentAt = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);
    const char* exponentText = scientific.data() + exponentAt + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, scientific.data() + scientific.size(), exponent);

    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty())
        return "0";

    const long integerDigits = exponent + 1L;
    const long digitCount = static_cast<long>(digits.size());
    std::string text;
    if (integerDigits <= 0)
        text = std::string("0") + decimalSeparator + std::string(-integerDigits, '0') + digits;
    else if (integerDigits >= digitCount)
        text = digits + std::string(integerDigits - digitCount, '0');
    else
        text = digits.substr(0, integerDigits) + decimalSeparator + digits.substr(integerDigits);
    return std::signbit(value) ? "-" + text : text;
}

// The standard conversions round exact binary ties to even, so the rounding is done on the
// exact decimal expansion: with every digit present, a first dropped digit of 5 or more
// means at least halfway, and rounding up the magnitude rounds away from zero.
std::string formatFixed(long double value, int decimals, char decimalSeparator)
{
    if (!std::isfinite(value))
        return charsOf(value, std::chars_format::general, 0);

    const long double magnitude = std::fabs(value);
    const int precision = std::max(decimals + 1, exactFractionDigits(magnitude));
    const std::string exact = charsOf(magnitude, std::chars_format::fixed, precision);
    const std::size_t point = exact.find('.');

    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    if (exact[point + 1 + decimals] >= '5')
        incrementDigits(digits);

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = (std::signbit(value) && !isZero) ? "-" : "";
    text += digits.substr(0, digits.size() - decimals);
    if (decimals > 0)
        text += decimalSeparator + digits.substr(digits.size() - decimals);
    return text;
}

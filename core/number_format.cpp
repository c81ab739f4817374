// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_format.h"

#include "core/decimal_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr int SignificantDigits = 15;

std::string charsOf(Real value, std::chars_format format, int precision)
{
    // Room for the sign, every integer digit of the largest value, the point and the fraction.
    std::string text(real::MaxExponent10 + 4 + precision, '\0');
    const auto result = real::toChars(text.data(), text.data() + text.size(), value, format, precision);
    text.resize(result.ptr - text.data());
    return text;
}

// A value with k binary digits after the point has exactly k decimal digits after it.
int exactFractionDigits(Real magnitude)
{
    int exponent = 0;
    real::frexp(magnitude, &exponent);
    return std::max(0, real::Digits - exponent);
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

// The digits of the magnitude rounded to `decimals` decimals, without the point: at least
// decimals + 1 of them. The standard conversions round exact binary ties to even, so the
// rounding is done on the exact decimal expansion: with every digit present, a first
// dropped digit of 5 or more means at least halfway, and rounding up the magnitude rounds
// away from zero.
std::string exactlyRoundedDigits(Real magnitude, int decimals)
{
    const int precision = std::max(decimals + 1, exactFractionDigits(magnitude));
    const std::string exact = charsOf(magnitude, std::chars_format::fixed, precision);
    const std::size_t point = exact.find('.');

    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    if (exact[point + 1 + decimals] >= '5')
        incrementDigits(digits);
    return digits;
}

// The same digits without the exact expansion, which costs a microsecond or so. One
// multiplication by a power of ten (exact up to 10^18) is off by at most one rounding,
// 2^-64 of the product; unless the product lies within a few such errors of a halfway
// point, rounding it gives the digits of the exact value. Nothing when that is in doubt.
std::optional<std::uint64_t> quicklyRounded(Real magnitude, int decimals)
{
    constexpr int MaxDecimals = 18;
    if (decimals > MaxDecimals)
        return std::nullopt;
    Real scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const Real product = magnitude * scale;
    if (!(product < 0x1p62_r))
        return std::nullopt;
    const Real whole = real::floor(product);
    const Real fraction = product - whole;
    if (real::fabs(fraction - 0.5_r) <= product * 0x1p-60_r)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5_r ? 1 : 0);
}

std::optional<std::string> quicklyRoundedDigits(Real magnitude, int decimals)
{
    const auto rounded = quicklyRounded(magnitude, decimals);
    if (!rounded)
        return std::nullopt;
    std::string digits = std::to_string(*rounded);
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    return digits;
}

} // namespace

std::string formatGeneral(Real value, char decimalSeparator)
{
    if (!real::isfinite(value))
        return charsOf(value, std::chars_format::general, 0);

    // "d.dddddddddddddde±x": the significant digits and the power of ten of the first one.
    const std::string scientific = charsOf(real::fabs(value), std::chars_format::scientific, SignificantDigits - 1);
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
    return real::signbit(value) ? "-" + text : text;
}

std::string formatFixed(Real value, int decimals, char decimalSeparator)
{
    if (!real::isfinite(value))
        return charsOf(value, std::chars_format::general, 0);

    const Real magnitude = real::fabs(value);
    std::optional<std::string> quick = quicklyRoundedDigits(magnitude, decimals);
    const std::string digits = quick ? std::move(*quick) : exactlyRoundedDigits(magnitude, decimals);

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    const std::size_t integerDigits = digits.size() - decimals;
    std::string text;
    text.reserve(digits.size() + 2);
    if (real::signbit(value) && !isZero)
        text += '-';
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text += decimalSeparator;
        text.append(digits, integerDigits);
    }
    return text;
}

void appendFixed(std::string& text, Real value, int decimals, char decimalSeparator)
{
    const auto rounded = real::isfinite(value) ? quicklyRounded(real::fabs(value), decimals) : std::nullopt;
    if (!rounded) {
        text += formatFixed(value, decimals, decimalSeparator);
        return;
    }
    std::array<char, 24> digits{};
    int count = 0;
    for (std::uint64_t rest = *rounded; rest != 0 || count <= decimals; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    if (real::signbit(value) && *rounded != 0)
        text += '-';
    while (count > 0) {
        if (count == decimals)
            text += decimalSeparator;
        text += digits[--count];
    }
}

std::optional<double> parseDecimal(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::array<char, 64> buffer;
    if (text.empty() || text.size() >= buffer.size())
        return std::nullopt;
    std::size_t i = text.front() == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == integerStart)
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',')
            return std::nullopt;
        const std::size_t fractionStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fractionStart || i != text.size())
            return std::nullopt;
    }
    std::copy(text.begin(), text.end(), buffer.begin());
    std::replace(buffer.begin(), buffer.begin() + text.size(), ',', '.');
    return readDecimal(std::string_view(buffer.data(), text.size()));
}

std::string formatRoundTrip(Real value)
{
    char text[64];
    const auto result = real::toChars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

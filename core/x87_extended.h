// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

// The x87's 80-bit extended format in software, for targets whose long double is another
// format (WebAssembly's is binary128): every operation gives the bits the x87 unit gives, so a
// run writes the same digits everywhere. A 64-bit significand with an explicit integer bit, a
// 15-bit exponent biased by 16383, rounding to nearest even, subnormals, infinities, NaNs and
// signed zeros. Like the x87 with its exceptions masked, an invalid operation (inf - inf, 0 / 0,
// an operand the unit does not accept) gives its default NaN, and a NaN operand comes out quiet.
class X87Extended {
public:
    static constexpr int Bias = 16383;
    static constexpr int MaxExponent = 16383;  // of the leading bit of the largest finite value
    static constexpr int MinExponent = -16382; // of the leading bit of the smallest normal value
    static constexpr std::uint16_t SignBit = 0x8000;
    static constexpr std::uint16_t ExponentMask = 0x7fff;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

    constexpr X87Extended() = default;

    // Exact: every 64-bit integer fits the significand.
    template <std::integral T>
    constexpr X87Extended(T value)
    {
        if constexpr (std::signed_integral<T>) {
            const bool negative = value < 0;
            const auto magnitude
                = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            *this = fromMagnitude(negative, magnitude);
        } else {
            *this = fromMagnitude(false, static_cast<std::uint64_t>(value));
        }
    }

    // Exact, as x86-64 widens a double; a signalling NaN comes out quiet, as the x87 loads it.
    constexpr X87Extended(double value);
    // A long double literal would reach here through a double, rounded twice: write 0.1_r.
    X87Extended(long double) = delete;

    static constexpr X87Extended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        X87Extended x;
        x.m_signExponent = signExponent;
        x.m_significand = significand;
        return x;
    }
    static constexpr X87Extended infinity(bool negative = false)
    {
        return fromBits(static_cast<std::uint16_t>(ExponentMask | (negative ? SignBit : 0)), IntegerBit);
    }
    // What the x87 gives for an invalid operation: the negative quiet NaN.
    static constexpr X87Extended defaultNaN() { return fromBits(SignBit | ExponentMask, IntegerBit | QuietBit); }

    constexpr std::uint16_t signExponent() const { return m_signExponent; }
    constexpr std::uint64_t significand() const { return m_significand; }
    constexpr bool isNegative() const { return (m_signExponent & SignBit) != 0; }
    constexpr int exponentField() const { return m_signExponent & ExponentMask; }

    constexpr X87Extended operator-() const
    {
        return fromBits(static_cast<std::uint16_t>(m_signExponent ^ SignBit), m_significand);
    }
    constexpr X87Extended& operator+=(X87Extended other) { return *this = *this + other; }
    constexpr X87Extended& operator-=(X87Extended other) { return *this = *this - other; }
    constexpr X87Extended& operator*=(X87Extended other) { return *this = *this * other; }
    constexpr X87Extended& operator/=(X87Extended other) { return *this = *this / other; }

    friend constexpr X87Extended operator+(X87Extended a, X87Extended b);
    friend constexpr X87Extended operator-(X87Extended a, X87Extended b);
    friend constexpr X87Extended operator*(X87Extended a, X87Extended b);
    friend constexpr X87Extended operator/(X87Extended a, X87Extended b);
    friend constexpr std::partial_ordering operator<=>(X87Extended a, X87Extended b);
    friend constexpr bool operator==(X87Extended a, X87Extended b) { return (a <=> b) == 0; }

    // Toward zero, as a cast of long double does; the value must fit T.
    template <std::integral T>
    constexpr explicit operator T() const;

private:
    static constexpr X87Extended fromMagnitude(bool negative, std::uint64_t magnitude);

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

namespace x87 {

using Wide = unsigned __int128;

enum class Kind { Zero, Finite, Infinity, NaN, Invalid };

// An operand as a value: significand × 2^(exponent - 63), the significand's top bit set for
// Finite. The x87 takes a pseudo-denormal (exponent field 0, integer bit set) at its value and
// refuses an unnormal, a pseudo-infinity and a pseudo-NaN (integer bit clear).
struct Unpacked {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

constexpr Unpacked unpack(X87Extended x)
{
    const bool negative = x.isNegative();
    const int field = x.exponentField();
    const std::uint64_t significand = x.significand();
    const bool integerBit = (significand & X87Extended::IntegerBit) != 0;
    if (field == X87Extended::ExponentMask) {
        if (!integerBit)
            return {Kind::Invalid, negative, 0, significand};
        const bool isInfinity = significand == X87Extended::IntegerBit;
        return {isInfinity ? Kind::Infinity : Kind::NaN, negative, 0, significand};
    }
    if (field == 0) {
        if (significand == 0)
            return {Kind::Zero, negative, 0, 0};
        const int shift = std::countl_zero(significand);
        return {Kind::Finite, negative, X87Extended::MinExponent - shift, significand << shift};
    }
    if (!integerBit)
        return {Kind::Invalid, negative, 0, significand};
    return {Kind::Finite, negative, field - X87Extended::Bias, significand};
}

// Rounds `bits` × 2^(exponent - 127), whose top bit is set and whose lowest bit also stands
// for anything nonzero below it, to nearest even: overflow gives infinity, a value below the
// normal range a subnormal or a zero of its sign.
constexpr X87Extended roundToNearest(bool negative, int exponent, Wide bits)
{
    const std::uint16_t sign = negative ? X87Extended::SignBit : 0;
    int drop = 64;
    if (exponent < X87Extended::MinExponent)
        drop += X87Extended::MinExponent - exponent;
    if (drop > 128)
        return X87Extended::fromBits(sign, 0);
    const Wide kept = drop == 128 ? 0 : bits >> drop;
    const Wide rest = drop == 128 ? bits : bits & ((Wide{1} << drop) - 1);
    const Wide half = Wide{1} << (drop - 1);
    Wide rounded = kept;
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++rounded;
    if (rounded >> 64 != 0) {
        rounded >>= 1;
        ++exponent;
    }
    if (exponent > X87Extended::MaxExponent)
        return X87Extended::infinity(negative);
    const auto significand = static_cast<std::uint64_t>(rounded);
    // A subnormal that rounded up to the integer bit is the smallest normal.
    const int field = drop > 64 ? ((significand & X87Extended::IntegerBit) != 0 ? 1 : 0) : exponent + X87Extended::Bias;
    return X87Extended::fromBits(static_cast<std::uint16_t>(sign | field), significand);
}

// The quiet NaN the x87 gives for an operation on NaNs: the one with the larger significand,
// of two alike the positive one.
constexpr X87Extended propagateNaN(X87Extended a, X87Extended b)
{
    const bool aIsNaN = unpack(a).kind == Kind::NaN;
    const bool bIsNaN = unpack(b).kind == Kind::NaN;
    const bool bIsLarger = b.significand() > a.significand() || (b.significand() == a.significand() && !b.isNegative());
    X87Extended chosen = a;
    if (!aIsNaN || (bIsNaN && bIsLarger))
        chosen = b;
    return X87Extended::fromBits(chosen.signExponent(), chosen.significand() | X87Extended::QuietBit);
}

// A NaN or an invalid operand decides the result alone.
constexpr bool anyNaNOrInvalid(Unpacked a, Unpacked b, X87Extended& result, X87Extended x, X87Extended y)
{
    if (a.kind == Kind::Invalid || b.kind == Kind::Invalid) {
        result = X87Extended::defaultNaN();
        return true;
    }
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) {
        result = propagateNaN(x, y);
        return true;
    }
    return false;
}

// The exact sum of two finite nonzero values with the larger magnitude first, rounded. The
// significands sit one bit below the top so the sum cannot carry out; bits shifted out of the
// smaller one are kept as a sticky lowest bit, far below the rounding position.
constexpr X87Extended addMagnitudes(Unpacked large, Unpacked small)
{
    const Wide a = Wide{large.significand} << 63;
    Wide b = Wide{small.significand} << 63;
    const int distance = large.exponent - small.exponent;
    if (distance >= 128)
        b = 1;
    else if (distance > 0)
        b = (b >> distance) | ((b & ((Wide{1} << distance) - 1)) != 0 ? 1 : 0);
    const bool subtract = large.negative != small.negative;
    const Wide sum = subtract ? a - b : a + b;
    if (sum == 0)
        return X87Extended();
    const auto high = static_cast<std::uint64_t>(sum >> 64);
    const int leadingZeros
        = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(sum));
    return roundToNearest(large.negative, large.exponent + 1 - leadingZeros, sum << leadingZeros);
}

// Whether a's magnitude is below b's, both finite and nonzero.
constexpr bool smallerMagnitude(Unpacked a, Unpacked b)
{
    return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

} // namespace x87

constexpr X87Extended X87Extended::fromMagnitude(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0)
        return X87Extended();
    const int shift = std::countl_zero(magnitude);
    return fromBits(static_cast<std::uint16_t>((negative ? SignBit : 0) | (63 - shift + Bias)), magnitude << shift);
}

constexpr X87Extended operator+(X87Extended x, X87Extended y)
{
    using namespace x87;
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    X87Extended result;
    if (anyNaNOrInvalid(a, b, result, x, y))
        return result;
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Infinity && b.kind == Kind::Infinity && a.negative != b.negative)
            return X87Extended::defaultNaN();
        return X87Extended::infinity(a.kind == Kind::Infinity ? a.negative : b.negative);
    }
    if (a.kind == Kind::Zero && b.kind == Kind::Zero)
        return a.negative && b.negative ? -X87Extended() : X87Extended();
    if (b.kind == Kind::Zero)
        return roundToNearest(a.negative, a.exponent, Wide{a.significand} << 64);
    if (a.kind == Kind::Zero)
        return roundToNearest(b.negative, b.exponent, Wide{b.significand} << 64);
    return smallerMagnitude(a, b) ? addMagnitudes(b, a) : addMagnitudes(a, b);
}

constexpr X87Extended operator-(X87Extended x, X87Extended y)
{
    // A NaN keeps its sign through a subtraction, and what an invalid operand gives does not
    // depend on the sign either: then x - y is x + y.
    const x87::Kind kind = x87::unpack(y).kind;
    return kind == x87::Kind::NaN || kind == x87::Kind::Invalid ? x + y : x + -y;
}

constexpr X87Extended operator*(X87Extended x, X87Extended y)
{
    using namespace x87;
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    X87Extended result;
    if (anyNaNOrInvalid(a, b, result, x, y))
        return result;
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero)
            return X87Extended::defaultNaN();
        return X87Extended::infinity(negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero)
        return negative ? -X87Extended() : X87Extended();
    Wide product = Wide{a.significand} * b.significand;
    int exponent = a.exponent + b.exponent + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return roundToNearest(negative, exponent, product);
}

constexpr X87Extended operator/(X87Extended x, X87Extended y)
{
    using namespace x87;
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    X87Extended result;
    if (anyNaNOrInvalid(a, b, result, x, y))
        return result;
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinity)
        return b.kind == Kind::Infinity ? X87Extended::defaultNaN() : X87Extended::infinity(negative);
    if (b.kind == Kind::Infinity)
        return negative ? -X87Extended() : X87Extended();
    if (b.kind == Kind::Zero)
        return a.kind == Kind::Zero ? X87Extended::defaultNaN() : X87Extended::infinity(negative);
    if (a.kind == Kind::Zero)
        return negative ? -X87Extended() : X87Extended();
    // Two long-division steps give 128 quotient bits of a.significand × 2^63 / b.significand;
    // what remains only tells whether the quotient is exact.
    const Wide numerator = Wide{a.significand} << 63;
    const Wide high = numerator / b.significand;
    const Wide remainder = numerator % b.significand;
    const Wide low = (remainder << 64) / b.significand;
    const bool inexact = (remainder << 64) % b.significand != 0;
    Wide quotient = (high << 64) | low | (inexact ? 1 : 0);
    int exponent = a.exponent - b.exponent;
    if ((quotient >> 127) == 0) {
        quotient <<= 1;
        --exponent;
    }
    return roundToNearest(negative, exponent, quotient);
}

constexpr std::partial_ordering operator<=>(X87Extended x, X87Extended y)
{
    using namespace x87;
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    if (a.kind == Kind::NaN || a.kind == Kind::Invalid || b.kind == Kind::NaN || b.kind == Kind::Invalid)
        return std::partial_ordering::unordered;
    // Magnitudes ranked zero < finite < infinity, then by exponent and significand.
    const auto rank = [](Unpacked u) { return u.kind == Kind::Zero ? 0 : u.kind == Kind::Finite ? 1 : 2; };
    if (rank(a) == 0 && rank(b) == 0)
        return std::partial_ordering::equivalent;
    if (a.negative != b.negative)
        return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
    std::partial_ordering magnitude = rank(a) <=> rank(b);
    if (magnitude == 0 && rank(a) == 1) {
        magnitude = a.exponent <=> b.exponent;
        if (magnitude == 0)
            magnitude = a.significand <=> b.significand;
    }
    if (a.negative)
        return 0 <=> magnitude;
    return magnitude;
}

constexpr X87Extended::X87Extended(double value)
{
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7ff) {
        const std::uint64_t payload = fraction == 0 ? 0 : (fraction << 11) | QuietBit;
        *this = fromBits(static_cast<std::uint16_t>(ExponentMask | (negative ? SignBit : 0)), IntegerBit | payload);
        return;
    }
    if (field == 0 && fraction == 0) {
        m_signExponent = negative ? SignBit : 0;
        return;
    }
    // A whole number times a power of two, a subnormal double's at the smallest normal's.
    *this = fromMagnitude(negative, field == 0 ? fraction : fraction | (std::uint64_t{1} << 52));
    const int exponent = (field == 0 ? 1 : field) - 1023 - 52;
    m_signExponent = static_cast<std::uint16_t>(m_signExponent + exponent);
}

template <std::integral T>
constexpr X87Extended::operator T() const
{
    const x87::Unpacked u = x87::unpack(*this);
    if (u.kind != x87::Kind::Finite || u.exponent < 0)
        return 0;
    const std::uint64_t magnitude
        = u.exponent >= 63 ? u.significand << (u.exponent - 63) : u.significand >> (63 - u.exponent);
    return static_cast<T>(u.negative ? std::uint64_t{0} - magnitude : magnitude);
}

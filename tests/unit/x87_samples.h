// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/x87_extended.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>

// The software type beside the x87 unit: the same 80 bits in both, and random operands of
// the kinds that find faults. The seeds are fixed, so a failure repeats.
namespace x87Samples {

// Fewer cases where the sanitizers make each one slow.
#ifdef NDEBUG
inline constexpr int Pairs = 500'000;
#else
inline constexpr int Pairs = 25'000;
#endif

inline X87Extended software(long double value)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signExponent);
    return X87Extended::fromBits(signExponent, significand);
}

inline long double native(X87Extended value)
{
    long double result = 0;
    const std::uint64_t significand = value.significand();
    const std::uint16_t signExponent = value.signExponent();
    std::memcpy(&result, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&result) + sizeof significand, &signExponent, sizeof signExponent);
    return result;
}

inline bool sameBits(X87Extended a, X87Extended b)
{
    return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}

inline std::string bitsText(X87Extended x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

enum class Kind {
    BitPattern,  // any 80 bits: unnormals, pseudo-NaNs and pseudo-denormals too
    Canonical,   // any value the x87 itself produces, over the whole range
    ModelRange,  // what the room's quantities take: -1e6 to 1e6, down to 1e-7, and zero
    NearPartner, // the second operand near the first one's exponent: ties, cancellation
};

class Source {
public:
    explicit Source(std::uint64_t seed)
        : m_random(seed)
    {
    }

    std::uint64_t bits() { return m_random(); }

    X87Extended value(Kind kind)
    {
        switch (kind) {
        case Kind::BitPattern:
            return X87Extended::fromBits(static_cast<std::uint16_t>(bits()), bits());
        case Kind::Canonical:
        case Kind::NearPartner:
            return canonical(static_cast<int>(bits() % 0x8000));
        case Kind::ModelRange:
            return modelValue();
        }
        return {};
    }

    // A pair: the second near the first in exponent for NearPartner, often with few
    // significant bits so that results land on ties.
    std::pair<X87Extended, X87Extended> pair(Kind kind)
    {
        const X87Extended a = value(kind);
        if (kind != Kind::NearPartner)
            return {a, value(kind)};
        const int field = std::clamp(a.exponentField() + static_cast<int>(bits() % 131) - 65, 0, 0x7fff);
        X87Extended b = canonical(field);
        if (bits() % 2 == 0) {
            const int keep = static_cast<int>(bits() % 64);
            b = X87Extended::fromBits(b.signExponent(), b.significand() & ~((std::uint64_t{1} << keep) - 1));
        }
        return {a, b};
    }

    X87Extended canonical(int field)
    {
        std::uint64_t significand = bits();
        if (field == 0)
            significand &= ~X87Extended::IntegerBit;
        else
            significand |= X87Extended::IntegerBit;
        if (field == 0x7fff && bits() % 4 == 0)
            significand = X87Extended::IntegerBit;
        const auto sign = static_cast<std::uint16_t>(bits() % 2 == 0 ? 0 : X87Extended::SignBit);
        return X87Extended::fromBits(static_cast<std::uint16_t>(sign | field), significand);
    }

    X87Extended modelValue()
    {
        if (bits() % 64 == 0)
            return X87Extended();
        const long double magnitude = std::pow(10.0L, std::uniform_real_distribution<long double>(-7, 6)(m_random));
        // A tenth of the values are whole or tenths, as the inputs are.
        const long double value = bits() % 10 == 0 ? std::round(magnitude * 10) / 10 : magnitude;
        return software(bits() % 2 == 0 ? value : -value);
    }

private:
    std::mt19937_64 m_random;
};

} // namespace x87Samples

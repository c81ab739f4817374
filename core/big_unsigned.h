// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>

// An unsigned integer of up to 32 × Words bits, for exact conversions between binary and
// decimal: just the few operations they need, usable at compile time. The caller keeps every
// value inside the capacity.
template <std::size_t Words>
class BigUnsigned {
public:
    // Zero is the number with no words in use. The array stays unset here, so a word at or above
    // m_size must be written before it is read; in a constant expression, reading it first does
    // not compile.
    constexpr BigUnsigned() = default;
    // Only the words in use are copied, and only they are ever set: the values are small
    // but for the ends of the range.
    constexpr BigUnsigned(const BigUnsigned& other)
        : m_size(other.m_size)
    {
        std::copy(other.m_words.begin(), other.m_words.begin() + m_size, m_words.begin());
    }
    constexpr BigUnsigned& operator=(const BigUnsigned& other)
    {
        m_size = other.m_size;
        std::copy(other.m_words.begin(), other.m_words.begin() + m_size, m_words.begin());
        return *this;
    }
    // Cuts the value into 32-bit words, lowest first, and stops when nothing is left, so the top
    // word is never 0: 2^32 becomes the words 0 and 1, and 0 takes no word.
    constexpr explicit BigUnsigned(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            m_words[m_size++] = static_cast<std::uint32_t>(value);
    }

    constexpr bool isZero() const { return m_size == 0; }

    constexpr int bitLength() const
    {
        if (m_size == 0)
            return 0;
        // Relies on the top word being nonzero. For 5 it has 29 leading zeros, so the length is 32
        // - 29 = 3.
        const std::uint32_t top = m_words[m_size - 1];
        return static_cast<int>(32 * m_size) - static_cast<int>(std::countl_zero(top));
    }

    // Bit `index` counted from the lowest.
    constexpr bool bit(int index) const
    {
        const auto word = static_cast<std::size_t>(index / 32);
        return word < m_size && ((m_words[word] >> (index % 32)) & 1) != 0;
    }

    constexpr BigUnsigned& multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            // Cannot overflow: (2^32 - 1)² plus a carry of at most 2^32 - 1 is still below 2^64.
            const std::uint64_t product = std::uint64_t{m_words[i]} * factor + carry;
            m_words[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_words[m_size++] = static_cast<std::uint32_t>(carry);
        // A factor of 0 leaves words that are all 0; dropping them restores the one form of zero
        // that isZero knows.
        if (factor == 0)
            m_size = 0;
        return *this;
    }

    constexpr BigUnsigned& multiplyByPowerOfTen(int power)
    {
        // The largest power of ten that fits a word, so 10^22 takes three multiplications: twice
        // by 10^9, once by 10^4.
        constexpr std::uint32_t TenToTheNinth = 1'000'000'000;
        for (; power >= 9; power -= 9)
            multiply(TenToTheNinth);
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 10;
        return multiply(rest);
    }

    constexpr BigUnsigned& shiftLeft(int bits)
    {
        if (m_size == 0 || bits == 0)
            return *this;
        const auto wordShift = static_cast<std::size_t>(bits / 32);
        const int bitShift = bits % 32;
        // One word more for the bits pushed out of the top. It is written even if it ends up 0, so
        // the array needs room for it.
        std::size_t size = m_size + wordShift + 1;
        // Runs from the top down because the shift is in place: each word is built from words at
        // or below it, which must still hold their old values. Shifting 1 by 33 gives the words 0
        // and 2.
        for (std::size_t i = size; i-- > 0;) {
            const std::uint64_t high = i >= wordShift && i - wordShift < m_size ? m_words[i - wordShift] : 0;
            const std::uint64_t low = i >= wordShift + 1 && i - wordShift - 1 < m_size ? m_words[i - wordShift - 1] : 0;
            // Joining two words first avoids a right shift by 32 - bitShift, which would be
            // undefined for a 32-bit word when bitShift is 0.
            m_words[i] = static_cast<std::uint32_t>(((high << 32 | low) << bitShift) >> 32);
        }
        while (size > 0 && m_words[size - 1] == 0)
            --size;
        m_size = size;
        return *this;
    }

    constexpr BigUnsigned& operator+=(const BigUnsigned& other)
    {
        std::uint64_t carry = 0;
        const std::size_t size = std::max(m_size, other.m_size);
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint64_t sum = std::uint64_t{word(i)} + other.word(i) + carry;
            m_words[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        // Set after the loop, since word() uses the old size to read 0 past the end of the shorter
        // number.
        m_size = size;
        if (carry != 0)
            m_words[m_size++] = static_cast<std::uint32_t>(carry);
        return *this;
    }

    // Needs other <= *this.
    constexpr BigUnsigned& operator-=(const BigUnsigned& other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            const std::uint64_t difference = std::uint64_t{m_words[i]} - other.word(i) - borrow;
            m_words[i] = static_cast<std::uint32_t>(difference);
            // A negative difference wraps around and sets bit 63; otherwise it is below 2^32 and
            // the bit is clear.
            borrow = difference >> 63;
        }
        while (m_size > 0 && m_words[m_size - 1] == 0)
            --m_size;
        return *this;
    }

    friend constexpr std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b)
    {
        // With no leading zero words, more words means a larger number. Equal sizes are decided by
        // the highest word that differs.
        if (a.m_size != b.m_size)
            return a.m_size <=> b.m_size;
        for (std::size_t i = a.m_size; i-- > 0;) {
            if (a.m_words[i] != b.m_words[i])
                return a.m_words[i] <=> b.m_words[i];
        }
        return std::strong_ordering::equal;
    }
    // Written out because a <=> that is not defaulted brings no ==, and a defaulted == would also
    // compare unset words.
    friend constexpr bool operator==(const BigUnsigned& a, const BigUnsigned& b) { return (a <=> b) == 0; }

private:
    constexpr std::uint32_t word(std::size_t i) const { return i < m_size ? m_words[i] : 0; }

    // The words in use, lowest first in m_words. Between operations m_words[m_size - 1] is
    // nonzero; bitLength and the comparison depend on it.
    std::size_t m_size = 0;
    std::array<std::uint32_t, Words> m_words;
};

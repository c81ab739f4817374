// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the libc++ of Debian's emscripten (LLVM 14) lacks of C++20 and the core uses:
// std::bit_cast, and std::from_chars for a double. Only the web build sees this header, which
// it includes before every source; the desktop's libstdc++ has both.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
#endif

// strtod in the C locale, which the module never leaves, reads the decimals from_chars reads;
// what from_chars would not take (leading space, "+", hexadecimal) is refused before it.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    char text[128];
    const size_t length = static_cast<size_t>(last - first);
    const char* digits = first + (length > 0 && *first == '-' ? 1 : 0);
    const bool refused = length == 0 || length >= sizeof text || isspace(static_cast<unsigned char>(*first))
        || *first == '+' || (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    if (refused)
        return {first, errc::invalid_argument};
    memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double read = strtod(text, &end);
    if (end == text)
        return {first, errc::invalid_argument};
    if (errno == ERANGE)
        return {first + (end - text), errc::result_out_of_range};
    value = read;
    return {first + (end - text), errc{}};
}

} // namespace std

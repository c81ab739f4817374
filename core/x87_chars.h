// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/x87_extended.h"

#include <charconv>

// Text of an X87Extended, the same characters std::to_chars writes for the same long double on
// x86-64 with libstdc++: exactly rounded (ties to even) in the fixed, scientific and general
// formats; the shortest text that reads back as the value otherwise, fixed where that is no
// longer than the exponent form (a large integer then with all its exact digits).
namespace x87 {

std::to_chars_result toChars(char* first, char* last, X87Extended value);
// Fixed, scientific or general; no hexadecimal form.
std::to_chars_result toChars(char* first, char* last, X87Extended value, std::chars_format format, int precision);

} // namespace x87

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// A decimal "-"? digits ["." digits], checked by the caller and shorter than 64 characters,
// as the nearest double (ties to even): std::from_chars where the library has it for
// floating point, nearestDouble where it does not (emscripten's libc++).
double readDecimal(std::string_view text);

// The same from the exact value, with no library's help.
double nearestDouble(std::string_view text);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/quoted.h"

std::string quoted(std::string_view text)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + text + "'".
    std::string result(1, '\'');
    result += text;
    result += '\'';
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/quoted.h"

#include "core/inputs.h"

// Hands the text to quotedText, so messages here share its quoting.
std::string quoted(std::string_view text)
{
    return quotedText(text);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// What --help prints: the command line, every option with its default, three worked examples.
std::string_view helpText();

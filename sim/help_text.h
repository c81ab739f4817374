// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What --help prints: the command line, every option with its default, four worked examples.
std::string helpText();

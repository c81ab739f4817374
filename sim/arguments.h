// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/run_request.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

struct ShowHelp {};
struct ShowVersion {};
// What was wrong with the command line, as one line without the program's name.
struct UsageError {
    std::string message;
};
// A file the command line names could not be read.
struct ReadError {
    std::string message;
};

using Arguments = std::variant<RunRequest, ShowHelp, ShowVersion, UsageError, ReadError>;

// Reads the command line after the program name, and the scenario file it names. Only
// values the window's controls can reach are accepted, so every run can be repeated by hand
// in the window.
Arguments parseArguments(std::span<const std::string_view> arguments);

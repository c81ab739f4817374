// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/room_state.h"

#include <optional>
#include <string>
#include <vector>

// A setting made when the clock shows `minute` minutes since the start.
struct Change {
    long minute;
    Setting setting;
};

enum class OutputFormat { Record, Table };

struct CheckRequest {
    std::string path;
    long double tolerance = 0;
};

// One headless run: the start, the changes during it, and where its rows go.
struct RunDescription {
    RoomState start;
    std::vector<Change> changes; // in time order
    long minutes = 24 * 60;
    OutputFormat format = OutputFormat::Record;
    long every = 1; // table rows every this many minutes
    std::optional<char> decimalSeparator;
    std::optional<std::string> output; // standard output when empty
    std::optional<CheckRequest> check;
};

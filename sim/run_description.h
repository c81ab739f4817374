// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "core/scenario.h"

#include <optional>
#include <string>
#include <vector>

enum class OutputFormat { Record, Table, Csv };

struct CheckRequest {
    std::string path; // "-" for standard input
    long double tolerance = 0;
    bool exact = false; // compare bytes, not numbers
};

// --sweep NAME=FROM:TO:STEP, as spinner positions.
struct Sweep {
    Input input;
    int from;
    int to;
    int step;
};

// One headless run: the start, the changes during it, and where its rows go.
struct RunDescription {
    RoomState start;
    std::vector<Change> changes; // in time order
    std::vector<Change> daily;   // minutes since midnight, in time order, before `changes` at the same minute
    long minutes = 24 * 60;
    bool minutesGiven = false;
    OutputFormat format = OutputFormat::Record;
    long every = 1; // table rows every this many minutes
    std::optional<char> decimalSeparator;
    std::optional<std::string> output; // standard output when empty or "-"
    std::optional<CheckRequest> check;
    bool printScenario = false;
    bool summary = false;
    std::optional<long double> price; // per kWh
    std::vector<Sweep> sweeps;        // a run per point of their grid
};

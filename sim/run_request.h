// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/scenario.h"
#include "run/run.h"
#include "run/run_output.h"
#include "run/sweep.h"

#include <optional>
#include <string>
#include <vector>

struct CheckRequest {
    std::string path; // "-" for standard input
    long double tolerance = 0;
    bool exact = false; // compare bytes, not numbers
};

// What the command line asks for: a run, and what to make of it.
struct RunRequest {
    RoomRun run;
    bool minutesGiven = false; // by --hours or the scenario
    OutputFormat format = OutputFormat::Record;
    // --format measurements: the lab's measurement table, at the scenario's measure times
    // and columns (or every --every minutes, room, energy and CO2).
    bool measurements = false;
    MeasurePlan measure;
    long every = 1; // table rows every this many minutes
    std::optional<char> decimalSeparator;
    std::optional<std::string> output; // standard output when empty or "-"
    std::optional<CheckRequest> check;
    bool printScenario = false;
    bool summary = false;
    std::optional<long double> price; // per kWh
    std::vector<Sweep> sweeps;        // a run per point of their grid
};

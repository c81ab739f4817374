// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/scenario.h"
#include "plot/command_line.h"

#include <optional>

class QCoreApplication;

struct LabOptions {
    std::optional<Scenario> scenario;
    QString scenarioPath;
    // The files drawn beside the run, or alone into the image of --output.
    PlotOptions chart;
};

// Reads the arguments, and the scenario file with them, before any display is opened;
// handles --help and --version. `exitCode` is set when the program should end at once:
// 0 after --help, 1 for a scenario file that cannot be read, 2 for bad usage or a wrong
// scenario, told on standard error (a scenario's problem with the file, line and column).
struct ParsedLabOptions {
    LabOptions options;
    std::optional<int> exitCode;
};
ParsedLabOptions parseLabOptions(const QCoreApplication& application);

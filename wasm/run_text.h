// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/run.h"
#include "run/run_output.h"

#include <string>

// A run written as the simulator writes it into a file, into memory instead.
std::string runText(const RoomRun& run, OutputFormat format, long every, char decimalSeparator);

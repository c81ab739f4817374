// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/scenario.h"
#include "sim/record_check.h"
#include "sim/run_description.h"

#include <string>

// What --check prints: each difference shown, how many more, and the verdict with how the
// lines were compared. `name` is the file as the user should read it.
std::string checkReport(const RecordCheck& check, const std::string& name, const CheckRequest& request);

// The scenario a run describes: every start setting, the length, the changes.
Scenario scenarioOf(const RunDescription& run);

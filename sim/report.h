// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/record_check.h"
#include "sim/run_request.h"

#include <string>

// What --check prints: each difference shown, how many more, and the verdict with how the
// lines were compared. `name` is the file as the user should read it.
std::string checkReport(const RecordCheck& check, const std::string& name, const CheckRequest& request);

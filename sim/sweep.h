// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/output.h"
#include "sim/run_request.h"

// Runs the request's run once per point of its sweeps' grid (the last sweep changing fastest) and
// writes a summary row for each: a table, or CSV for --format csv. A failed write ends it.
void writeSweep(const RunRequest& request, Output& output, char decimalSeparator);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/output.h"
#include "sim/run_description.h"

// Simulates the run and writes it in its format (record, table or CSV), or its summary, or
// its sweep. A failed write ends the
// run; the output keeps its error.
void writeRun(const RunDescription& run, Output& output, char decimalSeparator);

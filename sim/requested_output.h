// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/output.h"
#include "sim/run_request.h"

// Writes what the request asks for: the run in its format, or its summary, or its sweep. A
// failed write ends the run; the output keeps its error.
void writeRequested(const RunRequest& request, Output& output, char decimalSeparator);

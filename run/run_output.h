// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/output.h"
#include "run/run.h"

// The ways a run is written out: the window's record, the table for spreadsheets, CSV.
enum class OutputFormat { Record, Table, Csv };

// Simulates the run and writes it in `format`; a table or CSV has a row at the start and
// after every `every` minutes. A failed write ends the run; the output keeps its error.
void writeRun(const RoomRun& run, OutputFormat format, long every, char decimalSeparator, Output& output);

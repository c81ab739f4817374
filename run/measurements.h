// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readings.h"
#include "core/room_state.h"
#include "core/scenario.h"
#include "run/run.h"

#include <string>
#include <vector>

// The measurement table a student fills from a run: a row at the minutes a plan names, the
// clock and the readings as the readouts show them.
struct MeasuredRow {
    long minute; // of the run
    std::string clock;
    std::vector<std::string> cells;
};

// Whether the plan takes a row when the run reaches `minute`.
bool measuredAt(const MeasurePlan& plan, long minute);

MeasuredRow measuredRow(const RoomState& state, long minute, const std::vector<Reading>& columns,
                        char decimalSeparator);

// The rows of the whole run, simulated again: for a table whose plan or columns changed.
std::vector<MeasuredRow> measureRun(const RoomRun& run, const MeasurePlan& plan, const std::vector<Reading>& columns,
                                    char decimalSeparator);

// The table as text: the header cells, then a row a line, cells between `separator`. With
// ";" it is a CSV file for spreadsheets, with a tab what a spreadsheet pastes as cells.
std::string measurementsText(const std::vector<std::string>& header, const std::vector<MeasuredRow>& rows,
                             char separator);

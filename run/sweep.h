// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "run/output.h"
#include "run/run.h"
#include "run/summary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// An input stepped through a range, as spinner positions: a run for each of its values.
struct Sweep {
    Input input;
    int from;
    int to;
    int step;
};

// Runs `run` once per point of the sweeps' grid, the last sweep changing fastest, each
// point's inputs set over the run's start; `visit` gets the positions and the totals and
// returns false to stop.
void sweepRuns(const RoomRun& run, const std::vector<Sweep>& sweeps, std::optional<Real> price,
               const std::function<bool(const std::vector<int>& positions, const RunSummary& summary)>& visit);

// The sweep's table as cells: the swept inputs with their units, then the totals. `csv`
// gives every digit with "."; otherwise the inputs' and totals' own decimals with
// `decimalSeparator`.
std::vector<std::string> sweepHeaderCells(const std::vector<Sweep>& sweeps, bool withCost);
std::vector<std::string> sweepRowCells(const std::vector<int>& positions, const std::vector<Sweep>& sweeps,
                                       const RunSummary& summary, bool csv, char decimalSeparator);

// The table written: `csv` with "," and "\n", otherwise with ";" and "\r\n" as the
// simulator's tables. A failed write ends it.
void writeSweep(const RoomRun& run, const std::vector<Sweep>& sweeps, std::optional<Real> price, bool csv,
                Output& output, char decimalSeparator);

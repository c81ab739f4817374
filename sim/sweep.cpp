// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sweep.h"

#include "sim/summary.h"

// Walks the sweeps' grid like an odometer, starting each point from a fresh copy of the request's
// run so that no state carries over from the one before.
void writeSweep(const RunRequest& request, Output& output, char decimalSeparator)
{
    const bool csv = request.format == OutputFormat::Csv;
    const std::vector<Sweep>& sweeps = request.sweeps;
    if (!output.write(sweepHeader(sweeps, request.price.has_value(), csv)))
        return;
    std::vector<int> positions;
    for (const Sweep& sweep : sweeps)
        positions.push_back(sweep.from);
    while (true) {
        RoomRun point = request.run;
        for (std::size_t i = 0; i < positions.size(); ++i)
            applySetting(point.start, {sweeps[i].input, positions[i]});
        if (!output.write(sweepRow(positions, sweeps, summarize(point, request.price), csv, decimalSeparator)))
            return;
        std::size_t i = positions.size();
        // Carries to the left: with two sweeps from 0 to 10 by 5, (0, 10) becomes (5, 0), and a
        // carry past the first sweep ends the grid.
        while (i > 0 && positions[i - 1] + sweeps[i - 1].step > sweeps[i - 1].to) {
            positions[i - 1] = sweeps[i - 1].from;
            --i;
        }
        if (i == 0)
            return;
        positions[i - 1] += sweeps[i - 1].step;
    }
}

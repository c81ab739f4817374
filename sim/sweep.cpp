// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sweep.h"

#include "sim/summary.h"

void writeSweep(const RunDescription& run, Output& output, char decimalSeparator)
{
    const bool csv = run.format == OutputFormat::Csv;
    if (!output.write(sweepHeader(run.sweeps, run.price.has_value(), csv)))
        return;
    std::vector<int> positions;
    for (const Sweep& sweep : run.sweeps)
        positions.push_back(sweep.from);
    while (true) {
        RunDescription point = run;
        for (std::size_t i = 0; i < positions.size(); ++i)
            applySetting(point.start, {run.sweeps[i].input, positions[i]});
        if (!output.write(sweepRow(positions, run.sweeps, summarize(point), csv, decimalSeparator)))
            return;
        std::size_t i = positions.size();
        while (i > 0 && positions[i - 1] + run.sweeps[i - 1].step > run.sweeps[i - 1].to) {
            positions[i - 1] = run.sweeps[i - 1].from;
            --i;
        }
        if (i == 0)
            return;
        positions[i - 1] += run.sweeps[i - 1].step;
    }
}

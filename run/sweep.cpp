// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/sweep.h"

#include "core/number_format.h"

namespace {

// Runs a grid of simulations and writes one line of totals for each point. writeSweep() writes the
// header and then has sweepRuns() walk the grid; that sums up each point with summarize() and
// hands it to a callback, which formats the cells and writes them through line(). Header and rows
// both take their columns from the sweeps and then from summaryFields(), so a new total shows up
// in both.
std::string line(const std::vector<std::string>& cells, bool csv)
{
    std::string text;
    for (const std::string& cell : cells)
        text.append(cell) += csv ? ',' : ';';
    // The loop puts a separator after the last cell too; it is taken off here, so `cells` must not
    // be empty.
    text.pop_back();
    return text.append(csv ? "\n" : "\r\n");
}

} // namespace

void sweepRuns(const RoomRun& run, const std::vector<Sweep>& sweeps, std::optional<Real> price,
               const std::function<bool(const std::vector<int>& positions, const RunSummary& summary)>& visit)
{
    std::vector<int> positions;
    for (const Sweep& sweep : sweeps)
        positions.push_back(sweep.from);
    while (true) {
        RoomRun point = run;
        for (std::size_t i = 0; i < positions.size(); ++i)
            applySetting(point.start, {sweeps[i].input, positions[i]});
        if (!visit(positions, summarize(point, price)))
            return;
        std::size_t i = positions.size();
        // Counts like an odometer from the last sweep: for 18 to 21 in steps of 2, 20 + 2 is past
        // 21, so it falls back to 18 and the sweep before it moves on.
        while (i > 0 && positions[i - 1] + sweeps[i - 1].step > sweeps[i - 1].to) {
            positions[i - 1] = sweeps[i - 1].from;
            --i;
        }
        // Each sweep has wrapped, so the grid is done; without sweeps this ends after one run.
        if (i == 0)
            return;
        positions[i - 1] += sweeps[i - 1].step;
    }
}

std::vector<std::string> sweepHeaderCells(const std::vector<Sweep>& sweeps, bool withCost)
{
    std::vector<std::string> cells;
    for (const Sweep& sweep : sweeps) {
        const InputRule& rule = ruleOf(sweep.input);
        cells.push_back(std::string(rule.name) + " (" + std::string(rule.unit) + ")");
    }
    RunSummary shape;
    // What matters is that a cost is there, not its amount: it adds the cost column.
    if (withCost)
        shape.cost = 0;
    for (const SummaryField& field : summaryFields(shape))
        cells.emplace_back(field.name);
    return cells;
}

std::vector<std::string> sweepRowCells(const std::vector<int>& positions, const std::vector<Sweep>& sweeps,
                                       const RunSummary& summary, bool csv, char decimalSeparator)
{
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        const InputRule& rule = ruleOf(sweeps[i].input);
        const Real value = inputValue(rule.input, positions[i]);
        cells.push_back(csv ? formatRoundTrip(value)
                            : formatFixed(value, rule.positionsPerUnit == 1 ? 0 : 1, decimalSeparator));
    }
    for (const SummaryField& field : summaryFields(summary))
        cells.push_back(fieldText(field, csv, decimalSeparator));
    return cells;
}

void writeSweep(const RoomRun& run, const std::vector<Sweep>& sweeps, std::optional<Real> price, bool csv,
                Output& output, char decimalSeparator)
{
    if (!output.write(line(sweepHeaderCells(sweeps, price.has_value()), csv)))
        return;
    sweepRuns(run, sweeps, price, [&](const std::vector<int>& positions, const RunSummary& summary) {
        return output.write(line(sweepRowCells(positions, sweeps, summary, csv, decimalSeparator), csv));
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/measurements.h"

#include "core/file_formats.h"
#include "run/simulation.h"

#include <algorithm>

// Picks the minutes a plan asks for and turns the room's state at each into a row of text.
// measureRun drives this through a Measurer that simulate calls, and measurementsText joins
// finished rows into one table.
bool measuredAt(const MeasurePlan& plan, long minute)
{
    // The step must not be 0. With a step of 30 and 45 listed in plan.at, minutes 0, 30, 45 and 60
    // match.
    if (plan.every && minute % *plan.every == 0)
        return true;
    // Binary search needs plan.at in ascending order; unsorted minutes could be missed.
    return std::binary_search(plan.at.begin(), plan.at.end(), minute);
}

MeasuredRow measuredRow(const RoomState& state, long minute, const std::vector<Reading>& columns, char decimalSeparator)
{
    // Hour 7 and minute 30 become 450 minutes for clockText.
    MeasuredRow row{minute, clockText(static_cast<long>(state.SimHour * 60 + state.SimMinute)), {}};
    row.cells.reserve(columns.size());
    for (const Reading reading : columns)
        row.cells.push_back(readingText(state, reading, decimalSeparator));
    return row;
}

namespace {

class Measurer : public RunObserver {
public:
    Measurer(const MeasurePlan& plan, const std::vector<Reading>& columns, char decimalSeparator)
        : m_plan(plan)
        , m_columns(columns)
        , m_decimalSeparator(decimalSeparator)
    {
    }

    // The start counts as minute 0, so a plan can take a row before the first tick.
    bool start(const RoomState& state) override { return tick(state, 0, false); }
    bool tick(const RoomState& state, long minute, bool) override
    {
        if (measuredAt(m_plan, minute))
            rows.push_back(measuredRow(state, minute, m_columns, m_decimalSeparator));
        return true;
    }

    std::vector<MeasuredRow> rows;

private:
    // Held by reference, so plan and columns must outlive the Measurer.
    const MeasurePlan& m_plan;
    const std::vector<Reading>& m_columns;
    char m_decimalSeparator;
};

} // namespace

std::vector<MeasuredRow> measureRun(const RoomRun& run, const MeasurePlan& plan, const std::vector<Reading>& columns,
                                    char decimalSeparator)
{
    Measurer measurer(plan, columns, decimalSeparator);
    simulate(run, measurer);
    // A member is not moved implicitly on return; without std::move the rows would be copied.
    return std::move(measurer.rows);
}

std::string measurementsText(const std::vector<std::string>& header, const std::vector<MeasuredRow>& rows,
                             char separator)
{
    std::string text;
    // The separator goes before each cell after the first, so A with B and C gives "A;B;C" and no
    // trailing separator.
    const auto line = [&](const std::string& first, const std::vector<std::string>& rest) {
        text += first;
        for (const std::string& cell : rest)
            text += separator + cell;
        text += "\r\n";
    };
    // front() needs at least one cell, so an empty header gives no header line.
    if (!header.empty())
        line(header.front(), std::vector<std::string>(header.begin() + 1, header.end()));
    for (const MeasuredRow& row : rows)
        line(row.clock, row.cells);
    return text;
}

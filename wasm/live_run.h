// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/real.h"
#include "core/room_state.h"
#include "core/scenario.h"
#include "core/scheduled_run.h"
#include "run/measurements.h"
#include "run/run.h"
#include "run/trend.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

// The lab's run engine without its timer: the page steps as many minutes as its speed asks
// for. The same scenario playing, the same user changes kept, the same resets and the same
// trend as lab/run_engine.cpp, so what the page saves checks against the simulator.
class LiveRun {
public:
    // Numbers per minute in advance()'s rows: minute, hours, room, heating, loss, sun,
    // energy, CO2 rate, and the five inputs' positions.
    static constexpr std::size_t Inputs = 5;
    static constexpr std::size_t RowWidth = 8 + Inputs;

    explicit LiveRun(Scenario scenario);

    const RoomState& state() const { return m_scheduled.state(); }
    long minute() const { return m_scheduled.minute(); }
    bool finished() const;
    Trend trend() const;
    // The run so far: its start, the scenario's and the user's changes that reached a step,
    // the daily ones.
    RoomRun run() const;

    // Steps up to `minutes` minutes, ending early at the scenario's end; their rows, RowWidth
    // numbers each, stay in rows() until the next call.
    void advance(long minutes);
    std::span<const double> rows() const { return {m_rows.get(), m_rowNumbers}; }

    void setInput(Setting setting);
    void resetCounters();
    void resetAll();

    // The measurement table follows `plan` from now on, its rows of the run so far taken again.
    void measure(MeasurePlan plan, char decimalSeparator);
    const std::vector<MeasuredRow>& measuredRows() const { return m_measured; }

private:
    void restart(const RoomState& start);
    void step(double* row);
    void fillRow(double* row) const;
    void refreshPositions();
    bool scheduledAt(long minute) const;
    void remeasure();

    Scenario m_scenario;
    RoomState m_start;
    ScheduledRun m_scheduled;
    std::vector<Change> m_userChanges;
    Real m_previousRoom = 0;
    bool m_hasPrevious = false;
    // Not a vector: it would set every number to 0 before the minutes set them, which costs
    // as much as a fifth of stepping them in the module.
    std::unique_ptr<double[]> m_rows;
    std::size_t m_rowCapacity = 0;
    std::size_t m_rowNumbers = 0;
    // The inputs' positions, worked out only when they may have changed: from the model's
    // values that takes a multiplication and a rounding each, more than the step itself.
    std::array<double, Inputs> m_positions{};
    MeasurePlan m_plan;
    char m_measureSeparator = '.';
    std::vector<MeasuredRow> m_measured;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/live_run.h"

#include <algorithm>

namespace {

// What the lab's table shows when the plan names no readings.
const std::vector<Reading> DefaultColumns{Reading::Room, Reading::Energy, Reading::Co2};

} // namespace

LiveRun::LiveRun(Scenario scenario)
    : m_scenario(std::move(scenario))
    , m_scheduled(RoomState{}, {}, {})
{
    // As the lab's table starts: the scenario's times where it names them, else every hour.
    const MeasurePlan& named = m_scenario.measure;
    m_plan = named.every || !named.at.empty() ? named : MeasurePlan{60, {}, named.columns};
    if (m_plan.columns.empty())
        m_plan.columns = DefaultColumns;
    resetAll();
}

bool LiveRun::finished() const
{
    return m_scenario.minutes && minute() >= *m_scenario.minutes;
}

Trend LiveRun::trend() const
{
    return m_hasPrevious ? trendOf(m_previousRoom, state().RoomTemp) : Trend::None;
}

RoomRun LiveRun::run() const
{
    RoomRun run;
    run.start = m_start;
    run.changes = m_scenario.changes;
    // A user's change at a minute comes after the scheduled ones, as its click did.
    run.changes.insert(run.changes.end(), m_userChanges.begin(), m_userChanges.end());
    std::stable_sort(run.changes.begin(), run.changes.end(),
                     [](const Change& a, const Change& b) { return a.minute < b.minute; });
    // What is set at the minute the run stands at, or scheduled later, reaches no step of
    // it; a scenario that names such a change is one the simulator refuses.
    std::erase_if(run.changes, [this](const Change& change) { return change.minute >= minute(); });
    run.daily = m_scenario.daily;
    run.minutes = minute();
    return run;
}

void LiveRun::advance(long minutes)
{
    m_rowNumbers = 0;
    if (minutes <= 0)
        return;
    long due = minutes;
    if (m_scenario.minutes)
        due = std::min(due, std::max(0L, *m_scenario.minutes - minute()));
    // At most one allocation for the whole batch, none per minute.
    const auto numbers = static_cast<std::size_t>(due) * RowWidth;
    if (numbers > m_rowCapacity) {
        m_rows.reset(new double[numbers]);
        m_rowCapacity = numbers;
    }
    for (; m_rowNumbers < numbers; m_rowNumbers += RowWidth)
        step(m_rows.get() + m_rowNumbers);
}

void LiveRun::setInput(Setting setting)
{
    applySetting(m_scheduled.state(), setting);
    m_userChanges.push_back({minute(), setting});
    refreshPositions();
}

void LiveRun::resetCounters()
{
    RoomState state = m_scheduled.state();
    state.Co2PerDay = 0;
    state.SimMinute = 0;
    state.SimHour = 0;
    state.EnergyKWh = RoomState::CounterStart;
    restart(state);
}

void LiveRun::resetAll()
{
    m_hasPrevious = false;
    restart(runOf(m_scenario).start);
}

void LiveRun::measure(MeasurePlan plan, char decimalSeparator)
{
    m_plan = std::move(plan);
    if (m_plan.columns.empty())
        m_plan.columns = DefaultColumns;
    m_measureSeparator = decimalSeparator;
    remeasure();
}

void LiveRun::restart(const RoomState& start)
{
    m_start = start;
    m_scheduled = ScheduledRun(start, m_scenario.changes, m_scenario.daily);
    m_userChanges.clear();
    m_rowNumbers = 0;
    refreshPositions();
    remeasure();
}

void LiveRun::step(double* row)
{
    m_previousRoom = state().RoomTemp;
    m_hasPrevious = true;
    m_scheduled.step([this, row](const RoomState& state, long minute, bool) {
        fillRow(row);
        if (measuredAt(m_plan, minute))
            m_measured.push_back(measuredRow(state, minute, m_plan.columns, m_measureSeparator));
        return true;
    });
    if (scheduledAt(minute()))
        refreshPositions();
}

// The state as the tick left it, before the changes due at the new minute.
void LiveRun::fillRow(double* row) const
{
    const RoomState& room = state();
    const double values[RowWidth - Inputs] = {
        static_cast<double>(minute()),        static_cast<double>(room.clockHours()),
        static_cast<double>(room.RoomTemp),   static_cast<double>(room.HeatingPowerKW),
        static_cast<double>(room.HeatLossKW), static_cast<double>(readingValue(room, Reading::Sun)),
        static_cast<double>(room.EnergyKWh),  static_cast<double>(room.Co2PerDay),
    };
    std::copy(std::begin(values), std::end(values), row);
    std::copy(m_positions.begin(), m_positions.end(), row + (RowWidth - Inputs));
}

void LiveRun::refreshPositions()
{
    for (const InputRule& rule : inputRules())
        m_positions[static_cast<std::size_t>(rule.input)] = positionOf(state(), rule.input);
}

bool LiveRun::scheduledAt(long minute) const
{
    const long ofDay = minute % MinutesPerDay;
    if (std::any_of(m_scenario.daily.begin(), m_scenario.daily.end(),
                    [ofDay](const Change& change) { return change.minute == ofDay; }))
        return true;
    // The one-off changes are in time order.
    const auto due = std::lower_bound(m_scenario.changes.begin(), m_scenario.changes.end(), minute,
                                      [](const Change& change, long when) { return change.minute < when; });
    return due != m_scenario.changes.end() && due->minute == minute;
}

// The table's rows of the run so far, as the lab's table takes them anew.
void LiveRun::remeasure()
{
    m_measured = measureRun(run(), m_plan, m_plan.columns, m_measureSeparator);
}

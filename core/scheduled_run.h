// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/room_state.h"
#include "core/running_tick.h"
#include "core/scenario.h"

#include <cstddef>
#include <vector>

// A run of the room minute by minute through the window's own running tick, with its
// scheduled changes. A change takes effect as a click in the window does: after the tick
// that brought the run to its minute (before the first tick for minute 0), so the next
// tick uses it. Daily changes come first, then the one-off ones, so a change given for one
// day wins over the daily routine.
class ScheduledRun {
public:
    // Applies the changes due at minute 0.
    ScheduledRun(const RoomState& start, std::vector<Change> changes, std::vector<Change> daily);

    // One minute: the running tick; `row(state, minute, recordRowDue)` sees the state as the
    // tick left it; then the changes due at the new minute. Returns what `row` returned.
    template <typename Row>
    bool step(Row&& row)
    {
        const bool recordRowDue = advanceRunningTick(m_state);
        ++m_minute;
        const bool goOn = row(static_cast<const RoomState&>(m_state), m_minute, recordRowDue);
        applyDue();
        return goOn;
    }

    const RoomState& state() const { return m_state; }
    // For a setting made between two ticks, as a click between two ticks of the window.
    RoomState& state() { return m_state; }
    // Ticks since the start.
    long minute() const { return m_minute; }

private:
    void applyDue();

    RoomState m_state;
    std::vector<Change> m_changes;
    std::vector<Change> m_daily;
    std::size_t m_next = 0; // the first one-off change not yet made
    long m_minute = 0;
};

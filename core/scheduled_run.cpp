// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scheduled_run.h"

// Applies the daily and one-off setting changes due at the current minute, at construction and
// after each step.
ScheduledRun::ScheduledRun(const RoomState& start, std::vector<Change> changes, std::vector<Change> daily)
    : m_state(start)
    , m_changes(std::move(changes))
    , m_daily(std::move(daily))
{
    applyDue();
}

void ScheduledRun::applyDue()
{
    if (!m_daily.empty()) {
        // Minute 1560 gives 120, a daily 2:00 change on the second day.
        const long ofDay = m_minute % MinutesPerDay;
        for (const Change& change : m_daily) {
            if (change.minute == ofDay)
                applySetting(m_state, change.setting);
        }
    }
    // Relies on time order: m_next stops at the first entry not due now; entries sharing a minute
    // apply in list order.
    for (; m_next < m_changes.size() && m_changes[m_next].minute == m_minute; ++m_next)
        applySetting(m_state, m_changes[m_next].setting);
}

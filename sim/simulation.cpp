// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simulation.h"

#include "core/running_tick.h"

namespace {

// Gives the state the settings due at each minute: the day's repeated ones first, then
// the one-off changes, so a change given for one day wins over the daily routine.
class Schedule {
public:
    explicit Schedule(const RunDescription& run)
        : m_run(run)
        , m_next(run.changes.begin())
    {
    }

    void applyAt(RoomState& state, long minute)
    {
        if (!m_run.daily.empty()) {
            const long ofDay = minute % MinutesPerDay;
            for (const Change& change : m_run.daily) {
                if (change.minute == ofDay)
                    applySetting(state, change.setting);
            }
        }
        for (; m_next != m_run.changes.end() && m_next->minute == minute; ++m_next)
            applySetting(state, m_next->setting);
    }

private:
    const RunDescription& m_run;
    std::vector<Change>::const_iterator m_next;
};

} // namespace

bool simulate(const RunDescription& run, RunObserver& observer)
{
    RoomState state = run.start;
    Schedule schedule(run);
    schedule.applyAt(state, 0);
    if (!observer.start(state))
        return false;
    for (long minute = 1; minute <= run.minutes; ++minute) {
        const bool recordRowDue = advanceRunningTick(state);
        if (!observer.tick(state, minute, recordRowDue))
            return false;
        schedule.applyAt(state, minute);
    }
    return true;
}

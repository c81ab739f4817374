// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simulation.h"

#include "core/running_tick.h"

bool simulate(const RunDescription& run, RunObserver& observer)
{
    RoomState state = run.start;
    auto next = run.changes.begin();
    const auto applyChangesAt = [&](long minute) {
        for (; next != run.changes.end() && next->minute == minute; ++next)
            applySetting(state, next->setting);
    };

    applyChangesAt(0);
    if (!observer.start(state))
        return false;
    for (long minute = 1; minute <= run.minutes; ++minute) {
        const bool recordRowDue = advanceRunningTick(state);
        if (!observer.tick(state, minute, recordRowDue))
            return false;
        applyChangesAt(minute);
    }
    return true;
}

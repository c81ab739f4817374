// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/simulation.h"

#include "core/scheduled_run.h"

// Hands the observer the start state, then steps a ScheduledRun until its clock reaches
// `run.minutes`; a false from the observer comes back through step() and ends the loop early.
bool simulate(const RoomRun& run, RunObserver& observer)
{
    ScheduledRun scheduled(run.start, run.changes, run.daily);
    if (!observer.start(scheduled.state()))
        return false;
    const auto row = [&observer](const RoomState& state, long minute, bool recordRowDue) {
        return observer.tick(state, minute, recordRowDue);
    };
    while (scheduled.minute() < run.minutes) {
        if (!scheduled.step(row))
            return false;
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "run/run.h"

// Receives the states of a run: the start, then the state after every tick. Returning false
// stops the run there.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual bool start(const RoomState& state) = 0;
    // `minute`: the clock after this tick, in minutes; `recordRowDue`: the window would
    // append a record row in this tick.
    virtual bool tick(const RoomState& state, long minute, bool recordRowDue) = 0;
};

// Runs the room through `run.minutes` ticks of a ScheduledRun, its changes taking effect
// as clicks in the window do. Returns false when the observer stopped the run.
bool simulate(const RoomRun& run, RunObserver& observer);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "core/scenario.h"

#include <vector>

// One run of the room: where it starts, what changes while it runs, and how long it is.
struct RoomRun {
    RoomState start;
    std::vector<Change> changes; // in time order
    std::vector<Change> daily;   // minutes since midnight, in time order, before `changes` at the same minute
    long minutes = MinutesPerDay;
};

// The run a scenario describes: its start settings over the room's start state, its
// changes, and its length where it gives one (a day otherwise).
RoomRun runOf(const Scenario& scenario);

// The scenario that describes the run: every start setting, the changes, and the length
// unless the run has not gone on yet.
Scenario scenarioOf(const RoomRun& run);

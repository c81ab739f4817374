// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/running_tick.h"

#include "core/model_step.h"

// The step comes first because it divides by the old ElapsedHours; minute 59 rolls over to 0, a
// row.
bool advanceRunningTick(RoomState& state)
{
    ModelStep(state);
    state.SimMinute = state.SimMinute + 1;
    if (state.SimMinute == 60) {
        state.SimMinute = 0;
        state.SimHour = state.SimHour + 1;
    }
    state.ElapsedHours = state.clockHours();
    return state.SimMinute == 30 || state.SimMinute == 0;
}

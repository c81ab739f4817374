// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/run_description.h"

// Carries a change's setting into the room's state and writes minute counts as clock times.
void applySetting(RoomState& state, Setting setting)
{
    switch (setting.input) {
    case Input::Setpoint:
        state.SetpointTemp = setting.value;
        break;
    case Input::Outside:
        state.OutsideTemp = setting.value;
        break;
    // The setting counts tenths, so 12 becomes 1.2.
    case Input::UValue:
        state.UValue = setting.value / 10.0L;
        break;
    case Input::Heating:
        state.HeatingOn = setting.value != 0;
        break;
    case Input::Sun:
        state.SunOn = setting.value != 0;
        break;
    }
}

std::string clockText(long minute)
{
    // 65 gives 1:05. Hours do not wrap at midnight, so 1500 gives 25:00.
    const long minutes = minute % 60;
    return std::to_string(minute / 60) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

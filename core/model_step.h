// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

// Advances the room by one simulated minute: thermostat, heat balance, energy and CO2 rate.
// Needs state.ElapsedHours > 0.
void ModelStep(RoomState& state);

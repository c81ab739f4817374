// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

// The thermostat keeps the room within this many K either side of the setpoint.
inline constexpr Real ThermostatBandHalfWidth = 0.2_r;
// Below this room temperature (°C) the window warns of frost.
inline constexpr Real FrostWarningBelow = 3.0_r;
// The heater's greatest output (W), whatever the thermostat asks for.
inline constexpr Real GreatestHeatingPower = 16000.0_r;

// Advances the room by one simulated minute: thermostat, heat balance, energy and CO2 rate.
// Needs state.ElapsedHours > 0.
void ModelStep(RoomState& state);

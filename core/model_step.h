// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

// The thermostat keeps the room within this many K either side of the setpoint.
inline constexpr long double ThermostatBandHalfWidth = 0.2L;
// Below this room temperature (°C) the window warns of frost.
inline constexpr long double FrostWarningBelow = 3.0L;
// The heater's greatest output (W), whatever the thermostat asks for.
inline constexpr long double GreatestHeatingPower = 16000.0L;

// Advances the room by one simulated minute: thermostat, heat balance, energy and CO2 rate.
// Needs state.ElapsedHours > 0.
void ModelStep(RoomState& state);

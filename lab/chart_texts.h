// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/room_state.h"

#include <QString>

// The live chart's short texts, in the user's language and number format.

// Beside a change's marker: "setpoint 16", "sun on".
QString changeText(Setting setting, char decimalSeparator);
// A kept run's legend entry, by its number and the state it was kept in:
// "Kept 1: -5 °C, U 0.3", the outside temperature and the U-value, short enough for the
// legend beside a 1024 pixels wide screen's chart.
QString keptRunName(int number, const RoomState& state, char decimalSeparator);

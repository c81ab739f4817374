// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

// The model's part of one running tick, shared by the window and the headless simulator so
// both give the same rows: the thermal step, then the clock advances by one minute (hours
// do not wrap) and ElapsedHours follows it. Returns whether a record row is due, which it is
// when the clock has just reached minute 30 or minute 0.
bool advanceRunningTick(RoomState& state);

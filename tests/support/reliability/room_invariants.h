// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

#include <gtest/gtest.h>

// What must hold after any tick or input, whatever came before: the heating gives no more
// than the heater can and never a negative power, and the simulated clock reads a time.
testing::AssertionResult roomIsSound(const RoomState& state);

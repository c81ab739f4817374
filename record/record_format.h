// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/room_state.h"

#include <string>
#include <string_view>

// The lines of a record file: semicolon-separated, each ended by CR LF.
inline constexpr std::string_view RecordLineEnd = "\r\n";

// "Zeit;Innentemp;Arbeit;CO2" with its line end.
std::string recordHeaderLine();

// Time in hours, room temperature, energy and CO2 rate, two decimals each, every field
// followed by ";", then the line end.
std::string recordRowLine(const RoomState& state, char decimalSeparator);

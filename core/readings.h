// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The values a student reads off the room, as the readouts show them: the room to 0.1 °C,
// the powers to 0.1 kW, the energy to 0.01 kWh, the CO2 rate to 0.1 kg/day. The lab's
// readouts and its measurement table show the same digits.
enum class Reading { Room, Heating, Loss, Sun, Energy, Co2 };

inline constexpr std::array AllReadings{Reading::Room, Reading::Heating, Reading::Loss,
                                        Reading::Sun,  Reading::Energy,  Reading::Co2};

struct ReadingRule {
    Reading reading;
    std::string_view name;   // in scenario files: "measure columns room energy"
    std::string_view column; // in the simulator's files, plain ASCII: "Room (deg C)"
    std::string_view unit;
    int decimals;
};

const ReadingRule& ruleOf(Reading reading);
std::optional<Reading> readingNamed(std::string_view name);

Real readingValue(const RoomState& state, Reading reading);
// The value's digits with the reading's decimals, without its unit.
std::string readingText(const RoomState& state, Reading reading, char decimalSeparator);

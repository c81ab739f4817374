// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "core/units.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The five inputs a user changes in the window: three spinners and two switches.
enum class Input { Setpoint, Outside, UValue, Heating, Sun };

// What the window lets a user set, and how: a spinner's positions run from `lowest` to
// `highest` and stand for position / positionsPerUnit in `unit` (the U-value spinner counts
// tenths); a switch is 0 (off) or 1 (on).
struct InputRule {
    Input input;
    std::string_view name; // as the simulator's options and scenario lines spell it
    std::string_view description;
    std::string_view unit;      // in ASCII, for the simulator's help and files; empty for a switch
    std::string_view shownUnit; // beside a value on the screen; empty for a switch
    int lowest;
    int highest;
    int positionsPerUnit;
    int startPosition; // the model's start value
    bool isSwitch;
};

// Every input, in the order of the window's controls.
std::span<const InputRule> inputRules();
const InputRule& ruleOf(Input input);

// The model value a spinner position or switch state stands for, exactly as the window's
// handlers compute it.
Real inputValue(Input input, int position);

// A position as the user reads its value: "20", "-5", "0.3"; "on" or "off" for a switch.
std::string valueText(const InputRule& rule, int position);
// "15 to 25 in steps of 1", "0.1 to 6.0 in steps of 0.1", "on or off"; with a unit after the
// highest value: "15 to 25 degrees C in steps of 1".
std::string rangeText(const InputRule& rule, std::string_view unit = {});

// An input set as the window would set it: a spinner's position or a switch's state.
struct Setting {
    Input input;
    int value;
};

// 'text', as the messages name what the user typed or a file.
std::string quotedText(std::string_view text);

// Reads a value as the user types it ("22", "-5", "0,3", "on") into a setting the control
// can reach; otherwise nothing, and `problem` says why: "'26' is outside the spinner's range:
// 15 to 25 in steps of 1".
std::optional<Setting> readSetting(const InputRule& rule, std::string_view text, std::string& problem);
// "NAME=VALUE" with NAME one of the inputs' names.
std::optional<Setting> readAssignment(std::string_view text, std::string& problem);
// The control state that gives the model its value of `input`.
int positionOf(const RoomState& state, Input input);

// Gives the model exactly what the window's handlers give it for the same control state.
void applySetting(RoomState& state, Setting setting);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/room_state.h"

#include <optional>
#include <string>
#include <vector>

// The five inputs a user changes in the window: three spinners and two switches.
enum class Input { Setpoint, Outside, UValue, Heating, Sun };

// An input set as the window would set it: a spinner's position (the U-value spinner counts
// tenths) or a switch's state (1 on, 0 off).
struct Setting {
    Input input;
    int value;
};

// A setting made when the clock shows `minute` minutes since the start.
struct Change {
    long minute;
    Setting setting;
};

enum class OutputFormat { Record, Table };

struct CheckRequest {
    std::string path;
    long double tolerance = 0;
};

// One headless run: the start, the changes during it, and where its rows go.
struct RunDescription {
    RoomState start;
    std::vector<Change> changes; // in time order
    long minutes = 24 * 60;
    OutputFormat format = OutputFormat::Record;
    long every = 1; // table rows every this many minutes
    std::optional<char> decimalSeparator;
    std::optional<std::string> output; // standard output when empty
    std::optional<CheckRequest> check;
};

// Gives the model exactly what the window's handlers give it for the same control state.
void applySetting(RoomState& state, Setting setting);

// "H:MM" with hours that do not wrap: 0:00, 2:05, 26:45.
std::string clockText(long minute);

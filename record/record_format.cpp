// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_format.h"

#include "model/number_format.h"

// Builds the header and row lines as strings, leaving the writing to the caller.
std::string recordHeaderLine()
{
    return std::string("Zeit;Innentemp;Arbeit;CO2").append(RecordLineEnd);
}

std::string recordRowLine(const RoomState& state, char decimalSeparator)
{
    std::string row;
    row.reserve(64);
    // The order must match the header's columns. Each value brings its own ";", so a row has four
    // and the header three.
    for (const long double value : {state.ElapsedHours, state.RoomTemp, state.EnergyKWh, state.Co2PerDay}) {
        row += formatFixed(value, 2, decimalSeparator);
        row += ';';
    }
    return row.append(RecordLineEnd);
}

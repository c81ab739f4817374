// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readings.h"

#include "core/number_format.h"
#include "core/units.h"

#include <algorithm>

namespace {

// Keeps one table row per reading and answers from it. ruleOf uses the enumerator's value as the
// index, so the rows must stand in the enum's order. readingText takes the number from the state
// through readingValue and rounds it to the row's decimals.
constexpr std::array<ReadingRule, AllReadings.size()> Rules{{
    {Reading::Room, "room", "Room (deg C)", unit::Celsius, 1},
    {Reading::Heating, "heating", "Heating (kW)", unit::Kilowatt, 1},
    {Reading::Loss, "loss", "Heat loss (kW)", unit::Kilowatt, 1},
    {Reading::Sun, "sun", "Sun (kW)", unit::Kilowatt, 1},
    {Reading::Energy, "energy", "Energy (kWh)", unit::KilowattHour, 2},
    {Reading::Co2, "co2", "CO2 (kg/day)", unit::Co2Rate, 1},
}};

} // namespace

const ReadingRule& ruleOf(Reading reading)
{
    // at() throws for a value past the last row instead of reading beyond the table.
    return Rules.at(static_cast<std::size_t>(reading));
}

std::optional<Reading> readingNamed(std::string_view name)
{
    const auto found
        = std::find_if(Rules.begin(), Rules.end(), [&](const ReadingRule& rule) { return rule.name == name; });
    return found == Rules.end() ? std::nullopt : std::optional(found->reading);
}

Real readingValue(const RoomState& state, Reading reading)
{
    switch (reading) {
    case Reading::Room:
        return state.RoomTemp;
    case Reading::Heating:
        return state.HeatingPowerKW;
    case Reading::Loss:
        return state.HeatLossKW;
    // SunFactor starts at 0.5 with the sun off, so before the first step the field alone would
    // show 0.5 kW.
    case Reading::Sun:
        // The sun's gain counts only while it shines.
        return state.SunOn ? state.SunFactor : 0.0_r;
    case Reading::Energy:
        return state.EnergyKWh;
    case Reading::Co2:
        return state.Co2PerDay;
    }
    return 0;
}

std::string readingText(const RoomState& state, Reading reading, char decimalSeparator)
{
    return formatFixed(readingValue(state, reading), ruleOf(reading).decimals, decimalSeparator);
}

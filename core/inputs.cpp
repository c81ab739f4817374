// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputs.h"

#include "core/number_format.h"

#include <cmath>

namespace {

// The order matters: ruleOf picks rows by index. Limits are spinner positions, not units: the
// U-value's 1 to 60, at 10 positions per unit, mean 0.1 to 6.0.
constexpr InputRule Rules[] = {
    {Input::Setpoint, "setpoint", "room setpoint", "degrees C", unit::Celsius, 15, 25, 1, 20, false},
    {Input::Outside, "outside", "outside temperature", "degrees C", unit::Celsius, -20, 36, 1, 10, false},
    {Input::UValue, "u-value", "U-value of the walls", "W/(m2 K)", unit::UValue, 1, 60, 10, 10, false},
    {Input::Heating, "heating", "heating switch", "", "", 0, 1, 1, 1, true},
    {Input::Sun, "sun", "sun switch", "", "", 0, 1, 1, 0, true},
};

} // namespace

std::span<const InputRule> inputRules()
{
    return Rules;
}

const InputRule& ruleOf(Input input)
{
    switch (input) {
    case Input::Setpoint:
        return Rules[0];
    case Input::Outside:
        return Rules[1];
    case Input::UValue:
        return Rules[2];
    case Input::Heating:
        return Rules[3];
    case Input::Sun:
        return Rules[4];
    }
    // Reached just for a value outside the enumeration. Without a default label, compilers can
    // warn when a new input has no case.
    return Rules[0];
}

Real inputValue(Input input, int position)
{
    // Both sides are converted first, as integer division would turn U-value position 15 into 1
    // instead of 1.5.
    return Real(position) / Real(ruleOf(input).positionsPerUnit);
}

std::string valueText(const InputRule& rule, int position)
{
    if (rule.isSwitch)
        return position != 0 ? "on" : "off";
    // One decimal is exact for 10 positions per unit; a finer spinner would need more here.
    const int decimals = rule.positionsPerUnit == 1 ? 0 : 1;
    return formatFixed(inputValue(rule.input, position), decimals, '.');
}

std::string rangeText(const InputRule& rule, std::string_view unit)
{
    if (rule.isSwitch)
        return "on or off";
    std::string text = valueText(rule, rule.lowest);
    text += " to ";
    text += valueText(rule, rule.highest);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    text += " in steps of ";
    // Position 1 is one step above 0, so its text is the step size. Without a unit the U-value
    // reads "0.1 to 6.0 in steps of 0.1".
    text += valueText(rule, 1);
    return text;
}

void applySetting(RoomState& state, Setting setting)
{
    // The setting holds a position, which is converted to units here. The switches ignore the
    // result and test the position itself. No range is checked at this point; readSetting does
    // that.
    const Real value = inputValue(setting.input, setting.value);
    switch (setting.input) {
    case Input::Setpoint:
        state.SetpointTemp = value;
        break;
    case Input::Outside:
        state.OutsideTemp = value;
        break;
    case Input::UValue:
        state.UValue = value;
        break;
    case Input::Heating:
        state.HeatingOn = setting.value != 0;
        break;
    case Input::Sun:
        state.SunOn = setting.value != 0;
        break;
    }
}

namespace {

// value × unitsPerWhole when that is a whole number, or nothing.
std::optional<long> wholeUnits(double value, int unitsPerWhole)
{
    const double scaled = value * unitsPerWhole;
    const double whole = std::round(scaled);
    // A decimal such as 0.1 is inexact in binary, so the product may miss a whole number by a
    // rounding error, which the tolerance absorbs; 1.55 at 10 per unit gives 15.5 and is refused.
    // The upper bound keeps the cast inside a 32-bit long.
    if (std::fabs(scaled - whole) > 1e-6 || std::fabs(whole) > 1e9)
        return std::nullopt;
    return static_cast<long>(whole);
}

std::string namesText()
{
    std::string names;
    for (const InputRule& rule : Rules)
        names += (names.empty() ? "" : ", ") + std::string(rule.name);
    return names;
}

} // namespace

std::string quotedText(std::string_view text)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + text + "'".
    std::string result(1, '\'');
    result += text;
    result += '\'';
    return result;
}

// Takes text in units and returns a position: "1.5" for the U-value gives 15. The problem text is
// written on failure and left as it was on success.
std::optional<Setting> readSetting(const InputRule& rule, std::string_view text, std::string& problem)
{
    if (rule.isSwitch) {
        if (text == "on" || text == "off")
            return Setting{rule.input, text == "on" ? 1 : 0};
        problem = quotedText(text) + " is neither on nor off";
        return std::nullopt;
    }
    const auto number = parseDecimal(text);
    if (!number) {
        problem = quotedText(text) + " is not a number";
        return std::nullopt;
    }
    const auto position = wholeUnits(*number, rule.positionsPerUnit);
    // Steps are tested before the range, so 30.5 for the setpoint is reported as off the steps,
    // although it is too high as well. The cast to int comes after the range test, when the
    // position is known to be small.
    if (!position)
        problem = quotedText(text) + " is off the spinner's steps: " + rangeText(rule);
    else if (*position < rule.lowest || *position > rule.highest)
        problem = quotedText(text) + " is outside the spinner's range: " + rangeText(rule);
    else
        return Setting{rule.input, static_cast<int>(*position)};
    return std::nullopt;
}

std::optional<Setting> readAssignment(std::string_view text, std::string& problem)
{
    const std::size_t equals = text.find('=');
    for (const InputRule& rule : Rules) {
        // The npos test is needed because substr(0, npos) is the whole text: a bare "setpoint"
        // would match, and equals + 1 would wrap to 0 and pass the name as its own value. The
        // split is at the first "=", so a later one belongs to the value.
        if (equals != std::string_view::npos && text.substr(0, equals) == rule.name)
            return readSetting(rule, text.substr(equals + 1), problem);
    }
    problem = "not NAME=VALUE with NAME one of " + namesText();
    return std::nullopt;
}

// The inverse of inputValue, for reading the spinner positions back from the state.
int positionOf(const RoomState& state, Input input)
{
    const int perUnit = ruleOf(input).positionsPerUnit;
    switch (input) {
    case Input::Setpoint:
        return static_cast<int>(real::lround(state.SetpointTemp * perUnit));
    case Input::Outside:
        return static_cast<int>(real::lround(state.OutsideTemp * perUnit));
    case Input::UValue:
        // Rounded rather than cut off, since a tenth is inexact in binary and a product just below
        // 3 must still give position 3.
        return static_cast<int>(real::lround(state.UValue * perUnit));
    case Input::Heating:
        return state.HeatingOn ? 1 : 0;
    case Input::Sun:
        return state.SunOn ? 1 : 0;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputs.h"

#include "core/number_format.h"

namespace {

constexpr InputRule Rules[] = {
    {Input::Setpoint, "setpoint", "room setpoint", "degrees C", 15, 25, 1, 20, false},
    {Input::Outside, "outside", "outside temperature", "degrees C", -20, 36, 1, 10, false},
    {Input::UValue, "u-value", "U-value of the walls", "W/(m2 K)", 1, 60, 10, 10, false},
    {Input::Heating, "heating", "heating switch", "", 0, 1, 1, 1, true},
    {Input::Sun, "sun", "sun switch", "", 0, 1, 1, 0, true},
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
    return Rules[0];
}

long double inputValue(Input input, int position)
{
    return position / static_cast<long double>(ruleOf(input).positionsPerUnit);
}

std::string valueText(const InputRule& rule, int position)
{
    if (rule.isSwitch)
        return position != 0 ? "on" : "off";
    const int decimals = rule.positionsPerUnit == 1 ? 0 : 1;
    return formatFixed(inputValue(rule.input, position), decimals, '.');
}

std::string rangeText(const InputRule& rule)
{
    if (rule.isSwitch)
        return "on or off";
    return valueText(rule, rule.lowest) + " to " + valueText(rule, rule.highest) + " in steps of " + valueText(rule, 1);
}

void applySetting(RoomState& state, Setting setting)
{
    const long double value = inputValue(setting.input, setting.value);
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

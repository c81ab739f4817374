// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model_step.h"

namespace {

constexpr long double BandHalfWidth = ThermostatBandHalfWidth;
constexpr long double PowerPerKelvin = 180.0L; // W per K of setpoint minus outside
constexpr long double LossMargin = 1.3L;
constexpr long double LeastPower = 800.0L; // W
constexpr long double SunGainKW = 0.5L;
constexpr long double WattsPerKilowatt = 1000.0L;
constexpr long double KilowattsPerWatt = 0.001L;
constexpr long double MinutesPerHour = 60.0L;
constexpr long double HoursPerDay = 24.0L;
constexpr long double Co2Factor = 0.242L;
constexpr long double FiveThirds = 5.0L / 3.0L;

// Two-point thermostat with hysteresis. Below the band the power is sized from the
// setpoint, but never less than what the room loses (with a margin) nor less than a
// minimum; above the band the heating stops. Inside the band, edges included, the power
// of the previous step is kept, so a heating room heats on until it leaves the band at the
// top and a cooling room cools on until it leaves it at the bottom.
long double thermostatPower(const RoomState& state, long double heatLoss)
{
    if (!state.HeatingOn)
        return 0.0L;
    long double power = state.HeatingPower;
    if (state.RoomTemp < state.SetpointTemp - BandHalfWidth) {
        power = (state.SetpointTemp - state.OutsideTemp) * PowerPerKelvin;
        if (power < heatLoss)
            power = LossMargin * heatLoss;
        if (power < LeastPower)
            power = LeastPower;
    }
    if (state.RoomTemp > state.SetpointTemp + BandHalfWidth)
        power = 0.0L;
    return power;
}

} // namespace

void ModelStep(RoomState& state)
{
    // Turns one minute's net heat flow in W into the room's change of temperature in K.
    const long double roomCapacity
        = RoomState::FloorArea * RoomState::CapacityFactor * RoomState::RoomHeight * RoomState::AirSpecificHeat;
    const long double storedHeat = roomCapacity * (state.RoomTemp - state.OutsideTemp);
    // Negative while the outside is warmer than the room: the room then gains heat.
    const long double heatLoss = RoomState::EnvelopeArea * state.UValue * (state.RoomTemp - state.OutsideTemp);

    long double power = thermostatPower(state, heatLoss);
    // The heating's greatest output caps the power, even when the room loses more than that.
    if (power > GreatestHeatingPower)
        power = GreatestHeatingPower;
    state.HeatingPower = power;

    long double netHeat = storedHeat - heatLoss + power;
    state.SunFactor = state.SunOn ? SunGainKW : 0.0L;
    if (state.SunOn)
        netHeat = netHeat + WattsPerKilowatt * state.SunFactor;

    // One explicit Euler step: the temperature moves by the net heat flow over the capacity.
    state.RoomTemp = netHeat / roomCapacity + state.OutsideTemp;

    state.HeatLossKW = heatLoss / WattsPerKilowatt;
    state.HeatingPowerKW = power / WattsPerKilowatt;
    state.EnergyKWh = state.EnergyKWh + power * KilowattsPerWatt / MinutesPerHour;
    // Average energy per day so far, turned into kg of CO2 per day; the clock has not yet
    // advanced, so this divides by the elapsed time of the previous tick.
    state.Co2PerDay = state.EnergyKWh * HoursPerDay / state.ElapsedHours * Co2Factor * FiveThirds;
}

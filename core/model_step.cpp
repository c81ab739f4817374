// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model_step.h"

namespace {

constexpr Real BandHalfWidth = ThermostatBandHalfWidth;
constexpr Real PowerPerKelvin = 180.0_r; // W per K of setpoint minus outside
constexpr Real LossMargin = 1.3_r;
constexpr Real LeastPower = 800.0_r; // W
constexpr Real SunGainKW = 0.5_r;
constexpr Real WattsPerKilowatt = 1000.0_r;
constexpr Real KilowattsPerWatt = 0.001_r;
constexpr Real MinutesPerHour = 60.0_r;
constexpr Real HoursPerDay = 24.0_r;
constexpr Real Co2Factor = 0.242_r;
constexpr Real FiveThirds = 5.0_r / 3.0_r;

// Two-point thermostat with hysteresis. Below the band the power is sized from the
// setpoint, but never less than what the room loses (with a margin) nor less than a
// minimum; above the band the heating stops. Inside the band, edges included, the power
// of the previous step is kept, so a heating room heats on until it leaves the band at the
// top and a cooling room cools on until it leaves it at the bottom.
Real thermostatPower(const RoomState& state, Real heatLoss)
{
    if (!state.HeatingOn)
        return 0.0_r;
    Real power = state.HeatingPower;
    if (state.RoomTemp < state.SetpointTemp - BandHalfWidth) {
        power = (state.SetpointTemp - state.OutsideTemp) * PowerPerKelvin;
        if (power < heatLoss)
            power = LossMargin * heatLoss;
        if (power < LeastPower)
            power = LeastPower;
    }
    if (state.RoomTemp > state.SetpointTemp + BandHalfWidth)
        power = 0.0_r;
    return power;
}

} // namespace

void ModelStep(RoomState& state)
{
    // Turns one minute's net heat flow in W into the room's change of temperature in K.
    const Real roomCapacity
        = RoomState::FloorArea * RoomState::CapacityFactor * RoomState::RoomHeight * RoomState::AirSpecificHeat;
    const Real storedHeat = roomCapacity * (state.RoomTemp - state.OutsideTemp);
    // Negative while the outside is warmer than the room: the room then gains heat.
    const Real heatLoss = RoomState::EnvelopeArea * state.UValue * (state.RoomTemp - state.OutsideTemp);

    Real power = thermostatPower(state, heatLoss);
    // The heating's greatest output caps the power, even when the room loses more than that.
    if (power > GreatestHeatingPower)
        power = GreatestHeatingPower;
    state.HeatingPower = power;

    Real netHeat = storedHeat - heatLoss + power;
    state.SunFactor = state.SunOn ? SunGainKW : 0.0_r;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one shared state of the simulated room: the program holds a single instance, which the
// window's handlers, the thermal step and the record writer all read and write directly.
// Units: temperatures in °C, powers in W (the ...KW readouts in kW), energy in kWh, the CO2
// rate in kg/day, U-value in W/(m²·K), lengths in m, areas in m², the clock in simulated time.
struct RoomState {
    long double SetpointTemp = 20.0L;
    long double OutsideTemp = 10.0L;
    long double UValue = 1.0L;

    bool HeatingOn = true;
    bool SunOn = false;
    bool Stopped = false;

    long double RoomTemp = 20.0L;
    long double PrevRoomTemp = 20.0L;
    // The thermostat's memory: inside the switching band the power of the last step is kept.
    long double HeatingPower = 0.0L;
    long double HeatingPowerKW = 0.0L;
    long double HeatLossKW = 0.0L;
    long double SunFactor = 0.5L;
    // Where the energy and elapsed-time counters start, and where a reset of the counters
    // puts the energy back to: not 0, because the CO2 rate divides by the elapsed time.
    static constexpr long double CounterStart = 0.000001L;

    long double EnergyKWh = CounterStart;
    long double Co2PerDay = 0.0L;

    long double SimMinute = 0.0L;
    long double SimHour = 0.0L;
    long double ElapsedHours = CounterStart;
    // The clock in hours, as the window shows it. ElapsedHours follows it at every running
    // tick but keeps its value through a reset, so the CO2 rate never divides by zero.
    long double clockHours() const { return SimMinute / 60 + SimHour; }

    static constexpr long double FloorArea = 100.0L;
    static constexpr long double RoomHeight = 2.5L;
    static constexpr long double CapacityFactor = 0.29L;
    static constexpr long double AirSpecificHeat = 1005.6L;
    static constexpr long double EnvelopeArea = 100.0L;
};

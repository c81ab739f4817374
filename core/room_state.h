// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/real.h"

// The one shared state of the simulated room: the program holds a single instance, which the
// window's handlers, the thermal step and the record writer all read and write directly.
// Units: temperatures in °C, powers in W (the ...KW readouts in kW), energy in kWh, the CO2
// rate in kg/day, U-value in W/(m²·K), lengths in m, areas in m², the clock in simulated time.
struct RoomState {
    Real SetpointTemp = 20.0_r;
    Real OutsideTemp = 10.0_r;
    Real UValue = 1.0_r;

    bool HeatingOn = true;
    bool SunOn = false;
    bool Stopped = false;

    Real RoomTemp = 20.0_r;
    Real PrevRoomTemp = 20.0_r;
    // The thermostat's memory: inside the switching band the power of the last step is kept.
    Real HeatingPower = 0.0_r;
    Real HeatingPowerKW = 0.0_r;
    Real HeatLossKW = 0.0_r;
    Real SunFactor = 0.5_r;
    // Where the energy and elapsed-time counters start, and where a reset of the counters
    // puts the energy back to: not 0, because the CO2 rate divides by the elapsed time.
    static constexpr Real CounterStart = 0.000001_r;

    Real EnergyKWh = CounterStart;
    Real Co2PerDay = 0.0_r;

    Real SimMinute = 0.0_r;
    Real SimHour = 0.0_r;
    Real ElapsedHours = CounterStart;
    // The clock in hours, as the window shows it. ElapsedHours follows it at every running
    // tick but keeps its value through a reset, so the CO2 rate never divides by zero.
    Real clockHours() const { return SimMinute / 60 + SimHour; }

    static constexpr Real FloorArea = 100.0_r;
    static constexpr Real RoomHeight = 2.5_r;
    static constexpr Real CapacityFactor = 0.29_r;
    static constexpr Real AirSpecificHeat = 1005.6_r;
    static constexpr Real EnvelopeArea = 100.0_r;
};

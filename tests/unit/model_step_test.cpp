// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model_step.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// 100 m² × 0.29 × 2.5 m × 1005.6 = 72906: one step moves the room by (net watts) / 72906 K.
constexpr long double RoomCapacity = 72906.0L;

TEST(ModelStepTest, FirstStepFromStartValues)
{
    RoomState state;
    ModelStep(state);

    // Inside the band with no power yet, so only the 1000 W loss acts: 20 - 1000 / 72906.
    EXPECT_NEAR(state.RoomTemp, 19.986283707788L, 1e-12);
    EXPECT_EQ(state.HeatingPower, 0.0L);
    EXPECT_EQ(state.HeatingPowerKW, 0.0L);
    EXPECT_EQ(state.HeatLossKW, 1.0L);
    EXPECT_EQ(state.EnergyKWh, 0.000001L);
    // ElapsedHours is still 0.000001: 0.000001 × 24 / 0.000001 × 0.242 × 5/3 = 9.68.
    EXPECT_NEAR(state.Co2PerDay, 9.68L, 1e-12);
    EXPECT_EQ(state.SunFactor, 0.0L);
}

// The start values run as the simulation tick runs them: after each step the clock moves
// on, so ElapsedHours is the number of steps so far over 60.
TEST(ModelStepTest, StartValuesCoolIntoTheBandThenHeatThroughIt)
{
    RoomState state;
    std::vector<long double> power;
    std::vector<long double> room;
    for (int step = 1; step <= 60; ++step) {
        ModelStep(state);
        state.ElapsedHours = step / 60.0L;
        power.push_back(state.HeatingPower);
        room.push_back(state.RoomTemp);
    }

    for (int step = 1; step <= 15; ++step)
        EXPECT_EQ(power[step - 1], 0.0L) << "step " << step;
    EXPECT_NEAR(room[14], 19.796L, 0.0005);
    // (20 - 10) × 180 = 1800 W, more than the loss of about 980 W and more than 800 W.
    EXPECT_EQ(power[15], 1800.0L);

    const auto firstAboveBand = std::find_if(room.begin(), room.end(), [](long double t) { return t > 20.2L; });
    EXPECT_EQ(firstAboveBand - room.begin() + 1, 52);
    for (int step = 16; step <= 52; ++step)
        EXPECT_EQ(power[step - 1], 1800.0L) << "step " << step;
    EXPECT_EQ(power[52], 0.0L);

    // Steps 16 to 52 heat: 37 × 1800 W × 1 min = 1.11 kWh on top of the start value.
    EXPECT_NEAR(state.EnergyKWh, 1.110001L, 1e-12);
    // The 60th step divides by the time of the 59th tick: 1.110001 × 24 / (59/60) × 0.242 × 5/3.
    EXPECT_NEAR(state.Co2PerDay, 10.9269251L, 1e-6);
}

struct ThermostatCase {
    std::string name;
    long double setpoint;
    long double outside;
    long double uValue;
    long double room;
    bool heatingOn;
    long double previousPower;
    long double expectedPower;
};

class ThermostatTest : public testing::TestWithParam<ThermostatCase> {};

TEST_P(ThermostatTest, SetsHeatingPower)
{
    const ThermostatCase& c = GetParam();
    RoomState state;
    state.SetpointTemp = c.setpoint;
    state.OutsideTemp = c.outside;
    state.UValue = c.uValue;
    state.RoomTemp = c.room;
    state.HeatingOn = c.heatingOn;
    state.HeatingPower = c.previousPower;

    ModelStep(state);

    EXPECT_NEAR(state.HeatingPower, c.expectedPower, 1e-9);
    EXPECT_NEAR(state.HeatingPowerKW, c.expectedPower / 1000, 1e-12);
}

// The band edges are computed as the step computes them, so the comparison meets them
// exactly; the neighbouring representable values show that the edges are really tested.
const long double LowerEdge = 20.0L - 0.2L;
const long double UpperEdge = 20.0L + 0.2L;

INSTANTIATE_TEST_SUITE_P(
    ModelStep, ThermostatTest,
    testing::Values(
        ThermostatCase{"InsideBandKeepsHeating", 20, 10, 1.0L, 20.0L, true, 1234, 1234},
        ThermostatCase{"InsideBandKeepsOff", 20, 10, 1.0L, 20.0L, true, 0, 0},
        ThermostatCase{"AtLowerEdgeKeepsPower", 20, 10, 1.0L, LowerEdge, true, 1234, 1234},
        ThermostatCase{"JustBelowLowerEdgeHeats", 20, 10, 1.0L, std::nextafter(LowerEdge, 0.0L), true, 0, 1800},
        ThermostatCase{"AtUpperEdgeKeepsPower", 20, 10, 1.0L, UpperEdge, true, 1234, 1234},
        ThermostatCase{"JustAboveUpperEdgeStops", 20, 10, 1.0L, std::nextafter(UpperEdge, 100.0L), true, 1234, 0},
        // 100 × 3 × 39 = 11700 W loss beats 40 × 180 = 7200 W: 1.3 × 11700 = 15210 W.
        ThermostatCase{"LossAboveRuleGetsMargin", 20, -20, 3.0L, 19.0L, true, 0, 15210},
        // 600 × 39.7 = 23820 W loss, 1.3 × that is about 31 kW: capped.
        ThermostatCase{"HighLossCapped", 25, -20, 6.0L, 19.7L, true, 0, 16000},
        // 3 × 180 = 540 W is less than the least power.
        ThermostatCase{"SmallRuleRaisedToLeast", 15, 12, 1.0L, 14.0L, true, 0, 800},
        // Negative rule and negative loss: the least power.
        ThermostatCase{"OutsideWarmerThanSetpoint", 20, 30, 1.0L, 19.0L, true, 0, 800},
        ThermostatCase{"HeatingOffBelowBand", 20, 10, 1.0L, 15.0L, false, 1234, 0},
        ThermostatCase{"HeatingOffInsideBand", 20, 10, 1.0L, 20.0L, false, 1234, 0}),
    caseName::FromParam());

TEST(ModelStepTest, HeatingUsesEnergyOfThisStepsPower)
{
    RoomState state;
    state.RoomTemp = 19.0L;
    ModelStep(state);
    // 1800 W for one minute: 1800 × 0.001 / 60 = 0.03 kWh.
    EXPECT_NEAR(state.EnergyKWh, 0.030001L, 1e-15);
    // The room gains (1800 - 900) W over the capacity.
    EXPECT_NEAR(state.RoomTemp, 19.0L + 900 / RoomCapacity, 1e-12);
    EXPECT_EQ(state.HeatLossKW, 0.9L);
}

TEST(ModelStepTest, HeatingOffUsesNoEnergyAndRoomCools)
{
    RoomState state;
    state.HeatingOn = false;
    state.RoomTemp = 15.0L;
    for (int step = 1; step <= 100; ++step) {
        ModelStep(state);
        state.ElapsedHours = step / 60.0L;
    }
    EXPECT_EQ(state.EnergyKWh, 0.000001L);
    EXPECT_EQ(state.HeatingPowerKW, 0.0L);
    EXPECT_LT(state.RoomTemp, 15.0L);
    EXPECT_GT(state.RoomTemp, 10.0L);
}

TEST(ModelStepTest, SunAddsFiveHundredWatts)
{
    RoomState state;
    state.HeatingOn = false;
    state.RoomTemp = state.OutsideTemp;
    state.SunOn = true;
    ModelStep(state);
    EXPECT_EQ(state.SunFactor, 0.5L);
    EXPECT_NEAR(state.RoomTemp, 10.0L + 500 / RoomCapacity, 1e-12);

    state.SunOn = false;
    state.RoomTemp = state.OutsideTemp;
    ModelStep(state);
    EXPECT_EQ(state.SunFactor, 0.0L);
    EXPECT_EQ(state.RoomTemp, 10.0L);
}

struct SunBalanceCase {
    std::string name;
    long double uValue;
    long double outside;
    long double settled; // outside + 5 / U-value: 500 W against 100 × U W per kelvin
};

class SunBalanceTest : public testing::TestWithParam<SunBalanceCase> {};

TEST_P(SunBalanceTest, UnheatedRoomSettlesWhereSunMeetsLoss)
{
    const SunBalanceCase& c = GetParam();
    RoomState state;
    state.HeatingOn = false;
    state.SunOn = true;
    state.UValue = c.uValue;
    state.OutsideTemp = c.outside;
    // The slowest case (U 0.5) closes the gap by 1/1458 per step; 40000 steps leave < 1e-9 K.
    for (int step = 0; step < 40000; ++step)
        ModelStep(state);
    EXPECT_NEAR(state.RoomTemp, c.settled, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(ModelStep, SunBalanceTest,
                         testing::Values(SunBalanceCase{"UValueHalf", 0.5L, 0.0L, 10.0L},
                                         SunBalanceCase{"UValueOne", 1.0L, 10.0L, 15.0L},
                                         SunBalanceCase{"UValueFour", 4.0L, -20.0L, -18.75L}),
                         caseName::FromParam());

} // namespace

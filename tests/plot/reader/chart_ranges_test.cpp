// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart's axes show: fitted to the data, fixed, or zoomed into.
#include "plot/reader/axis_ticks.h"
#include "plot/reader/chart_ranges.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using caseName::PrintTo;

constexpr std::size_t Room = static_cast<std::size_t>(Quantity::Temperature);
constexpr std::size_t Energy = static_cast<std::size_t>(Quantity::Energy);
constexpr double Infinity = std::numeric_limits<double>::infinity();

bool onStep(double value, double step)
{
    const double steps = value / step;
    return std::abs(steps - std::round(steps)) < 1e-9;
}

struct FitCase {
    const char* name;
    double low;
    double high;
    double floor; // the axis never goes below it
};

class FittedAxis : public testing::TestWithParam<FitCase> {};

// Whatever the data, the fitted axis holds it with room to spare, starts and ends on a
// tick, has few enough ticks to read, and shows as many decimals as its step needs.
TEST_P(FittedAxis, HoldsTheDataOnWholeSteps)
{
    const FitCase& c = GetParam();
    const ValueAxisLayout axis = fittedAxis(c.low, c.high);
    EXPECT_LT(axis.low, c.low == 0 ? 1e-12 : c.low);
    EXPECT_GT(axis.high, c.high);
    EXPECT_GE(axis.low, c.floor);
    EXPECT_TRUE(onStep(axis.low, axis.step)) << axis.low << " on " << axis.step;
    EXPECT_TRUE(onStep(axis.high, axis.step)) << axis.high << " on " << axis.step;
    EXPECT_LE((axis.high - axis.low) / axis.step, 2.0 * ChartRanges::Steps);
    EXPECT_EQ(axis.decimals, std::max(0, static_cast<int>(std::ceil(-std::log10(axis.step) - 1e-9))));
}

INSTANTIATE_TEST_SUITE_P(Data, FittedAxis,
                         testing::Values(FitCase{"room", 18.3, 21.7, -Infinity},
                                         FitCase{"flat_room", 20, 20, -Infinity},
                                         FitCase{"frost", -4.2, 3.1, -Infinity},
                                         FitCase{"energy_from_zero", 0, 12.5, 0}, FitCase{"small_power", 0.1, 0.35, 0},
                                         FitCase{"flat_zero", 0, 0, 0}, FitCase{"a_year_of_energy", 0, 41234.5, 0}),
                         caseName::FromParam());

TEST(FittedAxisWithoutData, ShowsZeroToOne)
{
    const ValueAxisLayout axis = fittedAxis(Infinity, -Infinity);
    EXPECT_EQ(axis.low, 0);
    EXPECT_EQ(axis.high, 1);
}

std::array<ChartRanges::Range, ChartRanges::Axes> data(ChartRanges::Range room, ChartRanges::Range energy)
{
    std::array<ChartRanges::Range, ChartRanges::Axes> values;
    values.fill({Infinity, -Infinity});
    values[Room] = room;
    values[Energy] = energy;
    return values;
}

// The zoom wins over a fixed range, a fixed range over the fit; each goes back a step
// when it is taken away, and an axis the zoom leaves out keeps what it had.
TEST(ChartRanges, ZoomOverFixedOverFitted)
{
    ChartRanges ranges;
    ranges.setData(data({18, 22}, {0, 5}), {0, 24});
    const ValueAxisLayout fitted = fittedAxis(18, 22);
    EXPECT_EQ(ranges.valueAxis(Room).low, fitted.low);
    EXPECT_EQ(ranges.valueAxis(Room).high, fitted.high);

    ranges.setFixed(Room, ChartRanges::Range{15, 25});
    EXPECT_EQ(ranges.valueAxis(Room).low, 15);
    EXPECT_EQ(ranges.valueAxis(Room).high, 25);
    EXPECT_FALSE(ranges.zoomed());

    ChartRanges::ValueRanges zoomed{};
    zoomed[Room] = ChartRanges::Range{19, 21};
    ranges.zoom({6, 12}, zoomed);
    EXPECT_TRUE(ranges.zoomed());
    EXPECT_EQ(ranges.valueAxis(Room).low, 19);
    EXPECT_EQ(ranges.valueAxis(Room).high, 21);
    EXPECT_EQ(ranges.valueAxis(Energy).high, fittedAxis(0, 5).high);
    EXPECT_EQ(ranges.shownTime(), (ChartRanges::Range{6, 12}));
    EXPECT_EQ(ranges.fullTime(), (ChartRanges::Range{0, 24}));

    ranges.resetZoom();
    EXPECT_FALSE(ranges.zoomed());
    EXPECT_EQ(ranges.valueAxis(Room).low, 15);
    EXPECT_EQ(ranges.shownTime(), ranges.fullTime());
    ranges.setFixed(Room, std::nullopt);
    EXPECT_EQ(ranges.valueAxis(Room).low, fitted.low);
}

struct TimeCase {
    const char* name;
    ChartRanges::Range data;
    std::optional<ChartRanges::Range> fixed;
    ChartRanges::Range wanted;
};

class TimeAxis : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeAxis, IsFixedOrEndsOnATick)
{
    const TimeCase& c = GetParam();
    ChartRanges ranges;
    ranges.setFixedTime(c.fixed);
    ranges.setData(data({20, 20}, {0, 0}), c.data);
    EXPECT_EQ(ranges.fullTime(), c.wanted);
    EXPECT_EQ(ranges.shownTime(), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TimeAxis,
    testing::Values(TimeCase{"no_rows", {Infinity, -Infinity}, std::nullopt, {0, 1}},
                    TimeCase{"one_instant", {5, 5}, std::nullopt, {5, 6}},
                    TimeCase{"a_day_ends_on_its_tick", {0, 23.9}, std::nullopt, {0, timeAxisEnd(0, 23.9, 8)}},
                    TimeCase{"fixed_over_the_data", {0, 100}, ChartRanges::Range{0, 24}, {0, 24}}),
    caseName::FromParam());

} // namespace

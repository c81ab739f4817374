// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/axis_ticks.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// `span` is the width of a range, and `step` the distance between ticks expected when niceStep is
// asked for 8.
struct StepCase {
    const char* name;
    double span;
    double step;
};

class NiceStep : public testing::TestWithParam<StepCase> {};

// Ticks such as 0.2725 or 90.5542 come from dividing a range evenly; a 1-2-5 step never does.
TEST_P(NiceStep, IsOneTwoOrFiveTimesAPowerOfTen)
{
    // Compared within a few units in the last place, since a step such as 0.1 has no exact binary
    // value.
    EXPECT_DOUBLE_EQ(niceStep(GetParam().span, 8), GetParam().step);
}

// The expected step is the smallest 1-2-5 value not below span / 8: 10.4 / 8 is 1.3 and gives 2,
// 33 / 8 is 4.125 and gives 5, and 90.5542 / 8 is about 11.3 and gives 20. 80 and 8 divide exactly
// and keep 10 and 1. An empty span still gives a usable step of 1.
INSTANTIATE_TEST_SUITE_P(Spans, NiceStep,
                         testing::Values(StepCase{"tenth", 0.545, 0.1}, StepCase{"two", 10.4, 2},
                                         StepCase{"five", 33, 5}, StepCase{"ten", 80, 10},
                                         StepCase{"twenty", 90.5542, 20}, StepCase{"exactly_eight", 8, 1},
                                         StepCase{"empty", 0, 1}),
                         caseName::FromParam());

// `first` and `last` are in hours even where the labels count days.
struct TicksCase {
    const char* name;
    double first;
    double last;
    std::vector<std::string> labels;
    bool days;
};

class TimeTicks : public testing::TestWithParam<TicksCase> {};

// Checks that the labels and ticksInDays agree on the unit, as a chart that names the unit beside
// the axis would need.
TEST_P(TimeTicks, ClockUpToTwoDaysThenDays)
{
    const TicksCase& c = GetParam();
    std::vector<std::string> labels;
    for (const TimeTick& tick : timeTicks(c.first, c.last, 8))
        labels.push_back(tick.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(ticksInDays(c.first, c.last), c.days);
}

// Ticks lie on multiples of the step, not at the range's start: from 0.5 h with a 6 h step the
// first is 6:00. Exactly 48 h still reads as a clock, whose hours run on past 24:00. A year steps
// by 50 days and stops at 350, because 400 lies beyond day 365.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TimeTicks,
    testing::Values(
        TicksCase{"one_hour", 0, 1, {"0:00", "0:10", "0:20", "0:30", "0:40", "0:50", "1:00"}, false},
        TicksCase{"four_hours", 0, 4, {"0:00", "0:30", "1:00", "1:30", "2:00", "2:30", "3:00", "3:30", "4:00"}, false},
        TicksCase{"a_day", 0, 24, {"0:00", "3:00", "6:00", "9:00", "12:00", "15:00", "18:00", "21:00", "24:00"}, false},
        TicksCase{"two_days", 0.5, 48, {"6:00", "12:00", "18:00", "24:00", "30:00", "36:00", "42:00", "48:00"}, false},
        TicksCase{"a_week", 0, 24 * 7, {"0", "1", "2", "3", "4", "5", "6", "7"}, true},
        TicksCase{"a_year", 0, 24 * 365, {"0", "50", "100", "150", "200", "250", "300", "350"}, true}),
    caseName::FromParam());

// All three times are in hours; `end` is where the fitted axis should stop.
struct EndCase {
    const char* name;
    double first;
    double last;
    double end;
};

class TimeAxisEnd : public testing::TestWithParam<EndCase> {};

// A fitted time axis ends on the next tick of its own step, so it stays put while a followed
// run grows towards that tick; an end on a tick, or no span, stays where it is.
TEST_P(TimeAxisEnd, IsTheNextTick)
{
    const EndCase& c = GetParam();
    EXPECT_DOUBLE_EQ(timeAxisEnd(c.first, c.last, 8), c.end);
    const auto ticks = timeTicks(c.first, timeAxisEnd(c.first, c.last, 8), 8);
    // A single time has no span, so only its unchanged end is checked.
    if (c.last > c.first) {
        ASSERT_FALSE(ticks.empty());
        EXPECT_GE(ticks.back().hours, c.last);
    }
}

// From 1 to 2.2 h the step is 10 minutes, so 132 minutes goes up to 140, which is 14/6 h. 100 h is
// a little over 4 days and ends on day 5, at 120 h; 366 days with a 50-day step ends on day 400.
INSTANTIATE_TEST_SUITE_P(Runs, TimeAxisEnd,
                         testing::Values(EndCase{"on_a_tick", 0, 4, 4}, EndCase{"past_a_tick", 0, 3.7, 4},
                                         EndCase{"from_later_start", 1, 2.2, 14.0 / 6}, EndCase{"days", 0, 100, 120},
                                         EndCase{"a_year_and_a_day", 0, 24 * 366, 24 * 400},
                                         EndCase{"a_single_time", 5, 5, 5}),
                         caseName::FromParam());

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/curve_lookup.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using caseName::PrintTo;

// Rows at 0, 1 and 3 h; a power step of 2 kW from 0 to 1 h and 4 kW from 1 to 3 h.
const std::vector<CurvePoint> rows{{0, 20}, {1, 21}, {3, 23}};
// Hour 1 appears twice, as index 1 where 2 kW ends and index 2 where 4 kW begins, which makes the
// jump vertical.
const std::vector<CurvePoint> steps{{0, 2}, {1, 2}, {1, 4}, {3, 4}};

// `curve` points at one of the constants in this file, and `index` is empty when the curve has no
// point to snap to.
struct NearestCase {
    const char* name;
    const std::vector<CurvePoint>* curve;
    double hours;
    std::optional<std::size_t> index;
};

class NearestPoint : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestPoint, SnapsToTheClosestRow)
{
    const NearestCase& c = GetParam();
    EXPECT_EQ(nearestPoint(*c.curve, c.hours), c.index);
}

// A curve without rows, for which nearestPoint must give no index and withinCurve must be false.
const std::vector<CurvePoint> none;

// In `rows`, 1.9 h is 0.9 from hour 1 and 1.1 from hour 3, so index 1 wins; 2 h is equally far
// from both and goes to the later. Times outside the curve snap to its first or last point. In
// `steps`, 0.9 h is nearest to hour 1, and of the two points there the later one, index 2, is
// taken.
INSTANTIATE_TEST_SUITE_P(
    Curves, NearestPoint,
    testing::Values(NearestCase{"exact", &rows, 1, 1}, NearestCase{"closer_to_earlier", &rows, 1.9, 1},
                    NearestCase{"closer_to_later", &rows, 2.1, 2}, NearestCase{"halfway_takes_later", &rows, 2, 2},
                    NearestCase{"before_first", &rows, -5, 0}, NearestCase{"after_last", &rows, 9, 2},
                    NearestCase{"empty", &none, 1, std::nullopt},
                    // At a step the value from there on, not the one that ended there.
                    NearestCase{"step_at_row", &steps, 1, 2}, NearestCase{"step_just_before", &steps, 0.9, 2},
                    NearestCase{"step_inside", &steps, 1.2, 2}, NearestCase{"step_end", &steps, 3, 3}),
    caseName::FromParam());

// `time` is empty when no row lies in the direction asked for.
struct NeighbourCase {
    const char* name;
    double hours;
    bool forward;
    std::optional<double> time;
};

class NeighbourTime : public testing::TestWithParam<NeighbourCase> {};

// Both curves have rows at 0, 1 and 3 h, so one expected time serves for both.
TEST_P(NeighbourTime, StepsOneRow)
{
    const NeighbourCase& c = GetParam();
    EXPECT_EQ(neighbourTime(rows, c.hours, c.forward), c.time);
    // A step's two points at one time are one row.
    EXPECT_EQ(neighbourTime(steps, c.hours, c.forward), c.time);
}

// The neighbour is strictly before or after the given time: from 1 h forward in `steps` the answer
// is 3, not the second point at 1, or stepping would stick there. A time between rows goes to the
// row on that side, and one before the curve can step into it.
INSTANTIATE_TEST_SUITE_P(Rows, NeighbourTime,
                         testing::Values(NeighbourCase{"next_from_row", 1, true, 3},
                                         NeighbourCase{"previous_from_row", 1, false, 0},
                                         NeighbourCase{"next_between", 2, true, 3},
                                         NeighbourCase{"previous_between", 2, false, 1},
                                         NeighbourCase{"after_last", 3, true, std::nullopt},
                                         NeighbourCase{"before_first", 0, false, std::nullopt},
                                         NeighbourCase{"into_from_before", -1, true, 0}),
                         caseName::FromParam());

// Both ends count as inside. nearestPoint still answers beyond them, index 0 for -5 h, so it can't
// tell whether a time lies on the curve; withinCurve can.
TEST(WithinCurve, OnlyBetweenFirstAndLastRow)
{
    EXPECT_TRUE(withinCurve(rows, 0));
    EXPECT_TRUE(withinCurve(rows, 3));
    EXPECT_FALSE(withinCurve(rows, -0.01));
    EXPECT_FALSE(withinCurve(rows, 3.01));
    EXPECT_FALSE(withinCurve(none, 0));
}

} // namespace

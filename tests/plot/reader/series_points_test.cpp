// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/series_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// 0.5 h apart: 0.4 kWh -> 0.8 kW, then 0.5 h with 0.9 kWh -> 1.8 kW; the reset (time back
// to 0.5) has no mean; after it 0.5 h with 0.1 kWh -> 0.2 kW.
const std::vector<PlotRow> Rows{
    {0.0, 20, 0.0, 0}, {0.5, 19, 0.4, 1}, {1.0, 19, 1.3, 1}, {0.5, 18, 0.0, 0}, {1.0, 18, 0.1, 0}};

TEST(SeriesPoints, HeatingPowerIsTheMeanOfEachIntervalAsAStep)
{
    const auto points = curveOf(Rows, Quantity::HeatingPower);
    const std::vector<std::pair<double, double>> expected{{0.0, 0.8}, {0.5, 0.8}, {0.5, 1.8},
                                                          {1.0, 1.8}, {0.5, 0.2}, {1.0, 0.2}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].first) << i;
        EXPECT_NEAR(points[i].y, expected[i].second, 1e-12) << i;
    }
}

// Two rows at the same time (a file edited by hand, a clock that stood still) span no time:
// they give no mean power rather than an infinite one.
TEST(SeriesPoints, RepeatedTimeGivesNoMean)
{
    const std::vector<PlotRow> rows{{0.0, 20, 0.0, 0}, {0.5, 19, 0.4, 1}, {0.5, 19, 0.9, 1}, {1.0, 19, 1.3, 1}};
    const auto points = curveOf(rows, Quantity::HeatingPower);
    ASSERT_EQ(points.size(), 4u);
    for (const auto& point : points)
        EXPECT_TRUE(std::isfinite(point.y)) << point.x;
    EXPECT_NEAR(points[2].y, 0.8, 1e-12);
}

TEST(SeriesPoints, QuantitiesTakeTheirColumn)
{
    EXPECT_EQ(curveOf(Rows, Quantity::Temperature)[1].y, 19);
    EXPECT_EQ(curveOf(Rows, Quantity::Energy)[2].y, 1.3);
    EXPECT_EQ(curveOf(Rows, Quantity::Co2)[2].y, 1);
    EXPECT_EQ(curveOf(Rows, Quantity::Energy)[3].x, 0.5);
    EXPECT_TRUE(curveOf(std::vector<PlotRow>{Rows[0]}, Quantity::HeatingPower).empty());
}

TEST(SeriesPoints, ThinningKeepsPeaksOrderAndEnds)
{
    // A year of minutes, a sine with one spike.
    std::vector<CurvePoint> points;
    for (int minute = 0; minute < 525600; ++minute)
        points.push_back({minute / 60.0, std::sin(minute / 500.0)});
    points[300000].y = 7;
    const std::size_t buckets = 1000;
    const auto thinned = thinForDrawing(points, buckets);
    EXPECT_LE(thinned.size(), buckets * 4 + 4);
    EXPECT_GE(thinned.size(), buckets);
    EXPECT_TRUE(std::is_sorted(thinned.begin(), thinned.end(),
                               [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; }));
    EXPECT_EQ(thinned.front().x, points.front().x);
    EXPECT_EQ(thinned.back().x, points.back().x);
    const auto highest = std::max_element(thinned.begin(), thinned.end(),
                                          [](const CurvePoint& a, const CurvePoint& b) { return a.y < b.y; });
    EXPECT_EQ(highest->y, 7);
    EXPECT_EQ(highest->x, 5000);
    const auto lowest = std::min_element(thinned.begin(), thinned.end(),
                                         [](const CurvePoint& a, const CurvePoint& b) { return a.y < b.y; });
    EXPECT_NEAR(lowest->y, -1, 1e-5);
}

TEST(SeriesPoints, ShortCurvesAreNotThinned)
{
    const auto points = curveOf(Rows, Quantity::Temperature);
    EXPECT_EQ(thinForDrawing(points, 2).size(), points.size());
}

} // namespace

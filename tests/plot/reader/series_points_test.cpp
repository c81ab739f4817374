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

// Thinning straight from the rows must draw what thinning the whole curve draws, for every
// quantity of a record file (power derived) and a table (power from its column), across a
// restart of the clock and a spike.
TEST(SeriesPoints, DrawnCurveIsTheThinnedCurve)
{
    for (const bool table : {false, true}) {
        std::vector<PlotRow> rows;
        for (int minute = 0; minute < 200000; ++minute) {
            const double hours = (minute < 150000 ? minute : minute - 150000) / 60.0;
            PlotRow row{hours, 20 + std::sin(minute / 700.0), minute * 0.03, 1 + std::cos(minute / 300.0)};
            if (table)
                row.heating = row.heatLoss = row.sun = std::fmod(minute, 97.0) / 10;
            rows.push_back(row);
        }
        rows[123456].room = 40;
        for (const Quantity quantity : {Quantity::Temperature, Quantity::Energy, Quantity::HeatingPower, Quantity::Co2,
                                        Quantity::HeatLoss, Quantity::Sun}) {
            for (const std::size_t buckets : {0, 100, 4096, 100000}) {
                const auto expected = thinForDrawing(curveOf(rows, quantity), buckets);
                const auto drawn = drawnCurveOf(rows, quantity, buckets);
                ASSERT_EQ(drawn.size(), expected.size()) << table << static_cast<int>(quantity) << " " << buckets;
                for (std::size_t i = 0; i < drawn.size(); ++i) {
                    ASSERT_EQ(drawn[i].x, expected[i].x) << i;
                    ASSERT_EQ(drawn[i].y, expected[i].y) << i;
                }
            }
        }
    }
}

double highestY(const std::vector<CurvePoint>& points)
{
    return std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.y < b.y; })->y;
}

double lowestY(const std::vector<CurvePoint>& points)
{
    return std::min_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.y < b.y; })->y;
}

// A followed file grows in pieces: after each one the drawn curve spans all rows so far, in
// order, with their lowest and highest value, and stays within its buckets, whether the
// buckets were laid out again on the way or not.
TEST(SeriesPoints, CurveDrawnAsRowsComeKeepsItsEnvelope)
{
    std::vector<PlotRow> rows;
    for (int minute = 0; minute < 150000; ++minute)
        rows.push_back({minute / 60.0, 20 + std::sin(minute / 700.0), minute * (minute % 90 < 30 ? 0.03 : 0.01), 1});
    rows[70001].room = 30;
    rows[120000].room = 5;
    constexpr std::size_t Buckets = 1000;
    for (const Quantity quantity : {Quantity::Temperature, Quantity::HeatingPower}) {
        DrawnCurve drawn;
        for (std::size_t shown = 1; shown <= rows.size(); shown += std::min<std::size_t>(shown, 4000)) {
            const std::span<const PlotRow> part(rows.data(), shown);
            drawn.draw(part, quantity, Buckets, 7);
            const auto points = drawn.points();
            const auto whole = curveOf(part, quantity);
            if (whole.empty()) {
                EXPECT_TRUE(points.empty());
                continue;
            }
            ASSERT_FALSE(points.empty()) << shown;
            EXPECT_LE(points.size(), Buckets * 4 + 4) << shown;
            EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                                       [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; }));
            EXPECT_EQ(points.front().x, whole.front().x) << shown;
            EXPECT_EQ(points.back().x, whole.back().x) << shown;
            EXPECT_EQ(highestY(points), highestY(whole)) << shown;
            EXPECT_EQ(lowestY(points), lowestY(whole)) << shown;
        }
    }
}

// Rows of the same run are taken as added, the rows before them as drawn already; any other
// run, or fewer rows, is drawn anew from all rows.
TEST(SeriesPoints, CurveReadsOnlyRowsAddedToItsRun)
{
    std::vector<PlotRow> rows(100, PlotRow{0, 20, 0, 1});
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].hours = static_cast<double>(i) / 60;
    DrawnCurve drawn;
    drawn.draw(std::span(rows).first(50), Quantity::Temperature, 1000, 1);
    rows[0].room = 99; // changed where a followed file's rows never change
    drawn.draw(rows, Quantity::Temperature, 1000, 1);
    EXPECT_EQ(drawn.points().size(), rows.size());
    EXPECT_EQ(highestY(drawn.points()), 20);

    drawn.draw(rows, Quantity::Temperature, 1000, 2);
    EXPECT_EQ(highestY(drawn.points()), 99);
    rows[0].room = 50;
    drawn.draw(std::span(rows).first(60), Quantity::Temperature, 1000, 2);
    EXPECT_EQ(drawn.points().size(), 60u);
    EXPECT_EQ(highestY(drawn.points()), 50);
    rows[0].room = 40;
    drawn.draw(std::span(rows).first(60), Quantity::Temperature, 1000, std::nullopt);
    EXPECT_EQ(highestY(drawn.points()), 40);
}

} // namespace

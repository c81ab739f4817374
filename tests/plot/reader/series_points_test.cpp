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

// A room at 20 °C, a row a minute.
std::vector<PlotRow> minuteRows(std::size_t count)
{
    std::vector<PlotRow> rows(count, PlotRow{0, 20, 0, 1});
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].hours = static_cast<double>(i) / 60;
    return rows;
}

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
        for (const Quantity quantity : AllQuantities) {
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

// What thinning every point of the rows at once keeps in the given buckets.
std::vector<CurvePoint> thinnedAtOnce(std::span<const PlotRow> rows, Quantity quantity, DrawnCurve::Layout layout)
{
    std::vector<CurvePoint> kept;
    BucketThinner thinner(layout.start, layout.width);
    for (const CurvePoint& point : curveOf(rows, quantity))
        thinner.add(point, kept);
    thinner.flush(kept);
    return kept;
}

// A curve that outgrows its buckets merges them from what they kept: it must keep exactly
// what thinning all rows into the merged buckets keeps, and fill at least half of them. The
// sizes cross the point where a short curve is first thinned (4 points per bucket), the
// quarter of room its buckets leave, several merges in one piece, and a gap in time that
// needs many merges at once.
TEST(SeriesPoints, CurveGrownPastItsBucketsKeepsWhatThinningAllRowsKeeps)
{
    constexpr std::size_t Buckets = 16;
    struct Case {
        std::size_t rows;
        std::size_t piece;
        bool gap;
    };
    const std::vector<Case> cases{
        {64, 1, false},    {65, 1, false},     {81, 1, false},   {200, 1, false}, {200, 7, false},
        {1000, 13, false}, {1000, 300, false}, {5000, 64, true}, {300, 80, true},
    };
    for (const Case& c : cases) {
        std::vector<PlotRow> rows;
        for (std::size_t i = 0; i < c.rows; ++i) {
            // A sawtooth with ties, a tie at either end of a bucket, and lone spikes.
            const double y = static_cast<double>(i * 7 % 11) - (i % 97 == 5 ? 50.0 : 0.0) + (i % 89 == 3 ? 60.0 : 0.0);
            const double hours = static_cast<double>(i) / 60 + (c.gap && i >= c.rows * 3 / 4 ? 40000.0 : 0.0);
            rows.push_back({hours, y, static_cast<double>(i * i % 13), 1});
        }
        for (const Quantity quantity : {Quantity::Temperature, Quantity::HeatingPower}) {
            SCOPED_TRACE(testing::Message() << c.rows << " rows in pieces of " << c.piece << (c.gap ? ", gap" : "")
                                            << ", quantity " << static_cast<int>(quantity));
            DrawnCurve drawn;
            for (std::size_t shown = std::min(c.piece, c.rows);; shown = std::min(shown + c.piece, c.rows)) {
                drawn.draw(std::span(rows).first(shown), quantity, Buckets, 3);
                if (shown == c.rows)
                    break;
            }
            const auto points = drawn.points();
            const auto whole = curveOf(rows, quantity);
            const auto layout = drawn.layout();
            if (whole.size() <= Buckets * 4) {
                EXPECT_FALSE(layout);
                EXPECT_EQ(points.size(), whole.size());
                continue;
            }
            ASSERT_TRUE(layout);
            const auto expected = thinnedAtOnce(rows, quantity, *layout);
            ASSERT_EQ(points.size(), expected.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_EQ(points[i].x, expected[i].x) << i;
                EXPECT_EQ(points[i].y, expected[i].y) << i;
            }
            const double span = whole.back().x - layout->start;
            EXPECT_EQ(layout->start, whole.front().x);
            EXPECT_LT(span, layout->width * Buckets);
            EXPECT_GE(span, layout->width * Buckets / 2);
        }
    }
}

// Outgrowing its buckets, a long curve merges what they kept instead of going through every
// row again: a row drawn before and changed since (which a followed file's rows never are)
// stays as it was drawn.
TEST(SeriesPoints, MergingBucketsReadsNoRowDrawnBefore)
{
    std::vector<PlotRow> rows = minuteRows(1500);
    DrawnCurve drawn;
    drawn.draw(std::span(rows).first(200), Quantity::Temperature, 16, 1);
    const auto before = drawn.layout();
    ASSERT_TRUE(before);
    rows[0].room = 99;
    drawn.draw(rows, Quantity::Temperature, 16, 1);
    ASSERT_TRUE(drawn.layout());
    EXPECT_EQ(drawn.layout()->width, before->width * 8);
    EXPECT_EQ(highestY(drawn.points()), 20);
}

// Rows of the same run are taken as added, the rows before them as drawn already; any other
// run, or fewer rows, is drawn anew from all rows.
TEST(SeriesPoints, CurveReadsOnlyRowsAddedToItsRun)
{
    std::vector<PlotRow> rows = minuteRows(100);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// One value axis per unit: the kilowatts share one on the right, temperature and CO2 each
// have their own on the left, and an axis shows while any quantity drawn on it does.
#include "plot/plot_chart.h"
#include "tests/support/case_name.h"

#include <QValueAxis>

#include <gtest/gtest.h>

#include <set>

namespace {

using caseName::PrintTo;

struct AxisCase {
    const char* name;
    Quantity quantity;
    Quantity drawnOn;
    Qt::Alignment side;
};

class PlotAxisOfQuantity : public testing::TestWithParam<AxisCase> {};

TEST_P(PlotAxisOfQuantity, IsItsUnitsOnItsSide)
{
    const AxisCase& c = GetParam();
    PlotChart chart;
    EXPECT_EQ(chart.axis(c.quantity), chart.axis(c.drawnOn));
    EXPECT_EQ(chart.axis(c.quantity)->alignment(), c.side);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, PlotAxisOfQuantity,
    testing::Values(AxisCase{"room", Quantity::Temperature, Quantity::Temperature, Qt::AlignLeft},
                    AxisCase{"energy", Quantity::Energy, Quantity::Energy, Qt::AlignRight},
                    AxisCase{"heating", Quantity::HeatingPower, Quantity::HeatingPower, Qt::AlignRight},
                    AxisCase{"co2", Quantity::Co2, Quantity::Co2, Qt::AlignLeft},
                    AxisCase{"heat_loss", Quantity::HeatLoss, Quantity::HeatingPower, Qt::AlignRight},
                    AxisCase{"sun", Quantity::Sun, Quantity::HeatingPower, Qt::AlignRight}),
    caseName::FromParam());

struct ShownCase {
    const char* name;
    std::set<Quantity> shown;
    int left;
    int right;
};

class PlotAxesShown : public testing::TestWithParam<ShownCase> {};

TEST_P(PlotAxesShown, OneAxisPerUnitShown)
{
    const ShownCase& c = GetParam();
    PlotChart chart;
    chart.addFile(QStringLiteral("run.csv"));
    for (const Quantity quantity : AllQuantities)
        chart.setQuantityShown(quantity, c.shown.contains(quantity));
    int left = 0;
    int right = 0;
    for (const QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        if (axis->isVisible())
            ++(axis->alignment() == Qt::AlignLeft ? left : right);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, PlotAxesShown,
    testing::Values(ShownCase{"none", {}, 0, 0},
                    ShownCase{"room_and_energy", {Quantity::Temperature, Quantity::Energy}, 1, 1},
                    ShownCase{"the_three_kilowatts", {Quantity::HeatingPower, Quantity::HeatLoss, Quantity::Sun}, 0, 1},
                    ShownCase{"sun_alone", {Quantity::Sun}, 0, 1},
                    ShownCase{"room_and_co2", {Quantity::Temperature, Quantity::Co2}, 2, 0},
                    ShownCase{"everything",
                              {Quantity::Temperature, Quantity::Energy, Quantity::HeatingPower, Quantity::Co2,
                               Quantity::HeatLoss, Quantity::Sun},
                              2,
                              2}),
    caseName::FromParam());

} // namespace

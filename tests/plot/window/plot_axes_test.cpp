// SPDX-License-Identifier: GPL-3.0-or-later
// One value axis per unit, at most one a side, each in the colour of its curves: the
// kilowatts share one, and a third unit shown takes off the unit shown longest ago.
#include "plot/plot_chart.h"
#include "tests/support/case_name.h"

#include <QFont>
#include <QLineSeries>
#include <QPalette>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

using caseName::PrintTo;

// The expected axis is named by a quantity and not by a unit: heat loss and sun give HeatingPower
// as drawnOn, because all kilowatts are on its axis.
struct AxisCase {
    const char* name;
    Quantity quantity;
    Quantity drawnOn;
    Qt::Alignment side; // alone on the chart
};

class PlotAxisOfQuantity : public testing::TestWithParam<AxisCase> {};

TEST_P(PlotAxisOfQuantity, IsItsUnitsOnItsSide)
{
    const AxisCase& c = GetParam();
    PlotChart chart;
    // One pass switches the tested quantity on and all others off, whatever the chart shows at
    // first, so no other unit can push its axis to the other side.
    for (const Quantity quantity : AllQuantities)
        chart.setQuantityShown(quantity, quantity == c.quantity);
    // Compares pointers: a shared unit means the same axis object, not a second one with equal
    // settings.
    EXPECT_EQ(chart.axis(c.quantity), chart.axis(c.drawnOn));
    EXPECT_EQ(chart.axis(c.quantity)->alignment(), c.side);
}

// These are the sides for a unit that has the chart to itself. Room and CO2 both go to the left,
// energy and kilowatts both to the right; the cases with two units further down show which of such
// a pair gives way.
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
    // The order counts once a third unit comes on, because the unit shown longest ago is the one
    // taken off.
    std::vector<Quantity> shownInTurn; // switched on in this order, everything else off
    std::set<Quantity> stillShown;
    // Names any quantity of that unit, since the axis is looked up through it: HeatingPower stands
    // for the kilowatts even when only sun is shown. Without a value the side must have no visible
    // axis.
    std::optional<Quantity> left;  // the unit whose axis is on the left
    std::optional<Quantity> right; // and on the right
};

class PlotAxesShown : public testing::TestWithParam<ShownCase> {};

TEST_P(PlotAxesShown, OneAxisASideForEveryQuantityShown)
{
    const ShownCase& c = GetParam();
    PlotChart chart;
    chart.addFile(QStringLiteral("run.csv"));
    // Starts from an empty chart, so that which unit has been shown longest depends only on the
    // case and not on what a new chart shows.
    for (const Quantity quantity : AllQuantities)
        chart.setQuantityShown(quantity, false);
    // What the View menu hears, so its ticks follow a unit taken off.
    std::map<Quantity, bool> heard;
    // Connected after everything is off, so only the switching of the case is heard. The map keeps
    // the last value for each quantity: one switched on and later pushed out ends as false.
    QObject::connect(&chart, &PlotChart::quantityShownChanged,
                     [&heard](Quantity quantity, bool shown) { heard[quantity] = shown; });
    for (const Quantity quantity : c.shownInTurn)
        chart.setQuantityShown(quantity, true);

    std::map<Qt::Alignment::Int, std::vector<const QAbstractAxis*>> sides;
    // Hidden axes are in the chart's list too, so they are skipped; only visible ones take up a
    // side.
    for (const QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        if (axis->isVisible())
            sides[axis->alignment()].push_back(axis);
    }
    // Compares the whole list for the side, so a second axis there fails as much as a missing or a
    // wrong one. A side without axes has no entry in the map, and looking it up gives an empty
    // list.
    const auto onSide = [&](Qt::AlignmentFlag side, std::optional<Quantity> unit) {
        const std::vector<const QAbstractAxis*> expected
            = unit ? std::vector<const QAbstractAxis*>{chart.axis(*unit)} : std::vector<const QAbstractAxis*>{};
        EXPECT_EQ(sides[side], expected) << (side == Qt::AlignLeft ? "left" : "right");
    };
    onSide(Qt::AlignLeft, c.left);
    onSide(Qt::AlignRight, c.right);
    for (const Quantity quantity : AllQuantities) {
        const auto index = static_cast<int>(quantity);
        EXPECT_EQ(chart.quantityShown(quantity), c.stillShown.contains(quantity)) << index;
        if (chart.quantityShown(quantity)) {
            EXPECT_TRUE(chart.axis(quantity)->isVisible()) << index;
        }
        // A quantity the case never touched sends no signal and has no entry. For the others the
        // last signal has to agree with the chart, also for those the chart took off by itself.
        if (heard.contains(quantity)) {
            EXPECT_EQ(heard[quantity], chart.quantityShown(quantity)) << index;
        }
    }
}

using Q = Quantity;
// In everything_in_turn, room and energy take the two sides, heating then pushes out room, and CO2
// pushes out energy. Heat loss and sun join the kilowatts and push out nothing, so CO2 ends on the
// left and the kilowatts on the right. Where two units want the same side, the order does not
// decide: CO2 goes to the right of room whichever came first.
INSTANTIATE_TEST_SUITE_P(
    Quantities, PlotAxesShown,
    testing::Values(
        ShownCase{"none", {}, {}, std::nullopt, std::nullopt},
        ShownCase{
            "room_and_energy", {Q::Temperature, Q::Energy}, {Q::Temperature, Q::Energy}, Q::Temperature, Q::Energy},
        ShownCase{"the_three_kilowatts",
                  {Q::HeatingPower, Q::HeatLoss, Q::Sun},
                  {Q::HeatingPower, Q::HeatLoss, Q::Sun},
                  std::nullopt,
                  Q::HeatingPower},
        ShownCase{"sun_alone", {Q::Sun}, {Q::Sun}, std::nullopt, Q::HeatingPower},
        ShownCase{"room_and_co2", {Q::Temperature, Q::Co2}, {Q::Temperature, Q::Co2}, Q::Temperature, Q::Co2},
        ShownCase{"co2_then_room", {Q::Co2, Q::Temperature}, {Q::Temperature, Q::Co2}, Q::Temperature, Q::Co2},
        ShownCase{"energy_and_co2", {Q::Energy, Q::Co2}, {Q::Energy, Q::Co2}, Q::Co2, Q::Energy},
        ShownCase{"energy_and_heating",
                  {Q::Energy, Q::HeatingPower},
                  {Q::Energy, Q::HeatingPower},
                  Q::HeatingPower,
                  Q::Energy},
        ShownCase{"heat_loss_and_co2", {Q::HeatLoss, Q::Co2}, {Q::HeatLoss, Q::Co2}, Q::Co2, Q::HeatingPower},
        ShownCase{
            "co2_after_room_and_energy", {Q::Temperature, Q::Energy, Q::Co2}, {Q::Energy, Q::Co2}, Q::Co2, Q::Energy},
        ShownCase{"everything_in_turn",
                  {Q::Temperature, Q::Energy, Q::HeatingPower, Q::Co2, Q::HeatLoss, Q::Sun},
                  {Q::HeatingPower, Q::Co2, Q::HeatLoss, Q::Sun},
                  Q::Co2,
                  Q::HeatingPower}),
    caseName::FromParam());

struct ColourCase {
    const char* name;
    Quantity quantity;
    // Chooses the background and text colours of the palette, from which the curve must still
    // stand out.
    bool dark;
};

class PlotAxisColour : public testing::TestWithParam<ColourCase> {};

// An axis's numbers, title and line are in its curves' colour, light or dark.
TEST_P(PlotAxisColour, IsItsCurvesColour)
{
    const ColourCase& c = GetParam();
    PlotChart chart;
    chart.addFile(QStringLiteral("run.csv"));
    QPalette palette;
    palette.setColor(QPalette::Base, c.dark ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
    palette.setColor(QPalette::Text, c.dark ? QColor(Qt::white) : QColor(Qt::black));
    // Applied before any colour is read, so the curve, axis and key compared below all belong to
    // this palette.
    chart.applyPalette(palette);
    for (const Quantity quantity : AllQuantities)
        chart.setQuantityShown(quantity, quantity == c.quantity);
    // The expected colour is taken from the curve itself and not written out, so the colours can
    // be changed without touching the test.
    const QColor curve = chart.series(0, c.quantity)->pen().color();
    const QValueAxis* axis = chart.axis(c.quantity);
    EXPECT_EQ(axis->labelsColor(), curve);
    EXPECT_EQ(axis->titleBrush().color(), curve);
    EXPECT_EQ(axis->linePenColor(), curve);
    EXPECT_EQ(chart.quantityKey(c.quantity)->pen().color(), curve);
    EXPECT_NE(curve, palette.color(QPalette::Base));
}

// Heat loss and sun are drawn on the axis they share with heating. Shown alone, they must give it
// their own colour and not leave it in that of heating.
INSTANTIATE_TEST_SUITE_P(Quantities, PlotAxisColour,
                         testing::Values(ColourCase{"room", Quantity::Temperature, false},
                                         ColourCase{"energy_dark", Quantity::Energy, true},
                                         ColourCase{"heating", Quantity::HeatingPower, false},
                                         ColourCase{"co2", Quantity::Co2, false},
                                         ColourCase{"heat_loss_alone_on_the_kilowatts", Quantity::HeatLoss, false},
                                         ColourCase{"sun_dark", Quantity::Sun, true}),
                         caseName::FromParam());

// Two curves of one run never look alike: colour or line style tells each from the others.
TEST(PlotCurves, NoTwoOfARunAlike)
{
    PlotChart chart;
    chart.addFile(QStringLiteral("run.csv"));
    for (const Quantity a : AllQuantities) {
        for (const Quantity b : AllQuantities) {
            // Takes each pair once and never compares a quantity with itself.
            if (a >= b)
                continue;
            const QPen first = chart.series(0, a)->pen();
            const QPen second = chart.series(0, b)->pen();
            // Both are asked of each pair: another colour and another line, so the curves can be
            // told apart without colour too. Two pens may have the same style and still differ in
            // their dash pattern, so both are compared.
            EXPECT_NE(first.color(), second.color()) << static_cast<int>(a) << " " << static_cast<int>(b);
            EXPECT_FALSE(first.style() == second.style() && first.dashPattern() == second.dashPattern())
                << static_cast<int>(a) << " " << static_cast<int>(b);
        }
    }
}

} // namespace

namespace {

// An axis moved to the other side keeps its look and its curves: Qt Charts takes it off the
// chart to move it.
TEST(PlotAxisMoved, KeepsItsFontTicksAndCurves)
{
    PlotChart chart;
    chart.addFile(QStringLiteral("run.csv"));
    QFont large;
    // An explicit size to recognise the font by after the move.
    large.setPixelSize(23);
    // The pointer is kept across the move: the axis that comes back on the other side must be this
    // same object.
    QValueAxis* power = chart.axis(Quantity::HeatingPower);
    power->setLabelsFont(large);
    const QString format = power->labelFormat();
    // With room off, energy is left alone on the right. Kilowatts would go to the right as well if
    // they were alone, so switching heating on now makes its axis change to the left.
    chart.setQuantityShown(Quantity::Temperature, false);
    chart.setQuantityShown(Quantity::HeatingPower, true);
    // If the axis had not moved, the checks below would prove nothing, so the test stops here.
    ASSERT_EQ(power->alignment(), Qt::AlignLeft);
    EXPECT_EQ(power->labelsFont().pixelSize(), 23);
    EXPECT_EQ(power->labelFormat(), format);
    EXPECT_EQ(power->labelsColor(), chart.quantityColor(Quantity::HeatingPower));
    EXPECT_TRUE(chart.series(0, Quantity::HeatingPower)->attachedAxes().contains(power));
    // Heat loss was not switched on here, but its curve belongs to the same axis and must be
    // attached again as well, or it would have no kilowatt scale once shown.
    EXPECT_TRUE(chart.series(0, Quantity::HeatLoss)->attachedAxes().contains(power));
}

} // namespace

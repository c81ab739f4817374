// SPDX-License-Identifier: GPL-3.0-or-later
// The chart under the mouse and the keys: the cursor's readout, zoom, pan and back to all.
#include "plot/chart_export.h"
#include "plot/chart_window.h"
#include "plot/cursor_readout.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/watched_file.h"
#include "tests/support/accessibility/accessibility_events.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using caseName::PrintTo;

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A record row whose values tell the rows apart: the room warms by 1 K an hour, the energy
// grows as the square of the hours, so the mean power over each half hour is 2 h + 0.5 kW.
std::string row(double hours, double roomAtStart = 18)
{
    char line[80];
    std::snprintf(line, sizeof line, "%.2f;%.2f;%.4f;1.00;\r\n", hours, roomAtStart + hours, hours * hours);
    return line;
}

std::string rows(double last, double roomAtStart = 18)
{
    std::string text = recordHeader();
    for (double hours = 0; hours <= last + 1e-9; hours += 0.5)
        text += row(hours, roomAtStart);
    return text;
}

std::pair<double, double> rangeOf(const QValueAxis& axis)
{
    return {axis.min(), axis.max()};
}

class PlotViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile(m_path, rows(4));
        writeFile(m_short, rows(1, 10));
        ASSERT_TRUE(m_window.addFiles({qpath(m_path), qpath(m_short)}).isEmpty());
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    PlotView& view() { return m_window.chartView(); }
    PlotChart& chart() { return m_window.chart(); }
    QWidget* viewport() { return view().viewport(); }
    QCategoryAxis& time() { return *chart().timeAxis(); }

    // Where a time and a temperature are drawn, as Qt Charts maps them.
    QPoint at(double hours, double celsius = 20)
    {
        const QPointF inChart = chart().mapToPosition({hours, celsius}, chart().series(0, Quantity::Temperature));
        return view().mapFromScene(chart().mapToScene(inChart));
    }

    void moveMouse(QPoint to, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent move(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, buttons, keys);
        QApplication::sendEvent(viewport(), &move);
    }

    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(viewport(), button, keys, from);
        moveMouse((from + to) / 2, button, keys);
        moveMouse(to, button, keys);
        QTest::mouseRelease(viewport(), button, keys, to);
    }

    void wheel(QPoint where, int notches)
    {
        QWheelEvent event(where, viewport()->mapToGlobal(where), {}, {0, notches * 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    void key(Qt::Key key) { QTest::keyClick(&view(), key); }

    ScratchDirectory m_directory;
    std::filesystem::path m_path = m_directory.file("tl.txt");
    std::filesystem::path m_short = m_directory.file("short.txt");
    ChartWindow m_window;
};

struct ReadoutCase {
    const char* name;
    double mouseHours;
    bool heating;
    QStringList lines;
};

class CursorReadoutAt : public PlotViewTest, public testing::WithParamInterface<ReadoutCase> {};

TEST_P(CursorReadoutAt, ShowsEveryVisibleCurveAtTheNearestRow)
{
    const ReadoutCase& c = GetParam();
    // The chart shows two units at a time: the power's takes the energy's place.
    if (c.heating)
        m_window.action("energyAction")->setChecked(false);
    m_window.action("heatingPowerAction")->setChecked(c.heating);
    moveMouse(at(c.mouseHours));
    EXPECT_EQ(view().cursor().lines(), c.lines);
    EXPECT_TRUE(view().cursor().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CursorReadoutAt,
    testing::Values(
        ReadoutCase{"on_a_row",
                    1,
                    false,
                    {"1:00", "tl.txt: room 19.00 °C", "tl.txt: energy 1.000 kWh", "short.txt: room 11.00 °C",
                     "short.txt: energy 1.000 kWh"}},
        ReadoutCase{"snaps_back", 2.2, false, {"2:00", "tl.txt: room 20.00 °C", "tl.txt: energy 4.000 kWh"}},
        ReadoutCase{"snaps_forward", 2.3, false, {"2:30", "tl.txt: room 20.50 °C", "tl.txt: energy 6.250 kWh"}},
        // The mean power of the half hour that starts at the row.
        ReadoutCase{"power_from_the_row_on", 3, true, {"3:00", "tl.txt: room 21.00 °C", "tl.txt: heating 6.500 kW"}},
        ReadoutCase{"last_row", 4, true, {"4:00", "tl.txt: room 22.00 °C", "tl.txt: heating 7.500 kW"}}),
    caseName::FromParam());

TEST_F(PlotViewTest, ReadoutLeavesHiddenCurvesOutAndGoesWithTheMouse)
{
    m_window.action("energyAction")->setChecked(false);
    chart().setFileShown(1, false);
    moveMouse(at(0.5));
    EXPECT_EQ(view().cursor().lines(), (QStringList{"0:30", "tl.txt: room 18.50 °C"}));
    // The short file hidden, its rows are no place to snap to either.
    chart().setFileShown(0, false);
    chart().setFileShown(1, true);
    moveMouse(at(3));
    EXPECT_EQ(view().cursor().lines(), (QStringList{"1:00", "short.txt: room 11.00 °C"}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view(), &leave);
    EXPECT_TRUE(view().cursor().lines().isEmpty());
    EXPECT_FALSE(view().cursor().isVisible());
}

TEST_F(PlotViewTest, ReadoutUsesTheUsersDecimalSeparator)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        ChartWindow german;
        german.addFiles({qpath(m_path)});
        german.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&german));
        auto& view = static_cast<PlotView&>(german.chartView());
        const QPointF inChart
            = german.chart().mapToPosition({1.5, 20}, german.chart().series(0, Quantity::Temperature));
        const QPoint to = view.mapFromScene(german.chart().mapToScene(inChart));
        QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, {}, {});
        QApplication::sendEvent(view.viewport(), &move);
        EXPECT_EQ(view.cursor().lines(), (QStringList{"1:30", "tl.txt: room 19,50 °C", "tl.txt: energy 2,250 kWh"}));
    }
    QLocale::setDefault(before);
}

TEST_F(PlotViewTest, WheelZoomsTheTimeAroundTheMouse)
{
    const auto temperature = rangeOf(*chart().axis(Quantity::Temperature));
    const QPoint mouse = at(1);
    const QStringList ticks = time().categoriesLabels();
    wheel(mouse, 3);
    const double span = time().max() - time().min();
    EXPECT_NEAR(span, 4 * std::pow(0.8, 3), 1e-9);
    // The time under the mouse stays under it.
    EXPECT_NEAR((1 - time().min()) / span, 0.25, 0.01);
    EXPECT_EQ(rangeOf(*chart().axis(Quantity::Temperature)), temperature);
    // The ticks are made anew for the shorter span.
    EXPECT_NE(time().categoriesLabels(), ticks);
    for (const QString& tick : time().categoriesLabels()) {
        EXPECT_GE(time().endValue(tick), time().min() - 1e-9) << tick.toStdString();
        EXPECT_LE(time().endValue(tick), time().max() + 1e-9) << tick.toStdString();
    }
    EXPECT_TRUE(chart().zoomed());

    // Out beyond all data is all data again.
    wheel(mouse, -10);
    EXPECT_FALSE(chart().zoomed());
    EXPECT_EQ(time().min(), 0);
    EXPECT_EQ(time().max(), 4);
}

TEST_F(PlotViewTest, RectangleZoomsTimeAndValues)
{
    const double pixelHours = 4.0 / (at(4).x() - at(0).x());
    const auto [temperatureLow, temperatureHigh] = rangeOf(*chart().axis(Quantity::Temperature));
    const auto [energyLow, energyHigh] = rangeOf(*chart().axis(Quantity::Energy));
    // The energy axis zooms to what it had at the rectangle's top and bottom.
    const auto energyAt = [&](double celsius) {
        return energyLow + (celsius - temperatureLow) / (temperatureHigh - temperatureLow) * (energyHigh - energyLow);
    };
    const double pixelKwh = (energyHigh - energyLow) / (at(0, temperatureLow).y() - at(0, temperatureHigh).y());
    drag(at(0.5, 21), at(2.5, 19));
    EXPECT_NEAR(time().min(), 0.5, 2 * pixelHours);
    EXPECT_NEAR(time().max(), 2.5, 2 * pixelHours);
    const QValueAxis& temperature = *chart().axis(Quantity::Temperature);
    EXPECT_NEAR(temperature.min(), 19, 0.1);
    EXPECT_NEAR(temperature.max(), 21, 0.1);
    // Ticks for the new range: a tick on each whole degree or finer.
    EXPECT_LE(temperature.tickInterval(), 0.5);
    EXPECT_NEAR(chart().axis(Quantity::Energy)->min(), energyAt(19), 2 * pixelKwh);
    EXPECT_NEAR(chart().axis(Quantity::Energy)->max(), energyAt(21), 2 * pixelKwh);

    key(Qt::Key_Home);
    EXPECT_FALSE(chart().zoomed());
    EXPECT_EQ(time().max(), 4);
    EXPECT_GE(temperature.max(), 22);
}

TEST_F(PlotViewTest, FlatRectangleZoomsTheTimeOnlyAndAClickNothing)
{
    const auto temperature = rangeOf(*chart().axis(Quantity::Temperature));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(1));
    EXPECT_FALSE(chart().zoomed());
    drag(at(1, 20), at(3, 20) + QPoint(0, 2));
    EXPECT_NEAR(time().min(), 1, 0.05);
    EXPECT_NEAR(time().max(), 3, 0.05);
    EXPECT_EQ(rangeOf(*chart().axis(Quantity::Temperature)), temperature);

    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(2));
    EXPECT_FALSE(chart().zoomed());
    EXPECT_EQ(time().max(), 4);
}

struct PanCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
};

class PanBy : public PlotViewTest, public testing::WithParamInterface<PanCase> {};

TEST_P(PanBy, MovesTimeAndValuesWithTheMouse)
{
    wheel(at(2), 2); // 2.56 h around 2 h
    const double min = time().min();
    const double span = time().max() - min;
    const auto temperature = rangeOf(*chart().axis(Quantity::Temperature));
    // What was drawn at 2 h and 20 °C is drawn half an hour and a degree further on.
    drag(at(2, 20), at(2.5, 21), GetParam().button, GetParam().keys);
    EXPECT_NEAR(time().min(), min - 0.5, 0.02);
    EXPECT_NEAR(time().max() - time().min(), span, 1e-9);
    EXPECT_NEAR(chart().axis(Quantity::Temperature)->min(), temperature.first - 1, 0.05);
    EXPECT_NEAR(chart().axis(Quantity::Temperature)->max(), temperature.second - 1, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Drags, PanBy,
                         testing::Values(PanCase{"shift_drag", Qt::LeftButton, Qt::ShiftModifier},
                                         PanCase{"middle_button", Qt::MiddleButton, Qt::NoModifier}),
                         caseName::FromParam());

TEST_F(PlotViewTest, KeysMoveTheCursorByRowsAndZoom)
{
    view().setFocus();
    key(Qt::Key_Right); // no cursor yet: the row in the middle
    EXPECT_EQ(view().cursor().lines().value(0), "2:00");
    key(Qt::Key_Right);
    EXPECT_EQ(view().cursor().lines().value(0), "2:30");
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Left);
    EXPECT_EQ(view().cursor().lines().value(0), "0:00");
    key(Qt::Key_Left); // stays on the first row
    EXPECT_EQ(view().cursor().lines().value(1), "tl.txt: room 18.00 °C");

    key(Qt::Key_Plus);
    EXPECT_NEAR(time().max() - time().min(), 3.2, 1e-9);
    EXPECT_EQ(time().min(), 0); // around the cursor at 0:00
    key(Qt::Key_Plus);
    key(Qt::Key_Minus);
    EXPECT_NEAR(time().max() - time().min(), 3.2, 1e-9);
    // Stepping past the zoomed range takes the range along.
    for (int i = 0; i < 8; ++i)
        key(Qt::Key_Right);
    EXPECT_EQ(view().cursor().hours(), 4);
    EXPECT_EQ(time().max(), 4);
    EXPECT_NEAR(time().min(), 0.8, 1e-9);
    key(Qt::Key_Home);
    EXPECT_FALSE(chart().zoomed());
    key(Qt::Key_Escape);
    EXPECT_FALSE(view().cursor().hours());
}

TEST_F(PlotViewTest, SavedImageLeavesTheCursorOut)
{
    const std::filesystem::path plain = m_directory.file("plain.png");
    const std::filesystem::path withCursor = m_directory.file("cursor.png");
    const QSize size(400, 300);
    ASSERT_TRUE(saveChartImage(view(), qpath(plain), size).isEmpty());
    view().setFocus();
    key(Qt::Key_Right);
    ASSERT_FALSE(view().readoutText().isEmpty());
    ASSERT_TRUE(saveChartImage(view(), qpath(withCursor), size).isEmpty());
    EXPECT_EQ(QImage(qpath(plain)), QImage(qpath(withCursor)));
}

TEST_F(PlotViewTest, ZoomStaysWhileAFollowedFileGrows)
{
    m_window.setFollowing(true);
    drag(at(1, 20), at(2, 20));
    const double max = time().max();
    appendFile(m_path, row(4.5) + row(5));
    m_window.files().at(0)->refresh();
    EXPECT_EQ(time().max(), max);
    key(Qt::Key_Home);
    EXPECT_EQ(time().max(), 5);
}

// A long run is thinned for drawing; zoomed into a few hours it shows every row there again.
TEST_F(PlotViewTest, ZoomedIntoALongRunEveryRowIsDrawn)
{
    const auto path = m_directory.file("year.txt");
    std::string text = recordHeader();
    for (int i = 0; i < 20000; ++i)
        text += row(i * 0.02);
    writeFile(path, text);
    ASSERT_TRUE(m_window.addFiles({qpath(path)}, true).isEmpty());
    const QLineSeries& room = *chart().series(0, Quantity::Temperature);
    ASSERT_LT(room.count(), 20000);
    chart().zoom({100, 102});
    // The 101 rows from 100:00 to 102:00 and one beyond either end.
    ASSERT_EQ(room.count(), 103);
    EXPECT_DOUBLE_EQ(room.at(0).x(), 99.98);
    EXPECT_DOUBLE_EQ(room.at(102).x(), 102.02);
    // The cursor's time reads as the axis does: clock time zoomed in, days for all 400 hours.
    key(Qt::Key_Right);
    EXPECT_EQ(view().cursor().lines().value(0), "101:00");
    key(Qt::Key_Home);
    EXPECT_EQ(view().cursor().lines().value(0), "4.21 days");
    EXPECT_LT(room.count(), 20000);
    EXPECT_DOUBLE_EQ(room.at(room.count() - 1).x(), 399.98);
}

// A screen reader speaks the focused widget's name when it changes: the cursor moved by keys
// is that name, time and values.
TEST_F(PlotViewTest, CursorMovedByKeysIsSpoken)
{
    AccessibilityEvents events;
    view().setFocus();
    const QString resting = view().accessibleName();
    const auto nameChanges = [this, &events] {
        std::vector<QString> names;
        for (const AccessibilityEvents::Event& sent : events.sentTo(&view(), QAccessible::NameChanged))
            names.push_back(sent.name);
        events.clear();
        return names;
    };

    key(Qt::Key_Right);
    key(Qt::Key_Left);
    const QString spoken = "1:30, tl.txt: room 19.50 °C, tl.txt: energy 2.250 kWh";
    EXPECT_EQ(nameChanges(), (std::vector<QString>{"2:00, tl.txt: room 20.00 °C, tl.txt: energy 4.000 kWh", spoken}));
    EXPECT_EQ(view().accessibleName(), spoken);
    // The mouse moves it silently.
    moveMouse(at(3));
    EXPECT_TRUE(nameChanges().empty());
    key(Qt::Key_Escape);
    EXPECT_EQ(nameChanges(), std::vector<QString>{resting});

    // A run added while the cursor is spoken renames the chart once the cursor goes.
    key(Qt::Key_Right);
    const QString cursorName = view().accessibleName();
    const std::filesystem::path third = m_directory.file("third.txt");
    writeFile(third, rows(2));
    ASSERT_TRUE(m_window.addFiles({qpath(third)}).isEmpty());
    EXPECT_EQ(view().accessibleName(), cursorName);
    key(Qt::Key_Escape);
    EXPECT_EQ(view().accessibleName(), "Chart of 3 runs");
}

} // namespace

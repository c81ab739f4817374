// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/change_markers.h"
#include "lab/lab_window.h"
#include "lab/live_chart.h"
#include "lab/run_panel.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/quantities.h"
#include "tests/support/case_name.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

using caseName::PrintTo;

// Tests the lab window's chart while a simulation runs: the curves and marks of the live run, runs
// kept beside it, the labels of scheduled changes, the keyboard cursor and the room for texts. The
// tests step the engine by hand, one simulated minute a step, and then mostly call redraw() before
// they read the chart, so nothing depends on real time. File 0 of the chart is the live run, and
// keptFiles() gives the file numbers of the kept ones. Tests that need layout or keyboard input
// first wait until the window is exposed.
TEST(LabChart, MarksEachScheduledChangeOnceItIsMade)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("marks.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("at 1:00 sun=on\nat 2:30 sun=off\ndaily 3:00 setpoint=18\n");
    // Closed first, so that the buffered lines are in the file when the window reads it.
    file.close();
    LabWindow window('.');
    ASSERT_EQ(window.openScenario(path), QString());
    // 150 steps end at exactly 2:30, so the change due at that minute must already be marked,
    // while the daily one at 3:00 is still to come.
    for (int minute = 0; minute < 150; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    const QList<QPointF> marks = window.liveChart().changeMarks()->points();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_DOUBLE_EQ(marks[0].x(), 1.0);
    EXPECT_DOUBLE_EQ(marks[1].x(), 2.5);
    // Carries on to 1621 steps in all, which is 27:01. The daily change has then been made at 3:00
    // and at 27:00, which adds two marks to the first two.
    for (int minute = 150; minute < 24 * 60 + 181; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    EXPECT_EQ(window.liveChart().changeMarks()->points().size(), 4); // and 3:00 on two days
}

// The viewer's cursor on the live run: keys move it a row and a screen reader hears it.
TEST(LabChart, CursorReadsTheRunByKeys)
{
    LabWindow window('.');
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int minute = 0; minute < 60; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    PlotView& view = window.chartView();
    // Without a cursor the accessible name sums up the chart. While the cursor is shown the name
    // is its readout, and Escape brings the summary back.
    EXPECT_EQ(view.accessibleName(), "Chart of 1 run");
    EXPECT_TRUE(view.accessibleDescription().startsWith("This run: room 19.8 to 20.2 °C"))
        << view.accessibleDescription().toStdString();
    EXPECT_TRUE(view.accessibleDescription().endsWith(", 1:00 h")) << view.accessibleDescription().toStdString();
    view.setFocus();
    // Home sets the cursor at the start of the run, so the steps to the right begin from a known
    // row.
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_Right);
    const QString first = view.readoutText();
    EXPECT_TRUE(first.contains("This run: room")) << first.toStdString();
    EXPECT_EQ(view.accessibleName(), first);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_NE(view.readoutText(), first);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(view.accessibleName(), "Chart of 1 run");
}

// The legend's line style per quantity holds for the run's curves too, in pens whose dashes
// are quick to draw, also once the palette changed.
TEST(LabChart, TheRunsCurvesHaveTheLegendsLineStyles)
{
    LabWindow window('.');
    // One step gives the run a curve to keep, so that both a live and a kept file can be compared
    // with the legend.
    window.engine().stepOnce();
    window.panel().keepRunButton()->click();
    ASSERT_EQ(window.liveChart().keptFiles().size(), 1u);
    const std::size_t kept = window.liveChart().keptFiles().front();
    QPalette dark = window.palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    // The first pass checks the pens as they were made, the second after the dark palette has been
    // set, when colours may be chosen anew but style and width must hold.
    for (const bool paletteChanged : {false, true}) {
        if (paletteChanged)
            window.setPalette(dark);
        for (const Quantity quantity : AllQuantities) {
            const std::string name = legendName(quantity).toStdString();
            const QPen key = window.chart().quantityKey(quantity)->pen();
            for (const std::size_t file : {std::size_t{0}, kept}) {
                const QPen run = window.chart().series(file, quantity)->pen();
                EXPECT_EQ(run.style(), key.style()) << name;
                // Two custom dash styles have the same style value, so the pattern has to be
                // compared as well.
                EXPECT_EQ(run.dashPattern(), key.dashPattern()) << name;
                if (run.style() != Qt::SolidLine) {
                    // A cosmetic pen keeps its width of one pixel at any scale. Solid lines are
                    // exempt, as they have no dashes to work out.
                    EXPECT_TRUE(run.isCosmetic() && run.width() == 1) << name << " " << paletteChanged;
                }
            }
            // An alpha below 255 makes the curve partly transparent, which tells a kept run from
            // the live one. It must survive the change of palette too.
            EXPECT_LT(window.chart().series(kept, quantity)->pen().color().alpha(), 255) << name;
        }
    }
}

TEST(LabChart, KeepRunKeepsTheRunFaintWhileTheNextOneIsDrawn)
{
    LabWindow window('.');
    for (int minute = 0; minute < 120; ++minute)
        window.engine().stepOnce();
    window.panel().keepRunButton()->click();
    ASSERT_EQ(window.liveChart().keptFiles().size(), 1u);
    const std::size_t kept = window.liveChart().keptFiles().front();
    // Starts the live run anew, which must leave the kept curve with its end at 120 minutes, or
    // 2.0 hours.
    window.panel().resetAllButton()->click();
    for (int minute = 0; minute < 30; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    const QLineSeries* keptRoom = window.chart().series(kept, Quantity::Temperature);
    EXPECT_GT(keptRoom->count(), 0);
    EXPECT_DOUBLE_EQ(keptRoom->points().back().x(), 2.0);
    EXPECT_LT(keptRoom->pen().color().alpha(), 255);
    // Thirty steps give 31 rows, as the state at time zero has a row of its own.
    EXPECT_EQ(window.liveChart().rows().size(), 31u);
    // Every axis has its own ticks again after a redraw.
    for (const Quantity quantity : {Quantity::Temperature, Quantity::Energy, Quantity::HeatingPower, Quantity::Co2}) {
        const QValueAxis* axis = window.chart().axis(quantity);
        // An interval as long as the whole axis would leave hardly a tick on it.
        EXPECT_LT(axis->tickInterval(), axis->max() - axis->min()) << legendName(quantity).toStdString();
    }
}

// The run goes on after Keep run, in other weather: the kept run keeps its own rows, curves,
// legend entry and summary, those of the run as it was kept.
TEST(LabChart, AKeptRunStaysAsItWasWhileTheRunGoesOn)
{
    LabWindow window('.');
    window.show();
    for (int minute = 0; minute < 120; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    // A copy, not a reference, since the live rows go on growing after the run is kept.
    const std::vector<PlotRow> asKept = window.liveChart().rows();
    const QString summaryAsKept = window.chartView().accessibleDescription();
    window.panel().keepRunButton()->click();
    ASSERT_EQ(window.liveChart().keptFiles().size(), 1u);
    const std::size_t kept = window.liveChart().keptFiles().front();

    // Changing heating and sun makes the next three hours differ from the first two, so a kept run
    // that still followed the live one would show it.
    window.panel().switchOf(Input::Heating)->click();
    window.panel().switchOf(Input::Sun)->click();
    for (int minute = 0; minute < 180; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();

    const std::span<const PlotRow> keptRows = window.chart().rows(kept);
    // Ends the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(keptRows.size(), asKept.size());
    for (std::size_t row = 0; row < asKept.size(); ++row) {
        EXPECT_EQ(keptRows[row].hours, asKept[row].hours) << row;
        EXPECT_EQ(keptRows[row].room, asKept[row].room) << row;
        EXPECT_EQ(keptRows[row].energy, asKept[row].energy) << row;
        EXPECT_EQ(keptRows[row].sun, asKept[row].sun) << row;
    }
    for (const Quantity quantity : {Quantity::Temperature, Quantity::Energy, Quantity::Sun}) {
        const std::string name = legendName(quantity).toStdString();
        const std::vector<CurvePoint>& keptCurve = window.chart().curve(kept, quantity);
        ASSERT_FALSE(keptCurve.empty()) << name;
        EXPECT_DOUBLE_EQ(keptCurve.back().x, 2.0) << name;
        // The live run was not reset: 120 and 180 steps make 300 minutes, so its curve ends at 5.0
        // hours.
        EXPECT_DOUBLE_EQ(window.chart().curve(0, quantity).back().x, 5.0) << name;
    }
    // The sun was off until the run was kept and on afterwards, so the last points of the two
    // curves must differ.
    EXPECT_EQ(window.chart().curve(kept, Quantity::Sun).back().y, 0.0);
    EXPECT_GT(window.chart().curve(0, Quantity::Sun).back().y, 0.0);
    EXPECT_DOUBLE_EQ(window.chart().curve(kept, Quantity::Temperature).back().y, asKept.back().room);

    // The name holds the number of the kept run, its outside temperature and its U-value.
    EXPECT_EQ(window.chart().fileName(kept), QStringLiteral("Kept 1: 10 °C, U 1.0"));
    EXPECT_FALSE(window.chart().fileMark(0));
    EXPECT_TRUE(window.chart().fileMark(kept));
    EXPECT_EQ(window.chartView().accessibleName(), QStringLiteral("Chart of 2 runs"));
    // The summary of the kept run must be the one read before keeping, word for word, with just
    // the name exchanged. The whole description now covers both runs, hence the search for a part
    // of it.
    QString keptSummary = summaryAsKept;
    keptSummary.replace(QStringLiteral("This run"), window.chart().fileName(kept));
    EXPECT_TRUE(window.chartView().accessibleDescription().contains(keptSummary))
        << window.chartView().accessibleDescription().toStdString() << "\nlacks: " << keptSummary.toStdString();
}

} // namespace

namespace {

// Writes a scenario for a test to open; the file is closed as the function ends, so the lines are
// complete by then. A failed ASSERT leaves this function only, and the calling test goes on to its
// own check of openScenario().
void writeScenario(const QString& path, const QByteArray& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
}

QStringList legendLabels(PlotChart& chart)
{
    QStringList labels;
    for (const QLegendMarker* marker : chart.legend()->markers()) {
        // Qt Charts keeps a marker for a series even when its entry is hidden, so hidden ones are
        // skipped to get what a user sees.
        if (marker->isVisible())
            labels.append(marker->label());
    }
    return labels;
}

// Three runs kept in three weathers, the second removed through the View menu: the other two
// keep their rows, names, legend entries and marks, and the run stays drawn over them all.
TEST(LabKeptRuns, EachKeptRunHasItsEntryAndGoesAlone)
{
    LabWindow window('.');
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::size_t> rowCounts;
    for (const int outside : {5, -5, 0}) {
        window.panel().spinner(Input::Outside)->setValue(outside);
        // The runs last 360, 60 and 210 minutes. Their different row counts show later whether the
        // right run was removed.
        for (int minute = 0; minute < 30 * (outside + 7); ++minute)
            window.engine().stepOnce();
        window.panel().keepRunButton()->click();
        // Counted before the reset below empties the live run. The size of this list also tells
        // which kept run is the newest.
        rowCounts.push_back(window.liveChart().rows().size());
        QCoreApplication::processEvents(); // the legend lays its entries out
        EXPECT_TRUE(legendLabels(window.chart()).contains(window.liveChart().keptName(rowCounts.size() - 1)))
            << "Keep run shows its entry at once";
        window.panel().resetAllButton()->click();
    }
    LiveChart& live = window.liveChart();
    ASSERT_EQ(live.keptFiles().size(), 3u);
    EXPECT_EQ(live.keptName(0), "Kept 1: 5 °C, U 1.0");
    EXPECT_EQ(live.keptName(1), "Kept 2: -5 °C, U 1.0");
    EXPECT_EQ(live.keptName(2), "Kept 3: 0 °C, U 1.0");
    PlotChart& chart = window.chart();
    // Looks the file number up at each call, because removing a run moves the later ones to other
    // places in keptFiles().
    const auto markOf = [&](std::size_t kept) { return chart.fileMark(live.keptFiles()[kept]); };
    const auto first = markOf(0);
    const auto third = markOf(2);
    ASSERT_TRUE(first && third && markOf(1));
    EXPECT_NE(*first, *markOf(1));
    EXPECT_NE(*first, *third);

    auto* menu = window.findChild<QMenu*>(QStringLiteral("keptRunsMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[1]->text(), "Remove “Kept 2: -5 °C, U 1.0”");
    // Removes the middle run, so that there is one before it and one after it that could be
    // disturbed.
    menu->actions()[1]->trigger();
    QCoreApplication::processEvents();

    ASSERT_EQ(live.keptFiles().size(), 2u);
    EXPECT_EQ(live.keptName(0), "Kept 1: 5 °C, U 1.0");
    EXPECT_EQ(live.keptName(1), "Kept 3: 0 °C, U 1.0");
    EXPECT_EQ(chart.rows(live.keptFiles()[0]).size(), rowCounts[0]);
    EXPECT_EQ(chart.rows(live.keptFiles()[1]).size(), rowCounts[2]);
    // The former third run is now at place 1, but it keeps the mark and the number in its name
    // that it had before.
    EXPECT_EQ(markOf(0), first);
    EXPECT_EQ(markOf(1), third);
    const QStringList labels = legendLabels(chart);
    EXPECT_TRUE(labels.contains(live.keptName(0)) && labels.contains(live.keptName(1)));
    EXPECT_FALSE(labels.contains("Kept 2: -5 °C, U 1.0"));
    EXPECT_EQ(menu->actions().size(), 2);
    // The two kept runs that are left, and the live one.
    EXPECT_EQ(window.chartView().accessibleName(), "Chart of 3 runs");

    // Qt Charts draws the series in their order: the run's room curve comes after every kept one.
    const QList<QAbstractSeries*> drawn = static_cast<QChart&>(chart).series();
    const auto order = [&](std::size_t file) { return drawn.indexOf(chart.series(file, Quantity::Temperature)); };
    for (const std::size_t kept : live.keptFiles())
        EXPECT_LT(order(kept), order(0));
}

// Each change is written beside its line, upright and apart from the others, inside the plot.
TEST(LabChangeMarkers, CarryTheirChangeInsideThePlot)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("changes.txt"));
    writeScenario(path, "hours 24\nat 6:00 setpoint=16\nat 8:00 sun=on\nat 12:00 u-value=0.3\n");
    LabWindow window('.');
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.openScenario(path), QString());
    // Thirteen hours lead past the last change at 12:00, so all three have been made.
    for (int minute = 0; minute < 13 * 60; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    const ChangeMarkers& markers = window.liveChart().changeMarkers();
    EXPECT_EQ(markers.texts(), QStringList({"setpoint 16", "sun on", "U-value 0.3"}));
    const QList<QRectF> labels = markers.labelRects();
    ASSERT_EQ(labels.size(), 3);
    const QRectF plot = window.chart().plotArea();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(plot.contains(labels[i])) << i;
        // Text turned on its side is taller than it is wide, which lets labels stand close
        // together along the time axis.
        EXPECT_GT(labels[i].height(), labels[i].width()) << "upright " << i;
        if (i > 0) {
            // The labels come in order of time, so comparing neighbours is enough here.
            EXPECT_FALSE(labels[i].intersects(labels[i - 1])) << i;
        }
    }
    // Turns six o'clock into a place in the chart. Only x is used, so the 20 is just some
    // temperature to complete the point.
    const double sixOClock
        = window.chart().mapToPosition(QPointF(6, 20), window.chart().series(0, Quantity::Temperature)).x();
    // The label begins within three pixels of the line of its change.
    EXPECT_NEAR(labels[0].left(), sixOClock, 3);
}

// Changes half an hour apart on a two-day axis: a label that would run into the one before
// it is left out, never drawn over it.
TEST(LabChangeMarkers, NeverRunIntoEachOther)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("close.txt"));
    writeScenario(path, "hours 48\ndaily 6:00 setpoint=16\ndaily 6:30 setpoint=20\n");
    LabWindow window('.');
    // Half an hour is 1/96 of the 48 hours, which in a window 921 pixels wide is less than 10
    // pixels, too narrow for two labels side by side.
    window.resize(921, 691);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.openScenario(path), QString());
    for (int minute = 0; minute < 47 * 60; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    const ChangeMarkers& markers = window.liveChart().changeMarkers();
    // Changes at 6:00, 6:30, 30:00 and 30:30 make four texts. The texts list each change,
    // including those whose label is left out.
    EXPECT_EQ(markers.texts().size(), 4);
    const QList<QRectF> labels = markers.labelRects();
    // With no labels at all the loops below would pass without checking anything.
    ASSERT_FALSE(labels.isEmpty());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Compares each label with all later ones, since one may also reach past its neighbour.
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " " << j;
    }
}

} // namespace

namespace {

struct FitCase {
    const char* name;
    // The size of the window, not that of the chart within it.
    QSize size;
    int largerText; // steps of View → Larger Text
    int keptRuns;
};

// Runs the same check in different window sizes, text sizes and numbers of kept runs, as larger
// text and more legend entries both take room from the plot.
class LabChartFits : public testing::TestWithParam<FitCase> {};

// Every text the chart draws whole, as Qt Charts cuts a label short with an ellipsis where it
// lacks the room: the time axis's labels most of all, at least three of them.
TEST_P(LabChartFits, NoTextIsCutShort)
{
    const FitCase& c = GetParam();
    // Removed before the window is made, so that a text scale stored earlier does not add to the
    // steps of this case.
    QSettings().remove(QStringLiteral("lab/textScale"));
    LabWindow window('.');
    for (int step = 0; step < c.largerText; ++step)
        window.findChild<QAction*>(QStringLiteral("largerTextAction"))->trigger();
    window.resize(c.size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int kept = 0; kept < c.keptRuns; ++kept) {
        // Each kept run gets another temperature, -5, -6 and so on, so the legend has different
        // names to fit, each with a minus sign.
        window.panel().spinner(Input::Outside)->setValue(-5 - kept);
        for (int minute = 0; minute < 600; ++minute)
            window.engine().stepOnce();
        window.panel().keepRunButton()->click();
        window.panel().resetAllButton()->click();
    }
    // A full day makes the time axis long enough to need hour labels of two digits.
    for (int minute = 0; minute < 24 * 60; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    // Lets layout work that is still queued finish before the texts are read.
    QCoreApplication::processEvents();
    // Matches a bare time such as 6:00 or 24:00 from start to end, so a longer text that merely
    // contains a time is not counted.
    static const QRegularExpression clock(QStringLiteral("^\\d+:\\d\\d$"));
    int timeLabels = 0;
    for (const QGraphicsItem* item : window.chartView().scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!text || !text->isVisible())
            continue;
        const QString shown = text->toPlainText();
        // The cut may show as the single ellipsis character or as three dots, so both are looked
        // for.
        EXPECT_FALSE(shown.contains(QChar(0x2026)) || shown.contains(QStringLiteral("..."))) << shown.toStdString();
        timeLabels += clock.match(shown).hasMatch() ? 1 : 0;
    }
    // Guards against a chart that passes because its time labels are missing instead of being cut
    // short.
    EXPECT_GE(timeLabels, 3);
}

// The second size is nine tenths of 1024 by 768 in whole pixels: 921.6 gives 921 and 691.2 gives
// 691. The last case joins the largest text with the most kept runs, but on a bigger window.
INSTANTIATE_TEST_SUITE_P(Lab, LabChartFits,
                         testing::Values(FitCase{"at_1024x768", QSize(1024, 768), 0, 0},
                                         FitCase{"as_opened_on_1024x768", QSize(921, 691), 0, 2},
                                         FitCase{"larger_text", QSize(1024, 768), 2, 1},
                                         FitCase{"projector", QSize(1920, 1080), 3, 3}),
                         caseName::FromParam());

} // namespace

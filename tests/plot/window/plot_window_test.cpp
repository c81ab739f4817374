// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_window.h"
#include "plot/plot_chart.h"
#include "plot/watched_file.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include "plot/plot_view.h"
#include <QAction>
#include <QCategoryAxis>

#include <QChartView>
#include <QElapsedTimer>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using caseName::PrintTo;

// The path's bytes are read as UTF-8, so this suits the plain ASCII file names the tests below
// use.
QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Each test gets a new window with no file open and a scratch directory of its own. The tests
// write their files themselves, since several of them need a path where nothing exists yet.
class ChartWindowTest : public testing::Test {
protected:
    // Counts what is in the drawn series, so a quantity or file that is switched off gives 0.
    // Files are numbered from 0 in the order they were added.
    int points(std::size_t file = 0, Quantity quantity = Quantity::Temperature) const
    {
        return static_cast<int>(m_window.chart().series(file, quantity)->count());
    }
    // What a quantity's series shows once shown; a hidden one holds no points.
    int curvePoints(std::size_t file, Quantity quantity) const
    {
        return static_cast<int>(m_window.chart().curve(file, quantity).size());
    }
    // What the watcher or the poll would do next; the tests do not wait for them.
    void refresh() { m_window.files().at(0)->refresh(); }

    // The order of these members matters: m_path is built from m_directory, and the window,
    // declared last, is destroyed first, while the directory of its files still exists.
    ScratchDirectory m_directory;
    std::filesystem::path m_path = m_directory.file("tl.txt");
    ChartWindow m_window;
};

TEST_F(ChartWindowTest, FollowedFileGrowsRestartsAndWaits)
{
    writeFile(m_path, recordHeader() + recordRow(0));
    m_window.setFollowing(true);
    ASSERT_TRUE(m_window.addFiles({qpath(m_path)}).isEmpty());
    EXPECT_EQ(points(), 1);
    for (int row = 1; row <= 4; ++row) {
        appendFile(m_path, recordRow(row));
        refresh();
        EXPECT_EQ(points(), row + 1);
        // A record file's power belongs to the intervals between rows, and each interval adds two
        // points: after the last turn, 5 rows make 4 intervals and 8 points.
        EXPECT_EQ(curvePoints(0, Quantity::HeatingPower), 2 * row);
    }
    EXPECT_EQ(m_window.statusText(), "tl.txt: 5 rows");

    // The file now holds one row where five had been read, which must count as a new run and not
    // as an append.
    writeFile(m_path, recordHeader() + recordRow(0));
    refresh();
    EXPECT_EQ(points(), 1);
    EXPECT_EQ(m_window.statusText(), "tl.txt started over: 1 row");

    // This row is read before the file goes, so the 2 points expected after the removal show that
    // a vanished file's curve stays while the window waits for it.
    appendFile(m_path, recordRow(1));
    refresh();
    std::filesystem::remove(m_path);
    refresh();
    EXPECT_EQ(points(), 2);
    EXPECT_EQ(m_window.statusText(), "waiting for tl.txt");

    // While following, a file with only its header is no problem to report: the old points go and
    // the status tells that rows are still to come.
    writeFile(m_path, recordHeader());
    refresh();
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(m_window.statusText(), "tl.txt started over: no rows yet");
}

// The real watcher and poll, with the clock running: a new row within a second.
TEST_F(ChartWindowTest, NewRowShowsWithinASecond)
{
    writeFile(m_path, recordHeader() + recordRow(0));
    m_window.setFollowing(true);
    m_window.addFiles({qpath(m_path)});
    appendFile(m_path, recordRow(1));
    QElapsedTimer clock;
    clock.start();
    // qWait runs the event loop, which the watcher and the poll need to deliver anything; a plain
    // sleep would block them. The loop ends as soon as the second point is there and gives up
    // after 1000 ms.
    while (points() < 2 && clock.elapsed() < 1000)
        QTest::qWait(20);
    EXPECT_EQ(points(), 2) << "after " << clock.elapsed() << " ms";
}

TEST_F(ChartWindowTest, NotFollowedFileStaysAsRead)
{
    writeFile(m_path, recordHeader() + recordRow(0));
    m_window.addFiles({qpath(m_path)});
    appendFile(m_path, recordRow(1));
    // Two poll periods leave time for a poll to pick up the new row if one were running for this
    // file.
    QTest::qWait(2 * WatchedFile::PollMilliseconds);
    EXPECT_EQ(points(), 1);
    // Switching to following reads what was appended before, within the call: the second point is
    // expected with no wait and no refresh.
    m_window.setFollowing(true);
    EXPECT_EQ(points(), 2);
}

// A quantity keeps its colour in every file; the files after the first carry marks of their own.
TEST_F(ChartWindowTest, SeveralFilesEachWithTheirMarksAndName)
{
    // The second run has one row more than the first, so the point counts show which file is
    // behind which index.
    const auto other = m_directory.file("sun.txt");
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    writeFile(other, recordHeader() + recordRow(0) + recordRow(1) + recordRow(2));
    ASSERT_TRUE(m_window.addFiles({qpath(m_path), qpath(other)}).isEmpty());
    const PlotChart& chart = m_window.chart();
    EXPECT_EQ(points(0), 2);
    EXPECT_EQ(points(1), 3);
    EXPECT_EQ(chart.series(0, Quantity::Temperature)->pen().color(),
              chart.series(1, Quantity::Temperature)->pen().color());
    EXPECT_NE(chart.series(1, Quantity::Energy)->pen().color(), chart.series(1, Quantity::Temperature)->pen().color());
    // The first file has no mark; only from the second file on is one needed to tell curves of the
    // same colour apart.
    EXPECT_FALSE(chart.fileMark(0));
    ASSERT_TRUE(chart.fileMark(1));
    EXPECT_NE(chart.marks(1, Quantity::Temperature), nullptr);
    EXPECT_EQ(chart.series(0, Quantity::Temperature)->name(), "tl.txt: room °C");
    EXPECT_EQ(chart.series(1, Quantity::Energy)->name(), "sun.txt: energy kWh");
    // The time axis spans both runs.
    EXPECT_LE(chart.timeAxis()->min(), 0.0);
    EXPECT_GE(chart.timeAxis()->max(), 1.0);
}

// Every file that can be drawn is; the others are listed with path and reason.
TEST_F(ChartWindowTest, BadFilesAreListedBesideTheGoodOnes)
{
    const auto missing = m_directory.file("none.txt");
    const auto foreign = m_directory.file("foreign.txt");
    const auto fifo = m_directory.file("fifo.txt");
    const auto headerOnly = m_directory.file("header.txt");
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    writeFile(foreign, "a,b,c\n1,2,3\n");
    // A blocking open of a FIFO without a writer would wait for ever, so the kind of file has to
    // be checked before it is read. Otherwise this test would hang rather than fail.
    mkfifo(fifo.c_str(), 0600);
    writeFile(headerOnly, recordHeader());
    const QStringList errors
        = m_window.addFiles({qpath(missing), qpath(m_path), qpath(foreign), qpath(fifo), qpath(headerOnly)});
    // The problems come in the order the paths were given. The good file, second in the list,
    // leaves no entry and does not stop the ones after it from being tried.
    const QStringList expected{qpath(missing) + ": No such file or directory",
                               qpath(foreign) + ": not a record file or table (line 1 reads \"a,b,c\")",
                               qpath(fifo) + ": not a regular file", qpath(headerOnly) + ": no rows yet"};
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(m_window.problemText(), expected.join(QLatin1Char('\n')));
    ASSERT_EQ(m_window.files().size(), 1u);
    EXPECT_EQ(points(), 2);

    m_window.findChild<QToolButton*>(QStringLiteral("closeProblemsButton"))->click();
    EXPECT_TRUE(m_window.problemText().isEmpty());
}

TEST_F(ChartWindowTest, FailedOpenKeepsTheChart)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    m_window.addFiles({qpath(m_path)});
    // With true as second argument the opened files replace those already there, but only if one
    // of them opens; here none does, so the first file stays.
    m_window.addFiles({qpath(m_directory.file("none.txt"))}, true);
    ASSERT_EQ(m_window.files().size(), 1u);
    EXPECT_EQ(points(), 2);
    EXPECT_FALSE(m_window.problemText().isEmpty());

    const auto other = m_directory.file("other.txt");
    writeFile(other, recordHeader() + recordRow(0));
    // This time the replacement opens: the list still holds one file, now the other one, and the
    // problem left by the failed attempt is cleared.
    m_window.addFiles({qpath(other)}, true);
    ASSERT_EQ(m_window.files().size(), 1u);
    EXPECT_EQ(m_window.files().front()->displayName(), "other.txt");
    EXPECT_TRUE(m_window.problemText().isEmpty());
}

TEST_F(ChartWindowTest, MalformedLinesInTheStatusBar)
{
    writeFile(m_path, recordHeader() + recordRow(0) + "oops\r\n" + recordRow(1));
    m_window.addFiles({qpath(m_path)});
    EXPECT_EQ(m_window.statusText(), "tl.txt: 2 rows, 1 malformed line skipped: line 3");
}

TEST_F(ChartWindowTest, MissingFileIsAwaitedWhenFollowing)
{
    m_window.setFollowing(true);
    // When not following, a missing path is reported as an error. Here it gets its place in
    // files() at once, which refresh() below relies on when it takes entry 0.
    EXPECT_TRUE(m_window.addFiles({qpath(m_path)}).isEmpty());
    EXPECT_EQ(m_window.statusText(), "waiting for tl.txt");
    writeFile(m_path, recordHeader() + recordRow(0));
    refresh();
    EXPECT_EQ(points(), 1);
}

struct QuantityCase {
    const char* name;
    const char* action;
    Quantity quantity;
    // Whether the quantity is switched on in a new window; the test works out each later state
    // from it.
    bool shownAtStart;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in testing::Test a second time.
class QuantitySwitch : public ChartWindowTest, public testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantitySwitch, HidesCurveLegendAndAxis)
{
    const QuantityCase& c = GetParam();
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    m_window.addFiles({qpath(m_path)});
    m_window.show(); // a legend marker counts as visible only in a shown legend
    QAction* action = m_window.action(c.action);
    ASSERT_NE(action, nullptr);
    // Fetched once and used through every switch below: hiding a quantity keeps its series object
    // and only changes what it shows.
    QLineSeries* series = m_window.chart().series(0, c.quantity);
    // The legend entry stays, to be clicked again, greyed while hidden.
    const auto shown = [&] {
        // The marker is looked up anew at each call, through the series that stands for the
        // quantity in the legend. Its label has the legend's own colour only while the quantity is
        // on, so the colour is compared and not the marker's visibility.
        const QLegendMarker* key = m_window.chart().legend()->markers(m_window.chart().quantityKey(c.quantity)).front();
        return series->isVisible() && m_window.chart().axis(c.quantity)->isVisible()
            && key->labelBrush().color() == m_window.chart().legend()->labelColor();
    };
    EXPECT_EQ(action->isChecked(), c.shownAtStart);
    EXPECT_EQ(shown(), c.shownAtStart);
    // Two triggers lead back to the start, on, off, on for temperature and off, on, off for CO2,
    // so both directions are tried whichever state comes first.
    action->trigger();
    EXPECT_EQ(shown(), !c.shownAtStart);
    action->trigger();
    EXPECT_EQ(shown(), c.shownAtStart);
    // A click on the legend entry does the same, and the menu follows.
    emit m_window.chart().legend()->markers(m_window.chart().quantityKey(c.quantity)).front()->clicked();
    EXPECT_EQ(shown(), !c.shownAtStart);
    EXPECT_EQ(action->isChecked(), !c.shownAtStart);
}

TEST_F(ChartWindowTest, LegendClickHidesAFile)
{
    const auto other = m_directory.file("sun.txt");
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    writeFile(other, recordHeader() + recordRow(0) + recordRow(1));
    m_window.addFiles({qpath(m_path), qpath(other)});
    PlotChart& chart = m_window.chart();
    // Emitting the marker's signal stands for the mouse click, so the window need not be shown.
    // The entry of file 1 switches that file's curves and leaves file 0 alone.
    emit chart.legend()->markers(chart.fileKey(1)).front()->clicked();
    EXPECT_FALSE(chart.series(1, Quantity::Temperature)->isVisible());
    EXPECT_TRUE(chart.series(0, Quantity::Temperature)->isVisible());
    // Switching a quantity off and on again leaves the hidden file hidden.
    m_window.action("temperatureAction")->trigger();
    m_window.action("temperatureAction")->trigger();
    // A curve is visible only if both its quantity and its file are on. The two switches are kept
    // apart, so turning the quantity on again must not bring the file back.
    EXPECT_FALSE(chart.series(1, Quantity::Temperature)->isVisible());
    emit chart.legend()->markers(chart.fileKey(1)).front()->clicked();
    EXPECT_TRUE(chart.series(1, Quantity::Temperature)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Quantities, QuantitySwitch,
                         testing::Values(QuantityCase{"temperature", "temperatureAction", Quantity::Temperature, true},
                                         QuantityCase{"energy", "energyAction", Quantity::Energy, true},
                                         QuantityCase{"heating_power", "heatingPowerAction", Quantity::HeatingPower,
                                                      false},
                                         QuantityCase{"co2", "co2Action", Quantity::Co2, false}),
                         caseName::FromParam());

// A followed run moves the fitted time axis a tick at a time: rows that stay short of the
// axis's end leave its range, its labels and the value axes' number format alone, which Qt
// Charts would otherwise lay out anew on every read.
TEST(PlotChartAxes, FollowedRunMovesTheTimeAxisATickAtATime)
{
    PlotChart chart;
    const std::size_t file = chart.addFile(QStringLiteral("tl.txt"));
    std::vector<PlotRow> rows;
    // The times are chosen around the 10-minute ticks: 1.05 h is 63 min and puts the axis end at
    // 70 min, 1.1 h is 66 min and stays short of it, 1.2 h is 72 min and passes it.
    for (const double hours : {0.0, 0.5, 1.05, 1.1, 1.2})
        rows.push_back({hours, 20 + hours, hours, 1});
    // setRows takes the whole run so far, not just the new rows: first three, then four, then all
    // five.
    chart.setRows(file, std::span(rows).first(3), 1);
    EXPECT_DOUBLE_EQ(chart.timeAxis()->max(), 7.0 / 6); // 1:10, the next 10-minute tick
    EXPECT_EQ(chart.timeAxis()->categoriesLabels().back(), "1:10");
    // The spies are made after the first setRows, so they count only what the later calls emit.
    QSignalSpy ranges(chart.timeAxis(), &QValueAxis::rangeChanged);
    QSignalSpy labels(chart.timeAxis(), &QCategoryAxis::categoriesChanged);
    QSignalSpy formats(chart.axis(Quantity::Temperature), &QValueAxis::labelFormatChanged);

    chart.setRows(file, std::span(rows).first(4), 1);
    EXPECT_EQ(ranges.count(), 0);
    EXPECT_EQ(labels.count(), 0);
    EXPECT_EQ(formats.count(), 0);
    // The new row did reach the curve, so the zero counts above do not come from an update that
    // was left out.
    EXPECT_EQ(chart.curve(file, Quantity::Temperature).back().x, 1.1);

    // 72 min lies past the end at 70 min, so the axis moves on by one tick to 80 min, which is 4/3
    // h.
    chart.setRows(file, rows, 1);
    EXPECT_DOUBLE_EQ(chart.timeAxis()->max(), 4.0 / 3);
    // Only that the labels changed is checked, since one rebuild may emit the signal several
    // times.
    EXPECT_GT(labels.count(), 0);
    EXPECT_EQ(chart.timeAxis()->categoriesLabels().back(), "1:20");
}

// A hidden quantity's series holds no points, so the chart does not lay its line out as rows
// come; shown, it holds its curve again, also for rows that came while it was hidden.
TEST_F(ChartWindowTest, HiddenCurveIsFilledWhenShown)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    m_window.setFollowing(true);
    ASSERT_TRUE(m_window.addFiles({qpath(m_path)}).isEmpty());
    QAction* co2 = m_window.action("co2Action");
    ASSERT_FALSE(co2->isChecked());
    EXPECT_EQ(points(0, Quantity::Co2), 0);
    appendFile(m_path, recordRow(2));
    refresh();
    EXPECT_EQ(points(0, Quantity::Co2), 0);
    // The row is read and kept in the curve although the series stays empty; showing the quantity
    // later fills the series from here.
    EXPECT_EQ(curvePoints(0, Quantity::Co2), 3);

    co2->setChecked(true);
    const QLineSeries* series = m_window.chart().series(0, Quantity::Co2);
    // The third point is the row that came while the quantity was hidden. The loop below indexes
    // both lists, so a wrong count has to end the test here.
    ASSERT_EQ(series->count(), 3);
    const auto& curve = m_window.chart().curve(0, Quantity::Co2);
    for (qsizetype i = 0; i < series->count(); ++i)
        EXPECT_EQ(series->at(i), QPointF(curve[static_cast<std::size_t>(i)].x, curve[static_cast<std::size_t>(i)].y));
    appendFile(m_path, recordRow(3));
    refresh();
    EXPECT_EQ(points(0, Quantity::Co2), 4);

    // Hiding the file empties its series even for quantities that are switched on; showing it
    // again fills them with all 4 rows.
    m_window.chart().setFileShown(0, false);
    EXPECT_EQ(points(0, Quantity::Co2), 0);
    EXPECT_EQ(points(0, Quantity::Temperature), 0);
    m_window.chart().setFileShown(0, true);
    EXPECT_EQ(points(0, Quantity::Co2), 4);
    co2->setChecked(false);
    EXPECT_EQ(points(0, Quantity::Co2), 0);
}

// A record file has no heating column, so its power is the mean over each interval; a
// table's heating column is drawn as it stands (1.800, not a mean of rounded energies).
TEST_F(ChartWindowTest, PowerFromTheTableOrDerived)
{
    const auto table = m_directory.file("run.csv");
    writeFile(table, tableHeader() + tableRow(0) + tableRow(1) + tableRow(2));
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    m_window.addFiles({qpath(table)});
    m_window.action("heatLossAction")->setChecked(true);
    EXPECT_EQ(m_window.chart().axis(Quantity::HeatingPower)->titleText(), "Power (kW)");
    // Heating power itself is off at the start; its axis is visible because heat loss, just
    // switched on, is drawn against the same one.
    EXPECT_TRUE(m_window.chart().axis(Quantity::HeatingPower)->isVisible());
    const auto& heating = m_window.chart().curve(0, Quantity::HeatingPower);
    // One point for each table row. Derived power would give two for each of the 2 intervals, so 4
    // points instead of 3. The curve is read, not the series, because heating power is not shown.
    ASSERT_EQ(heating.size(), 3u);
    for (const CurvePoint& point : heating)
        EXPECT_DOUBLE_EQ(point.y, 1.8);
    EXPECT_EQ(m_window.chart().series(0, Quantity::HeatLoss)->count(), 3);
    EXPECT_EQ(m_window.chart().series(0, Quantity::HeatLoss)->at(0).y(), 0.9);

    m_window.addFiles({qpath(m_path)});
    // One file with derived power is enough to change the shared axis's title, although the
    // table's own heating column is still open beside it.
    EXPECT_EQ(m_window.chart().axis(Quantity::HeatingPower)->titleText(), "Mean heating power (kW = ΔkWh / Δh)");
    // The record file has no heat loss to draw, so its series is empty even though the quantity is
    // on.
    EXPECT_EQ(m_window.chart().series(1, Quantity::HeatLoss)->count(), 0);
    EXPECT_EQ(m_window.chart().axis(Quantity::Temperature)->alignment(), Qt::AlignLeft);
    EXPECT_EQ(m_window.chart().axis(Quantity::Energy)->alignment(), Qt::AlignRight);
}

struct ActionCase {
    const char* name;
    const char* action;
    QKeySequence keys;
};

class ActionKeys : public ChartWindowTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ActionKeys, HaveTheirStandardShortcut)
{
    QAction* action = m_window.action(GetParam().action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), GetParam().keys);
    // In Qt the ampersand marks the letter that picks the entry by keyboard when its menu is open.
    EXPECT_TRUE(action->text().contains('&')) << action->text().toStdString();
}

// The sequences are written out instead of taken from Qt's standard keys, which differ between
// platforms, so the same keys are expected everywhere.
INSTANTIATE_TEST_SUITE_P(
    Menus, ActionKeys,
    testing::Values(ActionCase{"open", "openAction", QKeySequence(QStringLiteral("Ctrl+Shift+O"))},
                    ActionCase{"add", "addAction", QKeySequence(QStringLiteral("Ctrl+D"))},
                    ActionCase{"export", "saveImageAction", QKeySequence(QStringLiteral("Ctrl+E"))},
                    ActionCase{"copy", "copyImageAction", QKeySequence(QStringLiteral("Ctrl+C"))},
                    ActionCase{"quit", "quitAction", QKeySequence(QStringLiteral("Ctrl+Q"))},
                    ActionCase{"dataTable", "dataTableAction", QKeySequence(QStringLiteral("Ctrl+T"))}),
    caseName::FromParam());

TEST_F(ChartWindowTest, EveryActionIsNamedAndTheChartDescribed)
{
    // findChildren searches the whole tree under the window, so an action added later in any menu
    // has to be given an object name too. Separators are passed over.
    for (const QAction* action : m_window.findChildren<QAction*>()) {
        if (action->isSeparator())
            continue;
        EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
    }
    for (const QAction* menu : m_window.menuBar()->actions())
        EXPECT_TRUE(menu->text().contains('&')) << menu->text().toStdString();
    // No file has been opened in this test, so the name is the one for an empty chart and the
    // description tells how to open a file.
    EXPECT_EQ(m_window.chartView().accessibleName(), "Chart, no file open");
    EXPECT_TRUE(m_window.chartView().accessibleDescription().contains("File → Open"));
}

TEST_F(ChartWindowTest, ChartFollowsThePalette)
{
    QPalette dark = m_window.palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    // No event loop runs between this call and the checks, so the chart has to take over the
    // colours while the palette is being set: Base for its background, Text for the axis labels.
    m_window.setPalette(dark);
    EXPECT_EQ(m_window.chart().backgroundBrush().color(), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(m_window.chart().timeAxis()->labelsColor(), QColor(0xee, 0xee, 0xee));
}

} // namespace

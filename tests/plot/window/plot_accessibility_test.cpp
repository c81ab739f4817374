// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_summary.h"
#include "plot/chart_window.h"
#include "plot/data_table.h"
#include "plot/image_size_dialog.h"
#include "plot/plot_chart.h"
#include "plot/range_dialog.h"
#include "plot/watched_file.h"
#include "tests/support/accessibility/accessibility_events.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include "plot/plot_view.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>

#include <QChartView>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// fromStdString reads the bytes as UTF-8; the file names used in these tests are plain ASCII.
QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A record file row: hours, room °C, kWh.
std::string row(const char* hours, const char* room, const char* energy)
{
    // The cells are passed as text so that a case fixes the exact digits in the file, while the
    // fourth column is the same in every row: row("0.50", "22.50", "0.75") gives
    // "0.50;22.50;0.75;1.00;" and a CR LF.
    return std::string(hours) + ";" + room + ";" + energy + ";1.00;\r\n";
}

// A file to be created in the scratch directory, its bytes written as they stand. The order of the
// files in a case is the order of the runs in the expected description.
struct File {
    std::string name;
    std::string bytes;
};

struct SummaryCase {
    const char* name;
    std::vector<File> files;
    std::optional<std::string> rewriteFirst; // the first file written anew while followed
    // Becomes the default locale, which decides the decimal separator of the expected numbers.
    QLocale::Language language;
    QString chartName;
    QString description;
};

class ChartSummary : public testing::TestWithParam<SummaryCase> {
protected:
    // The default locale belongs to the whole process, so it is put back here, where it happens
    // even after a failed ASSERT; otherwise a German case would change the numbers of later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    ScratchDirectory m_directory;
};

TEST_P(ChartSummary, NamesTheRunsAndDescribesEach)
{
    // Set before the window is built, so that no text is formatted in the locale of the test
    // before.
    QLocale::setDefault(QLocale(GetParam().language));
    ChartWindow window;
    window.setFollowing(true);
    QStringList paths;
    for (const File& file : GetParam().files) {
        writeFile(m_directory.file(file.name), file.bytes);
        paths.append(qpath(m_directory.file(file.name)));
    }
    // The expected texts need every file open, so a file that was not taken ends the test here.
    ASSERT_TRUE(window.addFiles(paths).isEmpty());
    if (GetParam().rewriteFirst) {
        // The file is overwritten under its own name and then refreshed by hand, so the test need
        // not wait for a poll. Both cases that do this leave the file with fewer rows than it had.
        writeFile(m_directory.file(GetParam().files.front().name), *GetParam().rewriteFirst);
        window.files().front()->refresh();
    }
    EXPECT_EQ(window.chartView().accessibleName(), GetParam().chartName);
    EXPECT_EQ(window.chartView().accessibleDescription(), GetParam().description);
}

const std::string Cold
    = recordHeader() + row("0.00", "18.00", "0.00") + row("1.00", "17.96", "1.00") + row("2.00", "21.00", "2.50");
// Half an hour, so the length reads 0:30. As a replacement for Cold it differs in each number of
// the description, so anything left over from the old run would show.
const std::string Warm = recordHeader() + row("0.00", "20.00", "0.00") + row("0.50", "22.50", "0.75");

INSTANTIATE_TEST_SUITE_P(
    Files, ChartSummary,
    testing::Values(
        SummaryCase{"OneFile",
                    {{"cold.txt", Cold}},
                    std::nullopt,
                    QLocale::English,
                    "Chart of 1 run",
                    "cold.txt: room 18.0 to 21.0 °C, energy at the end 2.50 kWh, 2:00 h"},
        SummaryCase{"TwoFiles",
                    {{"cold.txt", Cold}, {"warm.txt", Warm}},
                    std::nullopt,
                    QLocale::English,
                    "Chart of 2 runs",
                    "cold.txt: room 18.0 to 21.0 °C, energy at the end 2.50 kWh, 2:00 h; warm.txt: room 20.0 to "
                    "22.5 °C, energy at the end 0.75 kWh, 0:30 h"},
        SummaryCase{"GermanSeparator",
                    {{"warm.txt", Warm}},
                    std::nullopt,
                    QLocale::German,
                    "Chart of 1 run",
                    "warm.txt: room 20,0 to 22,5 °C, energy at the end 0,75 kWh, 0:30 h"},
        // The run that replaced the first is described, not the two joined.
        SummaryCase{"Restart",
                    {{"cold.txt", Cold}, {"warm.txt", Warm}},
                    Warm,
                    QLocale::English,
                    "Chart of 2 runs",
                    "cold.txt: room 20.0 to 22.5 °C, energy at the end 0.75 kWh, 0:30 h; warm.txt: room 20.0 to "
                    "22.5 °C, energy at the end 0.75 kWh, 0:30 h"},
        SummaryCase{"StartedOverWithoutRows",
                    {{"cold.txt", Cold}},
                    recordHeader(),
                    QLocale::English,
                    "Chart of 1 run",
                    "cold.txt: no rows yet"}),
    caseName::FromParam());

// Hours and minutes up to and including 48 h, days with one decimal beyond: 48.5 / 24 = 2.02 gives
// "2,0 days". Minutes are rounded before they are split off, so 0.9999 h, which is 59.994 minutes,
// carries over to 1:00 and not to 0:60.
TEST(RunLength, AsTheTimeAxisCounts)
{
    const struct {
        double hours;
        const char* text;
    } cases[] = {{0, "0:00 h"},   {0.9999, "1:00 h"}, {1.0 / 6, "0:10 h"}, {47.5, "47:30 h"},
                 {48, "48:00 h"}, {48.5, "2,0 days"}, {8760, "365,0 days"}};
    // German makes the separator of the days visible as a comma. There is no fixture to restore
    // the locale, so the loop uses EXPECT, which cannot leave the test before the reset below.
    QLocale::setDefault(QLocale(QLocale::German));
    for (const auto& c : cases)
        EXPECT_EQ(runLength(c.hours).toStdString(), c.text) << c.hours;
    QLocale::setDefault(QLocale::c());
}

class PlotAccessibility : public testing::Test {
protected:
    // Counts the events of one type for the chart view since the recorder was last cleared; events
    // for other widgets are left out.
    std::size_t sent(QAccessible::Event type) const { return m_events.sentTo(&m_window.chartView(), type).size(); }

    // Declared first because m_path is made from it, and because members are destroyed in reverse
    // order: the window is gone before the directory its files are in.
    ScratchDirectory m_directory;
    std::filesystem::path m_path = m_directory.file("tl.txt");
    ChartWindow m_window;
    AccessibilityEvents m_events;
};

// A screen reader hears of a new summary once per change, and a poll that finds nothing new
// stays silent.
TEST_F(PlotAccessibility, DescriptionChangeIsSentOnlyWhenTheTextChanges)
{
    writeFile(m_path, recordHeader() + recordRow(0));
    m_window.setFollowing(true);
    // Drops what building the window and switching on following may have sent, so the counts below
    // belong to addFiles alone.
    m_events.clear();
    ASSERT_TRUE(m_window.addFiles({qpath(m_path)}).isEmpty());
    EXPECT_EQ(sent(QAccessible::NameChanged), 1u);
    EXPECT_EQ(sent(QAccessible::DescriptionChanged), 1u);

    m_events.clear();
    m_window.files().front()->refresh();
    EXPECT_EQ(sent(QAccessible::NameChanged), 0u);
    EXPECT_EQ(sent(QAccessible::DescriptionChanged), 0u);

    // The added row makes the run longer but leaves the number of runs at one, so the description
    // changes and the name does not. The counts were still zero, so no clearing is needed before
    // this step.
    appendFile(m_path, recordRow(1));
    m_window.files().front()->refresh();
    EXPECT_EQ(sent(QAccessible::NameChanged), 0u);
    EXPECT_EQ(sent(QAccessible::DescriptionChanged), 1u);
    EXPECT_TRUE(m_window.chartView().accessibleDescription().endsWith("0:30 h"));

    m_events.clear();
    m_window.closeFiles();
    EXPECT_EQ(sent(QAccessible::NameChanged), 1u);
    EXPECT_EQ(m_window.chartView().accessibleName(), "Chart, no file open");
}

// Checkable items are check boxes with their state; the others stay menu items.
TEST_F(PlotAccessibility, CheckMenuItemsHaveTheirState)
{
    QMenu* view = m_window.findChild<QMenu*>(QStringLiteral("viewMenu"));
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(menu, nullptr);
    QAction* energy = m_window.action("energyAction");
    // The item is looked up by the position of its action in the menu, which takes the menu's
    // accessible children to be in the order of its actions; the check of object() below confirms
    // it for this item.
    QAccessibleInterface* item = menu->child(static_cast<int>(view->actions().indexOf(energy)));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->object(), energy);
    EXPECT_EQ(item->role(), QAccessible::CheckBox);
    EXPECT_EQ(item->text(QAccessible::Name), "Energy");
    EXPECT_TRUE(item->state().checkable);
    EXPECT_TRUE(item->state().checked);

    // Toggled through the accessibility interface, as assistive technology would do it. The change
    // must reach the action, the state read back from the same item, and the chart.
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(energy->isChecked());
    EXPECT_FALSE(item->state().checked);
    EXPECT_FALSE(m_window.chart().quantityShown(Quantity::Energy));

    QAction* follow = m_window.action("followAction");
    // Here the change comes from the window and not from the menu, and the item's state has to
    // follow it.
    m_window.setFollowing(true);
    EXPECT_TRUE(menu->child(static_cast<int>(view->actions().indexOf(follow)))->state().checked);
    QAccessibleInterface* table
        = menu->child(static_cast<int>(view->actions().indexOf(m_window.action("dataTableAction"))));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::MenuItem);
}

// The model's display texts, row by row, with the column titles as the first line if asked for. An
// invalid value turns into an empty string, so a cell without a value compares equal to "".
std::vector<QStringList> cells(const QAbstractItemModel& model, bool header = true)
{
    std::vector<QStringList> table;
    if (header) {
        QStringList titles;
        for (int column = 0; column < model.columnCount(); ++column)
            titles.append(model.headerData(column, Qt::Horizontal).toString());
        table.push_back(titles);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < model.columnCount(); ++column)
            line.append(model.data(model.index(row, column)).toString());
        table.push_back(line);
    }
    return table;
}

// The rows within the time range shown, of the files shown, with the quantities shown; the
// record file's heating power is the mean up to its row, as the chart draws it.
TEST_F(PlotAccessibility, DataTableHoldsWhatTheChartShows)
{
    const auto table = m_directory.file("sim.csv");
    const auto hidden = m_directory.file("hidden.txt");
    // The rows are half an hour apart, so the range from 0.75 to 1.5 set below keeps rows 2 and 3,
    // at 1:00 and 1:30, the upper end included. The 19.25 marks row 2 of the table, so a shift by
    // one row would be noticed.
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1) + recordRow(2) + recordRow(3) + recordRow(4));
    writeFile(table, tableHeader() + tableRow(0) + tableRow(1) + tableRow(2, "19.25") + tableRow(3) + tableRow(4));
    // Its only row is at 1:00, within the time range, so nothing but hiding the file keeps it out
    // of the table.
    writeFile(hidden, recordHeader() + recordRow(2));
    ASSERT_TRUE(m_window.addFiles({qpath(m_path), qpath(table), qpath(hidden)}).isEmpty());
    PlotChart& chart = m_window.chart();
    chart.setNamedRange(QStringLiteral("time"), PlotChart::Range{0.75, 1.5});
    chart.setFileShown(2, false);
    // Energy goes off before heating comes on: with room and energy both shown, kilowatts would be
    // a third unit and would push one of them off the chart. Sun shares the kilowatts with heating
    // and needs no further axis.
    chart.setQuantityShown(Quantity::Energy, false);
    chart.setQuantityShown(Quantity::HeatingPower, true);
    chart.setQuantityShown(Quantity::Sun, true);

    const DataTableModel model(chart);
    // The mean at 1:00 starts from the row at 0:30, which is itself outside the range: 2.000 kW
    // over half an hour is 1 kWh between the two rows. A record file has no sun column, so that
    // cell is empty and not zero.
    const std::vector<QStringList> expected{{"File", "Time (h:mm)", "room °C", "heating kW", "sun kW"},
                                            {"tl.txt", "1:00", "20.00", "2.000", ""},
                                            {"tl.txt", "1:30", "20.00", "2.000", ""},
                                            {"sim.csv", "1:00", "19.25", "1.800", "0.000"},
                                            {"sim.csv", "1:30", "20.00", "1.800", "0.000"}};
    EXPECT_EQ(cells(model), expected);

    // Rows gone from a file read as empty, never as another run's or past the end.
    writeFile(m_path, recordHeader() + recordRow(0));
    // Following was not switched on for the window in this test, so it is switched on for this
    // file before the refresh. The model is kept as it is: its first row still stands for row 2 of
    // a file that now has one row.
    m_window.files().front()->setFollowing(true);
    m_window.files().front()->refresh();
    EXPECT_EQ(cells(model, false)[0], QStringList({"", "", "", "", ""}));
    m_window.closeFiles();
    // With every file closed the model still has its four rows, and the last one, which belonged
    // to sim.csv, must read as empty too.
    EXPECT_EQ(cells(model, false)[3], QStringList({"", "", "", "", ""}));
}

// A year of minute rows: the table reads them where they are; the keyboard reaches the last.
TEST_F(PlotAccessibility, DataTableOfAYearOpensWithoutCopying)
{
    std::string bytes = recordHeader();
    constexpr int Rows = 365 * 24 * 60;
    bytes.reserve(Rows * 28);
    // to_string writes six decimals, so the last time is 8759.983333 h. Its minutes come to
    // 58.99998, which must be rounded to show as 8759:59; cutting them off would give 58.
    for (int minute = 0; minute < Rows; ++minute)
        bytes += std::to_string(minute / 60.0) + ";20.00;" + std::to_string(minute) + ".00;1.00;\r\n";
    writeFile(m_path, bytes);
    m_window.addFiles({qpath(m_path)});
    // A long file is loaded in portions. No event loop runs here, so the test asks for the next
    // portion itself until all rows are in, before the dialog is built on them.
    while (m_window.files().front()->loading())
        m_window.files().front()->refresh();
    DataTableDialog dialog(m_window.chart(), &m_window);
    dialog.show();
    ASSERT_EQ(dialog.view().model()->rowCount(), Rows);
    // Column 0 is the time here: with a single run the table has no File column.
    EXPECT_EQ(dialog.view().model()->index(Rows - 1, 0).data().toString(), "8759:59");
    // A current row from the start gives the keyboard a place to begin. The keys below go to the
    // table itself, so Escape has to pass through it to close the dialog.
    EXPECT_EQ(dialog.view().currentIndex().row(), 0);
    QTest::keyClick(&dialog.view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(dialog.view().currentIndex().row(), Rows - 1);
    QTest::keyClick(&dialog.view(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// The texts are typed into the fields as they stand. Each accepted case has to mean 15.5 to 25,
// because the test compares the axis with these two numbers.
struct RangeCase {
    const char* name;
    const char* low;
    const char* high;
    bool accepted;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test.
class RangeDialogTest : public PlotAccessibility, public testing::WithParamInterface<RangeCase> {};

// The dialog's fields go through the reader of --range: either separator, low below high.
TEST_P(RangeDialogTest, FixesTheAxisOrSaysWhy)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(8));
    m_window.addFiles({qpath(m_path)});
    PlotChart& chart = m_window.chart();
    RangeDialog dialog(chart, &m_window);
    auto* automatic = dialog.findChild<QCheckBox*>(QStringLiteral("temperatureAutomatic"));
    auto* low = dialog.findChild<QLineEdit*>(QStringLiteral("temperatureLow"));
    auto* high = dialog.findChild<QLineEdit*>(QStringLiteral("temperatureHigh"));
    ASSERT_TRUE(automatic && low && high);
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(low->isEnabled());
    // An automatic axis offers its present span.
    EXPECT_EQ(low->text().toDouble(), chart.axis(Quantity::Temperature)->min());
    automatic->setChecked(false);
    EXPECT_TRUE(low->isEnabled());
    low->setText(QLatin1String(GetParam().low));
    high->setText(QLatin1String(GetParam().high));
    EXPECT_EQ(dialog.apply(), GetParam().accepted);
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("rangeProblem"));
    // The dialog is never shown, so isVisible() would be false in every case. isVisibleTo tells
    // whether the label would be seen if the dialog were.
    EXPECT_EQ(problem->isVisibleTo(&dialog), !GetParam().accepted);
    if (GetParam().accepted) {
        ASSERT_TRUE(chart.namedRange(QStringLiteral("temperature")));
        EXPECT_EQ(chart.axis(Quantity::Temperature)->min(), 15.5);
        EXPECT_EQ(chart.axis(Quantity::Temperature)->max(), 25);
    } else {
        // A refused entry changes nothing: the axis has no fixed range and stays automatic.
        EXPECT_FALSE(chart.namedRange(QStringLiteral("temperature")));
    }
    // The time fields were left on automatic, so applying the dialog must not fix that axis; it
    // still ends at the last row, row 8 at half an hour each, which is 4 h.
    EXPECT_FALSE(chart.namedRange(QStringLiteral("time")));
    EXPECT_EQ(chart.timeAxis()->max(), 4);
}

// Equal ends are refused because low must be below high. An empty field is refused as well and
// does not stand for an open end.
INSTANTIATE_TEST_SUITE_P(Fields, RangeDialogTest,
                         testing::Values(RangeCase{"Point", "15.5", "25", true},
                                         RangeCase{"Comma", "15,5", " 25", true},
                                         RangeCase{"LowNotBelowHigh", "25", "25", false},
                                         RangeCase{"NotANumber", "15.5", "warm", false},
                                         RangeCase{"Empty", "", "25", false}),
                         caseName::FromParam());

// A fixed axis shown again as automatic fits the data again.
TEST_F(PlotAccessibility, AutomaticUndoesAFixedRange)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(8));
    m_window.addFiles({qpath(m_path)});
    PlotChart& chart = m_window.chart();
    // Set before the dialog is built, because the dialog takes its check box and texts from the
    // chart's state at that moment.
    chart.setNamedRange(QStringLiteral("time"), PlotChart::Range{1, 2});
    RangeDialog dialog(chart, &m_window);
    auto* automatic = dialog.findChild<QCheckBox*>(QStringLiteral("timeAutomatic"));
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("timeHigh"))->text(), "2");
    automatic->setChecked(true);
    ASSERT_TRUE(dialog.apply());
    EXPECT_FALSE(chart.namedRange(QStringLiteral("time")));
    EXPECT_EQ(chart.timeAxis()->max(), 4);
}

// QSize() is invalid and counts as empty, which is how a case says that a size is left as offered.
struct SizeCase {
    const char* name;
    QSize shown;
    QSize typed; // empty: left as offered
    QSize saved; // empty: as offered
};

class SaveImageSize : public PlotAccessibility, public testing::WithParamInterface<SizeCase> {};

// File → Save Image as a user goes through it: the file dialog, then the size, then the PNG.
TEST_P(SaveImageSize, OffersTheChartSizeWithinTheLimits)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(8));
    m_window.addFiles({qpath(m_path)});
    const QString target = qpath(m_directory.file("chart.png"));
    std::optional<QSize> offered;
    QTimer answer;
    // trigger() below does not return until the dialogs are closed, so they are answered from a
    // timer that fires in their own event loops. Each tick deals with the dialog then in front,
    // first the file and then the size; a tick with neither open does nothing.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast; the call
            // is virtual and still reaches the file dialog's own.
            static_cast<QDialog*>(files)->accept();
        } else if (auto* size = qobject_cast<ImageSizeDialog*>(modal)) {
            // Read before anything is typed, so it is the size the dialog came up with.
            offered = size->imageSize();
            auto* width = size->findChild<QSpinBox*>(QStringLiteral("imageWidth"));
            auto* height = size->findChild<QSpinBox*>(QStringLiteral("imageHeight"));
            if (!GetParam().typed.isEmpty()) {
                // The spin box holds the value to its limits: 20 becomes 64 and 9000 becomes 8192,
                // which is what the saved sizes of the last two cases expect.
                width->setValue(GetParam().typed.width());
                height->setValue(GetParam().typed.height());
            }
            size->accept();
        }
    });
    answer.start(20);
    m_window.resize(GetParam().shown);
    m_window.show();
    // Lets the resize and the layout take effect, so that the viewport has its final size before
    // the dialog reads it.
    QApplication::processEvents();
    m_window.action("saveImageAction")->trigger();
    answer.stop();
    // Stays empty if the size dialog never came up, and then there is nothing to compare.
    ASSERT_TRUE(offered);
    EXPECT_EQ(*offered, m_window.chartView().viewport()->size().boundedTo(QSize(8192, 8192)).expandedTo(QSize(64, 64)));
    const QSize saved = GetParam().saved.isEmpty() ? *offered : GetParam().saved;
    // The size is in logical pixels and the image in device pixels: at a ratio of 2, 320 x 200 is
    // saved as 640 x 400.
    EXPECT_EQ(QImage(target).size(), saved * m_window.devicePixelRatioF());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveImageSize,
                         testing::Values(SizeCase{"AsShown", QSize(700, 500), QSize(), QSize()},
                                         SizeCase{"Typed", QSize(700, 500), QSize(320, 200), QSize(320, 200)},
                                         SizeCase{"BelowTheSmallest", QSize(700, 500), QSize(20, 30), QSize(64, 64)},
                                         SizeCase{"AboveTheLargest", QSize(700, 500), QSize(9000, 100),
                                                  QSize(8192, 100)}),
                         caseName::FromParam());

} // namespace

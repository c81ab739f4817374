// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_window.h"
#include "lab/measurement_panel.h"
#include "lab/run_panel.h"
#include "tests/lab/simulator_runs.h"
#include "tests/support/case_name.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using caseName::PrintTo;

// Energy is named before the room, so it becomes the first column after the time. With 168 hours
// and a row every 24:00, the run ends exactly on a row.
const QByteArray SetbackWeek = "outside=5\nsetpoint=16\nhours 168\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\n"
                               "measure every 24:00\nmeasure columns energy room co2\n";

// The file name is fixed, so a directory holds one scenario at a time. The caller's directory must
// outlive every use of the path.
QString written(const QTemporaryDir& directory, const QByteArray& scenario)
{
    const QString path = directory.filePath(QStringLiteral("scenario.txt"));
    writeText(path, scenario);
    return path;
}

// The simulator's rows to all digits, by minute: the columns named in its CSV header.
std::map<long, std::map<std::string, long double>> simulatorRows(const QString& scenario)
{
    // Trimming drops the last line end. Without it the split would give an empty last line, whose
    // minute reads as 0, and its zeros would replace the values of the run's start.
    const QList<QByteArray> lines
        = simulatorOutput({QStringLiteral("--scenario"), scenario, QStringLiteral("--format=csv")})
              .trimmed()
              .split('\n');
    // Without any output the header is empty and no rows follow; the caller's at() then throws,
    // which fails the test.
    const QList<QByteArray> names = lines.value(0).split(',');
    std::map<long, std::map<std::string, long double>> rows;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> cells = line.split(',');
        // The first cell is the minute and serves as the key, so rows are found by time and not by
        // position.
        auto& row = rows[cells.value(0).toLong()];
        for (qsizetype i = 0; i < names.size(); ++i)
            row[names[i].toStdString()] = std::strtold(cells.value(i).constData(), nullptr);
    }
    return rows;
}

// Formats the long double directly: going through double first could move a value lying close to a
// half onto the other side of it. At one decimal 19.96 becomes "20.0", zero kept, as the table
// shows it.
std::string rounded(long double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
    return text;
}

class Measurements : public testing::TestWithParam<Speed> {};

// The setback week at the sheet's speeds, as fast as possible too: a row at the end of every
// day, its values the simulator's rounded as the readouts round them.
TEST_P(Measurements, FillAtEverySpeedWithTheSimulatorsValues)
{
    QTemporaryDir directory;
    const QString scenario = written(directory, SetbackWeek);
    // The window's clock reads this variable through a reference, so it is declared before the
    // window and outlives it.
    qint64 now = 0;
    LabWindow window('.', [&now] { return now; });
    ASSERT_EQ(window.openScenario(scenario), QString());
    window.engine().setSpeed(GetParam());
    window.panel().runButton()->click();
    runByTicksUntilItStops(window, now);
    ASSERT_EQ(window.engine().minute(), 168 * 60);

    const auto sim = simulatorRows(scenario);
    const std::vector<MeasuredRow>& rows = window.measurements().rows();
    // Seven days give eight rows, because minute 0 has one too. The counts are asserted, not just
    // expected, since the loop below indexes up to row 7 and dereferences the table's items.
    ASSERT_EQ(rows.size(), 8u);
    QTableWidget* table = window.measurements().table();
    ASSERT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Energy (kWh)"));
    for (int day = 0; day <= 7; ++day) {
        const long minute = day * 1440L;
        const auto& expected = sim.at(minute);
        // The cells stand in the order of the scenario's "measure columns" line; energy has two
        // decimals, the others one.
        const std::vector<std::string> cells{rounded(expected.at("energy (kWh)"), 2),
                                             rounded(expected.at("room (deg C)"), 1),
                                             rounded(expected.at("co2 (kg/day)"), 1)};
        EXPECT_EQ(rows[static_cast<std::size_t>(day)].minute, minute);
        EXPECT_EQ(rows[static_cast<std::size_t>(day)].cells, cells) << "day " << day;
        // Hours count on past a day: day 3 is minute 4320 and reads "72:00".
        EXPECT_EQ(table->item(day, 0)->text(), QStringLiteral("%1:00").arg(day * 24));
        EXPECT_EQ(table->item(day, 1)->text().toStdString(), cells[0]) << "day " << day;
    }
}

INSTANTIATE_TEST_SUITE_P(Lab, Measurements, testing::Values(Speed::Times600, Speed::Fastest),
                         [](const testing::TestParamInfo<Speed>& info) {
                             // Any speed but Fastest gets the name Times600, so a third speed
                             // needs a name of its own here: GoogleTest accepts no duplicate names
                             // in a suite.
                             return info.param == Speed::Fastest ? std::string("Fastest") : std::string("Times600");
                         });

// Another interval or other columns give the rows of the run so far at once.
TEST(LabMeasurements, AnotherIntervalTakesTheRowsOfTheRunSoFar)
{
    LabWindow window('.');
    for (int minute = 0; minute < 135; ++minute)
        window.engine().stepOnce();
    MeasurementPanel& panel = window.measurements();
    EXPECT_EQ(panel.rows().size(), 3u) << "every hour: 0:00, 1:00, 2:00";
    panel.setInterval(15);
    // Minute 135 is the ninth quarter of an hour, and with 0:00 that makes ten rows, taken from
    // minutes that had already run.
    EXPECT_EQ(panel.rows().size(), 10u);
    EXPECT_EQ(panel.rows().back().clock, "2:15");
    panel.setColumns({Reading::Heating, Reading::Loss, Reading::Sun});
    // Three readings and the time; a row's cells leave the time out, hence three below.
    EXPECT_EQ(panel.table()->columnCount(), 4);
    EXPECT_EQ(panel.rows().back().cells.size(), 3u);
    // Minute 136 is no multiple of 15 and adds nothing; the 14 steps after it reach 150, which is
    // 2:30.
    window.engine().stepOnce();
    EXPECT_EQ(panel.rows().size(), 10u);
    for (int minute = 0; minute < 14; ++minute)
        window.engine().stepOnce();
    EXPECT_EQ(panel.rows().back().clock, "2:30");
}

// The scenario's own times, and the table empties with a new run.
TEST(LabMeasurements, AScenarioNamesItsTimes)
{
    QTemporaryDir directory;
    LabWindow window('.');
    ASSERT_EQ(window.openScenario(written(directory, "hours 30\nmeasure at 0:30 6:00 26:15\n")), QString());
    while (window.engine().minute() < 30 * 60)
        window.engine().stepOnce();
    std::vector<long> minutes;
    for (const MeasuredRow& row : window.measurements().rows())
        minutes.push_back(row.minute);
    // Named times replace the regular interval, so there is no row for 0:00; 26:15 is 26 * 60 + 15
    // = 1575.
    EXPECT_EQ(minutes, (std::vector<long>{30, 360, 1575}));
    window.engine().resetAll();
    // Holds because 0:00 is not among the named times; with the hourly interval a run has a row at
    // its start.
    EXPECT_TRUE(window.measurements().rows().empty());
}

// Copied, the table pastes into a spreadsheet as cells of numbers: tabs between them and
// the decimal separator of the lab's language.
TEST(LabMeasurements, CopyAndCsvKeepTheReadoutsDigits)
{
    QTemporaryDir directory;
    LabWindow window(',');
    for (int minute = 0; minute < 60; ++minute)
        window.engine().stepOnce();
    window.measurements().copy();
    const QString copied = QApplication::clipboard()->text();
    const QStringList lines = copied.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("Time (h:mm)\tRoom (°C)\tEnergy (kWh)\tCO₂ (kg/day)"));
    EXPECT_EQ(lines.value(1), QStringLiteral("0:00\t20,0\t0,00\t0,0"));
    EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("1:00\t"))) << copied.toStdString();
    // The readout goes on with the unit and the trend, so only the part before its first space is
    // compared. Both stand at minute 60.
    EXPECT_EQ(lines.value(2).split(QLatin1Char('\t')).value(1),
              window.panel().readout(RunPanel::Room)->text().section(QLatin1Char(' '), 0, 0));

    const QString csv = directory.filePath(QStringLiteral("m.csv"));
    ASSERT_EQ(window.measurements().saveCsv(csv), QString());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark. The literal is split before the C because a
    // hex escape takes in every hex digit that follows, and C is one.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFTime (h:mm);Room (\xC2\xB0"
                                 "C);"))
        << bytes.toStdString();
    // The line ends on both sides make this the whole row, with semicolons between cells as the
    // comma is the decimal separator.
    EXPECT_TRUE(bytes.contains("\r\n0:00;20,0;0,00;0,0\r\n")) << bytes.toStdString();
}

// The hand-in: the worksheet's title, the student's name and the rows, as text in the PDF.
TEST(LabMeasurements, ThePdfHasTitleNameAndRows)
{
    QTemporaryDir directory;
    LabWindow window('.');
    ASSERT_EQ(window.openScenario(written(directory, "# Worksheet 9: a cold night\noutside=-10\nmeasure every 1:00\n")),
              QString());
    for (int minute = 0; minute < 120; ++minute)
        window.engine().stepOnce();
    const QString pdf = directory.filePath(QStringLiteral("hand-in.pdf"));
    ASSERT_EQ(window.measurements().savePdf(pdf), QString());
    QProcess text;
    // Needs pdftotext on the path; the final "-" sends the text to standard output. If it cannot
    // start, the wait returns false and the test fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("Worksheet 9: a cold night"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Name:"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("2:00"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(window.measurements().rows().back().cells.front())));

    // The folder "gone" does not exist, so saving must return a message; an empty text means
    // success.
    EXPECT_FALSE(window.measurements().savePdf(directory.filePath(QStringLiteral("gone/hand-in.pdf"))).isEmpty());
}

// Run until pauses the run when it reaches the time, at any speed.
TEST(LabMeasurements, RunUntilPausesAtTheTime)
{
    qint64 now = 0;
    LabWindow window('.', [&now] { return now; });
    window.engine().setSpeed(Speed::Fastest);
    QLineEdit* until = window.panel().runUntilField();
    QTest::keyClicks(until, QStringLiteral("24:30"));
    // Return alone starts the run; the run button is not touched.
    QTest::keyClick(until, Qt::Key_Return);
    EXPECT_TRUE(window.engine().running());
    EXPECT_EQ(window.notice(), QStringLiteral("Running at Fastest until 24:30 h."));
    // The limit of 100 turns lets a run that never pauses fail the test instead of hanging it.
    for (int tick = 0; tick < 100 && window.engine().running(); ++tick)
        window.engine().catchUp();
    EXPECT_FALSE(window.engine().running());
    // Minute 1470 is no whole number of days, so the pause has to fall inside a day.
    EXPECT_EQ(window.engine().minute(), 24 * 60 + 30);
    EXPECT_EQ(window.notice(), QStringLiteral("Paused at 24:30 h. Run with Space, step a minute with the period key."));
    window.panel().runButton()->click();
    window.engine().catchUp();
    EXPECT_GT(window.engine().minute(), 24 * 60 + 30) << "the pause was once";
}

} // namespace

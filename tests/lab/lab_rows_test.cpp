// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_formats.h"
#include "lab/lab_window.h"
#include "lab/live_chart.h"
#include "lab/run_panel.h"
#include "record/record_lock.h"
#include "tests/lab/simulator_runs.h"
#include "tests/support/case_name.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <vector>

namespace {

using caseName::PrintTo;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Equal bytes; otherwise the first line where they part.
void expectSameBytes(const QByteArray& lab, const QByteArray& sim, const std::string& what)
{
    if (lab == sim)
        return;
    const QList<QByteArray> labLines = lab.split('\n');
    const QList<QByteArray> simLines = sim.split('\n');
    qsizetype line = 0;
    while (line < labLines.size() && line < simLines.size() && labLines[line] == simLines[line])
        ++line;
    ADD_FAILURE() << what << ": line " << line + 1 << " differs: lab \"" << labLines.value(line).toStdString()
                  << "\", simulator \"" << simLines.value(line).toStdString() << "\"";
}

struct Format {
    OutputFormat format;
    QString name;
};
const Format Formats[] = {
    {OutputFormat::Record, QStringLiteral("record")},
    {OutputFormat::Table, QStringLiteral("table")},
    {OutputFormat::Csv, QStringLiteral("csv")},
};

// What the user does at a minute of the run, through the panel's widgets.
struct Click {
    long minute;
    std::function<void(RunPanel&)> act;
};

struct RowsCase {
    const char* name;
    Speed speed;
    QByteArray loaded; // a scenario opened first, or none
    std::vector<Click> clicks;
    long minutes;
    QByteArray scenario; // the same run told to the simulator
};

class Rows : public testing::TestWithParam<RowsCase> {
protected:
    // Brings the run to `minute` as the timer would: a moved clock at a set speed, a day per
    // turn as fast as possible.
    void runTo(long minute)
    {
        RunEngine& engine = window.engine();
        if (engine.speed() == Speed::Fastest) {
            while (engine.minute() < minute)
                engine.catchUp();
        } else {
            now = (minute * 1000 + minutesPerSecond(engine.speed()) / 2) / minutesPerSecond(engine.speed());
            engine.catchUp();
        }
        ASSERT_EQ(engine.minute(), minute);
    }

    QTemporaryDir directory;
    qint64 now = 0;
    LabWindow window{'.', [this] { return now; }};
};

TEST_P(Rows, AreTheSimulatorsForTheSameScenario)
{
    const RowsCase& c = GetParam();
    if (!c.loaded.isEmpty()) {
        writeText(directory.filePath(QStringLiteral("loaded.txt")), c.loaded);
        ASSERT_EQ(window.openScenario(directory.filePath(QStringLiteral("loaded.txt"))), QString());
    }
    window.engine().setSpeed(c.speed);
    window.panel().runButton()->click();
    for (const Click& click : c.clicks) {
        runTo(click.minute);
        click.act(window.panel());
    }
    runTo(c.minutes);
    window.panel().runButton()->click();

    const QString scenario = directory.filePath(QStringLiteral("scenario.txt"));
    writeText(scenario, c.scenario);
    const QString saved = directory.filePath(QStringLiteral("saved.txt"));
    ASSERT_EQ(window.saveScenario(saved), QString());
    for (const Format& format : Formats) {
        const QString path = directory.filePath(QStringLiteral("run-") + format.name);
        ASSERT_EQ(window.saveRun(path, format.format), QString());
        const QByteArray lab = contentOf(path);
        QStringList common{QStringLiteral("--format"), format.name};
        if (format.format != OutputFormat::Csv)
            common.append(QStringLiteral("--decimal-separator=."));
        expectSameBytes(lab, simulatorOutput(QStringList{QStringLiteral("--scenario"), scenario} + common),
                        format.name.toStdString());
        // The run saved as a scenario gives the simulator the same run again.
        expectSameBytes(lab, simulatorOutput(QStringList{QStringLiteral("--scenario"), saved} + common),
                        format.name.toStdString() + " from the saved scenario");
    }
}

void setSpinner(RunPanel& panel, Input input, double value)
{
    panel.spinner(input)->setValue(value);
}

INSTANTIATE_TEST_SUITE_P(
    Lab, Rows,
    testing::Values(
        RowsCase{"Times60",
                 Speed::Times60,
                 {},
                 {{0, [](RunPanel& p) { setSpinner(p, Input::Outside, -5); }},
                  {90, [](RunPanel& p) { p.switchOf(Input::Sun)->click(); }},
                  {605, [](RunPanel& p) { setSpinner(p, Input::UValue, 0.3); }},
                  {605, [](RunPanel& p) { setSpinner(p, Input::Setpoint, 23); }},
                  {1000, [](RunPanel& p) { p.switchOf(Input::Heating)->click(); }}},
                 1500,
                 "outside=-5\nat 1:30 sun=on\nat 10:05 u-value=0.3\nat 10:05 setpoint=23\nat 16:40 heating=off\n"
                 "hours 25\n"},
        RowsCase{"AsFastAsPossible",
                 Speed::Fastest,
                 {},
                 {{1440, [](RunPanel& p) { setSpinner(p, Input::Outside, -20); }},
                  {2880, [](RunPanel& p) { p.switchOf(Input::Heating)->click(); }}},
                 4320,
                 "at 24:00 outside=-20\nat 48:00 heating=off\nhours 72\n"},
        RowsCase{"ScenarioWithDailyChangesAndClicks",
                 Speed::Times600,
                 "outside=0\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\nat 2:00 sun=on\nhours 60\n",
                 {{120, [](RunPanel& p) { setSpinner(p, Input::Outside, 5); }},
                  {1800, [](RunPanel& p) { setSpinner(p, Input::Setpoint, 25); }}},
                 3000,
                 "outside=0\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\nat 2:00 sun=on\n"
                 "at 2:00 outside=5\nat 30:00 setpoint=25\nhours 50\n"}),
    caseName::FromParam{});

struct Column {
    const char* name;
    double PlotRow::*chart;
    double TableRow::*table;
    double halfUnit; // of the table's last decimal
};

// Every column of the chart's rows of a run with the sun coming out and the heating going
// off and on again, against the simulator's table of the same scenario, minute by minute.
TEST(LabChartRows, AreTheSimulatorsTableColumnByColumn)
{
    QTemporaryDir directory;
    const QString scenario = directory.filePath(QStringLiteral("changes.txt"));
    writeText(scenario, "outside=-5\nat 1:00 sun=on\nat 2:00 heating=off\nat 3:00 heating=on\nhours 4\n");
    LabWindow window('.');
    ASSERT_EQ(window.openScenario(scenario), QString());
    window.engine().setSpeed(Speed::Fastest);
    window.engine().setRunning(true);
    while (window.engine().running())
        window.engine().catchUp();
    const std::vector<PlotRow>& chart = window.liveChart().rows();

    const QList<QByteArray> lines
        = simulatorOutput({QStringLiteral("--scenario"), scenario, QStringLiteral("--format"), QStringLiteral("table"),
                           QStringLiteral("--every"), QStringLiteral("1"), QStringLiteral("--decimal-separator=.")})
              .split('\n');
    std::vector<TableRow> table;
    for (const QByteArray& line : lines.mid(2)) {
        if (const auto row = readTableRow(line.trimmed().toStdString()))
            table.push_back(*row);
    }
    ASSERT_EQ(table.size(), std::size_t{4 * 60 + 1});
    ASSERT_EQ(chart.size(), table.size());
    const Column columns[] = {
        {"hours", &PlotRow::hours, &TableRow::hours, 0.00005},
        {"room", &PlotRow::room, &TableRow::room, 0.005},
        {"heating", &PlotRow::heating, &TableRow::heating, 0.0005},
        {"heat loss", &PlotRow::heatLoss, &TableRow::heatLoss, 0.0005},
        {"sun", &PlotRow::sun, &TableRow::sun, 0.0005},
        {"energy", &PlotRow::energy, &TableRow::energy, 0.0005},
        {"co2", &PlotRow::co2, &TableRow::co2, 0.005},
    };
    for (std::size_t minute = 0; minute < table.size(); ++minute) {
        for (const Column& column : columns) {
            ASSERT_NEAR(chart[minute].*column.chart, table[minute].*column.table, column.halfUnit * 1.0001)
                << column.name << " at minute " << minute;
        }
    }
}

struct TrendCase {
    const char* name;
    QByteArray scenario;
    Speed speed;
};

class Trend : public testing::TestWithParam<TrendCase> {};

// The simulator's last two minutes, to all digits, say where the room went.
const char* trendOfLastMinute(const QByteArray& csv)
{
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    const auto room = [&](qsizetype fromEnd) {
        return std::strtold(lines[lines.size() - fromEnd].split(',').value(7).constData(), nullptr);
    };
    if (room(1) > room(2))
        return " ↑ rising";
    return room(1) < room(2) ? " ↓ falling" : " → steady";
}

// The readout's arrow when the run stops by itself, shown by the timer's ticks at the speed
// many minutes apart, against the simulator's last two minutes of the same run.
TEST_P(Trend, IsTheLastMinutesAtEverySpeed)
{
    const TrendCase& c = GetParam();
    QTemporaryDir directory;
    const QString scenario = directory.filePath(QStringLiteral("trend.txt"));
    writeText(scenario, c.scenario);
    qint64 now = 0;
    LabWindow window('.', [&now] { return now; });
    ASSERT_EQ(window.openScenario(scenario), QString());
    window.engine().setSpeed(c.speed);
    window.panel().runButton()->click();
    runByTicksUntilItStops(window, now);
    ASSERT_FALSE(window.engine().running());

    const QByteArray csv = simulatorOutput(
        {QStringLiteral("--scenario"), scenario, QStringLiteral("--format=csv"), QStringLiteral("--every=1")});
    const QString room = window.panel().readout(RunPanel::Room)->text();
    EXPECT_TRUE(room.endsWith(QStringLiteral(" °C") + QString::fromUtf8(trendOfLastMinute(csv))))
        << room.toStdString() << ", the simulator's last minute: " << trendOfLastMinute(csv);
}

INSTANTIATE_TEST_SUITE_P(
    Lab, Trend,
    testing::Values(
        TrendCase{"RisingToAHigherSetpointAtTimes10", "setpoint=25\nhours 1\n", Speed::Times10},
        TrendCase{"FallingWithTheHeatingOffAtTimes60", "heating=off\noutside=-10\nhours 5\n", Speed::Times60},
        TrendCase{"SteadyAtTheOutsideTemperatureAtTimes60", "heating=off\noutside=20\nhours 2\n", Speed::Times60},
        // Settled to the last bit after weeks without heating.
        TrendCase{"SteadyOnceSettledAsFastAsPossible", "heating=off\noutside=10\nhours 960\n", Speed::Fastest},
        // The heating holds the setpoint: the room goes up and down from minute to minute,
        // and an hour earlier it stood lower than it does now, falling.
        TrendCase{"HoldingTheSetpointAtTimes600", "hours 10\n", Speed::Times600},
        TrendCase{"EndOfTheSetbackWeekAsFastAsPossible",
                  "outside=0\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\nhours 168\n", Speed::Fastest},
        TrendCase{"EndOfTheSetbackWeekAtTimes600",
                  "outside=0\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\nhours 168\n", Speed::Times600}),
    caseName::FromParam{});

// A German lab saves with decimal commas, as the simulator does when asked for them.
TEST(LabSave, TheLabsDecimalSeparatorIsTheSimulators)
{
    QTemporaryDir directory;
    const QString scenario = directory.filePath(QStringLiteral("cold.txt"));
    writeText(scenario, "outside=-5\nsun=on\nhours 3\n");
    LabWindow window(',');
    ASSERT_EQ(window.openScenario(scenario), QString());
    while (!window.engine().finished())
        window.engine().stepOnce();
    for (const Format& format : {Formats[0], Formats[1]}) {
        const QString path = directory.filePath(QStringLiteral("saved-") + format.name);
        ASSERT_EQ(window.saveRun(path, format.format), QString());
        expectSameBytes(contentOf(path),
                        simulatorOutput({QStringLiteral("--scenario"), scenario, QStringLiteral("--format"),
                                         format.name, QStringLiteral("--decimal-separator=,")}),
                        format.name.toStdString());
    }
}

// A record the window is making is locked; saving the run over it must leave it whole.
TEST(LabSave, RefusesAFileBeingRecorded)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("tl.txt"));
    const QByteArray record = "Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;0.00;\r\n";
    QFile recording(path);
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write(record);
    recording.flush();
    ASSERT_EQ(lockForRecording(recording.handle()), std::nullopt);
    LabWindow window('.');
    window.engine().stepOnce();
    const QString problem = window.saveRun(path, OutputFormat::Record);
    EXPECT_TRUE(problem.contains(QStringLiteral("being recorded"))) << problem.toStdString();
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), record);
    // Once the recording ends, the same file can be saved.
    recording.close();
    EXPECT_EQ(window.saveRun(path, OutputFormat::Record), QString());
}

// The real timer as fast as possible: a year runs through and is drawn, and its record is
// the simulator's.
TEST(LabYear, RunsAtFullSpeedAndGivesTheSimulatorsRecord)
{
    QTemporaryDir directory;
    const QString scenario = directory.filePath(QStringLiteral("year.txt"));
    writeText(scenario, "outside=-5\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\nhours 8760\n");
    LabWindow window('.');
    window.show();
    ASSERT_EQ(window.openScenario(scenario), QString());
    window.engine().setSpeed(Speed::Fastest);
    QElapsedTimer clock;
    clock.start();
    // The program's own event loop, which waits for nothing while a zero-time timer is due.
    QEventLoop loop;
    QObject::connect(&window.engine(), &RunEngine::runningChanged, &loop, [&loop](bool running) {
        if (!running)
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    window.panel().runButton()->click();
    loop.exec();
    // What is left to draw when the run ends.
    QCoreApplication::processEvents();
    const qint64 milliseconds = clock.elapsed();
    ASSERT_FALSE(window.engine().running());
    testing::Test::RecordProperty("year_milliseconds", static_cast<int>(milliseconds));
    std::cout << "a simulated year ran and was drawn in " << milliseconds << " ms\n";
    EXPECT_EQ(window.engine().minute(), 8760 * 60);
    EXPECT_EQ(window.liveChart().rows().size(), std::size_t{8760 * 60 + 1});
    const QString path = directory.filePath(QStringLiteral("year-record.txt"));
    ASSERT_EQ(window.saveRun(path, OutputFormat::Record), QString());
    expectSameBytes(contentOf(path),
                    simulatorOutput({QStringLiteral("--scenario"), scenario, QStringLiteral("--format"),
                                     QStringLiteral("record"), QStringLiteral("--decimal-separator=.")}),
                    "record");
}

} // namespace

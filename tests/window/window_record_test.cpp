// SPDX-License-Identifier: GPL-3.0-or-later
// The window and calidometer-sim must record the same run byte for byte: the window is
// driven as a user would drive it (RECORD before the first tick, then clicks on the
// spinners and switches at the scheduled minutes), the simulator gets the same inputs on its
// command line. And calidometer-sim --check must accept the records students really make:
// RECORD ticked late, after a change, the file saved again with LF or blank lines at its end.
#include "tests/support/window/form1_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An input set before the first tick (`at` empty) or when the clock shows `at`.
struct Setting {
    std::string at;
    std::string name;
    std::string value;
};

struct Scenario {
    const char* name;
    int hours;
    std::vector<Setting> settings; // in time order
    long recordAt = -1;            // the clock minute RECORD is ticked at, -1: before the first tick
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

long minuteOf(const std::string& at)
{
    if (at.empty())
        return 0;
    const std::size_t colon = at.find(':');
    return std::stol(at.substr(0, colon)) * 60 + std::stol(at.substr(colon + 1));
}

QStringList simulatorArguments(const Scenario& scenario, char decimalSeparator)
{
    QStringList arguments{"--hours", QString::number(scenario.hours), "--format",
                          "record",  "--decimal-separator",           QString(QChar(decimalSeparator))};
    for (const Setting& s : scenario.settings) {
        if (s.at.empty())
            arguments << QString::fromStdString("--" + s.name) << QString::fromStdString(s.value);
        else
            arguments << "--at" << QString::fromStdString(s.at) << QString::fromStdString(s.name + "=" + s.value);
    }
    return arguments;
}

QByteArray runSimulator(const QStringList& arguments, int exitCode = 0)
{
    QProcess simulator;
    simulator.start(QStringLiteral(CALIDO_SIM_PATH), arguments);
    if (!simulator.waitForFinished(60'000) || simulator.exitStatus() != QProcess::NormalExit
        || simulator.exitCode() != exitCode) {
        ADD_FAILURE() << "calidometer-sim " << arguments.join(' ').toStdString()
                      << " failed: " << simulator.readAllStandardError().toStdString();
        return {};
    }
    return simulator.readAllStandardOutput();
}

class WindowRecordTest : public Form1Test, public testing::WithParamInterface<std::tuple<Scenario, char>> {
protected:
    void clickRecord()
    {
        const QRect box = form().CheckBox1.geometry();
        clickAt(QPoint(box.left() + 8, box.center().y()));
    }

    // Clicks the spinner's arrows until it stands at `position`, at least once, so its
    // handler has given the model that position whatever the model held before.
    void clickSpinnerTo(tk::UpDown& spinner, int position)
    {
        if (spinner.position() == position)
            spinner.click(position > spinner.minimum() ? tk::UpDownButton::Down : tk::UpDownButton::Up);
        for (int clicks = 0; spinner.position() != position; ++clicks) {
            ASSERT_LT(clicks, 200) << "the spinner does not reach " << position;
            spinner.click(spinner.position() < position ? tk::UpDownButton::Up : tk::UpDownButton::Down);
        }
    }

    void apply(const Setting& setting)
    {
        const bool on = setting.value == "on";
        if (setting.name == "setpoint")
            clickSpinnerTo(form().UpDown1, std::stoi(setting.value));
        else if (setting.name == "outside")
            clickSpinnerTo(form().UpDown2, std::stoi(setting.value));
        else if (setting.name == "u-value")
            clickSpinnerTo(form().UpDown3, static_cast<int>(std::lround(std::stod(setting.value) * 10)));
        else if (setting.name == "heating" && state().HeatingOn != on)
            form().Button5.click();
        else if (setting.name == "sun" && state().SunOn != on)
            form().Button4.click();
    }

    QByteArray recordInWindow(const Scenario& scenario)
    {
        if (scenario.recordAt < 0)
            clickRecord();
        auto next = scenario.settings.begin();
        const auto applyDue = [&](long minute) {
            for (; next != scenario.settings.end() && minuteOf(next->at) == minute; ++next)
                apply(*next);
            if (minute == scenario.recordAt)
                clickRecord();
        };
        applyDue(0);
        for (long minute = 1; minute <= scenario.hours * 60L; ++minute) {
            form().Timer2Timer();
            applyDue(minute);
        }
        EXPECT_EQ(next, scenario.settings.end()) << "a setting was never made";
        clickRecord();
        EXPECT_FALSE(form().recording());
        QFile file(workDir() + QStringLiteral("/tl.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(WindowRecordTest, SimulatorWritesWhatTheWindowRecords)
{
    const auto& [scenario, decimalSeparator] = GetParam();
    if (decimalSeparator != '.')
        recreate(decimalSeparator);

    const QByteArray window = recordInWindow(scenario);
    // Header, first row, then a row every 30 minutes: an empty or cut record cannot pass.
    ASSERT_EQ(window.count("\r\n"), 2 + scenario.hours * 2);
    EXPECT_EQ(runSimulator(simulatorArguments(scenario, decimalSeparator)).toStdString(), window.toStdString());
}

const Scenario Scenarios[] = {
    {"Defaults", 24, {}},
    {"HeatingOff", 24, {{"", "heating", "off"}}},
    {"SunOnAtTwo", 24, {{"2:00", "sun", "on"}}},
    {"ColdLeakyHouse", 48, {{"", "setpoint", "25"}, {"", "outside", "-20"}, {"", "u-value", "6.0"}}},
    {"FourChanges",
     12,
     {{"0:45", "setpoint", "23"}, {"3:10", "u-value", "0.4"}, {"6:00", "heating", "off"}, {"9:59", "outside", "30"}}},
};

std::string caseNameOf(const testing::TestParamInfo<std::tuple<Scenario, char>>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == '.' ? "Point" : "Comma");
}

INSTANTIATE_TEST_SUITE_P(Scenarios, WindowRecordTest,
                         testing::Combine(testing::ValuesIn(Scenarios), testing::Values('.', ',')), caseNameOf);

class WindowRecordLockTest : public Form1Test {};

// The simulator must not empty or write into the file the window records: it is refused
// with the window's own words, exit 1, and the record goes on untouched. Once RECORD is
// off, the same command writes the file.
TEST_F(WindowRecordLockTest, SimulatorRefusesTheFileTheWindowRecords)
{
    const QRect box = form().CheckBox1.geometry();
    clickAt(QPoint(box.left() + 8, box.center().y()));
    ASSERT_TRUE(form().recording());
    const QString path = workDir() + QStringLiteral("/tl.txt");
    const QByteArray before = recordBytes();

    QProcess simulator;
    simulator.start(QStringLiteral(CALIDO_SIM_PATH), {"--hours", "1", "--output", path});
    ASSERT_TRUE(simulator.waitForFinished(60'000));
    EXPECT_EQ(simulator.exitCode(), 1);
    EXPECT_EQ(simulator.readAllStandardError().toStdString(),
              "calidometer-sim: cannot write '" + path.toStdString() + "': being recorded by another Calidometer\n");
    EXPECT_EQ(recordBytes(), before);
    form().Timer2Timer();
    EXPECT_TRUE(form().recording());

    clickAt(QPoint(box.left() + 8, box.center().y()));
    ASSERT_FALSE(form().recording());
    simulator.start(QStringLiteral(CALIDO_SIM_PATH), {"--hours", "1", "--output", path});
    ASSERT_TRUE(simulator.waitForFinished(60'000));
    EXPECT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();
    EXPECT_EQ(recordBytes().count("\r\n"), 4);
}

class WindowRecordCheckTest : public WindowRecordTest {};

// A student's file, as saved again by an editor or passed around.
QByteArray asSavedAgain(QByteArray record, int variant)
{
    if (variant == 1)
        record.replace("\r\n", "\n");
    if (variant == 2)
        record.append("\r\n\r\n");
    return record;
}

TEST_P(WindowRecordCheckTest, CheckAcceptsTheWindowsRecord)
{
    const auto& [scenario, decimalSeparator] = GetParam();
    if (decimalSeparator != '.')
        recreate(decimalSeparator);
    const QByteArray window = recordInWindow(scenario);
    QStringList arguments = simulatorArguments(scenario, decimalSeparator);
    arguments = arguments.mid(6); // the inputs only: the length and format come from the file
    const QString path = workDir() + QStringLiteral("/student.txt");

    for (int variant = 0; variant < 3; ++variant) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(asSavedAgain(window, variant));
        file.close();
        const std::string report = runSimulator(QStringList(arguments) << "--check" << path).toStdString();
        EXPECT_NE(report.find("lines of '" + path.toStdString() + "' match the simulation (RECORD ticked at "),
                  std::string::npos)
            << "variant " << variant << ": " << report;
    }
}

class WindowRecordUnexplainedTest : public WindowRecordTest {};

// Without the change made before RECORD was ticked, the first row cannot be explained.
TEST_P(WindowRecordUnexplainedTest, CheckNamesAFirstRowTheSettingsCannotGive)
{
    const auto& [scenario, decimalSeparator] = GetParam();
    ASSERT_LT(minuteOf(scenario.settings.front().at), scenario.recordAt);
    if (decimalSeparator != '.')
        recreate(decimalSeparator);
    const QByteArray window = recordInWindow(scenario);
    const QString path = workDir() + QStringLiteral("/student.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(window);
    file.close();

    const std::string report = runSimulator({"--check", path}, 1).toStdString();
    EXPECT_TRUE(report.starts_with("line 2: the first row '")) << report;
    EXPECT_NE(report.find("cannot come from these settings"), std::string::npos) << report;
}

const Scenario LateScenarios[] = {
    {"RecordAtOneTwelve", 3, {}, 72},
    {"RecordAtMinute59", 2, {}, 59},
};

// RECORD ticked after a change the check must be told of.
const Scenario ChangeThenRecordScenarios[] = {
    {"RecordAfterAChange", 5, {{"0:20", "outside", "-10"}, {"2:00", "sun", "on"}}, 47},
    {"RecordOnTheHalfHour", 2, {{"0:10", "heating", "off"}}, 30},
};

INSTANTIATE_TEST_SUITE_P(LateRecords, WindowRecordCheckTest,
                         testing::Combine(testing::ValuesIn(LateScenarios), testing::Values('.', ',')), caseNameOf);
INSTANTIATE_TEST_SUITE_P(ChangeThenRecord, WindowRecordCheckTest,
                         testing::Combine(testing::ValuesIn(ChangeThenRecordScenarios), testing::Values('.', ',')),
                         caseNameOf);
INSTANTIATE_TEST_SUITE_P(ChangeThenRecord, WindowRecordUnexplainedTest,
                         testing::Combine(testing::ValuesIn(ChangeThenRecordScenarios), testing::Values('.', ',')),
                         caseNameOf);

} // namespace

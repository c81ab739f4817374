// SPDX-License-Identifier: GPL-3.0-or-later
// What a good command line asks the simulator to do.
#include "sim/arguments.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// The defaults are what an empty command line must give, such as 24 * 60 = 1440 minutes. Each case
// sets only what its arguments change, so every other field also checks that an option has no side
// effect on it.
struct Wanted {
    long double setpoint = 20, outside = 10, uValue = 1.0L;
    bool heating = true, sun = false;
    std::vector<Change> changes;
    long minutes = 24 * 60;
    OutputFormat format = OutputFormat::Record;
    long every = 1;
    std::optional<char> decimalSeparator;
    std::optional<std::string> output;
    std::optional<std::string> check;
    // Compared only when a check is wanted, as are the path and the exact flag.
    long double tolerance = 0;
    bool exact = false;
    bool printScenario = false;
};

// The arguments are views of string literals, which outlive the parameter list, so copying a case
// is enough to keep them valid.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string_view> arguments;
    Wanted wanted;
};

// Lets a case state its differences from the defaults in one expression, inside the parameter
// list: the callable gets a fresh Wanted by reference and the changed object is returned.
Wanted with(auto change)
{
    Wanted wanted;
    change(wanted);
    return wanted;
}

// Takes both ends of both lists, so lists of different lengths are unequal instead of being read
// past the shorter one. The order counts as well.
bool sameChanges(const std::vector<Change>& a, const std::vector<Change>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Change& x, const Change& y) {
        return x.minute == y.minute && x.setting.input == y.setting.input && x.setting.value == y.setting.value;
    });
}

class SimArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(SimArgumentsTest, DescribeTheRun)
{
    const ArgumentsCase& c = GetParam();
    const Arguments parsed = parseArguments(c.arguments);
    // The pointer is null when parsing succeeded. The message after the assertion is evaluated
    // only when it fails, that is, when there is an error to read.
    const auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_EQ(error, nullptr) << error->message;
    const auto& request = std::get<RunRequest>(parsed);
    const Wanted& w = c.wanted;
    EXPECT_EQ(request.run.start.SetpointTemp, w.setpoint);
    EXPECT_EQ(request.run.start.OutsideTemp, w.outside);
    EXPECT_EQ(request.run.start.UValue, w.uValue);
    EXPECT_EQ(request.run.start.HeatingOn, w.heating);
    EXPECT_EQ(request.run.start.SunOn, w.sun);
    EXPECT_TRUE(sameChanges(request.run.changes, w.changes));
    EXPECT_EQ(request.run.minutes, w.minutes);
    EXPECT_EQ(request.format, w.format);
    EXPECT_EQ(request.every, w.every);
    EXPECT_EQ(request.decimalSeparator, w.decimalSeparator);
    EXPECT_EQ(request.output, w.output);
    // Presence is compared first and the contents only if both sides have a check; a one-sided
    // check has then already failed, and neither optional is read while empty.
    EXPECT_EQ(request.check.has_value(), w.check.has_value());
    if (request.check && w.check) {
        EXPECT_EQ(request.check->path, *w.check);
        EXPECT_EQ(request.check->tolerance, w.tolerance);
        EXPECT_EQ(request.check->exact, w.exact);
    }
    EXPECT_EQ(request.printScenario, w.printScenario);
}

// A case with an empty Wanted expects the plain defaults. A dash as output is one of these: it is
// expected to leave the output path unset, the same as not giving the option.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimArgumentsTest,
    testing::Values(
        ArgumentsCase{"Defaults", {}, {}},
        ArgumentsCase{"StartInputs",
                      {"--setpoint", "22", "--outside", "-5", "--u-value", "0.3", "--heating", "off", "--sun", "on"},
                      with([](Wanted& w) {
                          // The value is divided in long double because the comparison is exact:
                          // the literal 0.3 is a double and would differ in the last digits where
                          // long double is wider.
                          w.setpoint = 22, w.outside = -5, w.uValue = 3 / 10.0L, w.heating = false, w.sun = true;
                      })},
        ArgumentsCase{"UValueWithComma", {"--u-value", "0,3"}, with([](Wanted& w) { w.uValue = 3 / 10.0L; })},
        ArgumentsCase{
            "ChangesAtTheirClockMinute",
            {"--at", "0:00", "sun=on", "--at", "2:05", "u-value=2.5", "--at", "26:59", "setpoint=15", "--hours", "27"},
            with([](Wanted& w) {
                // Minutes count from the start of the run: 2:05 is 2 * 60 + 5 = 125 and 26:59 is
                // 26 * 60 + 59 = 1619, the last minute before the end at 27 * 60 = 1620. The
                // U-value is held in tenths, so 2.5 becomes 25.
                w.changes = {{0, {Input::Sun, 1}}, {125, {Input::UValue, 25}}, {1619, {Input::Setpoint, 15}}};
                w.minutes = 27 * 60;
            })},
        ArgumentsCase{"FractionOfAnHour", {"--hours", "1.5"}, with([](Wanted& w) { w.minutes = 90; })},
        ArgumentsCase{"Table", {"--format", "table", "--every", "15"}, with([](Wanted& w) {
                          w.format = OutputFormat::Table, w.every = 15;
                      })},
        ArgumentsCase{
            "DecimalSeparator", {"--decimal-separator", ","}, with([](Wanted& w) { w.decimalSeparator = ','; })},
        ArgumentsCase{"Output", {"--output", "run.csv"}, with([](Wanted& w) { w.output = "run.csv"; })},
        ArgumentsCase{"Check", {"--check", "tl.txt", "--tolerance", "0.01"}, with([](Wanted& w) {
                          // Goes through double on purpose of the exact comparison: 0.01L may
                          // differ from the double 0.01, and the expected tolerance is the latter.
                          w.check = "tl.txt", w.tolerance = static_cast<long double>(0.01);
                      })},
        ArgumentsCase{"CheckExactFromStandardInput", {"--check", "-", "--exact"}, with([](Wanted& w) {
                          // The dash is kept as the path here, unlike for the output, where it
                          // leaves the path unset.
                          w.check = "-", w.exact = true;
                      })},
        ArgumentsCase{"Csv", {"--format", "csv", "--every", "60"}, with([](Wanted& w) {
                          w.format = OutputFormat::Csv, w.every = 60;
                      })},
        ArgumentsCase{"PrintScenario", {"--print-scenario"}, with([](Wanted& w) { w.printScenario = true; })},
        // The conventions of a command line.
        ArgumentsCase{"ValueAfterEquals", {"--hours=2", "--format=table"}, with([](Wanted& w) {
                          w.minutes = 120, w.format = OutputFormat::Table;
                      })},
        ArgumentsCase{"NegativeValueAfterSpace", {"--outside", "-5"}, with([](Wanted& w) { w.outside = -5; })},
        ArgumentsCase{"NegativeValueAfterEquals", {"--outside=-20"}, with([](Wanted& w) { w.outside = -20; })},
        ArgumentsCase{"AtWithEquals", {"--at=1:00", "outside=-3"}, with([](Wanted& w) {
                          // Only the time is attached with the equals sign; the assignment is
                          // still the next separate argument.
                          w.changes = {{60, {Input::Outside, -3}}};
                      })},
        ArgumentsCase{
            "AssignmentsPairedInOrder", {"--at", "1:00", "--at", "2:00", "sun=on", "sun=off"}, with([](Wanted& w) {
                // The first time takes the first assignment and the second time the second, even
                // when both times come before both assignments.
                w.changes = {{60, {Input::Sun, 1}}, {120, {Input::Sun, 0}}};
            })},
        ArgumentsCase{"DoubleDashEndsTheOptions", {"--at", "1:00", "--", "sun=on"}, with([](Wanted& w) {
                          // The assignment after the double dash still belongs to the --at before
                          // it.
                          w.changes = {{60, {Input::Sun, 1}}};
                      })},
        ArgumentsCase{"DashIsStandardOutput", {"--output", "-"}, {}},
        ArgumentsCase{
            "LastValueWins", {"--setpoint", "22", "--setpoint=23"}, with([](Wanted& w) { w.setpoint = 23; })}),
    caseName::FromParam());

TEST(SimArguments, HelpAndVersionHaveShortForms)
{
    for (const std::string_view help : {"-h", "--help"}) {
        // Valid run options come first, so the test also shows that a request for help wins over
        // them.
        const std::vector<std::string_view> arguments{"--hours", "2", help};
        EXPECT_TRUE(std::holds_alternative<ShowHelp>(parseArguments(arguments))) << help;
    }
    for (const std::string_view version : {"-V", "--version"}) {
        const std::vector<std::string_view> arguments{version};
        EXPECT_TRUE(std::holds_alternative<ShowVersion>(parseArguments(arguments))) << version;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's table and its record check, run in-process on small runs.
#include "sim/arguments.h"
#include "sim/help_text.h"
#include "sim/record_check.h"
#include "sim/run_output.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace {

using caseName::PrintTo;

// The output of a run, collected in memory through the same stdio path as a file.
std::string written(const RunDescription& run, char decimalSeparator)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&text, &size);
    Output output(file);
    writeRun(run, output, decimalSeparator);
    std::fclose(file);
    std::string result(text, size);
    std::free(text);
    return result;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start));
    fields.push_back(line.substr(start));
    return fields;
}

RunDescription tableRun(long minutes, long every)
{
    RunDescription run;
    run.minutes = minutes;
    run.format = OutputFormat::Table;
    run.every = every;
    return run;
}

TEST(SimTable, StartsWithSeparatorLineHeaderAndTheStartState)
{
    RunDescription run = tableRun(1, 1);
    run.start.SunOn = true;
    const std::vector<std::string> lines = linesOf(written(run, ','));

    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "sep=;");
    EXPECT_EQ(lines[1],
              "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);"
              "CO2 (kg/day)");
    EXPECT_EQ(lines[2], "0:00;0,0000;20,00;0,000;0,000;0,500;0,000;0,00");
    // The first step from the start: 1000 W of loss against 500 W of sun, no heating yet,
    // and the CO2 rate divided by the start's 0.000001 h: 0.000001 × 24 / 0.000001 × 0.242 × 5/3.
    EXPECT_EQ(lines[3], "0:01;0,0167;19,99;0,000;1,000;0,500;0,000;9,68");
}

struct EveryCase {
    const char* name;
    long minutes;
    long every;
    std::vector<std::string> times; // the first column of every row
};

class SimTableEvery : public testing::TestWithParam<EveryCase> {};

TEST_P(SimTableEvery, RowsAtTheStartAndEveryNMinutes)
{
    const EveryCase& c = GetParam();
    const std::vector<std::string> lines = linesOf(written(tableRun(c.minutes, c.every), '.'));
    std::vector<std::string> times;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(lines[i]);
        ASSERT_EQ(fields.size(), 8u) << lines[i];
        times.push_back(fields[0]);
    }
    EXPECT_EQ(times, c.times);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimTableEvery,
    testing::Values(
        EveryCase{"EveryMinute", 3, 1, {"0:00", "0:01", "0:02", "0:03"}},
        EveryCase{
            "EverySevenInAnHour", 60, 7, {"0:00", "0:07", "0:14", "0:21", "0:28", "0:35", "0:42", "0:49", "0:56"}},
        EveryCase{"EndBetweenRows", 150, 90, {"0:00", "1:30"}}, EveryCase{"LongerThanTheRun", 10, 60, {"0:00"}},
        EveryCase{"PastADay", 26 * 60, 390, {"0:00", "6:30", "13:00", "19:30", "26:00"}}),
    caseName::FromParam());

// Both formats come from the same run: wherever the record has a row, the table's room
// temperature and CO2 rate (two decimals in both) must read the same.
TEST(SimTable, AgreesWithTheRecordOfTheSameRun)
{
    RunDescription run = tableRun(24 * 60, 30);
    run.start.OutsideTemp = -5;
    run.changes = {{120, {Input::Sun, 1}}, {600, {Input::Heating, 0}}};
    const std::vector<std::string> table = linesOf(written(run, '.'));
    run.format = OutputFormat::Record;
    const std::vector<std::string> record = linesOf(written(run, '.'));

    ASSERT_EQ(table.size(), record.size() + 1); // "sep=;" is the extra line
    for (std::size_t row = 1; row < record.size(); ++row) {
        const std::vector<std::string> recorded = fieldsOf(record[row]);
        const std::vector<std::string> tabled = fieldsOf(table[row + 1]);
        EXPECT_EQ(tabled[2], recorded[1]) << table[row + 1];
        EXPECT_EQ(tabled[7], recorded[3]) << table[row + 1];
    }
}

// A record of four hours with the sun on from 1:00, as the window would write it.
struct CheckCase {
    const char* name;
    std::string (*alter)(std::string record);
    long double tolerance;
    long line;         // 0: all lines match
    std::string found; // what the mismatch shows for the file ("" to skip)
};

RunDescription checkedRun()
{
    RunDescription run;
    run.minutes = 4 * 60;
    run.changes = {{60, {Input::Sun, 1}}};
    return run;
}

// Replaces the text of the last field of line `line` (1-based), the CO2 rate.
std::string withCo2(std::string record, int line, const std::string& co2)
{
    std::size_t start = 0;
    for (int i = 1; i < line; ++i)
        start = record.find('\n', start) + 1;
    const std::size_t end = record.find(";\r\n", start);
    const std::size_t field = record.rfind(';', end - 1) + 1;
    return record.replace(field, end - field, co2);
}

double co2At(const std::string& record, int line)
{
    const std::vector<std::string> fields = fieldsOf(linesOf(record)[line - 1]);
    return std::stod(fields[3]);
}

std::string nudged(const std::string& record, int line, double by)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", co2At(record, line) + by);
    return withCo2(record, line, text);
}

class SimRecordCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(SimRecordCheck, NamesTheFirstLineThatDiffers)
{
    const CheckCase& c = GetParam();
    RunDescription run = checkedRun();
    const std::string file = c.alter(written(run, '.'));

    const RecordCheck check = checkRecord(run, file, decimalSeparatorOf(file), c.tolerance);

    if (c.line == 0) {
        EXPECT_FALSE(check.mismatch) << "line " << check.mismatch->line << ": " << check.mismatch->found;
        EXPECT_EQ(check.lines, 2 + 8);
        return;
    }
    ASSERT_TRUE(check.mismatch);
    EXPECT_EQ(check.mismatch->line, c.line);
    if (!c.found.empty()) {
        EXPECT_EQ(check.mismatch->found, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimRecordCheck,
    testing::Values(CheckCase{"Unchanged", [](std::string r) { return r; }, 0, 0, ""},
                    CheckCase{"LineFeedsOnly",
                              [](std::string r) {
                                  std::erase(r, '\r');
                                  return r;
                              },
                              0, 0, ""},
                    CheckCase{"CommaSeparator",
                              [](std::string r) {
                                  std::replace(r.begin(), r.end(), '.', ',');
                                  return r;
                              },
                              0, 0, ""},
                    CheckCase{"HeaderChanged", [](std::string r) { return "Time" + r.substr(4); }, 0, 1,
                              "Time;Innentemp;Arbeit;CO2"},
                    CheckCase{"OneRowChanged", [](std::string r) { return nudged(r, 5, 0.01); }, 0, 5, ""},
                    CheckCase{"WithinTolerance", [](std::string r) { return nudged(r, 5, 0.01); }, 0.01L, 0, ""},
                    CheckCase{"BeyondTolerance", [](std::string r) { return nudged(r, 5, 0.02); }, 0.01L, 5, ""},
                    CheckCase{"TextForNumber", [](std::string r) { return withCo2(r, 7, "abc"); }, 1, 7, ""},
                    CheckCase{"LastRowMissing",
                              [](std::string r) { return r.substr(0, r.rfind('\n', r.size() - 2) + 1); }, 0, 10,
                              "(end of file)"},
                    CheckCase{"RowTooMany", [](std::string r) { return r + "4.50;20.00;1.00;1.00;\r\n"; }, 0, 11,
                              "4.50;20.00;1.00;1.00;"}),
    caseName::FromParam());

// A differing line is shown beside the expected one in the file's own decimal separator,
// which comes from its rows: the header has no numbers to tell it.
TEST(SimRecordCheck, ShowsTheExpectedLineInTheFilesSeparator)
{
    for (const char separator : {'.', ','}) {
        const RunDescription run = checkedRun();
        const std::string file = nudged(written(run, '.'), 5, 0.01);
        std::string shown = file;
        std::replace(shown.begin(), shown.end(), '.', separator);

        const RecordCheck check = checkRecord(run, shown, decimalSeparatorOf(shown), 0);

        ASSERT_TRUE(check.mismatch) << separator;
        const std::string expected = linesOf(written(run, separator))[4];
        EXPECT_EQ(check.mismatch->expected, expected) << separator;
    }
}

// Every worked example of --help must be a valid command line.
TEST(SimHelp, ExamplesAreValidCommandLines)
{
    const std::string help(helpText());
    int examples = 0;
    for (std::size_t at = help.find("    calidometer-sim "); at != std::string::npos;
         at = help.find("    calidometer-sim ", at + 1)) {
        std::string command;
        for (std::size_t end = at;; at = end + 1) {
            end = help.find('\n', at);
            const std::string line = help.substr(at, end - at);
            command += line.ends_with('\\') ? line.substr(0, line.size() - 1) : line;
            if (!line.ends_with('\\'))
                break;
        }
        std::vector<std::string> words;
        for (std::size_t start = command.find_first_not_of(' '); start != std::string::npos;) {
            const std::size_t end = command.find(' ', start);
            words.push_back(command.substr(start, end - start));
            start = command.find_first_not_of(' ', end);
        }
        const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
        const Arguments parsed = parseArguments(arguments);
        EXPECT_TRUE(std::holds_alternative<RunDescription>(parsed)) << command;
        ++examples;
    }
    EXPECT_EQ(examples, 3);
}

} // namespace

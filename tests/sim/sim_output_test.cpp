// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's table and its record check, run in-process on small runs.
#include "run/summary.h"
#include "sim/arguments.h"
#include "sim/help_text.h"
#include "sim/record_check.h"
#include "sim/requested_output.h"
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
std::string written(const RunRequest& request, char decimalSeparator)
{
    // open_memstream keeps these two up to date, but they are only reliable after a flush or
    // close. That is why the stream is closed before they are read.
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&text, &size);
    Output output(file);
    writeRequested(request, output, decimalSeparator);
    std::fclose(file);
    // The size is passed explicitly so that the copy does not depend on a terminating zero. The
    // buffer was allocated by the stream and belongs to the caller, who frees it once the copy is
    // made.
    std::string result(text, size);
    std::free(text);
    return result;
}

// Splits text in which every line, the last included, ends in "\r\n"; that is a precondition. The
// line ends are dropped, and the final one adds no empty line: "a\r\nb\r\n" gives "a" and "b". The
// CSV format is not read with this, see `TotalsOfTheMinutes`.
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

// Splits at each semicolon and keeps empty fields, so n semicolons give n + 1 fields. A table row
// has 8. A record row ends in a semicolon, so "0.00;20.00;0.00;0.00;" gives 5, the last one empty;
// the CO2 rate is therefore field 3 and not the last.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start));
    fields.push_back(line.substr(start));
    return fields;
}

// A table request with default inputs, of the given length in minutes and with a row every `every`
// minutes. Tests adjust the returned copy, or switch its format to see the same run in another
// form.
RunRequest tableRun(long minutes, long every)
{
    RunRequest request;
    request.run.minutes = minutes;
    request.format = OutputFormat::Table;
    request.every = every;
    return request;
}

TEST(SimTable, StartsWithSeparatorLineHeaderAndTheStartState)
{
    // One minute with a row each minute gives exactly two rows, the start state and the first
    // step. With the sun on from the start, its column has a value in both.
    RunRequest request = tableRun(1, 1);
    request.run.start.SunOn = true;
    const std::vector<std::string> lines = linesOf(written(request, ','));

    // Separator line, header, 0:00 and 0:01. The hours in the last row are 1/60, rounded to
    // 0,0167.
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
    // The first two lines are the separator line and the header, not rows.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(lines[i]);
        ASSERT_EQ(fields.size(), 8u) << lines[i];
        times.push_back(fields[0]);
    }
    EXPECT_EQ(times, c.times);
}

// Rows fall on multiples of the interval only, and the end of the run gets none of its own: 60
// minutes by 7 stops at 8 × 7 = 56, and 150 by 90 stops at 1:30. An interval longer than the run
// leaves just the start. Hours count on past a day, so 4 × 390 = 1560 minutes reads 26:00, not
// 2:00.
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
// The measurement table's rows are the table's rows at those minutes, its numbers rounded as
// the readouts round them, in the columns the plan names.
TEST(SimMeasurements, AreTheTablesRowsAtThePlansMinutesRounded)
{
    // A row for every minute makes the table a lookup by minute, whatever minutes the plan asks
    // for.
    RunRequest request = tableRun(6 * 60, 1);
    request.run.start.OutsideTemp = -5;
    const std::vector<std::string> table = linesOf(written(request, '.'));
    request.measurements = true;
    // The readings are deliberately not in the table's order, Energy before Room, so the test also
    // shows that the columns follow the plan.
    request.measure = {std::nullopt, {90, 300}, {Reading::Energy, Reading::Room, Reading::Heating}};
    const std::vector<std::string> measured = linesOf(written(request, '.'));
    // A header and one row for each of the two minutes; unlike the table there is no separator
    // line.
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[0], "Time (h:mm);Energy (kWh);Room (deg C);Heating (kW)");
    for (const auto& [line, minute] : {std::pair{1, 90}, std::pair{2, 300}}) {
        // The table: a separator line and a header, then a row a minute from 0:00.
        const std::vector<std::string> row = fieldsOf(table[static_cast<std::size_t>(minute) + 2]);
        // Takes the number from the table's text and prints it again with fewer decimals, so the
        // expected value comes from the table and not from a second calculation.
        const auto rounded = [](const std::string& text, int decimals) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.*f", decimals, std::strtod(text.c_str(), nullptr));
            return std::string(shown);
        };
        // Fields 6, 2 and 3 of the table are energy, room and heating, in the order of the plan
        // above. The time is copied without change.
        EXPECT_EQ(fieldsOf(measured[static_cast<std::size_t>(line)]),
                  (std::vector<std::string>{row[0], rounded(row[6], 2), rounded(row[2], 1), rounded(row[3], 1)}))
            << "minute " << minute;
    }
}

TEST(SimTable, AgreesWithTheRecordOfTheSameRun)
{
    // Thirty minutes is the record's own spacing, so the rows of both formats pair up one to one:
    // 49 rows for a day.
    RunRequest request = tableRun(24 * 60, 30);
    request.run.start.OutsideTemp = -5;
    // The sun comes on at 2:00 and the heating goes off at 10:00, so the comparison also covers
    // rows after a change of input.
    request.run.changes = {{120, {Input::Sun, 1}}, {600, {Input::Heating, 0}}};
    const std::vector<std::string> table = linesOf(written(request, '.'));
    request.format = OutputFormat::Record;
    const std::vector<std::string> record = linesOf(written(request, '.'));

    ASSERT_EQ(table.size(), record.size() + 1); // "sep=;" is the extra line
    // Row 0 of the record is its header. Because of the table's extra first line, record row n is
    // table row n + 1; for n = 1 both are the start state.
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
    // Turns the correct record into the file to be checked. It is a plain function pointer, so the
    // lambdas in the table cannot capture anything.
    std::string (*alter)(std::string record);
    CheckRequest request;
    // Whether the length of the run counts as requested by the user. If not, the check takes it
    // from the file, and a shorter or longer file can still be a valid record.
    bool lengthGiven = false;
    long differing = 0;
    long firstLine = 0;        // of the first difference shown, 0: none
    std::string fragment = {}; // in the first difference shown, or in the unexplained message
    bool unexplained = false;  // the check could not follow the file
};

RunRequest checkedRun()
{
    RunRequest request;
    request.run.minutes = 4 * 60;
    request.run.changes = {{60, {Input::Sun, 1}}};
    return request;
}

// The offset of the first character of a line, counted from 1. It steps over line - 1 line feeds,
// so it works with either kind of line end. The record must have that many, or the search starts
// again from the front.
std::size_t lineStart(const std::string& record, int line)
{
    std::size_t start = 0;
    for (int i = 1; i < line; ++i)
        start = record.find('\n', start) + 1;
    return start;
}

// Replaces the text of the last field of line `line` (1-based), the CO2 rate.
std::string withCo2(std::string record, int line, const std::string& co2)
{
    // A row closes with a semicolon, so the last field lies between that one and the one before
    // it. Searching backwards from `end - 1` skips the closing semicolon itself. The line ends
    // must still be "\r\n" here.
    const std::size_t end = record.find(";\r\n", lineStart(record, line));
    const std::size_t field = record.rfind(';', end - 1) + 1;
    return record.replace(field, end - field, co2);
}

double co2At(const std::string& record, int line)
{
    const std::vector<std::string> fields = fieldsOf(linesOf(record)[line - 1]);
    return std::stod(fields[3]);
}

// Changes the CO2 rate of one line by `by` and prints it with two decimals, as the record does. A
// change of 0.01 is thus the smallest that can show, and the rest of the row stays as it was.
std::string nudged(const std::string& record, int line, double by)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", co2At(record, line) + by);
    return withCo2(record, line, text);
}

std::string withoutCarriageReturns(std::string record)
{
    std::erase(record, '\r');
    return record;
}

// `text` is taken by value because fmemopen needs a buffer it may write to. The stream reads
// straight from that copy, so it has to stay alive and unchanged until the stream is closed.
RecordCheck checked(const RunRequest& run, const CheckRequest& request, std::string text)
{
    std::FILE* file = fmemopen(text.data(), text.size(), "rb");
    const RecordCheck check = checkRecord(run, request, file, std::nullopt);
    std::fclose(file);
    return check;
}

class SimRecordCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(SimRecordCheck, ReportsEveryDifferingLine)
{
    const CheckCase& c = GetParam();
    const RunRequest request = checkedRun();
    // The file always starts as the correct record of the run that is then checked, so whatever
    // the check reports comes from `alter` or from the stated length.
    const std::string file = c.alter(written(request, '.'));
    RunRequest described = request;
    described.minutesGiven = c.lengthGiven;

    const RecordCheck check = checked(described, c.request, file);

    EXPECT_FALSE(check.readFailure);
    // A file the check cannot follow is a third outcome besides equal and different: it has no
    // differing lines in these cases, yet it must not pass.
    EXPECT_EQ(check.unexplained.has_value(), c.unexplained) << check.unexplained.value_or("");
    EXPECT_EQ(check.differing, c.differing) << (check.shown.empty() ? "" : check.shown.front());
    EXPECT_EQ(check.passed(), c.differing == 0 && !c.unexplained);
    // The fragment belongs to whichever message the case expects. A case without a first line and
    // not unexplained passes in full, so there is no message to look at.
    if (c.firstLine != 0) {
        ASSERT_FALSE(check.shown.empty());
        EXPECT_TRUE(check.shown.front().starts_with("line " + std::to_string(c.firstLine) + ": "))
            << check.shown.front();
        EXPECT_NE(check.shown.front().find(c.fragment), std::string::npos) << check.shown.front();
    } else if (c.unexplained) {
        EXPECT_NE(check.unexplained->find(c.fragment), std::string::npos) << *check.unexplained;
    }
}

// Three ways to compare: by number with no tolerance, character by character, and by number within
// 0.01.
const CheckRequest Numbers{};
const CheckRequest Exact{"", 0, true};
const CheckRequest Hundredth{"", 0.01L, false};

// The cases come in pairs that differ in the comparison or in whether the length is given. Line
// feeds alone are fine for numbers, but with Exact all 10 lines differ. Without a given length a
// missing last row just means a shorter run, and an added row at 4.50 is compared with the
// simulation; with one, the file ends early or goes on after the end. A first row that the
// described start cannot produce leaves nothing to compare with, so it is unexplained and not
// counted as a difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimRecordCheck,
    testing::Values(
        CheckCase{"Unchanged", [](std::string r) { return r; }, Numbers},
        CheckCase{"UnchangedExact", [](std::string r) { return r; }, Exact},
        CheckCase{"LineFeedsOnly", withoutCarriageReturns, Numbers},
        CheckCase{"LineFeedsOnlyExact", withoutCarriageReturns, Exact, false, 10, 1, "ends in LF"},
        CheckCase{"CommaSeparator",
                  [](std::string r) {
                      std::replace(r.begin(), r.end(), '.', ',');
                      return r;
                  },
                  Numbers},
        CheckCase{"MixedSeparatorsExact", [](std::string r) { return r.replace(lineStart(r, 5) + 1, 1, ","); }, Exact,
                  false, 1, 5, "Zeit '1,50' in the file, '1.50' simulated"},
        CheckCase{"LeadingZero", [](std::string r) { return withCo2(r, 5, "0" + fieldsOf(linesOf(r)[4])[3]); },
                  Numbers},
        CheckCase{"LeadingZeroExact", [](std::string r) { return withCo2(r, 5, "0" + fieldsOf(linesOf(r)[4])[3]); },
                  Exact, false, 1, 5, "CO2 '0"},
        CheckCase{"TrailingBlankLines", [](std::string r) { return r + "\r\n\n\r\n"; }, Numbers},
        CheckCase{"TrailingBlankLineExact", [](std::string r) { return r + "\r\n"; }, Exact, false, 1, 11,
                  "a blank line"},
        CheckCase{"BlankLineBetweenRows", [](std::string r) { return r.insert(lineStart(r, 4), "\r\n"); }, Numbers,
                  false, 1, 4, "a blank line between rows"},
        CheckCase{"HeaderChanged", [](std::string r) { return "Time" + r.substr(4); }, Numbers, false, 1, 1,
                  "'Time;Innentemp;Arbeit;CO2'"},
        CheckCase{"OneRowChanged", [](std::string r) { return nudged(r, 5, 0.01); }, Numbers, false, 1, 5,
                  "difference 0.01"},
        CheckCase{"TwoRowsChanged", [](std::string r) { return nudged(nudged(r, 5, 0.03), 9, -0.5); }, Numbers, false,
                  2, 5, "CO2 "},
        CheckCase{"WithinTolerance", [](std::string r) { return nudged(r, 5, 0.01); }, Hundredth},
        CheckCase{"BeyondTolerance", [](std::string r) { return nudged(r, 5, 0.02); }, Hundredth, false, 1, 5,
                  "difference 0.02"},
        CheckCase{"FirstRowWithinTolerance", [](std::string r) { return nudged(r, 2, 0.01); }, Hundredth},
        CheckCase{"FirstRowBeyondTolerance", [](std::string r) { return nudged(r, 2, 0.02); }, Hundredth, false, 0, 0,
                  "line 2: the first row '0.00;20.00;0.00;0.02;' cannot come", true},
        CheckCase{"LastRowWithinTolerance", [](std::string r) { return nudged(r, 10, -0.01); }, Hundredth},
        CheckCase{"TextForNumber", [](std::string r) { return withCo2(r, 7, "abc"); }, Numbers, false, 1, 7,
                  "not a record row"},
        CheckCase{"LastRowMissing", [](std::string r) { return r.substr(0, lineStart(r, 10)); }, Numbers},
        CheckCase{"LastRowMissingWithLength", [](std::string r) { return r.substr(0, lineStart(r, 10)); }, Numbers,
                  true, 1, 10, "the file ends"},
        CheckCase{"RowTooMany", [](std::string r) { return r + "4.50;20.00;1.00;1.00;\r\n"; }, Numbers, false, 1, 11,
                  "Innentemp 20.00 in the file"},
        CheckCase{"RowAfterTheGivenLength", [](std::string r) { return r + "4.50;20.00;1.00;1.00;\r\n"; }, Numbers,
                  true, 1, 11, "after the run ends at 4:00"},
        CheckCase{"FirstRowAfterAReset", [](std::string r) { return r.replace(r.find("20.00"), 5, "18.00"); }, Numbers,
                  false, 0, 0, "line 2: the first row '0.00;18.00;0.00;0.00;' cannot come", true},
        CheckCase{"Empty", [](std::string) { return std::string(); }, Numbers, false, 0, 0, "line 1: the file is empty",
                  true},
        CheckCase{"HeaderOnly", [](std::string r) { return r.substr(0, lineStart(r, 2)); }, Numbers, false, 0, 0,
                  "line 2: the file ends after the header", true},
        CheckCase{"NoLineEndForAWhile", [](std::string) { return std::string(5000, '\0'); }, Numbers, false, 0, 0,
                  "line 1: longer than 1024 bytes", true}),
    caseName::FromParam());

// Twenty-five rows differ: twenty are shown, the rest counted.
TEST(SimRecordCheck, ShowsTwentyDifferencesAndCountsTheRest)
{
    RunRequest request = checkedRun();
    request.run.minutes = 24 * 60;
    std::string file = written(request, '.');
    for (int line = 3; line < 28; ++line)
        file = nudged(file, line, 1);

    const RecordCheck check = checked(request, Numbers, file);

    EXPECT_EQ(check.differing, 25);
    ASSERT_EQ(check.shown.size(), RecordCheck::MaxShown);
    EXPECT_TRUE(check.shown.back().starts_with("line 22: ")) << check.shown.back();
}

// The totals against the run's own CSV, minute by minute with every digit: a frosty night
// with the heating off until 20:00, then on.
TEST(SimSummary, TotalsOfTheMinutes)
{
    RunRequest request;
    request.run.start.OutsideTemp = -10;
    request.run.start.HeatingOn = false;
    request.run.changes = {{20 * 60, {Input::Heating, 1}}};
    request.run.minutes = 30 * 60;
    request.price = 0.35L;
    request.format = OutputFormat::Csv;
    std::vector<std::vector<long double>> rows;
    const std::string csv = written(request, '.');
    // The CSV lines are read here by hand: the fields are separated by commas and `start` moves
    // from one line feed to the next. The first search skips the header.
    for (std::size_t start = csv.find('\n') + 1; start < csv.size(); start = csv.find('\n', start) + 1) {
        std::vector<long double> row;
        // Each cell ends at a comma or at the line feed. After the last cell `at` lands just
        // behind the line feed, which ends the loop.
        for (std::size_t at = start; at < csv.find('\n', start); at = csv.find_first_of(",\n", at) + 1)
            row.push_back(std::stold(csv.substr(at, csv.find_first_of(",\n", at) - at)));
        rows.push_back(row);
    }
    // 1800 minutes and the start state.
    ASSERT_EQ(rows.size(), 30u * 60 + 1);
    // 20 is the room temperature at the start, so the extremes include the state before the first
    // minute.
    long double lowest = 20, highest = 20;
    long belowBand = 0, belowFrost = 0;
    // Begins at 1 because row 0 is the start state and not a simulated minute; counting it would
    // add a minute to the hours below. Each comparison adds 1 or 0, so the sums are minutes.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const long double room = rows[i][7];
        lowest = std::min(lowest, room), highest = std::max(highest, room);
        belowBand += room < rows[i][2] - 0.2L;
        belowFrost += room < 3.0L;
    }

    const RunSummary summary = summarize(request.run, request.price);

    EXPECT_EQ(summary.hours, 30);
    // The counter does not start at zero, so its starting value is taken off. Exact equality is
    // intended here and below: the CSV carries every digit, so reading it back gives the same
    // numbers the summary worked with.
    EXPECT_EQ(summary.energyKWh, rows.back()[11] - RoomState::CounterStart);
    EXPECT_GT(summary.energyKWh, 0);
    EXPECT_EQ(summary.meanHeatingKW, summary.energyKWh / 30);
    EXPECT_EQ(summary.co2AtEnd, rows.back()[12]);
    EXPECT_EQ(summary.lowestRoom, lowest);
    EXPECT_EQ(summary.highestRoom, highest);
    EXPECT_EQ(summary.hoursBelowBand, belowBand / 60.0L);
    // Makes sure the run is cold enough for the frost hours to be tested with something other than
    // 0.
    EXPECT_GT(belowFrost, 0);
    EXPECT_EQ(summary.hoursBelowFrost, belowFrost / 60.0L);
    EXPECT_EQ(summary.cost, summary.energyKWh * 0.35L);
}

// A sweep's rows are the summaries of the single runs, the last sweep changing fastest.
TEST(SimSweep, RowsAreTheSummariesOfTheSingleRuns)
{
    RunRequest request;
    request.run.start.OutsideTemp = -10;
    // The values are whole numbers in the units of the input's steps. The setpoint takes 19 and
    // 21; the U-value counts tenths, so 3 to 15 by 6 means 0.3, 0.9 and 1.5.
    request.sweeps = {{Input::Setpoint, 19, 21, 2}, {Input::UValue, 3, 15, 6}};
    const std::vector<std::string> lines = linesOf(written(request, ','));

    ASSERT_EQ(lines.size(), 1u + 2 * 3);
    EXPECT_TRUE(lines[0].starts_with("setpoint (degrees C);u-value (W/(m2 K));hours (h);energy (kWh);")) << lines[0];
    std::size_t line = 1;
    // The loops are nested in the order of the sweeps: the U-value runs through its three values
    // before the setpoint changes.
    for (const int setpoint : {19, 21}) {
        for (const int uValue : {3, 9, 15}) {
            // Starts from the same request, so everything that is not swept stays equal. The
            // sweeps are removed to make it one run.
            RunRequest single = request;
            single.sweeps.clear();
            applySetting(single.run.start, {Input::Setpoint, setpoint});
            applySetting(single.run.start, {Input::UValue, uValue});
            std::string values;
            const std::string block = summaryText(summarize(single.run, single.price), ',');
            // The summary has a "name: value" pair on each line. What follows ": " up to the end
            // of the line is collected behind a semicolon, which gives the tail of the sweep's
            // row; names, values and their order must therefore agree in both outputs.
            for (std::size_t at = 0; (at = block.find(": ", at)) != std::string::npos; at = block.find('\n', at))
                values += ";" + block.substr(at + 2, block.find('\n', at) - at - 2);
            // Stops the test before it would read past the last line.
            ASSERT_LT(line, lines.size());
            EXPECT_EQ(lines[line++],
                      std::to_string(setpoint) + ";"
                          + (uValue == 3       ? "0,3"
                                 : uValue == 9 ? "0,9"
                                               : "1,5")
                          + values);
        }
    }
}

// Every worked example of --help must be a valid command line.
TEST(SimHelp, ExamplesAreValidCommandLines)
{
    const std::string help(helpText());
    int examples = 0;
    // An example is recognised by its four spaces of indentation and the program name. Searching
    // on from `at + 1` avoids finding the same one again.
    for (std::size_t at = help.find("    calidometer-sim "); at != std::string::npos;
         at = help.find("    calidometer-sim ", at + 1)) {
        std::string command;
        // Joins an example that goes on over several lines: a backslash at the end is dropped and
        // the next line appended. `at` moves along, so the outer search continues from the
        // example's last line.
        for (std::size_t end = at;; at = end + 1) {
            end = help.find('\n', at);
            const std::string line = help.substr(at, end - at);
            command += line.ends_with('\\') ? line.substr(0, line.size() - 1) : line;
            if (!line.ends_with('\\'))
                break;
        }
        std::vector<std::string> words;
        // Splits at spaces and skips runs of them, such as the indentation of continued lines.
        // Quotes are not interpreted, so an example with a quoted argument containing a space
        // would be split wrongly.
        for (std::size_t start = command.find_first_not_of(' '); start != std::string::npos;) {
            const std::size_t end = command.find(' ', start);
            words.push_back(command.substr(start, end - start));
            start = command.find_first_not_of(' ', end);
        }
        // The first word is the program name. The views point into `words`, which has to outlive
        // them.
        const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
        const Arguments parsed = parseArguments(arguments);
        // `parseArguments` returns one of several alternatives; only a RunRequest means that the
        // line was accepted as a run.
        EXPECT_TRUE(std::holds_alternative<RunRequest>(parsed)) << command;
        ++examples;
    }
    // Without the count the test would pass if the search found no example at all. It has to be
    // changed along with the number of examples in the help.
    EXPECT_EQ(examples, 4);
}

} // namespace

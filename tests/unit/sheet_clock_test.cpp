// SPDX-License-Identifier: GPL-3.0-or-later
// What a spreadsheet makes of the table's clock column and of the first lines when it saves
// them back; "12:30:00 AM", "01:00:00 AM", "11:30:00 PM" and "24:00:00" are what LibreOffice
// writes for 0:30, 1:00, 23:30 and 24:00 under an English locale.
#include "core/file_formats.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using caseName::PrintTo;

// Checks how table lines are read after a spreadsheet has rewritten them, from the single cell up
// to the whole line. The first table gives readSheetClock a clock text alone, which yields a
// minute and whether that is only a time of day. The second gives readTableRow the clock together
// with the hours column, which decides the day. The third runs the first lines of a file through
// the three functions that recognise a separator line, a table header and a record header.
struct ClockCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused; timeOfDay is then not compared.
    std::optional<long> minute;
    // True for the AM and PM forms, which can only name a minute within one day. A clock without
    // either counts elapsed time and may pass 24 hours, as 26:45 does.
    bool timeOfDay;
};

class SheetClockTexts : public testing::TestWithParam<ClockCase> {};

TEST_P(SheetClockTexts, ReadTheMinute)
{
    const auto clock = readSheetClock(GetParam().text);
    // Compares whether there is a result before comparing the result. As an ASSERT it also keeps
    // the lines below from dereferencing an empty expected minute.
    ASSERT_EQ(clock.has_value(), GetParam().minute.has_value());
    if (clock) {
        EXPECT_EQ(clock->minute, *GetParam().minute);
        EXPECT_EQ(clock->timeOfDay, GetParam().timeOfDay);
    }
}

// On the 12-hour clock 12 AM is hour 0 and 12 PM is hour 12, so 12:05:00 AM is minute 5, 12:00:00
// PM is 720 and 1:00:00 PM is 780. Hours 0 and 13 do not exist there and are refused. Seconds may
// be present but must be zero, since a row stands for a whole minute. The suffix has to be in
// capitals after a space.
INSTANTIATE_TEST_SUITE_P(Texts, SheetClockTexts,
                         testing::Values(ClockCase{"as_written", "26:45", 26 * 60 + 45, false},
                                         ClockCase{"with_seconds", "00:05:00", 5, false},
                                         ClockCase{"with_seconds_past_a_day", "26:45:00", 26 * 60 + 45, false},
                                         ClockCase{"midnight_am", "12:05:00 AM", 5, true},
                                         ClockCase{"hour_with_leading_zero", "01:00:00 AM", 60, true},
                                         ClockCase{"morning", "1:30:00 AM", 90, true},
                                         ClockCase{"noon_pm", "12:00:00 PM", 12 * 60, true},
                                         ClockCase{"after_noon", "1:00:00 PM", 13 * 60, true},
                                         ClockCase{"evening", "11:59:00 PM", 23 * 60 + 59, true},
                                         ClockCase{"am_without_seconds", "12:30 AM", 30, true},
                                         ClockCase{"seconds_not_zero", "0:05:30", std::nullopt, false},
                                         ClockCase{"hour_zero_am", "0:05:00 AM", std::nullopt, false},
                                         ClockCase{"hour_thirteen_pm", "13:00:00 PM", std::nullopt, false},
                                         ClockCase{"lower_case_pm", "1:00:00 pm", std::nullopt, false},
                                         ClockCase{"pm_without_space", "1:00:00PM", std::nullopt, false},
                                         ClockCase{"minutes_over", "1:60:00", std::nullopt, false},
                                         ClockCase{"empty", "", std::nullopt, false}),
                         caseName::FromParam());

struct ClockRowCase {
    const char* name;
    // The first two cells of a row, with the semicolon between them.
    const char* clockAndHours;
    // Empty when the two cells contradict each other and no row may come out.
    std::optional<long> minute;
};

class SheetClockRows : public testing::TestWithParam<ClockRowCase> {};

// The hours column names the day of a time of day, and a clock that disagrees with it makes
// no row: without that, 02:45:00 AM a day later would be read as 2:45.
TEST_P(SheetClockRows, AgreeWithTheHours)
{
    // The other six cells are the same valid numbers in every case, so only the clock and the
    // hours decide whether the row is accepted.
    const std::string line = std::string(GetParam().clockAndHours) + ";20;1.8;0.995;0;0.45;9.01";
    const auto row = readTableRow(line);
    ASSERT_EQ(row.has_value(), GetParam().minute.has_value()) << line;
    if (row) {
        EXPECT_EQ(row->minute, *GetParam().minute);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SheetClockRows,
                         testing::Values(ClockRowCase{"as_written", "0:30;0.5000", 30},
                                         ClockRowCase{"half_past_midnight", "12:30:00 AM;0.5", 30},
                                         ClockRowCase{"one_in_the_morning", "01:00:00 AM;1", 60},
                                         ClockRowCase{"before_midnight", "11:30:00 PM;23.5", 23 * 60 + 30},
                                         ClockRowCase{"past_a_day", "24:00:00;24", 24 * 60},
                                         ClockRowCase{"time_of_day_a_day_later", "02:45:00 AM;26.75", 26 * 60 + 45},
                                         ClockRowCase{"midnight_two_days_later", "12:00:00 AM;48", 48 * 60},
                                         ClockRowCase{"hours_to_four_decimals", "0:01;0.0167", 1},
                                         ClockRowCase{"hours_shown_with_two_decimals", "0:01;0.02", 1},
                                         ClockRowCase{"hours_shown_with_one_decimal", "0:01;0.1", std::nullopt},
                                         ClockRowCase{"elapsed_clock_does_not_wrap", "2:45:00;26.75", std::nullopt},
                                         ClockRowCase{"clock_and_hours_differ", "1:30;2.5000", std::nullopt},
                                         ClockRowCase{"afternoon_for_morning_hours", "1:30:00 PM;1.5", std::nullopt},
                                         ClockRowCase{"negative_hours", "12:00:00 AM;-24", std::nullopt}),
                         caseName::FromParam());

struct LineCase {
    const char* name;
    const char* text;
    // This flag and the two after it are the expected answers of the three functions; a line that
    // is none of the three kinds has all of them false.
    bool separator;
    bool tableHeader;
    bool recordHeader;
};

class SheetHeaderLines : public testing::TestWithParam<LineCase> {};

// Asks all three functions about every line, so a line of one kind must also be turned down by the
// other two.
TEST_P(SheetHeaderLines, AreKnown)
{
    EXPECT_EQ(isTableSeparatorLine(GetParam().text), GetParam().separator);
    EXPECT_EQ(isTableHeader(GetParam().text), GetParam().tableHeader);
    EXPECT_EQ(isRecordHeader(GetParam().text), GetParam().recordHeader);
}

// A sheet may quote cells or pad a line with empty ones, and both still count as the same header.
// Empty cells are ignored only at the end: one in the middle moves the columns. A semicolon inside
// quotes belongs to its cell, so "Zeit;Innentemp" in one pair of quotes leaves three cells instead
// of four. A doubled quote inside quotes stands for a quote character, which makes the word differ
// from Zeit. An unclosed quote, or text after a closing one, spoils the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SheetHeaderLines,
    testing::Values(
        LineCase{"separator", "sep=;", true, false, false}, LineCase{"quoted", "\"sep=;\"", true, false, false},
        LineCase{"quoted_padded", "\"sep=;\";;;;;;;", true, false, false},
        LineCase{"split_by_the_sheet", "sep=;;;;;;;;", true, false, false},
        LineCase{"other_separator", "sep=,", false, false, false},
        LineCase{"table_header",
                 "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)",
                 false, true, false},
        LineCase{"table_header_padded",
                 "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy "
                 "(kWh);CO2 (kg/day);;",
                 false, true, false},
        LineCase{"table_header_quoted",
                 "\"Time (h:mm)\";\"Hours (h)\";\"Room (deg C)\";\"Heating (kW)\";\"Heat loss (kW)\";\"Sun "
                 "(kW)\";\"Energy (kWh)\";\"CO2 (kg/day)\"",
                 false, true, false},
        LineCase{"table_header_wrong_unit",
                 "Time (h:mm);Hours (h);Room (deg F);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)",
                 false, false, false},
        LineCase{"table_header_cut", "Time (h:mm);Hours (h)", false, false, false},
        LineCase{"record_header", "Zeit;Innentemp;Arbeit;CO2", false, false, true},
        LineCase{"record_header_with_trailing_separator", "Zeit;Innentemp;Arbeit;CO2;", false, false, true},
        LineCase{"record_header_quoted", "\"Zeit\";\"Innentemp\";\"Arbeit\";\"CO2\"", false, false, true},
        LineCase{"record_header_wrong_word", "Zeit;Innentemp;Arbeit;CO3", false, false, false},
        LineCase{"record_header_a_cell_more", "Zeit;Innentemp;Arbeit;CO2;Preis", false, false, false},
        LineCase{"record_header_empty_cell_inside", "Zeit;;Innentemp;Arbeit;CO2", false, false, false},
        LineCase{"record_header_quote_hides_a_separator", "\"Zeit;Innentemp\";Arbeit;CO2", false, false, false},
        LineCase{"record_header_doubled_quote", "\"Zeit\"\"\";Innentemp;Arbeit;CO2", false, false, false},
        LineCase{"record_header_unclosed_quote", "\"Zeit;Innentemp;Arbeit;CO2", false, false, false},
        LineCase{"record_header_text_after_quote", "\"Zeit\"x;Innentemp;Arbeit;CO2", false, false, false}),
    caseName::FromParam());

} // namespace

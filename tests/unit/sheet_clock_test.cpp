// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_formats.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using caseName::PrintTo;

struct ClockCase {
    const char* name;
    const char* text;
    std::optional<long> minute;
};

class SheetClock : public testing::TestWithParam<ClockCase> {};

// What a spreadsheet makes of the table's clock column when it saves the table back.
TEST_P(SheetClock, ReadsTheMinute)
{
    EXPECT_EQ(readSheetClock(GetParam().text), GetParam().minute);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SheetClock,
    testing::Values(ClockCase{"as_written", "26:45", 26 * 60 + 45}, ClockCase{"with_seconds", "00:05:00", 5},
                    ClockCase{"with_seconds_past_a_day", "26:45:00", 26 * 60 + 45},
                    ClockCase{"midnight_am", "12:05:00 AM", 5}, ClockCase{"morning", "1:30:00 AM", 90},
                    ClockCase{"noon_pm", "12:00:00 PM", 12 * 60}, ClockCase{"evening", "11:59:00 PM", 23 * 60 + 59},
                    ClockCase{"seconds_not_zero", "0:05:30", std::nullopt},
                    ClockCase{"hour_zero_am", "0:05:00 AM", std::nullopt},
                    ClockCase{"hour_thirteen_pm", "13:00:00 PM", std::nullopt},
                    ClockCase{"lower_case_pm", "1:00:00 pm", std::nullopt},
                    ClockCase{"minutes_over", "1:60:00", std::nullopt}, ClockCase{"empty", "", std::nullopt}),
    caseName::FromParam());

struct LineCase {
    const char* name;
    const char* text;
    bool separator;
    bool header;
};

class SheetHeaderLines : public testing::TestWithParam<LineCase> {};

TEST_P(SheetHeaderLines, AreKnown)
{
    EXPECT_EQ(isTableSeparatorLine(GetParam().text), GetParam().separator);
    EXPECT_EQ(isTableHeader(GetParam().text), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SheetHeaderLines,
    testing::Values(LineCase{"separator", "sep=;", true, false}, LineCase{"quoted", "\"sep=;\"", true, false},
                    LineCase{"quoted_padded", "\"sep=;\";;;;;;;", true, false},
                    LineCase{"split_by_the_sheet", "sep=;;;;;;;;", true, false},
                    LineCase{"other_separator", "sep=,", false, false},
                    LineCase{"header_padded",
                             "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy "
                             "(kWh);CO2 (kg/day);;",
                             false, true},
                    LineCase{"header_cut", "Time (h:mm);Hours (h)", false, false}),
    caseName::FromParam());

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/run_summary.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using caseName::PrintTo;

struct SummaryCase {
    const char* name;
    std::string file;
    char separator;
    std::string summary;
};

class RunSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(RunSummaryTest, SaysRangeEnergyAndLength)
{
    PlotParser parser;
    parser.feed(GetParam().file);
    parser.finish();
    EXPECT_EQ(runSummary("tl.txt", parser.rows(), GetParam().separator), GetParam().summary);
}

const std::string Record = "Zeit;Innentemp;Arbeit;CO2\r\n";
const std::string Table
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)\r\n";

// The coldest and warmest rows lie inside the run, not at its ends; the energy is the last
// row's, not the largest.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunSummaryTest,
    testing::Values(SummaryCase{"RecordFile",
                                Record
                                    + "0.00;19.00;0.00;1.00;\r\n1.00;17.96;1.20;1.00;\r\n2.00;21.04;2.50;1.00;\r\n"
                                      "2.50;20.00;2.40;1.00;\r\n",
                                '.', "tl.txt: room 18.0 to 21.0 °C, energy at the end 2.40 kWh, 2:30 h"},
                    SummaryCase{"CommaSeparator", Record + "0.00;-3.25;0.00;1.00;\r\n0.75;4.00;0.125;1.00;\r\n", ',',
                                "tl.txt: room -3,3 to 4,0 °C, energy at the end 0,13 kWh, 0:45 h"},
                    SummaryCase{"SingleRow", Record + "5.00;20.00;7.00;1.00;\r\n", '.',
                                "tl.txt: room 20.0 to 20.0 °C, energy at the end 7.00 kWh, 0:00 h"},
                    // Time going back starts a new run: only the rows after it count.
                    SummaryCase{"Restart",
                                Record
                                    + "0.00;30.00;0.00;1.00;\r\n4.00;35.00;9.00;1.00;\r\n0.00;20.00;0.00;1.00;\r\n"
                                      "0.50;21.00;0.50;1.00;\r\n",
                                '.', "tl.txt: room 20.0 to 21.0 °C, energy at the end 0.50 kWh, 0:30 h"},
                    SummaryCase{"TableOverDays",
                                Table
                                    + "0:00;0,0000;22,00;0,000;0,500;0,000;0,000;0,00\r\n"
                                      "60:00;60,0000;19,50;1,800;0,500;0,000;90,000;0,00\r\n",
                                '.', "tl.txt: room 19.5 to 22.0 °C, energy at the end 90.00 kWh, 2.5 days"},
                    SummaryCase{"HeaderOnly", Record, '.', "tl.txt: no rows yet"}),
    caseName::FromParam{});

TEST(RunSummary, LengthAsTheTimeAxisCounts)
{
    const struct {
        double hours;
        const char* text;
    } cases[] = {{0, "0:00 h"},   {0.9999, "1:00 h"}, {1.0 / 6, "0:10 h"}, {47.5, "47:30 h"},
                 {48, "48:00 h"}, {48.5, "2,0 days"}, {8760, "365,0 days"}};
    for (const auto& c : cases)
        EXPECT_EQ(runLength(c.hours, ','), c.text) << c.hours;
}

TEST(RunSummary, ChartNameCountsRuns)
{
    EXPECT_EQ(chartName(0), "Chart, no file open");
    EXPECT_EQ(chartName(1), "Chart of 1 run");
    EXPECT_EQ(chartName(2), "Chart of 2 runs");
}

} // namespace

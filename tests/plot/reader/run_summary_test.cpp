// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/run_summary.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using caseName::PrintTo;

// Reads a small plot file with the real parser and checks the figures that runFigures draws from
// its rows: lowest and highest room temperature, energy and length of the run. Since the rows come
// from the parser, a run it has dropped must leave no trace in the figures. A file without rows
// has no figures at all.
struct SummaryCase {
    const char* name;
    std::string file;
    std::optional<RunFigures> figures;
};

class RunSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(RunSummaryTest, GivesRangeEnergyAndLength)
{
    PlotParser parser;
    parser.feed(GetParam().file);
    parser.finish();
    const auto figures = runFigures(parser.rows());
    const auto& wanted = GetParam().figures;
    // Fatal, so that past the return below both optionals are known to hold a value and can be
    // read.
    ASSERT_EQ(figures.has_value(), wanted.has_value());
    if (!wanted)
        return;
    EXPECT_DOUBLE_EQ(figures->coldest, wanted->coldest);
    EXPECT_DOUBLE_EQ(figures->warmest, wanted->warmest);
    // The last row's own value, not the gain since the first: the single row with 7.00 gives 7.
    EXPECT_DOUBLE_EQ(figures->energy, wanted->energy);
    // Measured from the first row to the last, so the single row at 5.00 hours gives 0, not 5.
    EXPECT_DOUBLE_EQ(figures->hours, wanted->hours);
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
                                RunFigures{17.96, 21.04, 2.40, 2.5}},
                    SummaryCase{"BelowZero", Record + "0.00;-3.25;0.00;1.00;\r\n0.75;4.00;0.125;1.00;\r\n",
                                RunFigures{-3.25, 4.00, 0.125, 0.75}},
                    SummaryCase{"SingleRow", Record + "5.00;20.00;7.00;1.00;\r\n", RunFigures{20, 20, 7, 0}},
                    // Time going back starts a new run: only the rows after it count.
                    SummaryCase{"Restart",
                                Record
                                    + "0.00;30.00;0.00;1.00;\r\n4.00;35.00;9.00;1.00;\r\n0.00;20.00;0.00;1.00;\r\n"
                                      "0.50;21.00;0.50;1.00;\r\n",
                                RunFigures{20, 21, 0.5, 0.5}},
                    SummaryCase{"TableOverDays",
                                Table
                                    + "0:00;0,0000;22,00;0,000;0,500;0,000;0,000;0,00\r\n"
                                      "60:00;60,0000;19,50;1,800;0,500;0,000;90,000;0,00\r\n",
                                RunFigures{19.5, 22, 90, 60}},
                    SummaryCase{"HeaderOnly", Record, std::nullopt}),
    caseName::FromParam{});

} // namespace

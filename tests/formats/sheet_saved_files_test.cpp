// SPDX-License-Identifier: GPL-3.0-or-later
// Record files and tables as spreadsheets save them back: the same rows as the files that
// were opened, and still nothing from a header that is not ours or a line that is no row.
// The LibreOffice cases are its output for our files (English and German locales), cut short.
#include "plot/reader/plot_parser.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

struct SheetFileCase {
    const char* name;
    std::string bytes;
    PlotFormat format;
    std::vector<PlotRow> rows;
    std::vector<std::size_t> malformedLines;
};

class SheetSavedFiles : public testing::TestWithParam<SheetFileCase> {};

TEST_P(SheetSavedFiles, ReadAsTheFileOpened)
{
    const SheetFileCase& c = GetParam();
    PlotParser parser;
    parser.feed(c.bytes);
    parser.finish();
    EXPECT_EQ(parser.format(), c.format);
    EXPECT_EQ(parser.malformedLines(), c.malformedLines);
    ASSERT_EQ(parser.rows().size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const PlotRow& read = parser.rows()[i];
        EXPECT_DOUBLE_EQ(read.hours, c.rows[i].hours);
        EXPECT_DOUBLE_EQ(read.room, c.rows[i].room);
        EXPECT_DOUBLE_EQ(read.energy, c.rows[i].energy);
        EXPECT_DOUBLE_EQ(read.co2, c.rows[i].co2);
        // A record file has no heating column.
        if (std::isnan(c.rows[i].heating)) {
            EXPECT_TRUE(std::isnan(read.heating));
        } else {
            EXPECT_DOUBLE_EQ(read.heating, c.rows[i].heating);
        }
    }
}

const std::string Bom = "\xEF\xBB\xBF";
const std::string QuotedRecordHeader = "\"Zeit\";\"Innentemp\";\"Arbeit\";\"CO2\"";
const std::string QuotedTableHeader = "\"Time (h:mm)\";\"Hours (h)\";\"Room (deg C)\";\"Heating (kW)\";\"Heat loss "
                                      "(kW)\";\"Sun (kW)\";\"Energy (kWh)\";\"CO2 (kg/day)\"";
const std::string TableHeader
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)";

const std::vector<PlotRow> RecordRows{{0.0, 20.0, 0.0, 0.0}, {0.5, 19.96, 0.45, 9.01}};
// 23:30 to 24:30, where an English LibreOffice turns from times of day to elapsed hours.
const std::vector<PlotRow> MidnightTableRows{{23.5, 20.09, 23.61, 9.73, 0.0, 1.011, 0.0},
                                             {24.0, 19.88, 23.85, 9.63, 1.8, 0.987, 0.0},
                                             {24.5, 20.21, 24.75, 9.79, 1.8, 1.02, 0.0}};

INSTANTIATE_TEST_SUITE_P(
    Files, SheetSavedFiles,
    testing::Values(
        SheetFileCase{"record_libreoffice_english",
                      QuotedRecordHeader + "\n0;20;0;0\n0.5;19.96;0.45;9.01\n",
                      PlotFormat::Record,
                      RecordRows,
                      {}},
        // Point decimals are text to a German locale, so it quotes them.
        SheetFileCase{"record_libreoffice_german_from_points",
                      QuotedRecordHeader
                          + "\n\"0.00\";\"20.00\";\"0.00\";\"0.00\"\n\"0.50\";\"19.96\";\"0.45\";\"9.01\"\n",
                      PlotFormat::Record,
                      RecordRows,
                      {}},
        SheetFileCase{"record_libreoffice_german_from_commas",
                      QuotedRecordHeader + "\n0;20;0;0\n0,5;19,96;0,45;9,01\n",
                      PlotFormat::Record,
                      RecordRows,
                      {}},
        SheetFileCase{"record_byte_order_mark_padded_crlf",
                      Bom + "Zeit;Innentemp;Arbeit;CO2;\r\n0.00;20.00;0.00;0.00;;\r\n0.50;19.96;0.45;9.01;;\r\n",
                      PlotFormat::Record,
                      RecordRows,
                      {}},
        SheetFileCase{"table_libreoffice_english",
                      "\"sep=;\"\n" + QuotedTableHeader
                          + "\n11:30:00 PM;23.5;20.09;0;1.011;0;23.61;9.73\n24:00:00;24;19.88;1.8;0.987;0;23.85;9.63\n"
                            "24:30:00;24.5;20.21;1.8;1.02;0;24.75;9.79\n",
                      PlotFormat::Table,
                      MidnightTableRows,
                      {}},
        SheetFileCase{"table_libreoffice_german",
                      "\"sep=;\"\n" + QuotedTableHeader
                          + "\n23:30:00;23,5;20,09;0;1,011;0;23,61;9,73\n24:00:00;24;19,88;1,8;0,987;0;23,85;9,63\n"
                            "24:30:00;24,5;20,21;1,8;1,02;0;24,75;9,79\n",
                      PlotFormat::Table,
                      MidnightTableRows,
                      {}},
        // A clock formatted as a time of day wraps at midnight; the hours keep counting.
        SheetFileCase{"table_byte_order_mark_wrapped_clock_padded",
                      Bom + "sep=;;;;;;;;\r\n" + TableHeader
                          + ";\r\n11:30:00 PM;23.5;20.09;0;1.011;0;23.61;9.73;\r\n"
                            "12:00:00 AM;24;19.88;1.8;0.987;0;23.85;9.63;\r\n"
                            "12:30:00 AM;24.5;20.21;1.8;1.02;0;24.75;9.79;\r\n",
                      PlotFormat::Table,
                      MidnightTableRows,
                      {}},
        SheetFileCase{"table_rows_that_stay_refused",
                      "\"sep=;\"\n" + QuotedTableHeader
                          + "\n11:30:00 PM;23.5;20.09;0;1.011;0;23.61;9.73\n"
                            "24:00:00;24;19.88;1.8;0.987;0;23.85;9.63\n"
                            "12:30:00 AM;25.5;20.21;1.8;1.02;0;24.75;9.79\n"  // line 5: clock and hours differ
                            "\"24:30:00;24.5\";20.21;1.8;1.02;0;24.75;9.79\n" // line 6: a field hidden in quotes
                            "24:30:00;24.5;20.21;1.8;1.02;0;24.75;9.79;1\n"   // line 7: a field too many
                            "24:30:00;24.5;20.21;1.8;1.02;0;24.75\n"          // line 8: a field too few
                            "24:30:00;24.5;20.21;1.8;1.02;0;\"x\";9.79\n"     // line 9: text for a number
                            "24:30:00;24.5;20.21;1.8;1.02;0;24.75;9.79\n",
                      PlotFormat::Table,
                      MidnightTableRows,
                      {5, 6, 7, 8, 9}},
        SheetFileCase{"record_header_word_changed",
                      "\"Zeit\";\"Innentemp\";\"Arbeit\";\"CO\"\n0;20;0;0\n",
                      PlotFormat::Unknown,
                      {},
                      {}},
        SheetFileCase{"table_header_word_changed",
                      "\"sep=;\"\n\"Zeit\"" + QuotedTableHeader.substr(QuotedTableHeader.find(';'))
                          + "\n24:00:00;24;19.88;1.8;0.987;0;23.85;9.63\n",
                      PlotFormat::Unknown,
                      {},
                      {}},
        SheetFileCase{"record_header_after_separator_line",
                      "\"sep=;\"\n" + QuotedRecordHeader + "\n0;20;0;0\n",
                      PlotFormat::Unknown,
                      {},
                      {}}),
    caseName::FromParam());

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/plot_parser.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

const std::string RecordHeader = "Zeit;Innentemp;Arbeit;CO2";
const std::string TableHeader
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)";

struct ParseCase {
    const char* name;
    std::string bytes;
    PlotFormat format;
    std::vector<PlotRow> rows;
    std::vector<std::size_t> malformedLines;
};

class PlotParserCases : public testing::TestWithParam<ParseCase> {};

void expectRows(const std::vector<PlotRow>& actual, const std::vector<PlotRow>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_DOUBLE_EQ(actual[i].hours, expected[i].hours);
        EXPECT_DOUBLE_EQ(actual[i].room, expected[i].room);
        EXPECT_DOUBLE_EQ(actual[i].energy, expected[i].energy);
        EXPECT_DOUBLE_EQ(actual[i].co2, expected[i].co2);
        // A record file has no heating column; a table's is read as it stands.
        if (std::isnan(expected[i].heating))
            EXPECT_TRUE(std::isnan(actual[i].heating));
        else
            EXPECT_DOUBLE_EQ(actual[i].heating, expected[i].heating);
    }
}

TEST_P(PlotParserCases, ReadsWholeFile)
{
    const ParseCase& c = GetParam();
    PlotParser parser;
    parser.feed(c.bytes);
    parser.finish();
    EXPECT_EQ(parser.format(), c.format);
    expectRows(parser.rows(), c.rows);
    EXPECT_EQ(parser.malformedLines(), c.malformedLines);
    EXPECT_EQ(parser.malformedCount(), c.malformedLines.size());
}

// A file that is still being written arrives in pieces that split lines, CR LF pairs and
// numbers anywhere: every split gives the same result as the whole.
TEST_P(PlotParserCases, SameResultForEverySplit)
{
    const ParseCase& c = GetParam();
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
        SCOPED_TRACE("split at " + std::to_string(split));
        PlotParser parser;
        parser.feed(std::string_view(c.bytes).substr(0, split));
        parser.feed(std::string_view(c.bytes).substr(split));
        parser.finish();
        EXPECT_EQ(parser.format(), c.format);
        expectRows(parser.rows(), c.rows);
        EXPECT_EQ(parser.malformedLines(), c.malformedLines);
    }
}

const std::vector<PlotRow> TwoRecordRows{{0.5, 19.98, 0.01, 0.2}, {1.0, -2.75, 12.0, 1.5}};
const std::vector<PlotRow> TwoTableRows{{0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 0.0},
                                        {1.5, 19.85, 0.015, 1.23, 1.8, 0.985, 0.0}};

INSTANTIATE_TEST_SUITE_P(
    Formats, PlotParserCases,
    testing::Values(
        ParseCase{"record_point_crlf",
                  RecordHeader + "\r\n0.50;19.98;0.01;0.20;\r\n1.00;-2.75;12.00;1.50;\r\n",
                  PlotFormat::Record,
                  TwoRecordRows,
                  {}},
        ParseCase{"record_comma_lf",
                  RecordHeader + "\n0,50;19,98;0,01;0,20;\n1,00;-2,75;12,00;1,50;\n",
                  PlotFormat::Record,
                  TwoRecordRows,
                  {}},
        ParseCase{"record_without_trailing_semicolon",
                  RecordHeader + "\r\n0.50;19.98;0.01;0.20\r\n1.00;-2.75;12.00;1.50\r\n",
                  PlotFormat::Record,
                  TwoRecordRows,
                  {}},
        ParseCase{"record_last_line_without_line_end",
                  RecordHeader + "\n0.50;19.98;0.01;0.20;\n1.00;-2.75;12.00;1.50;",
                  PlotFormat::Record,
                  TwoRecordRows,
                  {}},
        ParseCase{"record_with_byte_order_mark",
                  "\xEF\xBB\xBF" + RecordHeader + "\r\n0.50;19.98;0.01;0.20;\r\n1.00;-2.75;12.00;1.50;\r\n",
                  PlotFormat::Record,
                  TwoRecordRows,
                  {}},
        ParseCase{"table_point_crlf",
                  "sep=;\r\n" + TableHeader
                      + "\r\n0:00;0.0000;20.00;0.000;0.000;0.000;0.000;0.00\r\n"
                        "1:30;1.5000;19.85;1.800;0.985;0.000;0.015;1.23\r\n",
                  PlotFormat::Table,
                  TwoTableRows,
                  {}},
        ParseCase{"table_comma_lf_without_sep_line",
                  TableHeader
                      + "\n0:00;0,0000;20,00;0,000;0,000;0,000;0,000;0,00\n"
                        "1:30;1,5000;19,85;1,800;0,985;0,000;0,015;1,23\n",
                  PlotFormat::Table,
                  TwoTableRows,
                  {}},
        ParseCase{"record_malformed_lines_numbered",
                  RecordHeader
                      + "\r\n0.50;19.98;0.01;0.20;\r\n"
                        "0.75;19.9;0.01\r\n"         // line 3: three fields
                        "0.80;1e3;0.01;0.20;\r\n"    // line 4: exponent
                        "0.90;19.9;0.01;0.20;7;\r\n" // line 5: five fields
                        "\r\n"                       // blank: carries nothing, not counted
                        "1.00;-2.75;12.00;1.50;\r\n"
                        "1.10; 19.9;0.01;0.20;\r\n"  // line 8: space
                        "1.20;19.;0.01;0.20;\r\n"    // line 9: no decimals after the point
                        "1.30;19.9;0.01;nan;\r\n"    // line 10
                        "1.40;1.2.3;0.01;0.20;\r\n", // line 11
                  PlotFormat::Record,
                  TwoRecordRows,
                  {3, 4, 5, 8, 9, 10, 11}},
        ParseCase{"table_malformed_lines_numbered",
                  "sep=;\r\n" + TableHeader
                      + "\r\n0:00;0.0000;20.00;0.000;0.000;0.000;0.000;0.00\r\n"
                        "0.50;19.98;0.01;0.20;\r\n"                         // line 4: a record row
                        "0:3;0.5000;20.00;0.000;0.000;0.000;0.000;0.00\r\n" // line 5: bad clock
                        "1:30;1.5000;19.85;1.800;0.985;0.000;0.015;1.23\r\n"
                        "2:00;2.0000;19.85;1.800;0.985;0.000;0.015\r\n", // line 7: seven fields
                  PlotFormat::Table,
                  TwoTableRows,
                  {4, 5, 7}},
        ParseCase{"record_row_in_table_header_place",
                  "sep=;\r\n" + RecordHeader + "\r\n0.50;19.98;0.01;0.20;\r\n",
                  PlotFormat::Unknown,
                  {},
                  {}},
        // LibreOffice keeps the separator line as a quoted cell, pads lines with empty cells,
        // writes the clock with seconds, and drops trailing zeros.
        ParseCase{"table_saved_back_by_libreoffice",
                  "\"sep=;\";;;;;;;\r\n" + TableHeader
                      + "\r\n00:00:00;0;20;0;0;0;0;0\r\n"
                        "01:30:00;1.5;19.85;1.8;0.985;0;0.015;1.23\r\n",
                  PlotFormat::Table,
                  TwoTableRows,
                  {}},
        ParseCase{"table_saved_back_twelve_hour_comma",
                  "\"sep=;\"\n" + TableHeader
                      + "\n12:00:00 AM;0;20;0;0;0;0;0\n"
                        "1:30:00 AM;1,5;19,85;1,8;0,985;0;0,015;1,23\n",
                  PlotFormat::Table,
                  TwoTableRows,
                  {}},
        // The window's reset, or a new run written over the old one: only the last run is drawn.
        ParseCase{"time_going_back_starts_over",
                  RecordHeader + "\r\n3.00;1.00;1.00;1.00;\r\n3.50;2.00;2.00;2.00;\r\n"
                      + "0.50;19.98;0.01;0.20;\r\n1.00;-2.75;12.00;1.50;\r\n",
                  PlotFormat::Record,
                  TwoRecordRows,
                  {}},
        ParseCase{"header_only", RecordHeader + "\r\n", PlotFormat::Record, {}, {}},
        ParseCase{"empty_file", "", PlotFormat::Pending, {}, {}},
        ParseCase{"unknown_header", "Time;Temp\r\n0.50;19.98;0.01;0.20;\r\n", PlotFormat::Unknown, {}, {}},
        ParseCase{"random_bytes", std::string("\x01\xff\x00;;\n\x80\x7f\r\r\n;", 13), PlotFormat::Unknown, {}, {}}),
    caseName::FromParam());

TEST(PlotParser, GivesUpOnOverlongLinesWithoutKeepingThem)
{
    const std::string longLine(PlotParser::MaxLineLength * 3, '7');
    PlotParser parser;
    parser.feed(RecordHeader + "\r\n0.50;19.98;0.01;0.20;\r\n");
    // Fed in small pieces as a growing file would be: the line is dropped once it is too long.
    for (std::size_t at = 0; at < longLine.size(); at += 1000)
        parser.feed(std::string_view(longLine).substr(at, 1000));
    parser.feed("\r\n1.00;-2.75;12.00;1.50;\r\n");
    parser.finish();
    expectRows(parser.rows(), TwoRecordRows);
    EXPECT_EQ(parser.malformedLines(), std::vector<std::size_t>{3});
}

TEST(PlotParser, OneEndlessFirstLineIsNoFormat)
{
    PlotParser parser;
    const std::string megabyte(1 << 20, 'x');
    for (int i = 0; i < 10; ++i)
        parser.feed(megabyte);
    parser.finish();
    EXPECT_EQ(parser.format(), PlotFormat::Unknown);
    EXPECT_NE(parser.unknownHeader().find("longer than"), std::string::npos);
}

TEST(PlotParser, ListsTheFirstMalformedLinesAndCountsAll)
{
    std::string bytes = RecordHeader + "\n";
    for (std::size_t i = 0; i < PlotParser::MaxListedLines + 5; ++i)
        bytes += "junk\n";
    PlotParser parser;
    parser.feed(bytes);
    EXPECT_EQ(parser.malformedCount(), PlotParser::MaxListedLines + 5);
    ASSERT_EQ(parser.malformedLines().size(), PlotParser::MaxListedLines);
    EXPECT_EQ(parser.malformedLines().front(), 2u);
    EXPECT_EQ(parser.malformedLines().back(), PlotParser::MaxListedLines + 1);
}

TEST(PlotParser, UnfinishedLineWaitsForItsEnd)
{
    PlotParser parser;
    parser.feed(RecordHeader + "\r\n0.50;19.98;0.0");
    EXPECT_TRUE(parser.rows().empty());
    parser.feed("1;0.20;\r");
    EXPECT_TRUE(parser.rows().empty());
    parser.feed("\n");
    expectRows(parser.rows(), {TwoRecordRows[0]});
}

struct DescribeCase {
    const char* name;
    int badLines;
    std::string text;
};

class DescribeMalformed : public testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeMalformed, NamesTheLines)
{
    std::string bytes = RecordHeader + "\n";
    for (int i = 0; i < GetParam().badLines; ++i)
        bytes += "0.50;19.98;0.01;0.20;\nbad\n";
    PlotParser parser;
    parser.feed(bytes);
    EXPECT_EQ(describeMalformed(parser), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DescribeMalformed,
    testing::Values(DescribeCase{"none", 0, ""}, DescribeCase{"one", 1, "1 malformed line skipped: line 3"},
                    DescribeCase{"three", 3, "3 malformed lines skipped: lines 3, 5 and 7"},
                    DescribeCase{"twelve", 12,
                                 "12 malformed lines skipped: lines 3, 5, 7, 9, 11, 13, 15, 17, 19, 21 and 2 more"}),
    caseName::FromParam());

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/plot_parser.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// Feeds text to PlotParser and compares the format it recognises, the rows it keeps and the line
// numbers it refuses with values written out by hand. The ParseCase lists Formats and SheetSaved
// both belong to PlotParserCases, so a case added to either is read whole and also cut in two at
// every byte. The remaining tests feed their own text to reach the limits on line length and on
// listed lines, the wait for an unfinished line, and the wording of describeMalformed. Text goes
// in through feed(), and finish() follows where the end of the input matters.
const std::string RecordHeader = "Zeit;Innentemp;Arbeit;CO2";
const std::string TableHeader
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)";

struct ParseCase {
    const char* name;
    std::string bytes;
    PlotFormat format;
    std::vector<PlotRow> rows;
    // Numbered from 1 over all lines of the file, so the header, a separator line and blank lines
    // count too. Give them in rising order, as the lists are compared element by element.
    std::vector<std::size_t> malformedLines;
};

class PlotParserCases : public testing::TestWithParam<ParseCase> {};

// A fatal check in here leaves only this function, not the calling test, which goes on to its next
// check. The sizes come first because the loop uses one index for both vectors.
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
    // Without this call a last line that has no line end would stay unfinished, as in
    // record_last_line_without_line_end, and its row would be absent.
    parser.finish();
    EXPECT_EQ(parser.format(), c.format);
    expectRows(parser.rows(), c.rows);
    EXPECT_EQ(parser.malformedLines(), c.malformedLines);
    // The two agree only while the list is not full: the parser lists up to MaxListedLines but
    // counts on. A case with more bad lines than that can't be checked this way.
    EXPECT_EQ(parser.malformedCount(), c.malformedLines.size());
}

// A file that is still being written arrives in pieces that split lines, CR LF pairs and
// numbers anywhere: every split gives the same result as the whole.
TEST_P(PlotParserCases, SameResultForEverySplit)
{
    const ParseCase& c = GetParam();
    // Both ends are included, so a file of n bytes gives n + 1 splits, and in the first and the
    // last one piece is empty. The empty file still runs once, with two empty pieces.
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

// Record lines carry four values, so the other members keep their defaults. Where the expected
// heating is NaN, expectRows has to ask with isnan, because NaN compares unequal even to itself.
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
    // The line end comes first and closes the overlong line; the good row behind it shows that the
    // parser picks up again at the next line.
    parser.feed("\r\n1.00;-2.75;12.00;1.50;\r\n");
    parser.finish();
    expectRows(parser.rows(), TwoRecordRows);
    // The line is reported once, however many pieces it came in. The braces make a list holding
    // the number 3; parentheses would make three zeros.
    EXPECT_EQ(parser.malformedLines(), std::vector<std::size_t>{3});
}

TEST(PlotParser, OneEndlessFirstLineIsNoFormat)
{
    PlotParser parser;
    // Ten pieces of 1,048,576 bytes and no line end among them, so the header line is never
    // completed. The parser has to settle on Unknown by length alone.
    const std::string megabyte(1 << 20, 'x');
    for (int i = 0; i < 10; ++i)
        parser.feed(megabyte);
    parser.finish();
    EXPECT_EQ(parser.format(), PlotFormat::Unknown);
    // Only a part of the text is looked for, so the limit it names can change without breaking the
    // test.
    EXPECT_NE(parser.unknownHeader().find("longer than"), std::string::npos);
}

TEST(PlotParser, ListsTheFirstMalformedLinesAndCountsAll)
{
    std::string bytes = RecordHeader + "\n";
    // Every line ends with a line feed, so all of them are judged during feed() and the test needs
    // no finish().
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
    // The piece ends inside a number: 0.0 and the 1 that opens the next piece must join to 0.01.
    // Taken too early, the row would have a wrong energy or be refused for its missing field.
    parser.feed(RecordHeader + "\r\n0.50;19.98;0.0");
    EXPECT_TRUE(parser.rows().empty());
    // A carriage return alone does not complete the line; the row appears only with the line feed.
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

// The cases cover the changes in wording: no text at all, the singular, a list closed with "and",
// and a list cut short. Twelve bad lines run from 3 to 25, of which the first ten are named, up to
// 21, and the other two only counted.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescribeMalformed,
    testing::Values(DescribeCase{"none", 0, ""}, DescribeCase{"one", 1, "1 malformed line skipped: line 3"},
                    DescribeCase{"three", 3, "3 malformed lines skipped: lines 3, 5 and 7"},
                    DescribeCase{"twelve", 12,
                                 "12 malformed lines skipped: lines 3, 5, 7, 9, 11, 13, 15, 17, 19, 21 and 2 more"}),
    caseName::FromParam());

// Files as spreadsheets save ours back: LibreOffice's English and German CSV (trimmed copies
// of what soffice wrote in the libreoffice_saved_files test), a byte-order mark, quotes.
const std::string Bom = "\xEF\xBB\xBF";
// The names are those of RecordHeader with each cell in quotes, so the parser has to take the
// quotes off before it compares them.
const std::string QuotedRecordHeader = "\"Zeit\";\"Innentemp\";\"Arbeit\";\"CO2\"";
const std::string QuotedTableHeader = "\"Time (h:mm)\";\"Hours (h)\";\"Room (deg C)\";\"Heating (kW)\";\"Heat loss "
                                      "(kW)\";\"Sun (kW)\";\"Energy (kWh)\";\"CO2 (kg/day)\"";

// Shared by cases that write the same values as 0.5, 0,5 or a quoted "0.50": the spelling must not
// change the rows.
const std::vector<PlotRow> RecordRows{{0.0, 20.0, 0.0, 0.0}, {0.5, 19.96, 0.45, 9.01}};
// 23:30 to 24:30, where an English LibreOffice turns from times of day to elapsed hours.
const std::vector<PlotRow> MidnightTableRows{{23.5, 20.09, 23.61, 9.73, 0.0, 1.011, 0.0},
                                             {24.0, 19.88, 23.85, 9.63, 1.8, 0.987, 0.0},
                                             {24.5, 20.21, 24.75, 9.79, 1.8, 1.02, 0.0}};

INSTANTIATE_TEST_SUITE_P(
    SheetSaved, PlotParserCases,
    testing::Values(
        ParseCase{"record_libreoffice_english",
                  QuotedRecordHeader + "\n0;20;0;0\n0.5;19.96;0.45;9.01\n",
                  PlotFormat::Record,
                  RecordRows,
                  {}},
        // Point decimals are text to a German locale, so it quotes them.
        ParseCase{"record_libreoffice_german_from_points",
                  QuotedRecordHeader + "\n\"0.00\";\"20.00\";\"0.00\";\"0.00\"\n\"0.50\";\"19.96\";\"0.45\";\"9.01\"\n",
                  PlotFormat::Record,
                  RecordRows,
                  {}},
        ParseCase{"record_libreoffice_german_from_commas",
                  QuotedRecordHeader + "\n0;20;0;0\n0,5;19,96;0,45;9,01\n",
                  PlotFormat::Record,
                  RecordRows,
                  {}},
        ParseCase{"record_byte_order_mark_padded_crlf",
                  Bom + "Zeit;Innentemp;Arbeit;CO2;\r\n0.00;20.00;0.00;0.00;;\r\n0.50;19.96;0.45;9.01;;\r\n",
                  PlotFormat::Record,
                  RecordRows,
                  {}},
        ParseCase{"table_libreoffice_english",
                  "\"sep=;\"\n" + QuotedTableHeader
                      + "\n11:30:00 PM;23.5;20.09;0;1.011;0;23.61;9.73\n24:00:00;24;19.88;1.8;0.987;0;23.85;9.63\n"
                        "24:30:00;24.5;20.21;1.8;1.02;0;24.75;9.79\n",
                  PlotFormat::Table,
                  MidnightTableRows,
                  {}},
        ParseCase{"table_libreoffice_german",
                  "\"sep=;\"\n" + QuotedTableHeader
                      + "\n23:30:00;23,5;20,09;0;1,011;0;23,61;9,73\n24:00:00;24;19,88;1,8;0,987;0;23,85;9,63\n"
                        "24:30:00;24,5;20,21;1,8;1,02;0;24,75;9,79\n",
                  PlotFormat::Table,
                  MidnightTableRows,
                  {}},
        // A clock formatted as a time of day wraps at midnight; the hours keep counting.
        ParseCase{"table_byte_order_mark_wrapped_clock_padded",
                  Bom + "sep=;;;;;;;;\r\n" + TableHeader
                      + ";\r\n11:30:00 PM;23.5;20.09;0;1.011;0;23.61;9.73;\r\n"
                        "12:00:00 AM;24;19.88;1.8;0.987;0;23.85;9.63;\r\n"
                        "12:30:00 AM;24.5;20.21;1.8;1.02;0;24.75;9.79;\r\n",
                  PlotFormat::Table,
                  MidnightTableRows,
                  {}},
        ParseCase{"table_rows_that_stay_refused",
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
        ParseCase{"record_header_word_changed",
                  "\"Zeit\";\"Innentemp\";\"Arbeit\";\"CO\"\n0;20;0;0\n",
                  PlotFormat::Unknown,
                  {},
                  {}},
        ParseCase{"table_header_word_changed",
                  "\"sep=;\"\n\"Zeit\"" + QuotedTableHeader.substr(QuotedTableHeader.find(';'))
                      + "\n24:00:00;24;19.88;1.8;0.987;0;23.85;9.63\n",
                  PlotFormat::Unknown,
                  {},
                  {}},
        ParseCase{"record_header_after_separator_line",
                  "\"sep=;\"\n" + QuotedRecordHeader + "\n0;20;0;0\n",
                  PlotFormat::Unknown,
                  {},
                  {}}),
    caseName::FromParam());

} // namespace

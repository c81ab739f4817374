// SPDX-License-Identifier: GPL-3.0-or-later
// Both readers take a row only with the fields their writer puts there: one field more or
// fewer, or an empty one, is no row, so a file of another format or a damaged line is
// never read as numbers. A spreadsheet that saves the row back may quote its cells, pad it
// with empty ones, or drop or add the ";" after the last: still the same fields.
#include "core/file_formats.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using caseName::PrintTo;

// A row as its writer writes it, without its line end.
std::string written(bool table)
{
    RoomState state;
    state.RoomTemp = 19.5L;
    state.EnergyKWh = 3.25L;
    const std::string line = table ? tableRowLine(state, 90, ',') : recordRowLine(state, ',');
    return line.substr(0, line.size() - LineEnd.size());
}

struct RowCase {
    const char* name;
    std::string (*alter)(const std::string& row);
    bool read;
};

std::string withoutLastField(const std::string& row)
{
    const bool trailing = row.back() == ';';
    std::string shorter = trailing ? row.substr(0, row.size() - 1) : row;
    shorter.erase(shorter.rfind(';'));
    return trailing ? shorter + ";" : shorter;
}

std::string withExtraField(const std::string& row)
{
    return row.back() == ';' ? row + "1,00;" : row + ";1,00";
}

std::string withFirstFieldEmpty(const std::string& row)
{
    return row.substr(row.find(';'));
}

std::string withAWordForANumber(const std::string& row)
{
    return "zwei" + row.substr(row.find(';'));
}

std::string unchanged(const std::string& row)
{
    return row;
}

std::string withEveryCellQuoted(const std::string& row)
{
    std::string quoted = "\"";
    for (const char c : row.back() == ';' ? row.substr(0, row.size() - 1) : row)
        quoted += c == ';' ? std::string("\";\"") : std::string(1, c);
    return quoted + "\"";
}

std::string paddedWithEmptyCells(const std::string& row)
{
    return row + ";;;";
}

std::string withTheLastSeparatorToggled(const std::string& row)
{
    return row.back() == ';' ? row.substr(0, row.size() - 1) : row + ";";
}

// One quoted cell over the first two fields: the ";" inside it separates nothing.
std::string withAQuoteOverASeparator(const std::string& row)
{
    const std::size_t second = row.find(';') + 1;
    const std::size_t end = row.find(';', second);
    return "\"" + row.substr(0, end) + "\"" + row.substr(end);
}

std::string withADoubledQuoteInACell(const std::string& row)
{
    return "\"1\"\"5\"" + row.substr(row.find(';'));
}

std::string withAnUnclosedQuote(const std::string& row)
{
    return "\"" + row;
}

std::string withTextAfterAQuote(const std::string& row)
{
    const std::size_t end = row.find(';');
    return "\"" + row.substr(0, end) + "\"0" + row.substr(end);
}

const RowCase RowCases[] = {
    {"as_written", unchanged, true},
    {"one_field_fewer", withoutLastField, false},
    {"one_field_more", withExtraField, false},
    {"first_field_empty", withFirstFieldEmpty, false},
    {"a_word_for_a_number", withAWordForANumber, false},
    {"every_cell_quoted", withEveryCellQuoted, true},
    {"padded_with_empty_cells", paddedWithEmptyCells, true},
    {"last_separator_toggled", withTheLastSeparatorToggled, true},
    {"a_quote_over_a_separator", withAQuoteOverASeparator, false},
    {"a_doubled_quote_in_a_cell", withADoubledQuoteInACell, false},
    {"an_unclosed_quote", withAnUnclosedQuote, false},
    {"text_after_a_quote", withTextAfterAQuote, false},
};

class RecordRowFields : public testing::TestWithParam<RowCase> {};
class TableRowFields : public testing::TestWithParam<RowCase> {};

TEST_P(RecordRowFields, OnlyTheWrittenFieldsMakeARow)
{
    const std::string row = GetParam().alter(written(false));
    EXPECT_EQ(readRecordRow(row).has_value(), GetParam().read) << row;
}

TEST_P(TableRowFields, OnlyTheWrittenFieldsMakeARow)
{
    const std::string row = GetParam().alter(written(true));
    EXPECT_EQ(readTableRow(row).has_value(), GetParam().read) << row;
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordRowFields, testing::ValuesIn(RowCases), caseName::FromParam());
INSTANTIATE_TEST_SUITE_P(Rows, TableRowFields, testing::ValuesIn(RowCases), caseName::FromParam());

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Both readers take a row only with the fields their writer puts there: one field more or
// fewer, or an empty one, is no row, so a file of another format or a damaged line is
// never read as numbers.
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
    std::string (*alter)(std::string row);
    bool read;
};

std::string withoutLastField(std::string row)
{
    const bool trailing = row.back() == ';';
    if (trailing)
        row.pop_back();
    row.erase(row.rfind(';'));
    return trailing ? row + ";" : row;
}

std::string withExtraField(std::string row)
{
    return row.back() == ';' ? row + "1,00;" : row + ";1,00";
}

std::string withFirstFieldEmpty(std::string row)
{
    return row.substr(row.find(';'));
}

std::string withAWordForANumber(std::string row)
{
    return "zwei" + row.substr(row.find(';'));
}

std::string unchanged(std::string row)
{
    return row;
}

const RowCase RowCases[] = {
    {"as_written", unchanged, true},
    {"one_field_fewer", withoutLastField, false},
    {"one_field_more", withExtraField, false},
    {"first_field_empty", withFirstFieldEmpty, false},
    {"a_word_for_a_number", withAWordForANumber, false},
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

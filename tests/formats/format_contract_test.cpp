// SPDX-License-Identifier: GPL-3.0-or-later
// The files are the interface between the programs: whatever a writer puts out, the
// viewer's reader must read back as the same numbers, with either decimal separator.
#include "core/running_tick.h"
#include "plot/reader/plot_parser.h"
#include "record/record_file.h"
#include "run/output.h"
#include "run/run_output.h"
#include "run/simulation.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using caseName::PrintTo;

enum class Writer { WindowRecordFile, SimulatorRecord, SimulatorTable };

struct FormatCase {
    const char* name;
    Writer writer;
    char decimalSeparator;
};

// Passed to writeRun and used by ExpectedRows too; if the two differed, the row counts would no
// longer match. Over 1560 minutes it gives 104 rows, plus the one at the start.
constexpr long TableEvery = 15;

// A run with a change in it, long enough for rows on both sides of midnight.
RoomRun changingRun()
{
    RoomRun run;
    run.start.OutsideTemp = -5;
    // Keep these in ascending order of minute: windowRecordFile walks them with a single iterator
    // that waits for an exact match, so an entry out of order would hold back itself and all after
    // it.
    run.changes = {{90, {Input::Sun, 1}}, {600, {Input::Heating, 0}}};
    run.minutes = 26 * 60;
    return run;
}

// The rows a writer is meant to put out, straight from the model's states.
class ExpectedRows : public RunObserver {
public:
    // Only the table differs here; the window's record file and the simulator's record are held to
    // the same rows.
    explicit ExpectedRows(Writer writer)
        : m_table(writer == Writer::SimulatorTable)
    {
    }

    bool start(const RoomState& state) override { return add(state, 0); }
    bool tick(const RoomState& state, long minute, bool recordRowDue) override
    {
        // A table row falls on each multiple of TableEvery, while a record row follows the flag
        // the simulation hands over. A minute without a row still returns true, as add does.
        return (m_table ? minute % TableEvery == 0 : recordRowDue) ? add(state, minute) : true;
    }

    std::vector<PlotRow> rows;

private:
    bool add(const RoomState& state, long minute)
    {
        // The table's hours come from the minute count, so minute 105 gives 1.75; a record's come
        // from the clock kept in the state. Dividing by 60.0 rather than 60 keeps the fraction.
        const double hours = m_table ? minute / 60.0 : static_cast<double>(state.ElapsedHours);
        rows.push_back({hours, static_cast<double>(state.RoomTemp), static_cast<double>(state.EnergyKWh),
                        static_cast<double>(state.Co2PerDay)});
        return true;
    }

    bool m_table;
};

std::string readAll(const fs::path& path)
{
    // Binary mode hands the parser the bytes as they are on disk, line ends included.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window's writer: RECORD ticked before the first tick, a row whenever one is due.
std::string windowRecordFile(const RoomRun& description, char decimalSeparator)
{
    // The record file is read back below as tl.txt from the current directory, so the run moves
    // into a fresh temporary one and no earlier tl.txt can be mistaken for its output. The old
    // directory is kept to return to.
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "format_contract.XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the real directory name,
    // which remove_all needs at the end.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    fs::current_path(pattern);
    RoomState state = description.start;
    auto next = description.changes.begin();
    {
        // The inner block destroys the RecordFile before tl.txt is read.
        RecordFile file(state, decimalSeparator);
        EXPECT_EQ(file.switchOn(), std::nullopt);
        for (long minute = 1; minute <= description.minutes; ++minute) {
            // Within a minute the tick comes first, then the row, then the changes. The sun set at
            // minute 90 therefore cannot show in a row of that minute and first counts in the tick
            // of minute 91. The rows must agree with those simulate reports, so this order
            // matters.
            if (advanceRunningTick(state)) {
                EXPECT_EQ(file.WriteRecordRow(), std::nullopt);
            }
            for (; next != description.changes.end() && next->minute == minute; ++next)
                applySetting(state, next->setting);
        }
    }
    std::string bytes = readAll("tl.txt");
    // Back to the old directory before the temporary one goes, so that the process is not left in
    // a deleted directory.
    fs::current_path(previous);
    fs::remove_all(pattern);
    return bytes;
}

// Writes to an anonymous temporary file and reads it back through the same handle; fclose also
// deletes it.
std::string simulatorOutput(const RoomRun& description, Writer writer, char decimalSeparator)
{
    std::FILE* file = std::tmpfile();
    Output output(file);
    const OutputFormat format = writer == Writer::SimulatorTable ? OutputFormat::Table : OutputFormat::Record;
    writeRun(description, format, TableEvery, decimalSeparator, output);
    output.flush();
    // After the flush the file position stands at the end of what was written, so ftell gives the
    // length to read. It has to be taken before the rewind.
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

class FormatContractTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatContractTest, TheViewerReadsBackWhatEachWriterWrote)
{
    const FormatCase& c = GetParam();
    const auto description = changingRun();
    const std::string bytes = c.writer == Writer::WindowRecordFile
        ? windowRecordFile(description, c.decimalSeparator)
        : simulatorOutput(description, c.writer, c.decimalSeparator);
    // The same description is run a second time, now straight into ExpectedRows, so the wanted
    // numbers never pass through any text format.
    ExpectedRows expected(c.writer);
    simulate(description, expected);

    PlotParser parser;
    parser.feed(bytes);
    parser.finish();
    EXPECT_EQ(parser.format(), c.writer == Writer::SimulatorTable ? PlotFormat::Table : PlotFormat::Record);
    EXPECT_EQ(parser.malformedCount(), 0u) << describeMalformed(parser);
    // Fatal, unlike the checks above, because the loop below indexes the parser's rows by the
    // expected count.
    ASSERT_EQ(parser.rows().size(), expected.rows.size());
    // Half a unit of the last decimal each file writes (hours: 4 in the table, 2 in a record).
    const double hoursSlack = c.writer == Writer::SimulatorTable ? 0.00005 : 0.005;
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        const PlotRow& read = parser.rows()[i];
        const PlotRow& want = expected.rows[i];
        EXPECT_NEAR(read.hours, want.hours, hoursSlack) << "row " << i;
        // These three columns are compared at two decimals in both formats: a value read as 19.96
        // may stand for anything from 19.955 to 19.965.
        EXPECT_NEAR(read.room, want.room, 0.005) << "row " << i;
        EXPECT_NEAR(read.energy, want.energy, 0.005) << "row " << i;
        EXPECT_NEAR(read.co2, want.co2, 0.005) << "row " << i;
    }
    // The parser accepts either separator, so a writer that ignored the setting would pass all the
    // checks above. Looking for a comma in the raw bytes catches that, and it also means that no
    // writer may use commas for anything else.
    const bool commaSeen = bytes.find(',') != std::string::npos;
    EXPECT_EQ(commaSeen, c.decimalSeparator == ',');
}

INSTANTIATE_TEST_SUITE_P(Writers, FormatContractTest,
                         testing::Values(FormatCase{"WindowRecordPoint", Writer::WindowRecordFile, '.'},
                                         FormatCase{"WindowRecordComma", Writer::WindowRecordFile, ','},
                                         FormatCase{"SimulatorRecordPoint", Writer::SimulatorRecord, '.'},
                                         FormatCase{"SimulatorRecordComma", Writer::SimulatorRecord, ','},
                                         FormatCase{"SimulatorTablePoint", Writer::SimulatorTable, '.'},
                                         FormatCase{"SimulatorTableComma", Writer::SimulatorTable, ','}),
                         caseName::FromParam());

} // namespace

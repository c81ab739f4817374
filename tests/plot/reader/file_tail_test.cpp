// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/file_tail.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace {

using caseName::PrintTo;
using State = FileTail::State;

// Follows a file on disk with FileTail and checks what a poll reports when the file grows, is
// rewritten, replaced, removed or turned into something that is not a regular file. The usual
// pattern is write, poll, change, poll: the first poll gives the tail a state to compare with, and
// the second is judged by its State and by the rows the parser then holds. Some tests share the
// fixture's path and tail, others build their own. The last ones read a file in one go with
// readPlotFile, which has no earlier poll to compare with.
class FileTailTest : public testing::Test {
protected:
    // Each member is initialised from the one above it, so their order must stay: the path needs
    // the directory, and the tail needs the path.
    ScratchDirectory m_directory;
    std::filesystem::path m_path = m_directory.file("tl.txt");
    FileTail m_tail{m_path.string()};
};

TEST_F(FileTailTest, GrowsRowByRow)
{
    writeFile(m_path, recordHeader() + recordRow(0));
    EXPECT_EQ(m_tail.poll(), State::Grew);
    EXPECT_EQ(m_tail.parser().rows().size(), 1u);
    EXPECT_EQ(m_tail.poll(), State::Unchanged);
    for (int row = 1; row <= 5; ++row) {
        appendFile(m_path, recordRow(row));
        EXPECT_EQ(m_tail.poll(), State::Grew);
        // Row 0 is already there, so appending row 3 makes four. The check is fatal because back()
        // on an empty vector is undefined.
        ASSERT_EQ(m_tail.parser().rows().size(), static_cast<std::size_t>(row + 1));
        EXPECT_EQ(m_tail.parser().rows().back().energy, row);
    }
}

TEST_F(FileTailTest, HalfWrittenRowWaitsWhileFollowing)
{
    const std::string row = recordRow(1);
    // The row is cut after 7 bytes and the rest is appended from byte 7, so the two pieces make
    // exactly one row.
    writeFile(m_path, recordHeader() + recordRow(0) + row.substr(0, 7));
    m_tail.poll();
    EXPECT_EQ(m_tail.parser().rows().size(), 1u);
    appendFile(m_path, row.substr(7));
    m_tail.poll();
    EXPECT_EQ(m_tail.parser().rows().size(), 2u);
    // Zero shows that the halves were joined: judged as lines of their own, they would have been
    // counted here.
    EXPECT_EQ(m_tail.parser().malformedCount(), 0u);
}

// The list called after must hold at least one energy, since the test calls front() on it and
// looks at the first row.
struct RestartCase {
    const char* name;
    std::vector<int> before; // the energies of the rows read first
    std::vector<int> after;  // and of the rows of the file started anew
};

class FileTailRestartTest : public FileTailTest, public testing::WithParamInterface<RestartCase> {};

// Builds a whole file: the header, then one row for each energy in the order given. An empty list
// gives the header alone.
std::string recordRows(const std::vector<int>& energies)
{
    std::string text = recordHeader();
    for (const int energy : energies)
        text += recordRow(energy);
    return text;
}

// A file started anew is read anew from its first row, whether it is now shorter or has
// grown past the old length between two reads.
TEST_P(FileTailRestartTest, RewrittenFileStartsAnew)
{
    const RestartCase& c = GetParam();
    writeFile(m_path, recordRows(c.before));
    m_tail.poll();
    writeFile(m_path, recordRows(c.after));
    EXPECT_EQ(m_tail.poll(), State::Restarted);
    // Only the new rows may be left: Longer reads two, then four, and must hold four, not six.
    ASSERT_EQ(m_tail.parser().rows().size(), c.after.size());
    EXPECT_EQ(m_tail.parser().rows()[0].energy, c.after.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, FileTailRestartTest,
                         testing::Values(
                             // Recording switched on again: a header and a first row.
                             RestartCase{"Shorter", {0, 1, 2}, {4}},
                             // Grown past the old length: only the first row differs.
                             RestartCase{"Longer", {0, 1}, {3, 4, 5, 6}},
                             // Cut back to fewer rows: the first bytes are the same, only the
                             // length tells.
                             RestartCase{"ShorterWithTheSameStart", {0, 1, 2, 3}, {0, 1, 2}}),
                         caseName::FromParam());

// What the followed path turns into after three rows were read.
struct ChangeCase {
    const char* name;
    void (*change)(const std::filesystem::path&);
    State state;
    // After a failed poll these are still the three old rows; after a restart, only those of the
    // new run.
    std::size_t rows; // rows held after the poll
    const char* error = "";
};

class FileTailChanges : public testing::TestWithParam<ChangeCase> {};

std::string threeTableRows()
{
    return tableHeader() + tableRow(0) + tableRow(1) + tableRow(2);
}

// Another file moved over the path: same header, same first row, and longer, so neither
// the length nor the first bytes tell; the file's identity does.
void replaceByMove(const std::filesystem::path& path)
{
    const auto next = path.parent_path() / "next.csv";
    // The appended case also ends with four rows, so the count alone would not show that this file
    // was read anew; the expected Restarted does.
    writeFile(next, tableHeader() + tableRow(0) + tableRow(1) + tableRow(2, "19.50") + tableRow(3));
    std::filesystem::rename(next, path);
}

// Rewritten in place with the same start and more rows: the bytes where the last read ended differ.
void rewriteInPlace(const std::filesystem::path& path)
{
    const std::string bytes = tableHeader() + tableRow(0) + tableRow(1) + tableRow(2, "18.00") + tableRow(3);
    // Opening for both in and out keeps the file and its contents, where out alone would empty it
    // first. The file must exist, and the new bytes must reach past the old end, as nothing behind
    // them is cut off.
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void swapIn(const std::filesystem::path& path, const std::filesystem::path& target)
{
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
}

// Each case starts with three rows already read, changes the path and polls once. A plain open of
// a FIFO waits for a writer, and /dev/zero never ends, so a tail that took them for files would
// hang here instead of failing.
TEST_P(FileTailChanges, StartOverOrRefuseWithoutBlocking)
{
    ScratchDirectory directory;
    const auto path = directory.file("m.csv");
    writeFile(path, threeTableRows());
    FileTail tail(path.string());
    ASSERT_EQ(tail.poll(), State::Grew);
    GetParam().change(path);
    EXPECT_EQ(tail.poll(), GetParam().state);
    EXPECT_EQ(tail.parser().rows().size(), GetParam().rows);
    EXPECT_EQ(tail.error(), GetParam().error);
}

// In time_goes_back the file ends up with five rows, yet two are held, because the step back in
// time drops the three before it.
INSTANTIATE_TEST_SUITE_P(
    Changes, FileTailChanges,
    testing::Values(ChangeCase{"appended", [](const auto& path) { appendFile(path, tableRow(3)); }, State::Grew, 4},
                    ChangeCase{"shorter", [](const auto& path) { writeFile(path, tableHeader() + tableRow(0)); },
                               State::Restarted, 1},
                    ChangeCase{"replaced_by_move", replaceByMove, State::Restarted, 4},
                    ChangeCase{"rewritten_in_place", rewriteInPlace, State::Restarted, 4},
                    // Appended rows that go back in time: a new run written after the old one.
                    ChangeCase{"time_goes_back", [](const auto& path) { appendFile(path, tableRow(0) + tableRow(1)); },
                               State::Restarted, 2},
                    ChangeCase{"fifo_swapped_in",
                               [](const auto& path) {
                                   std::filesystem::remove(path);
                                   mkfifo(path.c_str(), 0600);
                               },
                               State::Failed, 3, "not a regular file"},
                    ChangeCase{"dev_zero_swapped_in", [](const auto& path) { swapIn(path, "/dev/zero"); },
                               State::Failed, 3, "not a regular file"},
                    ChangeCase{"dev_urandom_swapped_in", [](const auto& path) { swapIn(path, "/dev/urandom"); },
                               State::Failed, 3, "not a regular file"},
                    ChangeCase{"directory_swapped_in",
                               [](const auto& path) {
                                   std::filesystem::remove(path);
                                   std::filesystem::create_directory(path);
                               },
                               State::Failed, 3, "Is a directory"}),
    caseName::FromParam());

// A file far larger than one read is taken a piece at a time, and whole after enough reads.
TEST(FileTailPieces, LargeFileIsReadInCappedPieces)
{
    ScratchDirectory directory;
    const auto path = directory.file("big.txt");
    std::string bytes = recordHeader();
    const std::string row = recordRow(1);
    // Half as many rows again as fit in one read. The order of the operations matters: with room
    // for 100 rows, 100 * 3 / 2 gives 150, while 3 / 2 worked out first would give 1.
    const std::size_t rows = FileTail::MaxBytesPerRead / row.size() * 3 / 2;
    bytes.reserve(bytes.size() + rows * row.size());
    for (std::size_t i = 0; i < rows; ++i)
        bytes += recordRow(static_cast<int>(i));
    writeFile(path, bytes);
    FileTail tail(path.string());
    int reads = 0;
    // One call takes at most one piece, and pending() tells that more is left. The limit of 10
    // ends the loop should that never clear.
    do {
        tail.readAll();
        ++reads;
        EXPECT_LE(tail.bytesRead(), static_cast<std::uintmax_t>(reads) * FileTail::MaxBytesPerRead);
    } while (tail.pending() && reads < 10);
    // Division rounded up: a cap of 100 gives 2 pieces for 150 bytes and also for 200, not 3.
    const auto pieces = (bytes.size() + FileTail::MaxBytesPerRead - 1) / FileTail::MaxBytesPerRead;
    EXPECT_GE(pieces, 2u);
    EXPECT_EQ(static_cast<std::size_t>(reads), pieces);
    EXPECT_EQ(tail.parser().rows().size(), rows);
    EXPECT_EQ(tail.parser().malformedCount(), 0u);
}

TEST_F(FileTailTest, DeletedFileKeepsItsRowsUntilItComesBack)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    m_tail.poll();
    std::filesystem::remove(m_path);
    EXPECT_EQ(m_tail.poll(), State::Missing);
    EXPECT_EQ(m_tail.parser().rows().size(), 2u);
    EXPECT_EQ(m_tail.error(), "No such file or directory");
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1) + recordRow(2));
    // The file begins with the rows already held and is longer, but after it was missing it counts
    // as a new one: Restarted, with three rows rather than five.
    EXPECT_EQ(m_tail.poll(), State::Restarted);
    EXPECT_EQ(m_tail.parser().rows().size(), 3u);
}

struct ReadErrorCase {
    const char* name;
    void (*make)(const std::filesystem::path&);
    const char* reason;
};

class ReadErrors : public testing::TestWithParam<ReadErrorCase> {};

TEST_P(ReadErrors, NameTheReason)
{
    ScratchDirectory directory;
    const auto path = directory.file("tl.txt");
    GetParam().make(path);
    // Mode 0 does not stop root, so the read would succeed and the check for an error would fail.
    // The name must match the case in the list below.
    if (geteuid() == 0 && std::string(GetParam().name) == "unreadable")
        GTEST_SKIP() << "root reads every file";
    const FileRead read = readPlotFile(path.string());
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(*read.error, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadErrors,
    testing::Values(
        ReadErrorCase{"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
        // Opened without waiting for a writer that never comes.
        ReadErrorCase{"fifo", [](const std::filesystem::path& path) { mkfifo(path.c_str(), 0600); },
                      "not a regular file"},
        ReadErrorCase{"device",
                      [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); },
                      "not a regular file"},
        ReadErrorCase{"directory", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
                      "Is a directory"},
        ReadErrorCase{"unreadable",
                      [](const std::filesystem::path& path) {
                          writeFile(path, recordHeader());
                          chmod(path.c_str(), 0);
                      },
                      "Permission denied"}),
    caseName::FromParam());

// Here the end of the file ends the last line, unlike in a followed file, where a line without its
// end waits for more.
TEST(ReadPlotFile, ReadsTheLastLineWithoutLineEnd)
{
    ScratchDirectory directory;
    const auto path = directory.file("tl.txt");
    writeFile(path, recordHeader() + recordRow(0) + "0.50;20.00;1.00;1.00;");
    const FileRead read = readPlotFile(path.string());
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.parser.rows().size(), 2u);
}

} // namespace

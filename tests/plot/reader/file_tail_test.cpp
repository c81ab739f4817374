// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/file_tail.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

using caseName::PrintTo;
using State = FileTail::State;

class FileTailTest : public testing::Test {
protected:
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
        ASSERT_EQ(m_tail.parser().rows().size(), static_cast<std::size_t>(row + 1));
        EXPECT_EQ(m_tail.parser().rows().back().energy, row);
    }
}

TEST_F(FileTailTest, HalfWrittenRowWaitsWhileFollowing)
{
    const std::string row = recordRow(1);
    writeFile(m_path, recordHeader() + recordRow(0) + row.substr(0, 7));
    m_tail.poll();
    EXPECT_EQ(m_tail.parser().rows().size(), 1u);
    appendFile(m_path, row.substr(7));
    m_tail.poll();
    EXPECT_EQ(m_tail.parser().rows().size(), 2u);
    EXPECT_EQ(m_tail.parser().malformedCount(), 0u);
}

struct RestartCase {
    const char* name;
    std::vector<int> before; // the energies of the rows read first
    std::vector<int> after;  // and of the rows of the file started anew
};

class FileTailRestartTest : public FileTailTest, public testing::WithParamInterface<RestartCase> {};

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

TEST_F(FileTailTest, DeletedFileKeepsItsRowsUntilItComesBack)
{
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1));
    m_tail.poll();
    std::filesystem::remove(m_path);
    EXPECT_EQ(m_tail.poll(), State::Missing);
    EXPECT_EQ(m_tail.parser().rows().size(), 2u);
    EXPECT_EQ(m_tail.error(), "No such file or directory");
    writeFile(m_path, recordHeader() + recordRow(0) + recordRow(1) + recordRow(2));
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
    if (geteuid() == 0 && std::string(GetParam().name) == "unreadable")
        GTEST_SKIP() << "root reads every file";
    const FileRead read = readPlotFile(path.string());
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(*read.error, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadErrors,
    testing::Values(ReadErrorCase{"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
                    ReadErrorCase{"directory",
                                  [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
                                  "Is a directory"},
                    ReadErrorCase{"unreadable",
                                  [](const std::filesystem::path& path) {
                                      writeFile(path, recordHeader());
                                      chmod(path.c_str(), 0);
                                  },
                                  "Permission denied"}),
    caseName::FromParam());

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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_file.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

// Readable failure messages for the writer's results.
void PrintTo(const RecordFailure& failure, std::ostream* out)
{
    *out << failure.path << ": " << failure.reason;
}

namespace {

using caseName::PrintTo;

const std::string Header = "Zeit;Innentemp;Arbeit;CO2\r\n";
const std::string StartRow = "0.00;20.00;0.00;0.00;\r\n";

// Every test runs in a fresh temporary directory of its own.
class RecordFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousDirectory = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "record_file_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        m_directory = pattern;
        fs::current_path(m_directory);
    }

    void TearDown() override
    {
        restoreFileSizeLimit();
        fs::current_path(m_previousDirectory);
        fs::remove_all(m_directory);
    }

    std::string fileBytes() const
    {
        std::ifstream file(m_directory / "tl.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Whether this process holds a descriptor of the record file.
    bool fileIsOpen() const
    {
        const fs::path file = m_directory / "tl.txt";
        for (const fs::directory_entry& descriptor : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (fs::read_symlink(descriptor.path(), error) == file)
                return true;
        }
        return false;
    }

    // Lets the file grow no further, so the next write-out of a buffered handle fails
    // with EFBIG instead of raising SIGXFSZ.
    void limitFileSizeToCurrent()
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &m_savedLimit), 0);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_limited = true;
        rlimit limit = m_savedLimit;
        limit.rlim_cur = fs::file_size(m_directory / "tl.txt");
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    // Called before any assertion output, which may itself go to a file.
    void restoreFileSizeLimit()
    {
        if (!m_limited)
            return;
        setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        std::signal(SIGXFSZ, m_savedHandler);
        m_limited = false;
    }

    RoomState m_state;
    fs::path m_directory;

private:
    fs::path m_previousDirectory;
    rlimit m_savedLimit{};
    void (*m_savedHandler)(int) = SIG_DFL;
    bool m_limited = false;
};

TEST_F(RecordFileTest, SwitchOnWritesHeaderAndFirstRow)
{
    RecordFile record(m_state, '.');
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(m_state.Recording);
    EXPECT_EQ(fileBytes(), "Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;0.00;\r\n");
    EXPECT_EQ(fileBytes().size(), 50u);
}

TEST_F(RecordFileTest, CommaSeparatorChangesOnlyTheDecimals)
{
    RecordFile record(m_state, ',');
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_EQ(fileBytes(), Header + "0,00;20,00;0,00;0,00;\r\n");
}

TEST_F(RecordFileTest, RowsFollowAndReachTheDiskWhenSwitchedOff)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);

    m_state.ElapsedHours = 0.5L;
    m_state.RoomTemp = 19.876L;
    m_state.EnergyKWh = 0.030001L;
    m_state.Co2PerDay = 0.4356L;
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    m_state.ElapsedHours = 1.0L;
    m_state.RoomTemp = -2.75L;
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    m_state.ElapsedHours = 100.0L;
    m_state.EnergyKWh = 123.456L;
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    // Buffered: nothing of the rows is on disk yet.
    EXPECT_EQ(fileBytes(), Header + StartRow);

    EXPECT_TRUE(fileIsOpen());
    EXPECT_EQ(record.switchOff(), std::nullopt);
    EXPECT_FALSE(m_state.Recording);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(fileBytes(),
              Header + StartRow + "0.50;19.88;0.03;0.44;\r\n" + "1.00;-2.75;0.03;0.44;\r\n"
                  + "100.00;-2.75;123.46;0.44;\r\n");
}

TEST_F(RecordFileTest, BufferedRowsReachTheDiskAtProgramEnd)
{
    {
        RecordFile record(m_state, '.');
        ASSERT_EQ(record.switchOn(), std::nullopt);
        m_state.ElapsedHours = 0.5L;
        ASSERT_EQ(record.WriteRecordRow(), std::nullopt);
    }
    EXPECT_EQ(fileBytes(), Header + StartRow + "0.50;20.00;0.00;0.00;\r\n");
}

TEST_F(RecordFileTest, SwitchingOnAgainStartsTheFileAnew)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    m_state.ElapsedHours = 0.5L;
    ASSERT_EQ(record.WriteRecordRow(), std::nullopt);
    ASSERT_EQ(record.switchOff(), std::nullopt);

    m_state.ElapsedHours = 2.5L;
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(m_state.Recording);
    EXPECT_EQ(fileBytes(), Header + "2.50;20.00;0.00;0.00;\r\n");
}

TEST_F(RecordFileTest, SwitchingOnWhileOnStartsTheFileAnew)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    m_state.ElapsedHours = 0.5L;
    ASSERT_EQ(record.WriteRecordRow(), std::nullopt);

    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(m_state.Recording);
    EXPECT_EQ(record.switchOff(), std::nullopt);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(fileBytes(), Header + "0.50;20.00;0.00;0.00;\r\n");
}

TEST_F(RecordFileTest, RowWhileOffWritesNothing)
{
    RecordFile record(m_state, '.');
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_FALSE(fs::exists(m_directory / "tl.txt"));

    ASSERT_EQ(record.switchOn(), std::nullopt);
    ASSERT_EQ(record.switchOff(), std::nullopt);
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(fileBytes(), Header + StartRow);
}

struct SwitchOnFailureCase {
    std::string name;
    // Makes "tl.txt" in the current directory impossible to write; returns the file's path.
    fs::path (*prepare)();
    // Empty when the system's text depends on the file system.
    std::string reason;
};

class RecordFileSwitchOnFailureTest : public RecordFileTest, public testing::WithParamInterface<SwitchOnFailureCase> {};

TEST_P(RecordFileSwitchOnFailureTest, ReportsAndStaysOff)
{
    const SwitchOnFailureCase& c = GetParam();
    const fs::path path = c.prepare();
    RecordFile record(m_state, '.');

    const std::optional<RecordFailure> failure = record.switchOn();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, path.string());
    if (c.reason.empty())
        EXPECT_FALSE(failure->reason.empty());
    else
        EXPECT_EQ(failure->reason, c.reason);
    EXPECT_FALSE(m_state.Recording);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(record.switchOff(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    RecordFile, RecordFileSwitchOnFailureTest,
    testing::Values(SwitchOnFailureCase{"DirectoryInTheWay",
                                        [] {
                                            fs::create_directory("tl.txt");
                                            return fs::current_path() / "tl.txt";
                                        },
                                        std::strerror(EISDIR)},
                    // Root may write anywhere on disk, but not create files in /proc.
                    SwitchOnFailureCase{"UnwritableDirectory",
                                        [] {
                                            fs::current_path("/proc");
                                            return fs::path("/proc/tl.txt");
                                        },
                                        ""},
                    // Opening succeeds; the buffered header fails when the first close writes it out.
                    SwitchOnFailureCase{"FullDisk",
                                        [] {
                                            fs::create_symlink("/dev/full", "tl.txt");
                                            return fs::current_path() / "tl.txt";
                                        },
                                        std::strerror(ENOSPC)}),
    caseName::FromParam());

TEST_F(RecordFileTest, SwitchOnSucceedsOnceTheObstacleIsGone)
{
    fs::create_directory("tl.txt");
    RecordFile record(m_state, '.');
    ASSERT_TRUE(record.switchOn().has_value());

    fs::remove("tl.txt");
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(m_state.Recording);
    EXPECT_EQ(fileBytes(), Header + StartRow);
}

TEST_F(RecordFileTest, FailedWriteOutOnSwitchOffIsReportedOnce)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    const std::optional<RecordFailure> rowResult = record.WriteRecordRow();
    limitFileSizeToCurrent();
    const std::optional<RecordFailure> failure = record.switchOff();
    const std::optional<RecordFailure> secondOff = record.switchOff();
    restoreFileSizeLimit();

    EXPECT_EQ(rowResult, std::nullopt);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, (m_directory / "tl.txt").string());
    EXPECT_EQ(failure->reason, std::strerror(EFBIG));
    EXPECT_EQ(secondOff, std::nullopt);
    EXPECT_FALSE(m_state.Recording);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(fileBytes(), Header + StartRow);
}

TEST_F(RecordFileTest, FailedWriteOutOfARowTurnsRecordingOff)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    limitFileSizeToCurrent();
    // Rows collect in the buffer until it overflows and the write-out hits the limit.
    std::optional<RecordFailure> failure;
    int rows = 0;
    while (!failure && rows < 10000) {
        failure = record.WriteRecordRow();
        ++rows;
    }
    const bool recordingAfterFailure = m_state.Recording;
    const std::optional<RecordFailure> laterRow = record.WriteRecordRow();
    const std::optional<RecordFailure> laterOff = record.switchOff();
    restoreFileSizeLimit();

    ASSERT_TRUE(failure.has_value()) << "no failure after " << rows << " rows";
    EXPECT_GT(rows, 1);
    EXPECT_EQ(failure->reason, std::strerror(EFBIG));
    EXPECT_FALSE(recordingAfterFailure);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(laterRow, std::nullopt);
    EXPECT_EQ(laterOff, std::nullopt);
    EXPECT_EQ(fileBytes(), Header + StartRow);
}

} // namespace

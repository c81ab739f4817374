// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_file.h"
#include "record/unique_fd.h"
#include "tests/support/case_name.h"
#include "tests/support/files/file_probe.h"
#include "tests/support/files/file_size_limit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
const std::string Precious = "somebody else's file\n";
// The user nobody, which no test file belongs to.
constexpr uid_t NobodyId = 65534;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The window's clock, which gives a row its time.
void setClock(RoomState& state, int hour, int minute)
{
    state.SimHour = hour;
    state.SimMinute = minute;
}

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
        fs::current_path(m_previousDirectory);
        fs::remove_all(m_directory);
    }

    std::string recordBytes() const { return fileBytes(recordPath()); }
    fs::path recordPath() const { return m_directory / "tl.txt"; }
    bool fileIsOpen() const { return processHoldsOpen(recordPath()); }

    RoomState m_state;
    fs::path m_directory;

private:
    fs::path m_previousDirectory;
};

TEST_F(RecordFileTest, SwitchOnWritesHeaderAndFirstRow)
{
    RecordFile record(m_state, '.');
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(record.recording());
    EXPECT_EQ(recordBytes(), "Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;0.00;\r\n");
    EXPECT_EQ(recordBytes().size(), 50u);
}

TEST_F(RecordFileTest, CommaSeparatorChangesOnlyTheDecimals)
{
    RecordFile record(m_state, ',');
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_EQ(recordBytes(), Header + "0,00;20,00;0,00;0,00;\r\n");
}

// Anyone watching the file sees it grow, and a killed program loses no row.
TEST_F(RecordFileTest, EachRowIsOnDiskAsSoonAsItIsWritten)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);

    setClock(m_state, 0, 30);
    m_state.RoomTemp = 19.876L;
    m_state.EnergyKWh = 0.030001L;
    m_state.Co2PerDay = 0.4356L;
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(recordBytes(), Header + StartRow + "0.50;19.88;0.03;0.44;\r\n");
    setClock(m_state, 1, 0);
    m_state.RoomTemp = -2.75L;
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    setClock(m_state, 100, 0);
    m_state.EnergyKWh = 123.456L;
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    const std::string expected = Header + StartRow + "0.50;19.88;0.03;0.44;\r\n" + "1.00;-2.75;0.03;0.44;\r\n"
        + "100.00;-2.75;123.46;0.44;\r\n";
    EXPECT_EQ(recordBytes(), expected);

    EXPECT_TRUE(fileIsOpen());
    EXPECT_EQ(record.switchOff(), std::nullopt);
    EXPECT_FALSE(record.recording());
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(recordBytes(), expected);
}

TEST_F(RecordFileTest, RowsStayWhenTheProgramEndsWhileRecording)
{
    {
        RecordFile record(m_state, '.');
        ASSERT_EQ(record.switchOn(), std::nullopt);
        setClock(m_state, 0, 30);
        ASSERT_EQ(record.WriteRecordRow(), std::nullopt);
    }
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(recordBytes(), Header + StartRow + "0.50;20.00;0.00;0.00;\r\n");
}

TEST_F(RecordFileTest, SwitchingOnAgainStartsTheFileAnew)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    setClock(m_state, 0, 30);
    ASSERT_EQ(record.WriteRecordRow(), std::nullopt);
    ASSERT_EQ(record.switchOff(), std::nullopt);

    setClock(m_state, 2, 30);
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(record.recording());
    EXPECT_EQ(recordBytes(), Header + "2.50;20.00;0.00;0.00;\r\n");
}

TEST_F(RecordFileTest, SwitchingOnWhileOnStartsTheFileAnew)
{
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    setClock(m_state, 0, 30);
    ASSERT_EQ(record.WriteRecordRow(), std::nullopt);

    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(record.recording());
    EXPECT_EQ(record.switchOff(), std::nullopt);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(recordBytes(), Header + "0.50;20.00;0.00;0.00;\r\n");
}

TEST_F(RecordFileTest, RowWhileOffWritesNothing)
{
    RecordFile record(m_state, '.');
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_FALSE(fs::exists(recordPath()));

    ASSERT_EQ(record.switchOn(), std::nullopt);
    ASSERT_EQ(record.switchOff(), std::nullopt);
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(recordBytes(), Header + StartRow);
}

struct SwitchOnFailureCase {
    std::string name;
    // Puts something in the way of "tl.txt" in the current directory; returns the path
    // the failure names.
    fs::path (*prepare)();
    // Empty when the system's text depends on the file system.
    std::string reason;
    // Only root can give a file to another user.
    bool needsRoot = false;
};

class RecordFileSwitchOnFailureTest : public RecordFileTest, public testing::WithParamInterface<SwitchOnFailureCase> {};

// Whatever stood in the way is left exactly as it was, and so is anything it points to.
TEST_P(RecordFileSwitchOnFailureTest, ReportsTouchesNothingAndStaysOff)
{
    const SwitchOnFailureCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    writeFile("target.txt", Precious);
    const fs::path path = c.prepare();
    const fs::file_type kindBefore = fs::symlink_status("tl.txt").type();
    // Reading a FIFO would wait for a writer.
    const std::string bytesBefore = kindBefore == fs::file_type::regular ? fileBytes("tl.txt") : "";
    RecordFile record(m_state, '.');

    const std::optional<RecordFailure> failure = record.switchOn();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, path.string());
    if (c.reason.empty())
        EXPECT_FALSE(failure->reason.empty());
    else
        EXPECT_EQ(failure->reason, c.reason);
    EXPECT_FALSE(record.recording());
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(fs::symlink_status(m_directory / "tl.txt").type(), kindBefore);
    if (kindBefore == fs::file_type::regular) {
        EXPECT_EQ(fileBytes(m_directory / "tl.txt"), bytesBefore);
    }
    EXPECT_EQ(fileBytes(m_directory / "target.txt"), Precious);
    EXPECT_FALSE(fs::exists(m_directory / "missing.txt"));
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(record.switchOff(), std::nullopt);
}

fs::path planted(void (*plant)())
{
    plant();
    return fs::current_path() / "tl.txt";
}

INSTANTIATE_TEST_SUITE_P(
    RecordFile, RecordFileSwitchOnFailureTest,
    testing::Values(
        SwitchOnFailureCase{"DirectoryInTheWay", [] { return planted([] { fs::create_directory("tl.txt"); }); },
                            "is not a regular file"},
        // A FIFO nobody reads would block an ordinary open for good.
        SwitchOnFailureCase{"Fifo", [] { return planted([] { ASSERT_EQ(mkfifo("tl.txt", 0600), 0); }); },
                            "is not a regular file"},
        SwitchOnFailureCase{"LinkToAFile", [] { return planted([] { fs::create_symlink("target.txt", "tl.txt"); }); },
                            "is a symbolic link"},
        SwitchOnFailureCase{"LinkToNothing",
                            [] { return planted([] { fs::create_symlink("missing.txt", "tl.txt"); }); },
                            "is a symbolic link"},
        SwitchOnFailureCase{"LinkToADevice", [] { return planted([] { fs::create_symlink("/dev/full", "tl.txt"); }); },
                            "is a symbolic link"},
        // Emptying it would empty the other name's file too.
        SwitchOnFailureCase{"HardLinkToAFile",
                            [] { return planted([] { fs::create_hard_link("target.txt", "tl.txt"); }); },
                            "has other names"},
        // Writable by all, so its owner could change the rows behind the user's back.
        SwitchOnFailureCase{"AnotherUsersFile",
                            [] {
                                return planted([] {
                                    writeFile("tl.txt", Precious);
                                    ASSERT_EQ(chown("tl.txt", NobodyId, NobodyId), 0) << std::strerror(errno);
                                    fs::permissions("tl.txt", fs::perms(0666));
                                });
                            },
                            "belongs to another user", true},
        // Root may write anywhere on disk, but not create files in /proc.
        SwitchOnFailureCase{"UnwritableDirectory",
                            [] {
                                fs::current_path("/proc");
                                return fs::path("/proc/tl.txt");
                            },
                            ""}),
    caseName::FromParam());

TEST_F(RecordFileTest, SwitchOnSucceedsOnceTheObstacleIsGone)
{
    fs::create_directory("tl.txt");
    RecordFile record(m_state, '.');
    ASSERT_TRUE(record.switchOn().has_value());

    fs::remove("tl.txt");
    EXPECT_EQ(record.switchOn(), std::nullopt);
    EXPECT_TRUE(record.recording());
    EXPECT_EQ(recordBytes(), Header + StartRow);
}

// A second copy started in the same folder must neither empty the first one's file nor
// write between its rows.
TEST_F(RecordFileTest, SecondWriterIsRefusedAndLeavesTheFileAlone)
{
    RecordFile first(m_state, '.');
    ASSERT_EQ(first.switchOn(), std::nullopt);
    RoomState otherState;
    setClock(otherState, 7, 0);
    RecordFile second(otherState, '.');

    const std::optional<RecordFailure> failure = second.switchOn();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, recordPath().string());
    EXPECT_EQ(failure->reason, "being recorded by another Calidometer");
    EXPECT_FALSE(second.recording());
    EXPECT_EQ(recordBytes(), Header + StartRow);
    setClock(m_state, 0, 30);
    EXPECT_EQ(first.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(recordBytes(), Header + StartRow + "0.50;20.00;0.00;0.00;\r\n");

    ASSERT_EQ(first.switchOff(), std::nullopt);
    EXPECT_EQ(second.switchOn(), std::nullopt);
    EXPECT_EQ(recordBytes(), Header + "7.00;20.00;0.00;0.00;\r\n");
}

struct FullDiskCase {
    std::string name;
    bool beforeSwitchingOn; // else after the first row
    // Bytes that still fit beyond the file's size at that moment.
    rlim_t room;
    std::string bytesAfter;
};

class RecordFileFullDiskTest : public RecordFileTest, public testing::WithParamInterface<FullDiskCase> {};

// However many bytes of a line still fit, the file ends with a whole line.
TEST_P(RecordFileFullDiskTest, LeavesOnlyWholeLinesAndReportsOnce)
{
    const FullDiskCase& c = GetParam();
    RecordFile record(m_state, '.');
    if (!c.beforeSwitchingOn) {
        ASSERT_EQ(record.switchOn(), std::nullopt);
    }
    setClock(m_state, 0, 30);
    const rlim_t size = c.beforeSwitchingOn ? 0 : fs::file_size(recordPath());

    FileSizeLimit limit(size + c.room);
    const std::optional<RecordFailure> failure = c.beforeSwitchingOn ? record.switchOn() : record.WriteRecordRow();
    const bool recording = record.recording();
    const std::optional<RecordFailure> laterRow = record.WriteRecordRow();
    const std::optional<RecordFailure> laterOff = record.switchOff();
    limit.restore();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, recordPath().string());
    EXPECT_EQ(failure->reason, std::strerror(EFBIG));
    EXPECT_FALSE(recording);
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(laterRow, std::nullopt);
    EXPECT_EQ(laterOff, std::nullopt);
    EXPECT_EQ(recordBytes(), c.bytesAfter);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileFullDiskTest,
                         testing::Values(FullDiskCase{"NoRoomForTheHeader", true, 0, ""},
                                         FullDiskCase{"HeaderFitsButNotTheFirstRow", true, 30, ""},
                                         FullDiskCase{"NoRoomForARow", false, 0, Header + StartRow},
                                         FullDiskCase{"PartOfARowFits", false, 10, Header + StartRow}),
                         caseName::FromParam());

struct PathChangeCase {
    std::string name;
    void (*change)();
    // What "tl.txt" holds afterwards; nullopt when there is no such file.
    std::optional<std::string> bytesAfter;
};

class RecordFilePathChangeTest : public RecordFileTest, public testing::WithParamInterface<PathChangeCase> {};

// Rows written into a file that the name no longer leads to would vanish unnoticed.
TEST_P(RecordFilePathChangeTest, NextRowReportsItOnceAndEndsRecording)
{
    const PathChangeCase& c = GetParam();
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(c.change());
    setClock(m_state, 0, 30);

    const std::optional<RecordFailure> failure = record.WriteRecordRow();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, recordPath().string());
    EXPECT_EQ(failure->reason, "was deleted or replaced");
    EXPECT_FALSE(record.recording());
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(record.switchOff(), std::nullopt);
    if (c.bytesAfter) {
        EXPECT_EQ(fileBytes(recordPath()), *c.bytesAfter);
    } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(recordPath())));
    }
    // The row went nowhere, in particular not into the file under its new name.
    EXPECT_EQ(fileBytes(m_directory / "kept.txt"), fs::exists("kept.txt") ? Header + StartRow : "");
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFilePathChangeTest,
                         testing::Values(PathChangeCase{"Deleted", [] { fs::remove("tl.txt"); }, std::nullopt},
                                         PathChangeCase{"ReplacedByRename",
                                                        [] {
                                                            writeFile("other.txt", Precious);
                                                            fs::rename("other.txt", "tl.txt");
                                                        },
                                                        Precious},
                                         PathChangeCase{"RenamedAway", [] { fs::rename("tl.txt", "kept.txt"); },
                                                        std::nullopt},
                                         // The link leads to the very file, but the name no longer is it.
                                         PathChangeCase{"ReplacedByALinkToIt",
                                                        [] {
                                                            fs::rename("tl.txt", "kept.txt");
                                                            fs::create_symlink("kept.txt", "tl.txt");
                                                        },
                                                        Header + StartRow}),
                         caseName::FromParam());

// A writer that came and went is an end of file to a FIFO's reader: its name must be
// refused from a look at it, before any open.
TEST_F(RecordFileTest, FifoReaderNeverSeesAWriter)
{
    ASSERT_EQ(mkfifo("tl.txt", 0600), 0);
    const UniqueFd reader(::open("tl.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader) << std::strerror(errno);
    RecordFile record(m_state, '.');

    const std::optional<RecordFailure> failure = record.switchOn();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, "is not a regular file");
    pollfd hangUp{reader.get(), POLLIN, 0};
    EXPECT_EQ(poll(&hangUp, 1, 0), 0) << "the reader saw events " << hangUp.revents;
}

// Root passes every permission check, so the case runs in a child turned into an ordinary
// user; the folder is closed to it while it records.
TEST_F(RecordFileTest, ClosedFolderIsToldWithTheSystemsReason)
{
    EXPECT_EXIT(
        {
            if (geteuid() == 0
                && (chown(".", NobodyId, NobodyId) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0))
                std::_Exit(2);
            RecordFile record(m_state, '.');
            if (record.switchOn())
                std::_Exit(3);
            setClock(m_state, 0, 30);
            // Once closed, the folder cannot be named to open it again.
            const UniqueFd folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            fchmod(folder.get(), 0);
            const std::optional<RecordFailure> failure = record.WriteRecordRow();
            fchmod(folder.get(), 0700);
            std::fprintf(stderr, "reason: %s\n", failure ? failure->reason.c_str() : "none");
            std::_Exit(failure && !record.recording() && fileBytes("tl.txt") == Header + StartRow ? 0 : 1);
        },
        testing::ExitedWithCode(0), std::string("reason: ") + std::strerror(EACCES));
}

struct OutsideWriteCase {
    std::string name;
    // Another program's doing, in the current directory.
    void (*write)();
    std::string reason;
};

class RecordFileOutsideWriteTest : public RecordFileTest, public testing::WithParamInterface<OutsideWriteCase> {};

// A row at the old end would leave a hole of NUL bytes after a truncation, or be glued into
// the other program's text.
TEST_P(RecordFileOutsideWriteTest, NextRowReportsItAndWritesNothing)
{
    const OutsideWriteCase& c = GetParam();
    RecordFile record(m_state, '.');
    ASSERT_EQ(record.switchOn(), std::nullopt);
    setClock(m_state, 0, 30);
    ASSERT_EQ(record.WriteRecordRow(), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(c.write());
    const std::string theirs = recordBytes();
    setClock(m_state, 1, 0);

    const std::optional<RecordFailure> failure = record.WriteRecordRow();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, recordPath().string());
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_FALSE(record.recording());
    EXPECT_FALSE(fileIsOpen());
    EXPECT_EQ(record.WriteRecordRow(), std::nullopt);
    EXPECT_EQ(recordBytes(), theirs);
}

void truncateTo(off_t size)
{
    ASSERT_EQ(truncate("tl.txt", size), 0) << std::strerror(errno);
}

// As `cp` or a shell's `>` would: emptied in place, then longer text from the start.
void rewriteLonger()
{
    std::ofstream("tl.txt", std::ios::trunc) << Header << StartRow << "0.50;19.00;0.10;1.00;\r\n"
                                             << "1.00;18.00;0.20;2.00;\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    RecordFile, RecordFileOutsideWriteTest,
    testing::Values(OutsideWriteCase{"EmptiedInPlace", [] { truncateTo(0); }, "was emptied by another program"},
                    OutsideWriteCase{"CutInsideARow", [] { truncateTo(60); }, "was emptied by another program"},
                    OutsideWriteCase{"AppendedTo", [] { std::ofstream("tl.txt", std::ios::app) << "a note\n"; },
                                     "was written to by another program"},
                    // Emptied and written anew from the start, longer than before. (The
                    // simulator, which would do this, refuses a file being recorded.)
                    OutsideWriteCase{"RewrittenLonger", rewriteLonger, "was written to by another program"}),
    caseName::FromParam());

} // namespace

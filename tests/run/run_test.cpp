// SPDX-License-Identifier: GPL-3.0-or-later
// A run and its scenario, one made from the other; a run written to a file under the
// recording lock.
#include "record/record_lock.h"
#include "run/locked_file.h"
#include "run/run.h"
#include "tests/support/case_name.h"
#include "tests/support/files/file_probe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <unistd.h>
#include <variant>

namespace fs = std::filesystem;

namespace {

using caseName::PrintTo;

// A text that does not parse fails the test with the parser's message. std::get then throws, so no
// test goes on with a made-up scenario.
Scenario scenarioFrom(std::string_view text)
{
    auto read = readScenario(text);
    EXPECT_TRUE(std::holds_alternative<Scenario>(read)) << std::get<ScenarioError>(read).message;
    return std::get<Scenario>(read);
}

// Reads the state through the table of input rules, in its order. Two states give equal lists when
// these inputs agree; the room temperature is not among what callers compare this way and has its
// own check.
std::vector<int> positionsOf(const RoomState& state)
{
    std::vector<int> positions;
    for (const InputRule& rule : inputRules())
        positions.push_back(positionOf(state, rule.input));
    return positions;
}

// Turns each change into minute, input and value. Tuples in a vector compare field by field and in
// order, so a missing, extra or reordered change fails the comparison.
std::vector<std::tuple<long, Input, int>> entriesOf(const std::vector<Change>& changes)
{
    std::vector<std::tuple<long, Input, int>> entries;
    for (const Change& change : changes)
        entries.emplace_back(change.minute, change.setting.input, change.setting.value);
    return entries;
}

TEST(RunOfScenario, TakesTheSettingsOverTheRoomsStartAndTheChangesAndLength)
{
    // By hand: 2:00 is minute 120 and "off" is position 0; 22:00 is minute 1320 of each day; 30
    // hours are 1800 minutes.
    const RoomRun run
        = runOf(scenarioFrom("outside=-5\nsun=on\nhours 30\nat 2:00 heating=off\ndaily 22:00 setpoint=16\n"));

    // Starts from the same default room, so the comparison also shows that inputs the text does
    // not name keep their default positions.
    RoomState wanted;
    applySetting(wanted, {Input::Outside, -5});
    applySetting(wanted, {Input::Sun, 1});
    EXPECT_EQ(positionsOf(run.start), positionsOf(wanted));
    EXPECT_EQ(run.start.RoomTemp, RoomState{}.RoomTemp);
    EXPECT_EQ(entriesOf(run.changes), (std::vector<std::tuple<long, Input, int>>{{120, Input::Heating, 0}}));
    EXPECT_EQ(entriesOf(run.daily), (std::vector<std::tuple<long, Input, int>>{{22 * 60, Input::Setpoint, 16}}));
    EXPECT_EQ(run.minutes, 30 * 60);
    // Without an hours line the run lasts one day.
    EXPECT_EQ(runOf(scenarioFrom("outside=-5\n")).minutes, MinutesPerDay);
}

struct RoundTripCase {
    const char* name;
    std::string_view scenario;
};

class ScenarioOfRun : public testing::TestWithParam<RoundTripCase> {};

// The scenario of a run names every setting, so it gives the same run wherever the room's
// start values move.
TEST_P(ScenarioOfRun, GivesTheSameRunBack)
{
    // The way back goes through text as well as through the Scenario object, so the writer and the
    // reader of scenario texts have to agree too. Both runs are compared piece by piece: start
    // positions, changes, daily changes and length.
    const RoomRun run = runOf(scenarioFrom(GetParam().scenario));
    const Scenario scenario = scenarioOf(run);
    EXPECT_EQ(scenario.start.size(), inputRules().size());
    const RoomRun again = runOf(scenarioFrom(scenarioText(scenario)));
    EXPECT_EQ(positionsOf(again.start), positionsOf(run.start));
    EXPECT_EQ(entriesOf(again.changes), entriesOf(run.changes));
    EXPECT_EQ(entriesOf(again.daily), entriesOf(run.daily));
    EXPECT_EQ(again.minutes, run.minutes);
}

// In the case with every kind of line, 26:00 lies two hours into the second day: times of single
// changes count from the start of the run and may pass 24:00, while daily ones are times of day.
INSTANTIATE_TEST_SUITE_P(Runs, ScenarioOfRun,
                         testing::Values(RoundTripCase{"default", ""},
                                         RoundTripCase{
                                             "every_kind_of_line",
                                             "setpoint=22\nu-value=0.3\nheating=off\nhours 168\nat 1:30 sun=on\n"
                                             "at 26:00 outside=-10\ndaily 6:00 setpoint=20\ndaily 22:00 setpoint=16\n"},
                                         RoundTripCase{"a_year", "hours 8760\n"}));

// A run that has not gone on yet has no length to keep: the scenario leaves it out.
TEST(ScenarioOfRun, LeavesOutTheLengthOfARunNotStarted)
{
    RoomRun run;
    run.minutes = 0;
    EXPECT_FALSE(scenarioOf(run).minutes);
}

// One write and its expected end. Where a failure is given, the bytes from before are also the
// bytes expected afterwards.
struct LockedFileCase {
    const char* name;
    std::string before;                        // the file's bytes before, or none
    bool recording = false;                    // another program records into it
    std::optional<FileFailure::Stage> failure; // what goes wrong, if anything
    std::string reason;                        // of the failure
};

// Gives each test a folder of its own process, so that test programs running side by side do not
// share run.txt. The folder goes away with its contents even when an assertion ends the test
// early.
class WriteLockedFile : public testing::TestWithParam<LockedFileCase> {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("locked_file." + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_P(WriteLockedFile, WritesAWholeFileOrTellsWhyNot)
{
    const LockedFileCase& c = GetParam();
    const fs::path path = m_folder / "run.txt";
    // With no earlier bytes the file is not made here, so the write itself has to create it.
    if (!c.before.empty())
        std::ofstream(path, std::ios::binary) << c.before;
    // Plays the other recorder through a separate descriptor. There is no O_CREAT, so a recording
    // case needs earlier bytes. The descriptor stays open until after the write, because closing
    // it would give up the lock.
    const int recorder = c.recording ? ::open(path.c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (c.recording) {
        ASSERT_EQ(lockForRecording(recorder), std::nullopt);
    }

    // Tells whether the callback ran at all: it must not be called when the file could not be
    // opened and locked.
    bool written = false;
    const auto failure = writeLockedFile(path.string(), [&written](Output& output) {
        written = true;
        output.write("0.00;20.00\r\n");
    });

    EXPECT_EQ(failure ? std::optional(failure->stage) : std::nullopt, c.failure);
    EXPECT_EQ(failure ? failure->reason : "", c.reason);
    EXPECT_EQ(written, !c.failure);
    // A refused write leaves the old bytes as they were, so the file may not be emptied before the
    // lock is held. A successful one leaves just the new row: of 100 old bytes, none may remain
    // behind the 12 written.
    EXPECT_EQ(fileBytes(path), c.failure ? c.before : "0.00;20.00\r\n");
    if (recorder >= 0)
        ::close(recorder);
    // Checked after the recorder is closed, as its descriptor would count too. What could still be
    // open here is a descriptor left by writeLockedFile.
    EXPECT_FALSE(processHoldsOpen(path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriteLockedFile,
    testing::Values(LockedFileCase{"new_file", "", false, std::nullopt, ""},
                    LockedFileCase{"longer_old_file_emptied", std::string(100, 'x'), false, std::nullopt, ""},
                    LockedFileCase{"being_recorded", "Zeit;Innentemp;Arbeit;CO2\r\n", true, FileFailure::Stage::Opening,
                                   "being recorded by another Calidometer"}));

TEST(WriteLockedFileFailures, AFolderIsNotOpened)
{
    // The callback fails the test if it is reached, so the folder has to be turned down before any
    // output is asked for.
    const auto failure = writeLockedFile(fs::temp_directory_path().string(), [](Output&) { FAIL() << "written"; });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->stage, FileFailure::Stage::Opening);
    EXPECT_EQ(failure->reason, "Is a directory");
}

// The bytes that did not reach a full disk are reported with the system's error.
TEST(WriteLockedFileFailures, AFullDiskIsAWriteFailure)
{
    // Linux lets /dev/full be opened but fails writes to it with ENOSPC, so the failure belongs to
    // the writing stage, not the opening one.
    const auto failure = writeLockedFile("/dev/full", [](Output& output) { output.write(std::string(1 << 17, 'x')); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->stage, FileFailure::Stage::Writing);
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_EQ(failure->reason, std::strerror(ENOSPC));
}

} // namespace

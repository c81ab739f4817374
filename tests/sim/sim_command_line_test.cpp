// SPDX-License-Identifier: GPL-3.0-or-later
// calidometer-sim as a program: exit codes, one-line errors, full disks and closed pipes.
#include "core/version.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using caseName::PrintTo;
namespace fs = std::filesystem;

// The result of one program run as the tests see it: the exit status and the text of the files
// `out` and `err` in the test's directory. The status is -1 when the command did not exit
// normally, which matches no exit code a test expects.
struct Finished {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps the "\r\n" line ends that the tests compare. A file that does not exist gives
// an empty string, so a run whose `after` sends standard output elsewhere simply has an empty
// `out`.
std::string readAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. `shell`
// relies on this twice, for each argument and then for the whole command, whose own quotes must
// survive a second shell.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Gives every test its own temporary directory and a way to run the simulator through real shells,
// so that redirections, pipes, limits and environment variables act on it as they would for a
// user.
class SimCommandLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/calido-sim-XXXXXX";
        // A fatal failure here keeps the test body from running. `m_dir` is set only after
        // success, so it never holds the unfilled pattern.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path path(const std::string& name) const { return m_dir / name; }

    // Runs `before SIM ARGS after` in bash; standard output and error go to files unless
    // `after` redirects them.
    Finished shell(const std::vector<std::string>& arguments, const std::string& before = "",
                   const std::string& after = "") const
    {
        // `before` goes in unquoted because the shell has to interpret it: a variable assignment
        // (LC_ALL=C), a wrapping command (timeout 20), or a complete command with its own
        // semicolon (ulimit -f 8;).
        std::string command = before + " " + quoted(CALIDO_SIM_PATH);
        for (const std::string& argument : arguments)
            command += " " + quoted(argument);
        // Standard error of the simulator goes to `err` in every case. The default redirection to
        // `out` is dropped as soon as `after` is given, so a test that still wants `Finished::out`
        // has to name that file in its own `after`.
        command += " 2>" + quoted(path("err").string()) + " "
            + (after.empty() ? ">" + quoted(path("out").string()) : after);
        // std::system starts sh, which starts bash, because pipefail is needed: without it a
        // pipeline reports only its last command, and a failing simulator in front of `head` would
        // look like success.
        const int status = std::system(("bash -c " + quoted("set -o pipefail; " + command)).c_str());
        // std::system returns a wait status, not an exit code, so it has to be unpacked. The files
        // are read only now, when the command has ended and they are complete.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(path("out")), readAll(path("err"))};
    }

    fs::path m_dir;
};

// One command line that must be refused. In this table exit code 2 stands for wrong usage and 1
// for a file that cannot be read or written; the test body branches on that difference.
struct BadInputCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message; // a fragment of the one line on standard error
};

class SimBadInputTest : public SimCommandLineTest, public testing::WithParamInterface<BadInputCase> {};

// Bad usage must not leave a file that could pass for a result: each usage error is also
// tried with --output, which must then not exist.
TEST_P(SimBadInputTest, GivesOneLineAndExitCode)
{
    const BadInputCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    // The extra option goes in front because several cases end in an option that lacks something:
    // after {"--hours"}, an appended --output would be taken for the missing value and hide the
    // error. Cases with exit code 1 are left alone, as some of them bring their own --output.
    if (c.exitCode == 2)
        arguments.insert(arguments.begin(), {"--output", path("run.txt").string()});

    const Finished finished = shell(arguments);

    EXPECT_EQ(finished.status, c.exitCode);
    EXPECT_TRUE(finished.err.starts_with("calidometer-sim: ")) << finished.err;
    EXPECT_NE(finished.err.find(c.message), std::string::npos) << finished.err;
    // The first line end must also be the last character. For empty text both sides would be npos,
    // so it is the prefix check above that catches a silent failure.
    EXPECT_EQ(finished.err.find('\n'), finished.err.size() - 1) << "not one line: " << finished.err;
    EXPECT_EQ(finished.out, "");
    // The file's absence shows that the whole command line is judged before the output is opened.
    if (c.exitCode == 2) {
        EXPECT_FALSE(fs::exists(path("run.txt")));
    }
}

// Some cases need their numbers to be understood. 0.001 hours is 0.06 minutes. A change at 2:00 in
// a run of 2 hours comes too late, as the end is excluded. The large sweep has 57 × 60 × 11 =
// 37620 runs; its first two ranges alone make 3420, within the limit, so all three are needed. The
// cases with tl.txt never create it, yet expect exit code 2: conflicting options must be reported
// before a missing file is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimBadInputTest,
    testing::Values(
        BadInputCase{"UnknownOption", {"--speed", "2"}, 2, "unknown option '--speed'"},
        BadInputCase{"StrayArgument", {"24"}, 2, "unexpected argument '24'"},
        BadInputCase{"MissingValue", {"--hours"}, 2, "missing value after '--hours'"},
        BadInputCase{"AtWithoutAssignment", {"--at", "1:00"}, 2, "--at 1:00 needs NAME=VALUE after the time"},
        BadInputCase{"TextForNumber", {"--outside", "cold"}, 2, "--outside: 'cold' is not a number"},
        BadInputCase{"NumberWithTrailingText", {"--setpoint", "20C"}, 2, "'20C' is not a number"},
        BadInputCase{
            "SetpointAboveRange", {"--setpoint", "26"}, 2, "outside the spinner's range: 15 to 25 in steps of 1"},
        BadInputCase{
            "OutsideBelowRange", {"--outside", "-21"}, 2, "outside the spinner's range: -20 to 36 in steps of 1"},
        BadInputCase{
            "SetpointOffItsSteps", {"--setpoint", "20.5"}, 2, "off the spinner's steps: 15 to 25 in steps of 1"},
        BadInputCase{
            "UValueOffItsSteps", {"--u-value", "1.25"}, 2, "off the spinner's steps: 0.1 to 6.0 in steps of 0.1"},
        BadInputCase{"UValueZero", {"--u-value", "0"}, 2, "outside the spinner's range: 0.1 to 6.0 in steps of 0.1"},
        BadInputCase{"SwitchWord", {"--heating", "yes"}, 2, "--heating: 'yes' is neither on nor off"},
        BadInputCase{"HoursZero", {"--hours", "0"}, 2, "more than 0, at most 1000000"},
        BadInputCase{"HoursNegative", {"--hours", "-3"}, 2, "more than 0, at most 1000000"},
        BadInputCase{"HoursAboveMillion", {"--hours", "1000001"}, 2, "more than 0, at most 1000000"},
        BadInputCase{"HoursPartOfAMinute", {"--hours", "0.001"}, 2, "not a whole number of minutes"},
        BadInputCase{"AtNotATime", {"--at", "2h", "sun=on"}, 2, "--at: '2h' is not a time H:MM"},
        BadInputCase{"AtMinuteSixty", {"--at", "1:60", "sun=on"}, 2, "'1:60' is not a time H:MM"},
        BadInputCase{"AtUnknownName", {"--at", "1:00", "wind=3"}, 2, "NAME one of setpoint, outside"},
        BadInputCase{"AtValueOutOfRange", {"--at", "1:00", "setpoint=40"}, 2, "--at 1:00 setpoint=40: '40' is outside"},
        BadInputCase{
            "AtEndOfRun", {"--hours", "2", "--at", "2:00", "sun=on"}, 2, "outside the run, which ends at 2:00"},
        BadInputCase{"AtOutOfOrder",
                     {"--at", "3:00", "sun=on", "--at", "1:00", "sun=off"},
                     2,
                     "--at 1:00: comes after --at 3:00"},
        BadInputCase{"UnknownFormat", {"--format", "xml"}, 2, "'xml' is not record, table, csv or measurements"},
        BadInputCase{
            "ValueAfterEqualsChecked", {"--setpoint=26"}, 2, "--setpoint: '26' is outside the spinner's range"},
        BadInputCase{"UnknownShortOption", {"-x"}, 2, "unknown option '-x'"},
        BadInputCase{"AssignmentWithoutAt", {"sun=on"}, 2, "unexpected argument 'sun=on'"},
        BadInputCase{"SeparatorWithCsv",
                     {"--format", "csv", "--decimal-separator", ","},
                     2,
                     "--decimal-separator: not with --format csv"},
        BadInputCase{"ExactWithTolerance",
                     {"--check", "tl.txt", "--exact", "--tolerance", "0.1"},
                     2,
                     "--tolerance: not with --exact"},
        BadInputCase{"ExactWithoutCheck", {"--exact"}, 2, "--exact: only with --check"},
        BadInputCase{"SweepOfASwitch", {"--sweep", "sun=off:on:1"}, 2, "only setpoint, outside and u-value"},
        BadInputCase{"SweepOutOfRange", {"--sweep", "setpoint=10:20:1"}, 2, "'10' is outside the spinner's range"},
        BadInputCase{"SweepStepOffTheSteps",
                     {"--sweep", "u-value=0.3:1.5:0.25"},
                     2,
                     "the STEP is not a whole number of the spinner's steps"},
        BadInputCase{"SweepBackwards", {"--sweep", "outside=10:0:1"}, 2, "FROM is above TO"},
        BadInputCase{"SweepNoRange", {"--sweep", "outside=10"}, 2, "not NAME=FROM:TO:STEP"},
        BadInputCase{"SweepTooLarge",
                     {"--sweep", "outside=-20:36:1", "--sweep", "u-value=0.1:6:0.1", "--sweep", "setpoint=15:25:1"},
                     2,
                     "more than 10000 runs"},
        BadInputCase{"PriceWithoutSummary", {"--price", "0.3"}, 2, "--price: only with --summary or --sweep"},
        BadInputCase{"SummaryWithFormat", {"--summary", "--format", "table"}, 2, "leave out --format"},
        BadInputCase{"ScenarioMissing",
                     {"--scenario", "/nonexistent/week.txt"},
                     1,
                     "cannot read '/nonexistent/week.txt': No such file or directory"},
        BadInputCase{"EveryWithRecord", {"--every", "5"}, 2, "--every: only for --format table"},
        BadInputCase{"EveryZero", {"--format", "table", "--every", "0"}, 2, "not a whole number of minutes from 1"},
        BadInputCase{"SeparatorSemicolon", {"--decimal-separator", ";"}, 2, "neither . nor ,"},
        BadInputCase{"ToleranceWithoutCheck", {"--tolerance", "0.1"}, 2, "--tolerance: only with --check"},
        BadInputCase{
            "CheckWithTable", {"--check", "tl.txt", "--format", "table"}, 2, "--check: compares a record file"},
        BadInputCase{"OutputInMissingDirectory",
                     {"--output", "/nonexistent/run.txt"},
                     1,
                     "cannot write '/nonexistent/run.txt': No such file or directory"},
        BadInputCase{
            "OutputDiskFull", {"--output", "/dev/full"}, 1, "writing '/dev/full' failed: No space left on device"},
        BadInputCase{"CheckFileMissing",
                     {"--check", "/nonexistent/tl.txt"},
                     1,
                     "cannot read '/nonexistent/tl.txt': No such file or directory"}),
    caseName::FromParam());

TEST_F(SimCommandLineTest, StandardOutputOnAFullDiskFails)
{
    // Every write to /dev/full fails with "No space left on device". A record of two hours is just
    // a few rows, which can sit in a buffer until the end, so the error of the last flush has to
    // reach the exit code too.
    const Finished finished = shell({"--hours", "2"}, "", ">/dev/full");
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, "calidometer-sim: writing standard output failed: No space left on device\n");
}

// The limit stops the file at 8 KiB, halfway through the run: the rows before stay as they
// were written, and the failure is reported rather than the program killed.
TEST_F(SimCommandLineTest, RowsBeforeAFailedWriteStay)
{
    const Finished whole = shell({"--hours", "1000"});
    ASSERT_EQ(whole.status, 0);
    // Without this precondition the limit below would never be reached and the test would prove
    // nothing.
    ASSERT_GT(whole.out.size(), 8192u);

    // bash counts this limit in blocks of 1024 bytes, so 8 means 8192. The semicolon makes it a
    // command of the shell itself, whose limits the simulator inherits. Going over the limit
    // raises SIGXFSZ, which kills a process by default; only a program that does not die of it can
    // report "File too large".
    const Finished cut = shell({"--hours", "1000", "--output", path("run.txt").string()}, "ulimit -f 8;");

    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("File too large"), std::string::npos) << cut.err;
    const std::string written = readAll(path("run.txt"));
    EXPECT_EQ(written.size(), 8192u);
    // The kept part may end in the middle of a row, so it is compared by bytes as a prefix of the
    // full run.
    EXPECT_EQ(written, whole.out.substr(0, written.size()));
}

// A million hours would take tens of seconds: the run must end at the closed pipe.
TEST_F(SimCommandLineTest, ClosedPipeEndsTheRunQuietly)
{
    // `head` leaves after three lines, and the simulator's later writes meet a pipe without a
    // reader. Through pipefail the status 0 below covers the simulator as well: if SIGPIPE killed
    // it, bash would report 128 + 13 = 141.
    const Finished finished
        = shell({"--hours", "1000000", "--format", "table"}, "", "| head -3 >" + quoted(path("out").string()));
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.out.substr(0, 7), "sep=;\r\n");
    // The three lines are the separator line, the header and the row at 0:00.
    EXPECT_EQ(std::count(finished.out.begin(), finished.out.end(), '\n'), 3);
}

// The option wins over the regional settings, in both directions.
TEST_F(SimCommandLineTest, DecimalSeparatorOptionOverridesTheLocale)
{
    // The text searched for starts right after a line end, so it can only match the first column:
    // the row half an hour into the run, written as 0,50 or 0.50.
    const Finished comma = shell({"--hours", "1", "--decimal-separator", ","}, "LC_ALL=C");
    EXPECT_EQ(comma.status, 0);
    EXPECT_NE(comma.out.find("\r\n0,50;"), std::string::npos) << comma.out;
    const Finished point = shell({"--hours", "1", "--decimal-separator", "."}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(point.status, 0);
    EXPECT_NE(point.out.find("\r\n0.50;"), std::string::npos) << point.out;
}

TEST_F(SimCommandLineTest, VersionNamesTheProjectVersion)
{
    const Finished finished = shell({"--version"});
    EXPECT_EQ(finished.status, 0);
    // CALIDO_VERSION is joined with the literals around it at compile time, so it must itself be a
    // string literal. The whole output is compared: nothing may follow the one line.
    EXPECT_EQ(finished.out, "calidometer-sim " CALIDO_VERSION "\n");
}

TEST_F(SimCommandLineTest, HelpShowsTheCommandLine)
{
    const Finished finished = shell({"--help"});
    EXPECT_EQ(finished.status, 0);
    // Only the start is compared, so the rest of the help can change freely. Help that was asked
    // for is a result: it goes to standard output with status 0.
    EXPECT_TRUE(finished.out.starts_with("Usage: calidometer-sim [--setpoint N]")) << finished.out;
    EXPECT_EQ(finished.err, "");
}

// The record of a run, then the same record with the room column of line 9 (the row at
// 3:30) changed by 0.01: the check takes the length from the file, names that line with
// both values, and reads the file from standard input as well.
TEST_F(SimCommandLineTest, CheckReportsTheLinesThatDiffer)
{
    // Both the recorded run and the checks are described by these same inputs. Only the recording
    // also gets --hours, which is what leaves the check to find the length in the file.
    const std::vector<std::string> inputs{"--sun", "on", "--at", "2:00", "heating=off"};
    std::vector<std::string> recordRun = inputs;
    recordRun.insert(recordRun.end(), {"--hours", "8"});
    const Finished record = shell(recordRun);
    ASSERT_EQ(record.status, 0);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next program reads it. Binary mode keeps the record's line ends as they were.
    std::ofstream(path("tl.txt"), std::ios::binary) << record.out;
    std::vector<std::string> check = inputs;
    check.insert(check.end(), {"--check", path("tl.txt").string()});

    const Finished same = shell(check);
    EXPECT_EQ(same.status, 0);
    EXPECT_NE(same.out.find("all 18 lines of '" + path("tl.txt").string()
                            + "' match the simulation (RECORD ticked "
                              "at 0:00, numbers compared within 0)"),
              std::string::npos)
        << same.out;

    std::string changed = record.out;
    std::size_t lineStart = 0;
    for (int line = 1; line < 9; ++line)
        lineStart = changed.find('\n', lineStart) + 1;
    const std::size_t roomStart = changed.find(';', lineStart) + 1;
    const std::size_t roomEnd = changed.find(';', roomStart);
    const double room = std::stod(changed.substr(roomStart, roomEnd - roomStart));
    char altered[16];
    std::snprintf(altered, sizeof altered, "%.2f", room + 0.01);
    // The new value is printed with two decimals like the old one, so the row stays well formed
    // and differs in nothing but this number.
    changed.replace(roomStart, roomEnd - roomStart, altered);
    std::ofstream(path("tl.txt"), std::ios::binary) << changed;

    const Finished differs = shell(check);
    // A difference is a finding of the check, not an error of the program: the status is 1, but
    // the report is on standard output and standard error stays empty.
    EXPECT_EQ(differs.status, 1);
    char expected[128];
    std::snprintf(expected, sizeof expected, "line 9: Innentemp %s in the file, %.2f simulated, difference 0.01\n",
                  altered, room);
    EXPECT_TRUE(differs.out.starts_with(expected)) << differs.out;
    EXPECT_NE(differs.out.find("1 of 18 lines of"), std::string::npos) << differs.out;
    EXPECT_EQ(differs.err, "");

    // The path was inserted last, so this replaces the value of --check; "-" stands for standard
    // input.
    check.back() = "-";
    // Giving `after` removes the default redirection, so it has to carry both the input and the
    // output file.
    const Finished piped
        = shell(check, "", "<" + quoted(path("tl.txt").string()) + " >" + quoted(path("out").string()));
    EXPECT_EQ(piped.status, 1);
    EXPECT_TRUE(piped.out.starts_with(expected)) << piped.out;
    EXPECT_NE(piped.out.find("1 of 18 lines of standard input"), std::string::npos) << piped.out;
}

// A stream without line ends is no record: the check stops at once instead of filling memory
// until it fails. (A memory limit would also stop the sanitizers' build, so a time limit.)
TEST_F(SimCommandLineTest, CheckOfAnEndlessLineStops)
{
    // `timeout` ends with status 124 when the time runs out, so the status 1 expected below shows
    // that the simulator stopped by itself. /dev/zero never delivers a line end.
    const Finished finished = shell({"--check", "/dev/zero"}, "timeout 20");
    EXPECT_EQ(finished.status, 1);
    EXPECT_NE(finished.out.find("line 1: longer than 1024 bytes"), std::string::npos) << finished.out;
    EXPECT_EQ(finished.err, "");
}

} // namespace

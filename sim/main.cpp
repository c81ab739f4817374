// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"
#include "locale/decimal_separator.h"
#include "run/locked_file.h"
#include "run/output.h"
#include "sim/arguments.h"
#include "sim/help_text.h"
#include "sim/quoted.h"
#include "sim/record_check.h"
#include "sim/report.h"
#include "sim/requested_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns the command line into one action and an exit status: print a text, simulate to standard
// output or a file, or check a record file. main parses the arguments once and picks the branch,
// and the helpers report their own failures on standard error and return the status. Failed
// reading, writing or checking gives 1, a usage error 2. A reader that closed its pipe counts as
// success.
constexpr int ExitIoOrCheckFailed = 1;
constexpr int ExitUsage = 2;

void reportError(const std::string& message)
{
    std::fprintf(stderr, "calidometer-sim: %s\n", message.c_str());
}

// A reader that went away (`| head -3`) has all it wanted: stop without a word.
int finishWriting(Output& output, const std::string& name)
{
    // The error is read after the flush, so a failure in the last buffered bytes is reported too.
    output.flush();
    if (output.error() == 0 || output.error() == EPIPE)
        return EXIT_SUCCESS;
    reportError("writing " + name + " failed: " + std::strerror(output.error()));
    return ExitIoOrCheckFailed;
}

int print(std::string_view text)
{
    Output output(stdout);
    output.write(text);
    return finishWriting(output, "standard output");
}

int runToFile(const RunRequest& request, const std::string& path, char decimalSeparator)
{
    const auto failure
        = writeLockedFile(path, [&](Output& output) { writeRequested(request, output, decimalSeparator); });
    // The path may name a pipe, so a reader that left ends as quietly here as in finishWriting.
    if (!failure || failure->error == EPIPE)
        return EXIT_SUCCESS;
    if (failure->stage == FileFailure::Stage::Opening)
        reportError("cannot write " + quoted(path) + ": " + failure->reason);
    else
        reportError("writing " + quoted(path) + " failed: " + failure->reason);
    return ExitIoOrCheckFailed;
}

int runToOutput(const RunRequest& request)
{
    // A separator given in the request wins over the user's own.
    const char decimalSeparator = request.decimalSeparator.value_or(userDecimalSeparator());
    if (request.output)
        return runToFile(request, *request.output, decimalSeparator);
    // Static: standard output still uses it when the program exits.
    static char buffer[1 << 16];
    // setvbuf has to come before the first write to stdout. The 65536 bytes are fully buffered, so
    // rows do not each cost a system call.
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Output output(stdout);
    writeRequested(request, output, decimalSeparator);
    return finishWriting(output, "standard output");
}

int runCheck(const RunRequest& run, const CheckRequest& request)
{
    const bool standardInput = request.path == "-";
    const std::string name = standardInput ? "standard input" : quoted(request.path);
    std::FILE* file = standardInput ? stdin : std::fopen(request.path.c_str(), "rb");
    if (!file) {
        reportError("cannot read " + name + ": " + std::strerror(errno));
        return ExitIoOrCheckFailed;
    }
    // The separator is passed on as it is, even when empty: checkRecord then takes the file's own,
    // not the user's.
    const RecordCheck check = checkRecord(run, request, file, run.decimalSeparator);
    // Standard input was not opened here, so it stays open. The result holds its own strings and
    // outlives the file.
    if (!standardInput)
        std::fclose(file);
    if (check.readFailure) {
        reportError("reading " + name + " failed: " + *check.readFailure);
        return ExitIoOrCheckFailed;
    }
    const int status = print(checkReport(check, name, request));
    // A failed check gives 1 even when the report's reader left early, as print then returns
    // success.
    return status == EXIT_SUCCESS && !check.passed() ? ExitIoOrCheckFailed : status;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe must show up as EPIPE on the write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    // A file size limit must show up as EFBIG, reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The program's name is left out. The views point into argv, which lasts as long as the
    // program.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const Arguments parsed = parseArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        reportError(error->message);
        return ExitUsage;
    }
    if (const auto* error = std::get_if<ReadError>(&parsed)) {
        reportError(error->message);
        return ExitIoOrCheckFailed;
    }
    if (std::holds_alternative<ShowHelp>(parsed))
        return print(helpText());
    if (std::holds_alternative<ShowVersion>(parsed))
        return print("calidometer-sim " CALIDO_VERSION "\n");
    // std::get throws on another alternative, so each other result of parsing needs its branch
    // above.
    const auto& request = std::get<RunRequest>(parsed);
    if (request.printScenario) {
        // scenarioOf gets only the room's run. The measure plan lies beside it in the request and
        // has to be added.
        Scenario scenario = scenarioOf(request.run);
        scenario.measure = request.measure;
        return print(scenarioText(scenario));
    }
    return request.check ? runCheck(request, *request.check) : runToOutput(request);
}

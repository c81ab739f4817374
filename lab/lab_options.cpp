// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_options.h"

#include "lab/scenario_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Turns the command line into options for the lab, or into an exit code when the program should
// end at once. The checks run in order: syntax, help and version, chart options, conflicts, and
// last the scenario file, so a file is read only for a command line that is otherwise sound.
// Messages about errors go to stderr, help and version to stdout.
constexpr int Unreadable = 1;
constexpr int UsageError = 2;

} // namespace

ParsedLabOptions parseLabOptions(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "Runs the Calidometer room live: speeds, single steps, scenarios and a live chart, with "
        "record files (tl.txt) and calidometer-sim tables drawn beside the run or alone into an "
        "image.\n\n"
        "Exit status: 0 done, 1 the scenario file unreadable, no file drawn into the --output "
        "image, the image not written or no display, 2 bad usage or a wrong scenario file."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption scenario(QStringLiteral("scenario"),
                                      QCoreApplication::translate("main", "Load this scenario file, paused."),
                                      QStringLiteral("FILE"));
    parser.addOption(scenario);
    const ChartOptions chart(parser);
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate("main", "Record files (tl.txt) or calidometer-sim tables to draw."),
        QStringLiteral("[FILE...]"));
    ParsedLabOptions parsed;
    // Reports the problem, sets the code and returns a copy of parsed, so a caller can return the
    // result directly.
    const auto usageError = [&parsed](const QString& problem) {
        std::fprintf(stderr, "calidometer-lab: %s (see --help)\n", qPrintable(problem));
        parsed.exitCode = UsageError;
        return parsed;
    };
    // parse() reports errors and leaves help and version to the code below, where process() would
    // end the program itself.
    if (!parser.parse(application.arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        parsed.exitCode = 0;
        return parsed;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        parsed.exitCode = 0;
        return parsed;
    }
    // Fills the chart options in place; a text that is not empty tells what is wrong with them.
    if (const QString problem = chart.read(parser, parsed.options.chart); !problem.isEmpty())
        return usageError(problem);
    // Tested before the scenario is opened, so this conflict is reported even if the file cannot
    // be read.
    if (parser.isSet(scenario) && !parsed.options.chart.output.isEmpty())
        return usageError(QStringLiteral("--output draws files; it does not run a --scenario"));
    if (parser.isSet(scenario)) {
        parsed.options.scenarioPath = parser.value(scenario);
        auto read = readScenarioFile(parsed.options.scenarioPath);
        if (const auto* error = std::get_if<ScenarioFileError>(&read)) {
            std::fprintf(stderr, "calidometer-lab: %s\n", qPrintable(error->message));
            // A file that cannot be read gives 1; one that was read but is wrong counts as bad
            // usage and gives 2, as the help text promises.
            parsed.exitCode = error->unreadable ? Unreadable : UsageError;
            return parsed;
        }
        parsed.options.scenario = std::get<Scenario>(std::move(read));
    }
    // Reached with exitCode untouched, which tells a run to start from one that ends here.
    return parsed;
}

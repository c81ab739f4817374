// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_options.h"

#include "lab/scenario_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int Unreadable = 1;
constexpr int UsageError = 2;

} // namespace

ParsedLabOptions parseLabOptions(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "Runs the Calidometer room live: speeds, single steps, scenarios and a live chart.\n\n"
        "Exit status: 0 done, 1 the scenario file unreadable or no display, 2 bad usage or a "
        "wrong scenario file."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption scenario(QStringLiteral("scenario"),
                                      QCoreApplication::translate("main", "Load this scenario file, paused."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption follow(QStringLiteral("follow"),
                                    QCoreApplication::translate("main", "Show new rows as the files grow."));
    parser.addOptions({scenario, follow});
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate("main", "Record files (tl.txt) or calidometer-sim tables to draw beside the run."),
        QStringLiteral("[FILE...]"));
    ParsedLabOptions parsed;
    if (!parser.parse(application.arguments())) {
        std::fprintf(stderr, "calidometer-lab: %s (see --help)\n", qPrintable(parser.errorText()));
        parsed.exitCode = UsageError;
        return parsed;
    }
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
    parsed.options.follow = parser.isSet(follow);
    parsed.options.files = parser.positionalArguments();
    if (parser.isSet(scenario)) {
        parsed.options.scenarioPath = parser.value(scenario);
        auto read = readScenarioFile(parsed.options.scenarioPath);
        if (const auto* error = std::get_if<ScenarioFileError>(&read)) {
            std::fprintf(stderr, "calidometer-lab: %s\n", qPrintable(error->message));
            parsed.exitCode = error->unreadable ? Unreadable : UsageError;
            return parsed;
        }
        parsed.options.scenario = std::get<Scenario>(std::move(read));
    }
    return parsed;
}

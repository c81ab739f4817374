// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/command_line.h"

#include "plot/axis_ranges.h"
#include "plot/chart_export.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

constexpr int UsageError = 2;

void usageError(const QString& text)
{
    std::fprintf(stderr, "calidometer-plot: %s (see --help)\n", qPrintable(text));
}

std::optional<QSize> parseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const auto fits = [](int side) { return side >= SmallestImageSide && side <= LargestImageSide; };
    return fits(size.width()) && fits(size.height()) ? std::optional(size) : std::nullopt;
}

} // namespace

ParsedOptions parsePlotOptions(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "Draws Calidometer record files (tl.txt) and calidometer-sim tables as curves.\n\n"
        "Exit status: 0 done, 1 no file could be drawn, the image not written or no display for the "
        "window, 2 bad usage."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption follow(QStringLiteral("follow"),
                                    QCoreApplication::translate("main", "Show new rows as the files grow."));
    const QCommandLineOption output(
        QStringLiteral("output"),
        QCoreApplication::translate("main", "Save the chart as a PNG, SVG or PDF image and exit, showing no window."),
        QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QCoreApplication::translate("main", "Size of the --output image (default 1024x640)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption dark(QStringLiteral("dark"),
                                  QCoreApplication::translate("main", "Draw the --output image in dark colours."));
    const QCommandLineOption range(
        QStringLiteral("range"),
        QCoreApplication::translate("main",
                                    "Fixed axis ranges instead of fitted ones, e.g. time=0:24,temperature=15:25 "
                                    "(axes: time in hours, temperature, energy, power, co2)."),
        QStringLiteral("AXIS=LOW:HIGH,..."));
    parser.addOptions({follow, output, size, dark, range});
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("main", "Files to draw."),
                                 QStringLiteral("[FILE...]"));

    ParsedOptions result;
    if (!parser.parse(application.arguments())) {
        usageError(parser.errorText());
        result.exitCode = UsageError;
        return result;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        std::fputs(
            qPrintable(parser.isSet(help)
                           ? parser.helpText()
                           : QStringLiteral("calidometer-plot %1\n").arg(QCoreApplication::applicationVersion())),
            stdout);
        result.exitCode = 0;
        return result;
    }
    PlotOptions& options = result.options;
    options.follow = parser.isSet(follow);
    options.dark = parser.isSet(dark);
    options.output = parser.value(output);
    options.files = parser.positionalArguments();
    QString problem;
    if (parser.isSet(range)) {
        if (const auto ranges = parseAxisRanges(parser.value(range)))
            options.ranges = *ranges;
        else
            problem = QStringLiteral("--range wants AXIS=LOW:HIGH separated by commas, LOW below HIGH, each of "
                                     "time, temperature, energy, power and co2 at most once, not \"%1\"")
                          .arg(parser.value(range));
    }
    if (parser.isSet(size)) {
        const auto parsed = parseSize(parser.value(size));
        if (!parsed)
            problem = QStringLiteral("--size wants WIDTHxHEIGHT, each %1 to %2, not \"%3\"")
                          .arg(SmallestImageSide)
                          .arg(LargestImageSide)
                          .arg(parser.value(size));
        else if (options.output.isEmpty())
            problem = QStringLiteral("--size needs --output");
        else
            options.size = *parsed;
    }
    if (!options.output.isEmpty()) {
        if (!isExportSuffix(options.output))
            problem
                = QStringLiteral("--output wants a file ending in .png, .svg or .pdf, not \"%1\"").arg(options.output);
        else if (options.files.isEmpty())
            problem = QStringLiteral("--output needs at least one FILE to draw");
        else if (options.follow)
            problem = QStringLiteral("--output and --follow do not go together");
    } else if (options.dark) {
        problem = QStringLiteral("--dark needs --output");
    }
    if (!problem.isEmpty()) {
        usageError(problem);
        result.exitCode = UsageError;
    }
    return result;
}

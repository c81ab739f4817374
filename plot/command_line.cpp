// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/command_line.h"

#include "plot/axis_ranges.h"
#include "plot/chart_export.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Turns the drawing options of a command line into a PlotOptions and a message for a usage error.
// The ChartOptions constructor has to run before the arguments are parsed, since it registers the
// options with the parser; read() comes after and looks the values up through the same option
// objects. Its checks share one message, so a later problem replaces an earlier one. parseSize
// helps it with --size and gives nothing for text that is malformed or out of range.
std::optional<QSize> parseSize(const QString& text)
{
    // At most five digits a side, so toInt cannot overflow; the anchors turn away extra text, as
    // in "1024x640px".
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Both limits are inclusive and hold for each side: 64x8192 passes, 63x640 does not.
    const auto fits = [](int side) { return side >= SmallestImageSide && side <= LargestImageSide; };
    return fits(size.width()) && fits(size.height()) ? std::optional(size) : std::nullopt;
}

} // namespace

// An option with a value name as its last argument, such as FILE, takes a value; --follow and
// --dark have none and are plain flags.
ChartOptions::ChartOptions(QCommandLineParser& parser)
    : m_follow(QStringLiteral("follow"), QCoreApplication::translate("main", "Show new rows as the files grow."))
    , m_output(QStringLiteral("output"),
               QCoreApplication::translate("main",
                                           "Save the chart of the files as a PNG, SVG or PDF image and exit, "
                                           "showing no window."),
               QStringLiteral("FILE"))
    , m_size(QStringLiteral("size"),
             QCoreApplication::translate("main", "Size of the --output image (default 1024x640)."),
             QStringLiteral("WxH"))
    , m_dark(QStringLiteral("dark"), QCoreApplication::translate("main", "Draw the --output image in dark colours."))
    , m_range(QStringLiteral("range"),
              QCoreApplication::translate("main",
                                          "Fixed axis ranges instead of fitted ones, e.g. time=0:24,temperature=15:25 "
                                          "(axes: time in hours, temperature, energy, power, co2)."),
              QStringLiteral("AXIS=LOW:HIGH,..."))
{
    parser.addOptions({m_follow, m_output, m_size, m_dark, m_range});
}

// An empty result means the options are fine. With a problem, the flags, output and files are
// filled in all the same, while ranges and size keep what they held if their own check failed.
QString ChartOptions::read(const QCommandLineParser& parser, PlotOptions& options) const
{
    options.follow = parser.isSet(m_follow);
    options.dark = parser.isSet(m_dark);
    options.output = parser.value(m_output);
    options.files = parser.positionalArguments();
    QString problem;
    if (parser.isSet(m_range)) {
        if (const auto ranges = parseAxisRanges(parser.value(m_range)))
            options.ranges = *ranges;
        else
            problem = QStringLiteral("--range wants AXIS=LOW:HIGH separated by commas, LOW below HIGH, each of "
                                     "time, temperature, energy, power and co2 at most once, not \"%1\"")
                          .arg(parser.value(m_range));
    }
    // A malformed size is reported before a missing --output, and the default size stays unless
    // both checks pass.
    if (parser.isSet(m_size)) {
        const auto parsed = parseSize(parser.value(m_size));
        if (!parsed)
            problem = QStringLiteral("--size wants WIDTHxHEIGHT, each %1 to %2, not \"%3\"")
                          .arg(SmallestImageSide)
                          .arg(LargestImageSide)
                          .arg(parser.value(m_size));
        else if (options.output.isEmpty())
            problem = QStringLiteral("--size needs --output");
        else
            options.size = *parsed;
    }
    // An empty --output value counts as no output at all, so --dark with it is still a problem.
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
    return problem;
}

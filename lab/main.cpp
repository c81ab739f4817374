// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"
#include "lab/lab_options.h"
#include "lab/lab_window.h"
#include "lab/translation.h"
#include "locale/decimal_separator.h"
#include "plot/image_output.h"
#include "plot/plot_chart.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("calidometer-lab"));
    QCoreApplication::setOrganizationName(QStringLiteral("Calidometer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CALIDO_VERSION));
}

// The arguments are read before any display is opened, so --help, --version and a usage
// error work anywhere; --help in the user's language, as the window speaks it.
ParsedLabOptions readArguments(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    nameApplication();
    installLabTranslation(QLocale(), &application);
    return parseLabOptions(application);
}

QtMessageHandler previousHandler = nullptr;

// Qt answers a display it cannot open with several lines and an abort; this says it in one
// line and ends with 1, as the other programs do.
void failWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const bool noDisplay = type == QtFatalMsg && text.contains(QLatin1String("platform plugin"));
    const bool aboutDisplay = QByteArray(context.category ? context.category : "").startsWith("qt.qpa");
    if (aboutDisplay && !noDisplay)
        return; // the plugin's own account of why; the line below says it
    if (!noDisplay) {
        previousHandler(type, context, text);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fputs("calidometer-lab: cannot open a display (DISPLAY is not set)\n", stderr);
    else
        std::fprintf(stderr, "calidometer-lab: cannot open the display \"%s\"\n", display.constData());
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    const ParsedLabOptions parsed = readArguments(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const LabOptions& options = parsed.options;
    // An image needs no screen, whatever DISPLAY says.
    if (!options.chart.output.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(failWithoutDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    nameApplication();
    // An image speaks the user's language too: the German sheets' charts are drawn so.
    installLabTranslation(QLocale(), &application);
    if (!options.chart.output.isEmpty())
        return writeOutputImage(options.chart);
    QApplication::setDesktopFileName(QStringLiteral("calidometer-lab"));
    LabWindow window(userDecimalSeparator());
    for (const auto& [axis, range] : options.chart.ranges)
        window.chart().setNamedRange(axis, range);
    if (options.scenario)
        window.openScenario(options.scenarioPath);
    window.setFollowing(options.chart.follow);
    window.addFiles(options.chart.files);
    window.show();
    return QApplication::exec();
}

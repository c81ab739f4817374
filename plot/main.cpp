// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"
#include "plot/command_line.h"
#include "plot/image_output.h"
#include "plot/plot_chart.h"
#include "plot/plot_window.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("calidometer-plot"));
    QCoreApplication::setOrganizationName(QStringLiteral("Calidometer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CALIDO_VERSION));
}

// The arguments are read before any display is opened, so --help, --version and a usage
// error work anywhere.
ParsedOptions readArguments(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    nameApplication();
    return parsePlotOptions(application);
}

QtMessageHandler previousHandler = nullptr;

// Qt answers a display it cannot open with several lines and an abort; this says it in one
// line and ends with 1, as the simulation's window does.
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
        std::fputs("calidometer-plot: cannot open a display (DISPLAY is not set)\n", stderr);
    else
        std::fprintf(stderr, "calidometer-plot: cannot open the display \"%s\"\n", display.constData());
    std::_Exit(1);
}

int showWindow(const PlotOptions& options)
{
    PlotWindow window;
    for (const auto& [axis, range] : options.ranges)
        window.chart().setNamedRange(axis, range);
    window.setFollowing(options.follow);
    window.addFiles(options.files);
    window.show();
    if (options.files.isEmpty())
        QTimer::singleShot(0, &window, &PlotWindow::showOpenDialog);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const ParsedOptions parsed = readArguments(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const PlotOptions& options = parsed.options;
    // An image needs no screen, whatever DISPLAY says.
    if (!options.output.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(failWithoutDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    nameApplication();
    QApplication::setDesktopFileName(QStringLiteral("calidometer-plot"));
    if (!options.output.isEmpty())
        return writeOutputImage(options);
    return showWindow(options);
}

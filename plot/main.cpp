// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"
#include "plot/command_line.h"
#include "plot/image_output.h"
#include "plot/plot_window.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// --output needs no screen: without a display it draws offscreen rather than fail.
void preferOffscreenForOutput(int argc, char** argv)
{
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (hasDisplay || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--output") == 0 || std::strncmp(argv[i], "--output=", 9) == 0)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

} // namespace

int main(int argc, char** argv)
{
    preferOffscreenForOutput(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("calidometer-plot"));
    QApplication::setOrganizationName(QStringLiteral("Calidometer"));
    QApplication::setApplicationVersion(QStringLiteral(CALIDO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("calidometer-plot"));

    const ParsedOptions parsed = parsePlotOptions(application);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const PlotOptions& options = parsed.options;
    if (!options.output.isEmpty())
        return writeOutputImage(options);

    PlotWindow window;
    window.setFollowing(options.follow);
    if (const QStringList errors = window.addFiles(options.files); !errors.isEmpty()) {
        for (const QString& error : errors)
            std::fprintf(stderr, "calidometer-plot: %s\n", qPrintable(error));
        return 1;
    }
    window.show();
    if (options.files.isEmpty())
        QTimer::singleShot(0, &window, &PlotWindow::showOpenDialog);
    return application.exec();
}

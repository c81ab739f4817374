// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/decimal_separator.h"
#include "locale/translation.h"
#include "toolkit/application.h"
#include "window/form1.h"
#include "window/native_window_watch.h"
#include "window/startup_messages.h"
#include "window/termination_signals.h"
#include "window/window_placement.h"

#include <csignal>

int main(int argc, char** argv)
{
    // Under a file-size limit a record row then fails as on a full disk, leaving whole rows
    // and a notice, instead of the signal ending the program halfway through a row.
    std::signal(SIGXFSZ, SIG_IGN);
    registerForm1Layout();
    StartupMessages startup;
    tk::Application application(argc, argv);
    startup.end();
    const auto translation = installTranslation(QStringLiteral("calidometer"));
    const auto Form1 = tk::createForm<TForm1>(userDecimalSeparator());
    fitOnScreen(*Form1);
    // Ending by a signal or by the loss of the native window is ending by closing the
    // window: the destruction handler runs and the record file is closed.
    const TerminationSignals terminationSignals([] { QApplication::closeAllWindows(); });
    // The running loop shows the window, and so raises its first activation: posted events
    // are taken before the first timer tick, so the start looks the same as a show before it.
    QMetaObject::invokeMethod(
        Form1.get(),
        [&Form1] {
            Form1->show();
            refitOnceFramed(*Form1);
        },
        Qt::QueuedConnection);
    const NativeWindowWatch watch(*Form1, [&Form1] { Form1->close(); });
    return application.exec();
}

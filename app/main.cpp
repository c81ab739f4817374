// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/application.h"
#include "ui/form1.h"

#include <QLocale>
#include <QMetaObject>

namespace {

// The user's decimal separator, read once: a point or a comma.
char userDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    const char16_t unit = point.size() == 1 ? point.front().unicode() : u'.';
    return unit < 0x80 ? static_cast<char>(unit) : '.';
}

} // namespace

int main(int argc, char** argv)
{
    registerForm1Layout();
    tk::Application application(argc, argv);
    const auto Form1 = tk::createForm<TForm1>(userDecimalSeparator());
    // The running loop shows the window, and so raises its first activation: posted events
    // are taken before the first timer tick, so the start looks the same as a show before it.
    QMetaObject::invokeMethod(
        Form1.get(), [&Form1] { Form1->show(); }, Qt::QueuedConnection);
    return application.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/decimal_separator.h"
#include "toolkit/application.h"
#include "ui/form1.h"

int main(int argc, char** argv)
{
    registerForm1Layout();
    tk::Application application(argc, argv);
    const auto Form1 = tk::createForm<TForm1>(userDecimalSeparator());
    Form1->show();
    return application.exec();
}

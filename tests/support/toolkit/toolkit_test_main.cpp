// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for the whole test program, as in the real one.
#include "tests/support/toolkit/test_form.h"
#include "toolkit/application.h"

#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built; a caller may choose
    // another one, such as a real X server.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    tk::Application application(argc, argv);
    registerTestForm();
    return RUN_ALL_TESTS();
}

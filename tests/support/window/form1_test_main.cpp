// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/application.h"
#include "window/form1.h"

#include <gtest/gtest.h>

// Runs the window tests, choosing the offscreen platform before the application object is built,
// because Qt reads the variable then.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    registerForm1Layout();
    tk::Application application(argc, argv);
    return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Picks Qt's offscreen platform unless one is set, before QApplication reads the variable, then
// redirects standard paths to test locations and runs the registered tests under its own
// application name.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Calidometer"));
    QApplication::setApplicationName(QStringLiteral("calidometer-lab-test"));
    return RUN_ALL_TESTS();
}

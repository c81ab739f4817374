// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the widget tests: offscreen unless a display is asked for, and settings (the
// recent files, the last directory) in a folder of the test process's own.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // ctest runs each test in a process of its own, two at a time: one shared settings file
    // let one test's clean-up empty another's recent files while it ran.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Calidometer"));
    QApplication::setApplicationName(QStringLiteral("calidometer-test"));
    return RUN_ALL_TESTS();
}

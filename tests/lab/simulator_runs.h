// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/lab_window.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What the lab's tests share to hold the lab against the simulator: a scenario written to a
// file, the simulator's output for it, and a run driven by the lab's own timer ticks.

inline void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

inline QByteArray simulatorOutput(const QStringList& arguments)
{
    QProcess sim;
    sim.start(QStringLiteral(CALIDO_SIM_PATH), arguments);
    sim.waitForFinished(60000);
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();
    return sim.readAllStandardOutput();
}

// Runs the lab with its clock moved a tenth of a second a tick, as its timer would call,
// until the run stops by itself.
inline void runByTicksUntilItStops(LabWindow& window, qint64& now)
{
    for (int tick = 0; tick < 1000000 && window.engine().running(); ++tick) {
        now += 100;
        window.engine().catchUp();
    }
}

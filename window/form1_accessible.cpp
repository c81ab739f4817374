// SPDX-License-Identifier: GPL-3.0-or-later
// The window in words, for screen readers: what a sighted user reads off the scene.
#include "window/form1.h"

// The trend the arrows show: the falling one is hidden only while the room rises.
bool TForm1::roomRising() const
{
    return !fallingArrow.isVisible();
}

QString TForm1::roomInWords() const
{
    return fixed(m_state.RoomTemp, 1) + (roomRising() ? QStringLiteral(" °C, rising") : QStringLiteral(" °C, falling"));
}

// The heater fires from 1 W on, as its animation shows. Told only when it changed.
void TForm1::describeScene()
{
    const QString heating = m_state.HeatingOn ? QStringLiteral("Heating on") : QStringLiteral("Heating off");
    const QString firing = m_state.HeatingPower >= 1 ? QStringLiteral(" and firing") : QStringLiteral(" and idle");
    const QString sun = m_state.SunOn ? QStringLiteral(", sun on") : QStringLiteral(", sun off");
    const QString trend = roomRising() ? QStringLiteral(" and rising") : QStringLiteral(" and falling");
    const QString frost = frostWarning.isVisible() ? QStringLiteral(", frost warning") : QString();
    const QString run
        = m_state.Stopped ? QStringLiteral(", simulation stopped") : QStringLiteral(", simulation running");
    const QString recording = m_recordFile.recording() ? QStringLiteral(", recording") : QString();
    const QString description = heating + firing + sun + QStringLiteral(", room ") + fixed(m_state.RoomTemp, 1)
        + QStringLiteral(" °C") + trend + frost + run + recording;
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

// The buttons show no state of their own; a screen reader hears it from them all the same.
void TForm1::showSwitchStates()
{
    Button5.setSwitchedOn(m_state.HeatingOn);
    Button4.setSwitchedOn(m_state.SunOn);
}

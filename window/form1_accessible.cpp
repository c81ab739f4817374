// SPDX-License-Identifier: GPL-3.0-or-later
// The window in words, for screen readers: what a sighted user reads off the scene.
#include "window/form1.h"

#include <QCoreApplication>
#include <QStringList>

// The trend the arrows show: the falling one is hidden only while the room rises.
bool TForm1::roomRising() const
{
    return !fallingArrow.isVisible();
}

QString TForm1::roomInWords() const
{
    const QString value = fixed(m_state.RoomTemp, 1);
    return roomRising() ? QCoreApplication::translate("TForm1", "%1 °C, rising").arg(value)
                        : QCoreApplication::translate("TForm1", "%1 °C, falling").arg(value);
}

namespace {

QString heatingInWords(bool on, bool firing)
{
    if (on) {
        return firing ? QCoreApplication::translate("TForm1", "Heating on and firing")
                      : QCoreApplication::translate("TForm1", "Heating on and idle");
    }
    return firing ? QCoreApplication::translate("TForm1", "Heating off and firing")
                  : QCoreApplication::translate("TForm1", "Heating off and idle");
}

} // namespace

// The heater fires from 1 W on, as its animation shows. Told only when it changed.
void TForm1::describeScene()
{
    const QString room = fixed(m_state.RoomTemp, 1);
    QStringList parts{
        heatingInWords(m_state.HeatingOn, m_state.HeatingPower >= 1),
        m_state.SunOn ? QCoreApplication::translate("TForm1", "sun on")
                      : QCoreApplication::translate("TForm1", "sun off"),
        roomRising() ? QCoreApplication::translate("TForm1", "room %1 °C and rising").arg(room)
                     : QCoreApplication::translate("TForm1", "room %1 °C and falling").arg(room),
    };
    if (frostWarning.isVisible())
        parts << QCoreApplication::translate("TForm1", "frost warning");
    parts << (m_state.Stopped ? QCoreApplication::translate("TForm1", "simulation stopped")
                              : QCoreApplication::translate("TForm1", "simulation running"));
    if (m_recordFile.recording())
        parts << QCoreApplication::translate("TForm1", "recording");
    const QString description = parts.join(QStringLiteral(", "));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

// The buttons show no state of their own; a screen reader hears it from them all the same.
void TForm1::showSwitchStates()
{
    Button5.setSwitchedOn(m_state.HeatingOn);
    Button4.setSwitchedOn(m_state.SunOn);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/color.h"

#include <QGuiApplication>
#include <QPalette>

namespace tk {

// Turns a stored colour into a QColor: three named values come from the application's current
// palette, the rest convert as plain colours, so 0x00FF0000 gives blue.
QColor toQColor(Color color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case clBtnFace:
        return palette.color(QPalette::Button);
    case cl3DLight:
        return palette.color(QPalette::Midlight);
    case clWindowText:
        return palette.color(QPalette::WindowText);
    default:
        return QColor::fromRgb(toRgb(color));
    }
}

} // namespace tk

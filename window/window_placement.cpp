// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The least shift along one axis; the near edge wins when the window is the larger.
int fitted(int start, int length, int areaStart, int areaLength)
{
    const int end = std::min(start, areaStart + areaLength - length);
    return std::max(end, areaStart);
}

} // namespace

QPoint fittedPosition(const QRect& frame, const QRect& available)
{
    return {fitted(frame.left(), frame.width(), available.left(), available.width()),
            fitted(frame.top(), frame.height(), available.top(), available.height())};
}

void fitOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known only once the window system has decorated the window; until then
    // the client area stands for it.
    const QPoint frame = fittedPosition(window.frameGeometry(), screen->availableGeometry());
    window.move(frame);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The least shift along one axis; the near edge wins when the window is the larger.
int fitted(int start, int length, int areaStart, int areaLength)
{
    const int end = std::min(start, areaStart + areaLength - length);
    return std::max(end, areaStart);
}

const QScreen* screenOf(const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Waits for the window's first exposure, then fits it once more after the events that came
// with the mapping (the frame's size, the window manager's moves) have been taken. A
// window that fits is left where it is.
class FramedWatch : public QObject {
public:
    explicit FramedWatch(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        if (window.windowHandle()->isExposed())
            refitLater();
        else
            window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            refitLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void refitLater()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QScreen* screen = screenOf(m_window);
                const QRect frame = m_window.frameGeometry();
                if (screen && fittedPosition(frame, screen->availableGeometry()) != frame.topLeft())
                    fitOnScreen(m_window);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QWidget& m_window;
};

} // namespace

QPoint fittedPosition(const QRect& frame, const QRect& available)
{
    return {fitted(frame.left(), frame.width(), available.left(), available.width()),
            fitted(frame.top(), frame.height(), available.top(), available.height())};
}

void fitOnScreen(QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    // The frame is known only once the window system has decorated the window; until then
    // the client area stands for it.
    const QPoint frame = fittedPosition(window.frameGeometry(), screen->availableGeometry());
    window.move(frame);
}

void refitOnceFramed(QWidget& window)
{
    new FramedWatch(window);
}

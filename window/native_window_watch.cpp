// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/native_window_watch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <xcb/xcb.h>

// winId() creates the native window if there is none yet. The id is read once, and later events
// are compared with that value.
NativeWindowWatch::NativeWindowWatch(QWidget& window, std::function<void()> onGone)
    : m_window(window.winId())
    , m_onGone(std::move(onGone))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

NativeWindowWatch::~NativeWindowWatch()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

// Qt selects structure notifications on its top-level windows, so their destruction
// arrives here whoever caused it.
bool NativeWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client; masking it off leaves the event type.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Queued, so onGone runs after this event has been dealt with, not inside the filter.
    if (destroyed->window == m_window)
        QMetaObject::invokeMethod(QCoreApplication::instance(), m_onGone, Qt::QueuedConnection);
    // Returning false lets Qt handle the event too.
    return false;
}

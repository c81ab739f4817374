// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <functional>

class QWidget;

// Calls `onGone` when another X client destroys the window's native window (as
// `xdotool windowclose` does). Qt keeps the widget alive without it, invisible, so the
// program would otherwise never end.
class NativeWindowWatch : public QAbstractNativeEventFilter {
public:
    NativeWindowWatch(QWidget& window, std::function<void()> onGone);
    ~NativeWindowWatch() override;
    NativeWindowWatch(const NativeWindowWatch&) = delete;
    NativeWindowWatch& operator=(const NativeWindowWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    quintptr m_window;
    std::function<void()> m_onGone;
};

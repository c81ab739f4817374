// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/handler.h"

#include <QTimer>

namespace tk {

class Form;

// A timer whose enabled flag can be read, and where enabling an enabled timer (or
// disabling a disabled one) changes nothing: QTimer::start() would restart the interval.
class Timer {
public:
    Timer(Form& form, int intervalMs, bool enabled);

    bool enabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return m_timer.interval(); }
    void setOnTimer(Handler handler) { m_onTimer = std::move(handler); }
    // Runs the tick handler as the event loop would.
    void fire();

private:
    Form& m_form;
    QTimer m_timer;
    Handler m_onTimer;
};

} // namespace tk

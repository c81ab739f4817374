// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/timer.h"

#include "toolkit/form.h"

namespace tk {

// Dispatches a form handler at a set interval, with the QTimer's own active flag as the enabled
// state.
Timer::Timer(Form& form, int intervalMs, bool enabled)
    : m_form(form)
{
    // Set before setEnabled(), which may start the timer.
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
    setEnabled(enabled);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_timer.isActive())
        return;
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void Timer::fire()
{
    m_form.dispatch(m_onTimer);
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/notice_log.h"

#include "toolkit/notice.h"

#include <QApplication>
#include <QEvent>

// Collects notice texts through an event filter on the application object, which must exist before
// the log and still exist when it is destroyed.
NoticeLog::NoticeLog()
{
    qApp->installEventFilter(this);
}

NoticeLog::~NoticeLog()
{
    qApp->removeEventFilter(this);
}

tk::Notice* NoticeLog::shown() const
{
    return m_last && m_last->isVisible() ? m_last.data() : nullptr;
}

bool NoticeLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* notice = dynamic_cast<tk::Notice*>(watched)) {
            // A notice shown again sends another Show event and is listed again.
            m_texts << notice->text();
            m_last = notice;
        }
    }
    return QObject::eventFilter(watched, event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/gui/notice_log.h"

#include "toolkit/notice.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

// Watches every event of the application through a filter on qApp, which must therefore exist
// first, and notes each notice as it is shown.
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
    // The QPointer turns null when the notice is deleted, so a stale one is not touched.
    return m_last && m_last->isVisible() ? m_last.data() : nullptr;
}

void NoticeLog::settle(qsizetype count)
{
    // Gives up after two seconds without failing, so the caller must check the texts.
    static_cast<void>(QTest::qWaitFor([this, count] { return m_texts.size() >= count; }, 2000));
    QTest::qWait(50);
}

bool NoticeLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* notice = dynamic_cast<tk::Notice*>(watched)) {
            m_texts << notice->text();
            m_last = notice;
        }
    }
    return QObject::eventFilter(watched, event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace tk {
class Notice;
}

// Keeps the text of every notice shown while it lives.
class NoticeLog : public QObject {
public:
    NoticeLog();
    ~NoticeLog() override;

    const QStringList& texts() const { return m_texts; }
    // Runs the event loop until `count` notices in all have been shown, then a little
    // longer, so that one notice too many would be shown as well.
    void settle(qsizetype count);
    // The notice shown last, if it is still shown.
    tk::Notice* shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_texts;
    QPointer<tk::Notice> m_last;
};

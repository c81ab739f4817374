// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/notice.h"

#include <QAccessibleWidget>

namespace {

// Orca 43 speaks a notification when it is shown; an alert it would treat as a dialog.
// Its name is its text alone: Qt would otherwise name it after the box it sits in.
class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const Notice*>(widget())->text() : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* noticeInterface(const QString&, QObject* object)
{
    if (auto* notice = qobject_cast<Notice*>(object))
        return new NoticeInterface(notice);
    return nullptr;
}

} // namespace

Notice::Notice(QWidget* parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void Notice::say(const QString& text)
{
    hide();
    setText(text);
    show();
}

void Notice::clear()
{
    hide();
    setText({});
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/notice.h"

#include <QAccessibleWidget>

namespace {

// Orca 43 speaks a notification when it is shown; an alert it would treat as a dialog.
QAccessibleInterface* noticeInterface(const QString&, QObject* object)
{
    if (auto* notice = qobject_cast<Notice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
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
    setAccessibleName(text);
    show();
}

void Notice::clear()
{
    hide();
    setText({});
    setAccessibleName({});
}

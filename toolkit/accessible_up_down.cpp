// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_up_down.h"

#include "toolkit/label.h"
#include "toolkit/up_down.h"

namespace tk {

AccessibleUpDown::AccessibleUpDown(UpDown& upDown)
    : QAccessibleWidget(&upDown, QAccessible::SpinBox)
{
}

UpDown& AccessibleUpDown::upDown() const
{
    return *static_cast<UpDown*>(widget());
}

QString AccessibleUpDown::text(QAccessible::Text kind) const
{
    const Label* valueLabel = upDown().valueLabel();
    const QString value = valueLabel ? valueLabel->accessibleValue() : QString::number(upDown().position());
    if (kind == QAccessible::Value)
        return value;
    if (kind == QAccessible::Name)
        return widget()->accessibleName() + QStringLiteral(", ") + value;
    return QAccessibleWidget::text(kind);
}

QStringList AccessibleUpDown::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void AccessibleUpDown::doAction(const QString& actionName)
{
    if (actionName == increaseAction())
        upDown().click(UpDownButton::Up);
    else if (actionName == decreaseAction())
        upDown().click(UpDownButton::Down);
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_up_down.h"

#include "toolkit/label.h"
#include "toolkit/up_down.h"

namespace tk {

// Presents an UpDown through two extra interfaces besides the widget's own: numbers for its
// position and range, and a read-only text. readOnlyText() is the shared source of the spoken
// value, both for text() and for the inherited text interface. Increase and decrease requests are
// turned into clicks on the spinner's two buttons.
AccessibleUpDown::AccessibleUpDown(UpDown& upDown)
    : QAccessibleWidget(&upDown, QAccessible::SpinBox)
{
}

UpDown& AccessibleUpDown::upDown() const
{
    return *static_cast<UpDown*>(widget());
}

QString AccessibleUpDown::readOnlyText() const
{
    const Label* valueLabel = upDown().valueLabel();
    // Without a value label the bare position stands in, so 20 reads "20" with no unit.
    return valueLabel ? valueLabel->accessibleValue() : QString::number(upDown().position());
}

QString AccessibleUpDown::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return readOnlyText();
    return QAccessibleWidget::text(kind);
}

// Its text is no field to type into.
QAccessible::State AccessibleUpDown::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

void* AccessibleUpDown::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so each pointer must first be cast to the exact base asked for:
    // the bases lie at different addresses within the object.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleUpDown::currentValue() const
{
    // The braces refuse narrowing: should position() ever return a wider type, this stops
    // compiling instead of cutting values.
    return int{upDown().position()};
}

QVariant AccessibleUpDown::maximumValue() const
{
    return int{upDown().maximum()};
}

QVariant AccessibleUpDown::minimumValue() const
{
    return int{upDown().minimum()};
}

QStringList AccessibleUpDown::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void AccessibleUpDown::doAction(const QString& actionName)
{
    // setCurrentValue() ignores what it is given, so a screen reader changes the value through
    // these actions.
    if (actionName == increaseAction())
        upDown().click(UpDownButton::Up);
    else if (actionName == decreaseAction())
        upDown().click(UpDownButton::Down);
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_radio_button.h"

namespace tk {

// Presents a QRadioButton to assistive technology, reading caption, checked state and enabled
// state from the widget on each query. A toggle request becomes a click() on the button, so
// checking it runs the same signals as a mouse click. The caption filter at the end also serves as
// the name source for push buttons.
AccessibleRadioButton::AccessibleRadioButton(QRadioButton& button)
    : QAccessibleWidget(&button, QAccessible::RadioButton)
{
}

QRadioButton& AccessibleRadioButton::button() const
{
    return *static_cast<QRadioButton*>(widget());
}

QString AccessibleRadioButton::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutAccelerator(button().text());
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleRadioButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button().isChecked();
    return state;
}

QStringList AccessibleRadioButton::actionNames() const
{
    QStringList names;
    // A disabled button offers no toggle; if one is requested all the same, click() does nothing
    // on it.
    if (widget()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

// As a click: the group's order of handlers holds.
void AccessibleRadioButton::doAction(const QString& actionName)
{
    if (actionName == toggleAction())
        button().click();
    else
        QAccessibleWidget::doAction(actionName);
}

QString withoutAccelerator(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment steps past the mark, and the character after it is copied unexamined, so
        // the second "&" of a pair survives. A mark at the very end has nothing to copy: "A&"
        // gives "A".
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        plain += caption[i];
    }
    return plain;
}

} // namespace tk

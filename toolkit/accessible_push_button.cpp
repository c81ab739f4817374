// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_push_button.h"

#include "toolkit/accessible_radio_button.h"
#include "toolkit/push_button.h"

#include <QKeySequence>

namespace tk {

// Presents a QPushButton to assistive technology and stores nothing of its own: each query reads
// the widget as it is at that moment. switchedOn() picks between two faces: with a value, role()
// gives a check box and state() adds its checked flag; without one, both leave a plain button. A
// press request ends in the widget's own click().
AccessiblePushButton::AccessiblePushButton(QPushButton& button)
    : QAccessibleWidget(&button, QAccessible::Button)
{
}

QPushButton& AccessiblePushButton::button() const
{
    return *static_cast<QPushButton*>(widget());
}

std::optional<bool> AccessiblePushButton::switchedOn() const
{
    // Must stay a lookup on each call: a result kept from construction time would miss the derived
    // class. A QPushButton that is no PushButton gives nullopt.
    const auto* ours = dynamic_cast<const PushButton*>(widget());
    return ours ? ours->switchedOn() : std::nullopt;
}

QAccessible::Role AccessiblePushButton::role() const
{
    // Tests whether a value is present, not what it is: a switch that is off holds false and is
    // still a check box.
    return switchedOn() ? QAccessible::CheckBox : QAccessible::Button;
}

QString AccessiblePushButton::text(QAccessible::Text kind) const
{
    // A name set on the widget wins over the caption.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutAccelerator(button().text());
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessiblePushButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto on = switchedOn()) {
        state.checkable = true;
        state.checked = *on;
    }
    return state;
}

QStringList AccessiblePushButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

// As a click: the handler runs through the form.
void AccessiblePushButton::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        button().click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessiblePushButton::keyBindingsForAction(const QString& actionName) const
{
    // The key follows the caption's mark: "ST&ART" gives Alt+A, and a caption without a mark gives
    // an empty sequence.
    const QKeySequence accelerator = QKeySequence::mnemonic(button().text());
    if (actionName != pressAction() || accelerator.isEmpty())
        return {};
    return {accelerator.toString(QKeySequence::NativeText)};
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/push_button.h"

#include "toolkit/form.h"

#include <QAccessible>

namespace tk {

PushButton::PushButton(Form& form, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this, &form] { form.dispatch(m_onClick); });
}

void PushButton::setFontColor(Color color)
{
    // Setting the colour the button has is frequent and must cost nothing.
    const QColor wanted = toQColor(color);
    if (palette().color(QPalette::ButtonText) == wanted)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, wanted);
    setPalette(colours);
}

// Its accelerator takes the focus to a switch, as to a check box, so that a screen reader
// speaks the state it switches to.
bool PushButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && m_switchedOn)
        setFocus(Qt::ShortcutFocusReason);
    return QPushButton::event(event);
}

void PushButton::setSwitchedOn(bool on)
{
    if (m_switchedOn == on)
        return;
    m_switchedOn = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_button.h"

#include "toolkit/form.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

namespace tk {

// Moves the mark between the radio buttons of a group and runs their handlers as it goes. Clicks,
// arrow keys and focus by Tab all end in setCheckMark(), which finds the other buttons through the
// shared RadioGroup.
RadioButton::RadioButton(Form& form, RadioGroup& group, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
    , m_form(form)
    , m_group(group)
{
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
    m_group.add(this);
}

void RadioButton::setCheckMark(bool checked)
{
    if (checked == isChecked())
        return;
    if (checked) {
        for (RadioButton* other : m_group.buttons()) {
            if (other != this)
                other->setCheckMark(false);
        }
        // A loser's handler may have checked this button already.
        if (isChecked())
            return;
    }
    setChecked(checked);
    m_form.dispatch(m_onClick);
}

void RadioButton::nextCheckState()
{
    // Asks for true, not for the opposite state, so clicking the checked button changes nothing
    // and cannot clear the mark.
    setCheckMark(true);
}

// A click and the arrow keys still reach every button; only the checked one is a tab stop.
void RadioButton::checkStateSet()
{
    QRadioButton::checkStateSet();
    setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    // Focus from a click or from keyPressEvent() comes with another reason and is passed over
    // here, since those paths set the mark themselves.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        setCheckMark(true);
}

void RadioButton::keyPressEvent(QKeyEvent* event)
{
    const auto& buttons = m_group.buttons();
    const auto self = std::find(buttons.begin(), buttons.end(), this);
    const int index = static_cast<int>(self - buttons.begin());
    const int count = static_cast<int>(buttons.size());
    int next = index;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Adding count keeps the sum from going negative: with three buttons, Up from index 0
        // gives (0 + 3 - 1) % 3 = 2, the last one.
        next = (index + count - 1) % count;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        next = (index + 1) % count;
        break;
    default:
        QRadioButton::keyPressEvent(event);
        return;
    }
    buttons[next]->setFocus(Qt::OtherFocusReason);
    buttons[next]->setCheckMark(true);
}

} // namespace tk

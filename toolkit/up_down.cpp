// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/up_down.h"

#include "toolkit/form.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>

namespace tk {

// Draws a two-part spinner and steps a 16-bit position by mouse or by the Up and Down keys. Mouse
// presses, repeats and keys all go through click(), which moves the position and then dispatches
// the handler. A press also arms a single-shot timer that repeat() arms again until the release
// stops it.
UpDown::UpDown(Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    setFocusPolicy(Qt::StrongFocus);
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] { repeat(); });
}

void UpDown::setPosition(std::int16_t position)
{
    m_position = position;
}

void UpDown::setMinimum(std::int16_t minimum)
{
    if (minimum == m_minimum)
        return;
    m_minimum = minimum;
    // A position below the new minimum is pulled up without running the handler: 3 becomes 5 when
    // the minimum is set to 5.
    m_position = std::max(m_position, minimum);
}

void UpDown::setMaximum(std::int16_t maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    m_position = std::min(m_position, maximum);
}

void UpDown::click(UpDownButton button)
{
    const int step = button == UpDownButton::Up ? 1 : -1;
    // Worked out in int so that the step cannot overflow: Up from 32767 gives 32768, which is cut
    // to m_maximum before it is narrowed.
    const int moved = m_position + step;
    m_position = static_cast<std::int16_t>(button == UpDownButton::Up ? std::min<int>(moved, m_maximum)
                                                                      : std::max<int>(moved, m_minimum));
    // Runs even when the limit kept the position where it was.
    m_form.dispatch(m_onClick);
}

UpDownButton UpDown::buttonAt(const QPoint& point) const
{
    return point.y() < height() / 2 ? UpDownButton::Up : UpDownButton::Down;
}

QRect UpDown::halfRect(UpDownButton button) const
{
    // An odd height gives its spare row to the lower half, matching buttonAt(): of 25 rows, 0 to
    // 11 are Up and 12 to 24 are Down.
    const int upper = height() / 2;
    return button == UpDownButton::Up ? QRect(0, 0, width(), upper) : QRect(0, upper, width(), height() - upper);
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressedButton = buttonAt(event->position().toPoint());
    update();
    // Armed before click(), so that a release arriving while the handler runs can still stop it.
    m_repeatTimer.start(firstRepeatMs);
    click(m_pressedButton);
}

void UpDown::repeat()
{
    // Only while the pointer stays on the pressed half.
    if (halfRect(m_pressedButton).contains(mapFromGlobal(QCursor::pos())))
        click(m_pressedButton);
    // Armed again even while the pointer is off the half, so stepping resumes when it returns.
    // interval() is still the wait just over: 125 leads to 100, and then max(75, 100) stays at
    // 100.
    if (m_pressed)
        m_repeatTimer.start(std::max(m_repeatTimer.interval() - repeatStepMs, fastestRepeatMs));
}

void UpDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_repeatTimer.stop();
    update();
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        click(UpDownButton::Up);
    else if (event->key() == Qt::Key_Down)
        click(UpDownButton::Down);
    else
        QWidget::keyPressEvent(event);
}

void UpDown::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    for (const UpDownButton button : {UpDownButton::Up, UpDownButton::Down}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = halfRect(button);
        const bool sunken = m_pressed && m_pressedButton == button;
        option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
        // Shrunk after the bevel is drawn, to keep the arrow off its edges.
        option.rect.adjust(2, 1, -2, -1);
        painter.drawPrimitive(button == UpDownButton::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                              option);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace tk

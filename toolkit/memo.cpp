// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memo.h"

#include "toolkit/form.h"

#include <QMouseEvent>

namespace tk {

// Shows multi-line plain text as a child widget and turns left-button releases into a call of the
// click handler. Releases over the text arrive through the event filter that the constructor puts
// on the viewport, those on the frame through event(); both hand the same handler to the form's
// dispatch().
Memo::Memo(Form& form, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_form(form)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on instead of typing a tab character.
    setTabChangesFocus(true);
    viewport()->installEventFilter(this);
}

void Memo::setLines(const QStringList& lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList Memo::lines() const
{
    // An empty memo gives a list holding one empty string, not an empty list.
    return toPlainText().split(QLatin1Char('\n'));
}

void Memo::setBackgroundColor(Color color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(color));
    setPalette(colours);
}

void Memo::setVisible(bool visible)
{
    // Read before the base call changes it, so that hiding a memo already hidden invalidates
    // nothing.
    const bool hiding = !visible && !isHidden();
    QPlainTextEdit::setVisible(visible);
    if (hiding)
        m_form.invalidate(geometry());
}

bool Memo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_onClick) {
        m_form.dispatch(m_onClick);
        return true;
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

// The frame around the viewport is the memo's too. Qt's scroll area lets clicks there pass
// on to the form beneath, where they would reach a label under the memo.
bool Memo::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_onClick)
            m_form.dispatch(m_onClick);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return QPlainTextEdit::event(event);
    }
}

} // namespace tk

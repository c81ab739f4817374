// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/notice.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace tk {

namespace {

constexpr int widestPx = 320;
constexpr int gapPx = 4;

} // namespace

Notice::Notice(QWidget& anchor)
    : QLabel(&anchor, Qt::ToolTip)
    , m_anchor(anchor)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

// A new text is a new notice, even while the last one is still up.
void Notice::showText(const QString& text)
{
    hide();
    setText(text);
    setFixedWidth(std::min(sizeHint().width(), widestPx));
    setFixedHeight(heightForWidth(width()));
    move(m_anchor.mapToGlobal(QPoint(m_anchor.width() + gapPx, 0)));
    show();
}

// Any click, on the notice or anywhere else in the program, or any key dismisses it; the
// click or key still does what it does.
bool Notice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        hide();
    return QLabel::eventFilter(watched, event);
}

void Notice::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    qApp->installEventFilter(this);
}

void Notice::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}

} // namespace tk

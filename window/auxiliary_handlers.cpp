// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"
#include "window/form1.h"

#include <QShortcut>

// Only QUIT asks; the close box ends the program at once. The simulation goes on while
// the question is open.
void TForm1::Button3Click()
{
    if (tk::messageBox(*this, QStringLiteral("Close the program?"), QString(), tk::mbOkCancel) == tk::idOk)
        close();
}

void TForm1::Label11Click()
{
    Memo2.show();
}

void TForm1::Memo2onclick()
{
    Memo2.hide();
}

void TForm1::Timer5Timer()
{
    setCaption(QStringLiteral("CALIDOMETER  3.1     GREEN DAWN Edition"));
    Timer5.setEnabled(false);
}

// The U-value table by keyboard: Alt+U opens it with the focus in it, so that a screen
// reader reads it, and Escape closes it, as a click on it does, while it is shown.
void TForm1::addUValueTableKeys()
{
    auto* open = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this);
    connect(open, &QShortcut::activated, this, [this] { dispatch([this] { openUValueTableByKey(); }); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), &Memo2);
    connect(close, &QShortcut::activated, this, [this] { dispatch([this] { closeUValueTableByKey(); }); });
}

void TForm1::openUValueTableByKey()
{
    if (!Memo2.isVisible())
        m_focusBeforeTable = focusWidget();
    Label11Click();
    Memo2.setFocus(Qt::ShortcutFocusReason);
}

void TForm1::closeUValueTableByKey()
{
    Memo2onclick();
    if (m_focusBeforeTable)
        m_focusBeforeTable->setFocus(Qt::ShortcutFocusReason);
}

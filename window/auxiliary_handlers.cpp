// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"
#include "window/form1.h"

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

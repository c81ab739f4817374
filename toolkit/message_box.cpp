// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"

#include "toolkit/form.h"

#include <QMessageBox>

namespace tk {

// Shows a modal message box over a form and maps the button that closed it to idOk or idCancel;
// flags other than mbOkCancel give a lone OK button.
int messageBox(Form& form, const QString& text, const QString& caption, int flags)
{
    const QMessageBox::StandardButtons buttons
        = flags == mbOkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(QMessageBox::NoIcon, caption, text, buttons, &form);
    box.setDefaultButton(QMessageBox::Ok);
    // Escape then counts as Cancel.
    if (flags == mbOkCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    form.execModal(box);
    return box.clickedButton() == box.button(QMessageBox::Ok) ? idOk : idCancel;
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/check_box.h"

#include "toolkit/form.h"

namespace tk {

// Runs every toggle through Form::dispatch and reads m_onClick at that moment, so a handler set
// later still counts.
CheckBox::CheckBox(Form& form, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, [this, &form] { form.dispatch(m_onClick); });
}

} // namespace tk

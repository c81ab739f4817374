// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/handler.h"

#include <QCheckBox>

namespace tk {

class Form;

// Every change of the mark, by the user or by code, runs the click handler once, after
// the new state is in place.
class CheckBox : public QCheckBox {
public:
    CheckBox(Form& form, const QString& caption, QWidget* parent);

    bool hasCheckMark() const { return isChecked(); }
    void setCheckMark(bool checked) { setChecked(checked); }
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }

private:
    Handler m_onClick;
};

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/handler.h"

#include <QPushButton>

namespace tk {

class Form;

class PushButton : public QPushButton {
public:
    PushButton(Form& form, const QString& caption, QWidget* parent);

    void setFontColor(Color color);
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }

private:
    Handler m_onClick;
};

} // namespace tk

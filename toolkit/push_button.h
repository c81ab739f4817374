// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/handler.h"

#include <QPushButton>
#include <optional>

namespace tk {

class Form;

class PushButton : public QPushButton {
public:
    PushButton(Form& form, const QString& caption, QWidget* parent);

    void setFontColor(Color color);
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }

    // A button that switches something on and off tells screen readers the state it
    // switched to; a plain button has none. The face stays the same.
    std::optional<bool> switchedOn() const { return m_switchedOn; }
    void setSwitchedOn(bool on);

protected:
    bool event(QEvent* event) override;

private:
    Handler m_onClick;
    std::optional<bool> m_switchedOn;
};

} // namespace tk

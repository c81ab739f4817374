// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/push_button.h"

#include "toolkit/form.h"

namespace tk {

PushButton::PushButton(Form& form, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this, &form] { form.dispatch(m_onClick); });
}

void PushButton::setFontColor(Color color)
{
    // Setting the colour the button has is frequent and must cost nothing.
    const QColor wanted = toQColor(color);
    if (palette().color(QPalette::ButtonText) == wanted)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, wanted);
    setPalette(colours);
}

} // namespace tk

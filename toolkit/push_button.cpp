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
    // The simulation tick sets the same colour every second.
    if (palette().color(QPalette::ButtonText) == toQColor(color))
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, toQColor(color));
    setPalette(colours);
}

} // namespace tk

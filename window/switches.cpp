// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"
#include "window/scene_colors.h"

// Heating and sun switches: by button or by a click on the house or the sun. The lamps
// and the exhaust follow within a second, once the thermal step has set the power.

void TForm1::Button5Click()
{
    m_state.HeatingOn = !m_state.HeatingOn;
    if (m_state.HeatingOn) {
        heatingState.setFontColor(scene::red);
        heatingState.setCaption(QStringLiteral("ON"));
        canvas().setBrushColor(scene::lime);
        drawRightLamp();
    } else {
        paintChimneyOver();
        heatingState.setFontColor(scene::black);
        heatingState.setCaption(QStringLiteral("OFF"));
        canvas().setBrushColor(scene::black);
        drawRightLamp();
    }
    showSwitchStates();
}

// As the button, but the lamp keeps its colour until the heating animation redraws it.
void TForm1::Label18Click()
{
    m_state.HeatingOn = !m_state.HeatingOn;
    if (m_state.HeatingOn) {
        heatingState.setFontColor(scene::red);
        heatingState.setCaption(QStringLiteral("ON"));
    } else {
        paintChimneyOver();
        heatingState.setFontColor(scene::black);
        heatingState.setCaption(QStringLiteral("OFF"));
    }
    showSwitchStates();
}

// A sun switch also keeps the delayed first painting from ever running.
void TForm1::Button4Click()
{
    Timer3.setEnabled(false);
    m_state.SunOn = !m_state.SunOn;
    drawSunDisc();
    showSwitchStates();
}

void TForm1::Label22Click()
{
    Button4Click();
}

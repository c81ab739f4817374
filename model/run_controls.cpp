// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

// The spinners narrow their range on the first click (it is 0..100 until then) and take
// the position, not the model value, as their base.
void TForm1::UpDown1Click()
{
    UpDown1.setMinimum(15);
    UpDown1.setMaximum(25);
    m_state.SetpointTemp = UpDown1.position();
    Label5.setCaption(fixed(m_state.SetpointTemp, 0));
}

void TForm1::UpDown2Click()
{
    UpDown2.setMinimum(-20);
    UpDown2.setMaximum(36);
    m_state.OutsideTemp = UpDown2.position();
    Label6.setCaption(general(m_state.OutsideTemp));
}

void TForm1::UpDown3Click()
{
    UpDown3.setMinimum(1);
    UpDown3.setMaximum(60);
    m_state.UValue = UpDown3.position() / 10.0L;
    Label7.setCaption(fixed(m_state.UValue, 1));
}

void TForm1::RadioButton1Click()
{
    Timer1.setEnabled(true);
    m_state.Stopped = false;
    Timer4.setEnabled(true);
}

void TForm1::RadioButton2Click()
{
    Timer1.setEnabled(false);
    m_state.Stopped = true;
    Timer4.setEnabled(false);
}

// Clearing its own mark runs this handler once more, nested; that run sets the same values
// and checks the same button, so the outer run finds it checked and the result is one reset.
// Timer1 tells whether the simulation was running: START enables it, STOP disables it.
void TForm1::RadioButton3Click()
{
    m_state.Co2PerDay = 0;
    m_state.SimMinute = 0;
    m_state.SimHour = 0;
    showCo2();
    Label15.setCaption(QStringLiteral("0:00 h"));
    Label16.setCaption(QStringLiteral("0 kWh"));
    m_state.EnergyKWh = 0.000001L;
    RadioButton3.setCheckMark(false);
    if (Timer1.enabled())
        RadioButton1.setCheckMark(true);
    else
        RadioButton2.setCheckMark(true);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include "core/inputs.h"

// The spinners narrow their range on the first click (it is 0..100 until then) and take
// the position, not the model value, as their base.
void TForm1::UpDown1Click()
{
    const InputRule& rule = ruleOf(Input::Setpoint);
    setpointSpinner.setMinimum(rule.lowest);
    setpointSpinner.setMaximum(rule.highest);
    m_state.SetpointTemp = inputValue(Input::Setpoint, setpointSpinner.position());
    setpointReadout.setCaption(fixed(m_state.SetpointTemp, 0));
}

void TForm1::UpDown2Click()
{
    const InputRule& rule = ruleOf(Input::Outside);
    outsideSpinner.setMinimum(rule.lowest);
    outsideSpinner.setMaximum(rule.highest);
    m_state.OutsideTemp = inputValue(Input::Outside, outsideSpinner.position());
    outsideReadout.setCaption(general(m_state.OutsideTemp));
}

void TForm1::UpDown3Click()
{
    const InputRule& rule = ruleOf(Input::UValue);
    uValueSpinner.setMinimum(rule.lowest);
    uValueSpinner.setMaximum(rule.highest);
    m_state.UValue = inputValue(Input::UValue, uValueSpinner.position());
    uValueReadout.setCaption(fixed(m_state.UValue, 1));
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
    simulatedTime.setCaption(QStringLiteral("0:00 h"));
    energyUsed.setCaption(QStringLiteral("0 kWh"));
    m_state.EnergyKWh = RoomState::CounterStart;
    resetButton.setCheckMark(false);
    if (Timer1.enabled())
        startButton.setCheckMark(true);
    else
        stopButton.setCheckMark(true);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include "core/inputs.h"

// The spinners narrow their range on the first click (it is 0..100 until then) and take
// the position, not the model value, as their base.
long double TForm1::spinnerValue(tk::UpDown& spinner, Input input)
{
    const InputRule& rule = ruleOf(input);
    spinner.setMinimum(rule.lowest);
    spinner.setMaximum(rule.highest);
    return inputValue(input, spinner.position());
}

void TForm1::UpDown1Click()
{
    m_state.SetpointTemp = spinnerValue(setpointSpinner, Input::Setpoint);
    setpointReadout.setCaption(fixed(m_state.SetpointTemp, 0));
}

void TForm1::UpDown2Click()
{
    m_state.OutsideTemp = spinnerValue(outsideSpinner, Input::Outside);
    outsideReadout.setCaption(general(m_state.OutsideTemp));
}

void TForm1::UpDown3Click()
{
    m_state.UValue = spinnerValue(uValueSpinner, Input::UValue);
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

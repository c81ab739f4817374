// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/running_tick.h"
#include "window/form1.h"

// One tick of Timer2, once a second: one simulated minute while running. A stopped tick
// only keeps the record mark in step and rewrites the energy, loss and power readouts.
void TForm1::Timer2Timer()
{
    recordBox.setCheckMark(m_recordFile.recording());
    Button3.setFontColor(tk::clRed);
    // The model runs ahead of the readouts; nothing below is shown before the repaint pass.
    const bool rowDue = !m_state.Stopped && advanceRunningTick(m_state);
    showEnergyLossAndPower();
    if (!m_state.Stopped)
        showRunningTick(rowDue);
    describeScene();
}

// One simulated minute: specks, clock, record rows, trend, room and sun.
void TForm1::showRunningTick(bool rowDue)
{
    if (m_state.HeatingPower > 0)
        drawSpeck();
    showCo2();
    setpointReadout.setCaption(general(m_state.SetpointTemp));

    const QString separator = m_state.SimMinute < 10 ? QStringLiteral(":0") : QStringLiteral(":");
    simulatedTime.setCaption(general(m_state.SimHour) + separator + general(m_state.SimMinute) + QStringLiteral(" h"));
    if (rowDue)
        writeRecordRow();

    roomTemperature.setColor(tk::clBtnFace);
    if (m_state.RoomTemp > m_state.PrevRoomTemp) {
        risingArrow.show();
        fallingArrow.hide();
    } else {
        fallingArrow.show();
        risingArrow.hide();
    }
    m_state.PrevRoomTemp = m_state.RoomTemp;
    roomTemperature.setCaption(fixed(m_state.RoomTemp, 1));
    roomTemperature.setAccessibleValue(roomInWords());

    canvas().setPenWidth(1);
    drawSunDisc();
    if (m_state.SunOn) {
        solarGain.show();
        solarGain.setCaption(fixed(m_state.SunFactor, 1) + QStringLiteral(" kW"));
    } else {
        solarGain.hide();
    }
    drawSunRays();
}

void TForm1::showEnergyLossAndPower()
{
    energyUsed.setCaption(fixed(m_state.EnergyKWh, 2) + QStringLiteral(" kWh"));
    heatLoss.setCaption(fixed(m_state.HeatLossKW, 1) + QStringLiteral(" kW"));
    heatingPower.setCaption(fixed(m_state.HeatingPowerKW, 1) + QStringLiteral(" kW"));
}

void TForm1::showCo2()
{
    co2Rate.setCaption(QStringLiteral("CO2: ") + fixed(m_state.Co2PerDay, 1) + QStringLiteral(" kg/day"));
}

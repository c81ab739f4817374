// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/running_tick.h"
#include "window/form1.h"

// One tick of Timer2, once a second: one simulated minute while running. A stopped tick
// only keeps the record mark in step and rewrites the energy, loss and power readouts.
void TForm1::Timer2Timer()
{
    CheckBox1.setCheckMark(m_recordFile.recording());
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
    Label5.setCaption(general(m_state.SetpointTemp));

    const QString separator = m_state.SimMinute < 10 ? QStringLiteral(":0") : QStringLiteral(":");
    Label15.setCaption(general(m_state.SimHour) + separator + general(m_state.SimMinute) + QStringLiteral(" h"));
    if (rowDue)
        writeRecordRow();

    Label1.setColor(tk::clBtnFace);
    if (m_state.RoomTemp > m_state.PrevRoomTemp) {
        Image9.show();
        Image8.hide();
    } else {
        Image8.show();
        Image9.hide();
    }
    m_state.PrevRoomTemp = m_state.RoomTemp;
    Label1.setCaption(fixed(m_state.RoomTemp, 1));
    Label1.setAccessibleValue(roomInWords());

    canvas().setPenWidth(1);
    drawSunDisc();
    if (m_state.SunOn) {
        Label3.show();
        Label3.setCaption(fixed(m_state.SunFactor, 1) + QStringLiteral(" kW"));
    } else {
        Label3.hide();
    }
    drawSunRays();
}

void TForm1::showEnergyLossAndPower()
{
    Label16.setCaption(fixed(m_state.EnergyKWh, 2) + QStringLiteral(" kWh"));
    Label20.setCaption(fixed(m_state.HeatLossKW, 1) + QStringLiteral(" kW"));
    Label19.setCaption(fixed(m_state.HeatingPowerKW, 1) + QStringLiteral(" kW"));
}

void TForm1::showCo2()
{
    Label2.setCaption(QStringLiteral("CO2: ") + fixed(m_state.Co2PerDay, 1) + QStringLiteral(" kg/day"));
}

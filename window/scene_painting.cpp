// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"
#include "window/scene_colors.h"

#include <QPoint>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

// The static scene: meadow, sky, house wall, roof and chimney. It runs as the paint
// handler and once from Timer3, and it also refreshes the readouts a repaint must show.
// Everything the animations drew is painted over; they restore it at their next ticks.
void TForm1::Aufbau()
{
    Timer3.setEnabled(false);
    Timer1.setEnabled(true);

    tk::Canvas& canvas = this->canvas();
    canvas.setPenColor(scene::navy);
    canvas.setBrushColor(scene::meadow);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    canvas.setBrushColor(scene::sky);
    canvas.rectangle(0, 0, canvas.width(), 160);
    canvas.setBrushColor(scene::grey);
    canvas.rectangle(150, 190, 250, 270);
    canvas.setBrushColor(scene::maroon);
    canvas.setPenColor(scene::teal);
    const std::array roof{QPoint(140, 190), QPoint(200, 120), QPoint(260, 190)};
    canvas.polygon(roof);
    canvas.setPenColor(scene::navy);
    canvas.setBrushColor(scene::grey);
    canvas.rectangle(218, 170, 228, 110);

    setpointSpinner.setPosition(static_cast<std::int16_t>(std::trunc(m_state.SetpointTemp)));
    setpointReadout.setCaption(general(m_state.SetpointTemp));
    showEnergyLossAndPower();
    Button5.setText(QStringLiteral("0/I"));
    // A deliberate pause at the end of every paint pass: part of the window's fixed pacing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// One speck in the sky per tick while the heating delivers power; nothing erases them
// but a repaint.
void TForm1::drawSpeck()
{
    const int x0 = m_random.next(590);
    const int y0 = m_random.next(150);
    canvas().setPixel(x0 + 5, y0 + 2, scene::white);
    canvas().setPixel(x0 + 6, y0 + 3, scene::red);
    canvas().setPixel(x0 + 2, y0 + 2, scene::magenta);
}

void TForm1::drawSunDisc()
{
    canvas().setPenColor(scene::navy);
    canvas().setBrushColor(m_state.SunOn ? scene::yellow : scene::grey);
    canvas().ellipse(50, 20, 110, 80);
}

// The rays blink with the heat-loss animation's step while the sun is on; in navy they
// are barely darker than the sky.
void TForm1::drawSunRays()
{
    tk::Canvas& canvas = this->canvas();
    const bool lit = m_animation.LossAnimStep % 2 != 0 && m_state.SunOn;
    canvas.setPenColor(lit ? scene::yellow : scene::navy);
    canvas.moveTo(105, 80);
    canvas.lineTo(150, 130);
    canvas.moveTo(95, 80);
    canvas.lineTo(115, 110);
    canvas.moveTo(110, 71);
    canvas.lineTo(150, 110);
}

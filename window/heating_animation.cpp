// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model_step.h"
#include "window/form1.h"
#include "window/scene_colors.h"

#include <chrono>
#include <thread>

// Every 100 ms: the frost warning, the heater's lamps, and while the heater fires the
// exhaust rising in the chimney (a 17-tick cycle like the heat-loss blocks) and a puff
// that flickers at random places above the chimney top, two ticks on, two ticks off.
void TForm1::Timer4Timer()
{
    if (const bool frost = m_state.RoomTemp < FrostWarningBelow; frost != frostWarning.isVisible()) {
        frostWarning.setVisible(frost);
        describeScene();
    }
    tk::Canvas& canvas = this->canvas();
    SceneAnimation& a = m_animation;

    if (m_state.HeatingPower < 1) {
        paintChimneyOver();
        canvas.setPenColor(scene::grey);
        canvas.setBrushColor(scene::grey);
        drawLeftLamp();
        canvas.setBrushColor(scene::lime);
        drawRightLamp();
        canvas.setPenColor(scene::sky);
        canvas.setBrushColor(scene::sky);
        canvas.rectangle(a.PuffX, a.PuffY, a.PuffX + a.PuffW, a.PuffY - a.PuffH);
        if (!m_state.HeatingOn) {
            canvas.setPenColor(scene::grey);
            canvas.setBrushColor(scene::grey);
            drawLeftLamp();
            canvas.setBrushColor(scene::black);
            drawRightLamp();
        }
        return;
    }

    // Switched off but still firing until the next thermal step: the lamps stay as they are.
    if (m_state.HeatingOn) {
        canvas.setPenColor(scene::white);
        canvas.setBrushColor(scene::amber);
        drawLeftLamp();
        canvas.setBrushColor(scene::lime);
        drawRightLamp();
    }
    if (a.ChimneyAnimStep > 16)
        a.ChimneyAnimStep = 0;
    const int m = a.ChimneyAnimStep;
    if (m == 0) {
        canvas.setPenColor(scene::magenta);
        canvas.setBrushColor(scene::magenta);
        for (const int o : {0, 16, 32})
            canvas.rectangle(a.ChimneyAnimX, a.ChimneyAnimY - o, a.ChimneyAnimX + a.AnimBlockW,
                             a.ChimneyAnimY - o - a.AnimBlockH);
        // A deliberate pause at the start of each cycle: part of the window's fixed pacing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        for (const int o : {0, 16, 32}) {
            // 6 x 12: the block and the pixels below it, which follow it up.
            const QRect strip(a.ChimneyAnimX, a.ChimneyAnimY - o - m - a.AnimBlockH, a.AnimBlockW, 2 * a.AnimBlockH);
            canvas.copyRect(strip.translated(0, -1), strip);
        }
    }
    ++a.ChimneyAnimStep;

    if (a.PuffTick) {
        a.PuffShown = !a.PuffShown;
        if (a.PuffShown) {
            canvas.setPenColor(scene::magenta);
            canvas.setBrushColor(scene::lime);
            a.PuffX = 215 + m_random.next(9);
            a.PuffY = 80 + m_random.next(29);
            a.PuffW = 3 + m_random.next(12);
            a.PuffH = 3 + m_random.next(7);
        } else {
            canvas.setPenColor(scene::sky);
            canvas.setBrushColor(scene::sky);
        }
        canvas.ellipse(a.PuffX, a.PuffY, a.PuffX + a.PuffW, a.PuffY - a.PuffH);
    }
    a.PuffTick = !a.PuffTick;
}

void TForm1::drawLeftLamp()
{
    canvas().ellipse(220, 200, 230, 210);
}

void TForm1::drawRightLamp()
{
    canvas().ellipse(233, 200, 243, 210);
}

// Also paints over exhaust blocks left in the chimney; 5 pixels taller than the scene's.
void TForm1::paintChimneyOver()
{
    canvas().setPenColor(scene::navy);
    canvas().setBrushColor(scene::grey);
    canvas().rectangle(218, 170, 228, 105);
}

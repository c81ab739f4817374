// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"
#include "window/scene_colors.h"

#include <chrono>
#include <thread>

// Three red blocks leave the house wall to the right while the room loses heat. A cycle
// is 21 ticks: step 0 draws the blocks at their start places, steps 1..20 move each one
// pixel right by copying a strip with a margin of background around it, so each block
// ends where the next one started. Frozen while the outside is warmer than the room.
void TForm1::Timer1Timer()
{
    if (m_state.HeatLossKW < 0)
        return;
    SceneAnimation& a = m_animation;
    if (a.LossAnimStep > 20)
        a.LossAnimStep = 0;
    const int n = a.LossAnimStep;
    tk::Canvas& canvas = this->canvas();
    if (n == 0) {
        canvas.setPenColor(scene::red);
        canvas.setBrushColor(scene::red);
        for (const int k : {0, 20, 40})
            canvas.rectangle(a.LossAnimX + k, a.LossAnimY, a.LossAnimX + k + a.AnimBlockW, a.LossAnimY + a.AnimBlockH);
        // A deliberate pause after new blocks: part of the window's fixed pacing.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else {
        for (const int k : {0, 20, 40}) {
            // 17 x 8: one block with a margin of background; the margin's left column is what
            // follows the block into the column it leaves.
            const QRect strip(a.LossAnimX - a.AnimBlockW + n + k, a.LossAnimY - 1, 2 * a.AnimBlockW + 5,
                              a.AnimBlockH + 2);
            canvas.copyRect(strip.translated(1, 0), strip);
        }
    }
    ++a.LossAnimStep;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// State of the two scene animations, shared by the painting, the animation ticks and the
// window lifecycle. The lifecycle sets the geometry; it is 0 until then.
struct SceneAnimation {
    int LossAnimX = 0;
    int LossAnimY = 0;
    int ChimneyAnimX = 0;
    int ChimneyAnimY = 0;
    int AnimBlockW = 0;
    int AnimBlockH = 0;
    // Heat-loss cycle: 0 draws new blocks, 1..20 move them; its parity also colours the sun's rays.
    int LossAnimStep = 0;
    // Exhaust cycle: 0 draws new blocks, 1..16 raise them.
    int ChimneyAnimStep = 0;

    // The puff above the chimney: left x, lower edge y, width and height.
    int PuffX = 0;
    int PuffY = 0;
    int PuffW = 0;
    int PuffH = 0;
    bool PuffTick = false;
    bool PuffShown = true;
};

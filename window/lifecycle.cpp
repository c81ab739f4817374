// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <chrono>
#include <cstdint>

namespace {

// Milliseconds since the system started (steady_clock counts from boot on Linux).
std::uint32_t tickCount()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

} // namespace

// Runs on creation, on every activation and on destruction alike, so coming back to the
// window restarts both animations, resumes a stopped simulation and puts the outside and
// U-value spinners back to 10 while the values they set stay as they are.
void TForm1::FormCreate()
{
    m_random.seed(tickCount());
    m_animation.LossAnimStep = 0;
    m_animation.ChimneyAnimStep = 0;
    m_animation.LossAnimX = 255;
    m_animation.LossAnimY = 240;
    m_animation.AnimBlockH = 6;
    m_animation.AnimBlockW = 6;
    m_animation.ChimneyAnimX = 220;
    m_animation.ChimneyAnimY = 160;
    startButton.setCheckMark(true);
    outsideSpinner.setPosition(10);
    uValueSpinner.setPosition(10);
}

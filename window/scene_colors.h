// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"

// Colours of the painted scene, 0x00BBGGRR.
namespace scene {

// Fills and pens for the meadow, sky, house, sun and lamps, shared by the painting and the
// switches; red is the lowest byte, so amber 0x0000CCFF means red 255, green 204, blue 0.
inline constexpr tk::Color navy = 0x00800000;
inline constexpr tk::Color meadow = 0x00009924;
inline constexpr tk::Color sky = 0x00AA0000;
inline constexpr tk::Color grey = 0x00808080;
inline constexpr tk::Color maroon = 0x00000080;
inline constexpr tk::Color teal = 0x00808000;
inline constexpr tk::Color red = 0x000000FF;
inline constexpr tk::Color magenta = 0x00FF00FF;
inline constexpr tk::Color lime = 0x0000FF00;
inline constexpr tk::Color amber = 0x0000CCFF;
inline constexpr tk::Color yellow = 0x0000FFFF;
inline constexpr tk::Color white = 0x00FFFFFF;
inline constexpr tk::Color black = 0x00000000;

} // namespace scene

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"

#include <cstdio>
#include <string>

// The scene's colours as the window must show them, 0x00BBGGRR. Written out here rather
// than taken from the program, so a wrong constant there fails a test.
namespace palette {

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
// Drawn by no handler: where it survives, a handler left the canvas alone.
inline constexpr tk::Color untouched = 0x00123456;

inline std::string hex(tk::Color colour)
{
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", colour);
    return text;
}

// "(x,y) is 0x00BBGGRR" for a failure message.
inline std::string pixelText(int x, int y, tk::Color colour)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d,%d) is 0x%08X", x, y, colour);
    return text;
}

} // namespace palette

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace tk {

// Colours arrive as 0x00BBGGRR. Values with the high bit set name a colour of the
// system palette instead, so the same field can hold either.
using Color = std::uint32_t;

inline constexpr Color clBlack = 0x00000000;
inline constexpr Color clWhite = 0x00FFFFFF;
inline constexpr Color clRed = 0x000000FF;
inline constexpr Color clBlue = 0x00FF0000;
inline constexpr Color clGreen = 0x00008000;
inline constexpr Color clGray = 0x00808080;
inline constexpr Color clYellow = 0x0000FFFF;
inline constexpr Color clFuchsia = 0x00FF00FF;
inline constexpr Color clAqua = 0x00FFFF00;
inline constexpr Color clBtnFace = 0x8000000F;
inline constexpr Color cl3DLight = 0x80000016;
inline constexpr Color clWindowText = 0x80000008;

QColor toQColor(Color color);

// Plain colours only; no palette look-up, so it is cheap enough for pixel work.
constexpr QRgb toRgb(Color color)
{
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

} // namespace tk

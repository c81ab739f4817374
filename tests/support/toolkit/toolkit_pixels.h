// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <string>

// "#rrggbb": readable in a failure message.
inline std::string colorName(QRgb rgb)
{
    return QColor::fromRgb(rgb).name().toStdString();
}

// The first pixel where two images of one size differ, for a failure message; empty when
// they are equal.
inline std::string firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "the sizes differ";
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + colorName(actual.pixel(x, y))
                    + " instead of " + colorName(expected.pixel(x, y));
            }
        }
    }
    return {};
}

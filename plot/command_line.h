// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/axis_ranges.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QCoreApplication;

// The sides an exported image may have, in pixels.
constexpr int SmallestImageSide = 64;
constexpr int LargestImageSide = 8192;

struct PlotOptions {
    bool follow = false;
    bool dark = false; // the image in dark colours
    QString output;    // render this image and exit instead of opening the window
    QSize size{1024, 640};
    QStringList files;
    // --range: the axis ("time", "temperature", "energy", "power", "co2") and its span.
    AxisRanges ranges;
};

// Parses the arguments; handles --help and --version itself. Returns the exit code when the
// program should end at once (0 after --help, 2 after a usage error, told on stderr).
struct ParsedOptions {
    PlotOptions options;
    std::optional<int> exitCode;
};
ParsedOptions parsePlotOptions(const QCoreApplication& application);

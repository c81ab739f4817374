// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/axis_ranges.h"

#include <QCommandLineOption>
#include <QSize>
#include <QString>
#include <QStringList>

class QCommandLineParser;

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

// The options of a program that draws files: --follow, --output, --size, --dark and --range,
// added to its parser; the files themselves are its positional arguments.
class ChartOptions {
public:
    explicit ChartOptions(QCommandLineParser& parser);
    // Reads them once the arguments are parsed; returns what is wrong with them, if anything,
    // for a usage error.
    QString read(const QCommandLineParser& parser, PlotOptions& options) const;

private:
    QCommandLineOption m_follow;
    QCommandLineOption m_output;
    QCommandLineOption m_size;
    QCommandLineOption m_dark;
    QCommandLineOption m_range;
};

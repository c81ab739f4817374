// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/command_line.h"

#include <QPalette>

#include <memory>

class PlotChart;
class QChartView;

// Draws the files into the image of --output without showing a window, reading each as the
// window reads it. Problems go to standard error and the files that can be drawn are;
// returns the exit code: 0, or 1 when none can be drawn or the image cannot be written.
int writeOutputImage(const PlotOptions& options);

// A view of the chart laid out at the given size as a window would be, but never shown.
std::unique_ptr<QChartView> layOutChart(PlotChart* chart, QSize size, const QPalette& palette);

// The images' colours: light unless --dark asks otherwise.
QPalette lightPalette();
QPalette darkPalette();

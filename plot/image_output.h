// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/command_line.h"

#include <memory>

class PlotChart;
class QChartView;

// Draws the files into the image of --output without showing a window, reading each as the
// window reads it. Problems go to standard error; returns the exit code: 0, or 1 when a file
// cannot be drawn or the image cannot be written.
int writeOutputImage(const PlotOptions& options);

// A view of the chart laid out at the given size as a window would be, but never shown.
std::unique_ptr<QChartView> layOutChart(PlotChart* chart, QSize size);

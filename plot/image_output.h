// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/command_line.h"

#include <memory>

class PlotChart;
class QChartView;

// Draws the files into the image of --output without showing a window. Problems go to
// standard error; returns the exit code: 0, 1 when the image cannot be written, 2 when a
// file cannot be read or is in neither format.
int writeOutputImage(const PlotOptions& options);

// A view of the chart laid out at the given size as a window would be, but never shown.
std::unique_ptr<QChartView> layOutChart(PlotChart* chart, QSize size);

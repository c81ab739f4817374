// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class PlotView;
class WatchedFile;

// Names the chart by the number of runs and describes each run (temperature range, energy at
// the end, length) for screen readers. The texts are set only when they change, so a file
// that grows without changing them sends no accessibility events.
void describeChart(PlotView& chart, const std::vector<WatchedFile*>& files);

// The user's decimal separator, for the texts built without Qt.
char decimalSeparator();

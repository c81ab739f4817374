// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PlotChart;
class PlotView;
class QString;

// Names the chart by the number of runs (its files with rows to show) and describes each run
// (temperature range, energy at the end, length) for screen readers. The texts are set only
// when they change, so a file that grows without changing them sends no accessibility events.
void describeChart(PlotView& view, const PlotChart& chart);

// The user's decimal separator, for the texts built without Qt.
char decimalSeparator();

// A run's length in the user's language: "0:30 h" up to two days, "3.5 days" beyond, as the
// time axis counts.
QString runLength(double hours);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Where the chart's axes put their ticks, in steps a reader can count in.

// 1, 2 or 5 times a power of ten, so that `span` holds at most about `steps` steps.
double niceStep(double span, int steps);

struct TimeTick {
    double hours;
    std::string label;
};

// Up to two days, "h:mm" every 5, 10, 15 or 30 minutes or 1, 2, 3, 6 or 12 hours; beyond,
// whole days on a 1-2-5 step, labelled by their number. At most about `steps` ticks.
std::vector<TimeTick> timeTicks(double firstHour, double lastHour, int steps);
// Where a time axis fitted to a run up to `lastHour` ends: on the first tick at or after it,
// so an axis that follows a growing run moves a tick at a time, not with every row.
double timeAxisEnd(double firstHour, double lastHour, int steps);
// Whether timeTicks labels days rather than clock times.
bool ticksInDays(double firstHour, double lastHour);

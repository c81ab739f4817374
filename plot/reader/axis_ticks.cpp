// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/axis_ticks.h"

#include "core/file_formats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Chooses round steps for the axes and places the labelled ticks of the time axis. timeTicks() and
// timeAxisEnd() both take their step from timeStep(), which switches from clock steps to whole
// days where ticksInDays() says so.
constexpr double HoursPerDay = 24;
constexpr double DaysShownAsClock = 2;

// Whole days on a 1-2-5 step beyond two days, else the clock step that gives at most `steps`.
double timeStep(double firstHour, double lastHour, int steps)
{
    // Ten days in 8 steps give 1.25 days, rounded up to 2, so 48 hours. Three days would give half
    // a day, which is raised to one.
    if (ticksInDays(firstHour, lastHour))
        return std::max(1.0, niceStep((lastHour - firstHour) / HoursPerDay, steps)) * HoursPerDay;
    constexpr std::array<double, 9> minutes{5, 10, 15, 30, 60, 120, 180, 360, 720};
    const auto fits = [&](double m) { return (lastHour - firstHour) * 60 / m <= steps; };
    // The search leaves out the last entry, so when nothing fits, it ends on 720 minutes and can
    // still be dereferenced. Twelve hours in 8 steps need at least 90 minutes and get 120.
    return *std::find_if(minutes.begin(), minutes.end() - 1, fits) / 60;
}

} // namespace

double niceStep(double span, int steps)
{
    // Written as a negation so that NaN is caught as well.
    if (!(span > 0) || steps < 1)
        return 1;
    const double rough = span / steps;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    // Reached when the rough step is above five powers: a span of 50 in 8 steps is 6.25 and gives
    // 10.
    return 10 * power;
}

double timeAxisEnd(double firstHour, double lastHour, int steps)
{
    if (!(lastHour > firstHour) || steps < 1)
        return lastHour;
    const double step = timeStep(firstHour, lastHour, steps);
    // The slack keeps a rounding error from adding a whole step. A run from 0 to 13 hours in 8
    // steps has a step of 2 and ends at 14.
    return std::max(lastHour, std::ceil(lastHour / step - 1e-9) * step);
}

bool ticksInDays(double firstHour, double lastHour)
{
    return lastHour - firstHour > DaysShownAsClock * HoursPerDay;
}

std::vector<TimeTick> timeTicks(double firstHour, double lastHour, int steps)
{
    std::vector<TimeTick> ticks;
    if (!(lastHour > firstHour) || steps < 1)
        return ticks;
    const bool days = ticksInDays(firstHour, lastHour);
    const double step = timeStep(firstHour, lastHour, steps);
    const double first = std::ceil(firstHour / step - 1e-9) * step;
    for (long i = 0;; ++i) {
        // Multiplied from the first tick rather than summed up, so rounding errors do not pile up.
        const double at = first + static_cast<double>(i) * step;
        if (at > lastHour + 1e-9)
            break;
        const long whole = std::lround(at * (days ? 1.0 / HoursPerDay : 60.0));
        // The clock text is made from the absolute minutes; the sign is put back below.
        std::string label = days ? std::to_string(whole) : clockText(std::labs(whole));
        if (!days && whole < 0)
            label.insert(label.begin(), '-');
        ticks.push_back({at, std::move(label)});
    }
    return ticks;
}

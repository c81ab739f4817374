// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_window.h"

#include <QCoreApplication>

namespace {

// A repaint of the whole client area, as after an expose: Aufbau unclipped (with its
// 1 ms sleep), every label and picture on top, and the copy to the window.
void timeAufbauFullPaint(benchmark::State& state)
{
    TForm1& form = benchWindow();
    for (auto _ : state) {
        form.invalidate(form.rect());
        form.repaintNow();
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(timeAufbauFullPaint)->Name("AufbauFullPaint")->Unit(benchmark::kMicrosecond);

} // namespace

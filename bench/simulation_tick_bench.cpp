// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/allocation_counter.h"
#include "bench/bench_window.h"

#include <QCoreApplication>

namespace {

// One running second of the program: the tick, the repaint pass it causes (the clock
// readout changes every tick, so Aufbau runs, clipped, with its 1 ms sleep), and the
// delivery of the events they posted, which copies the surface to the window. The tick
// builds its readout texts anew, so allocations are expected here and only reported.
void timeSimulationTick(benchmark::State& state)
{
    TForm1& form = benchWindow();
    form.RadioButton1.setCheckMark(true);
    const std::size_t before = allocationCount();
    for (auto _ : state) {
        form.Timer2Timer();
        form.repaintNow();
        QCoreApplication::sendPostedEvents();
    }
    reportAllocations(state, allocationCount() - before, false);
}
BENCHMARK(timeSimulationTick)->Name("SimulationTick")->Unit(benchmark::kMicrosecond);

} // namespace

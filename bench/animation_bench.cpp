// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/allocation_counter.h"
#include "bench/bench_window.h"

namespace {

// Which tick of an animation cycle to time. A cycle start draws new blocks and sleeps
// (10 ms in Timer1Timer, 1 ms in Timer4Timer); every other tick only moves strips.
enum class Phase { Moving, CycleStart };

// Step counter values: 0 starts a cycle, 1 .. cycleLength - 1 move the blocks.
int stepFor(Phase phase, int iteration, int cycleLength)
{
    return phase == Phase::CycleStart ? 0 : 1 + iteration % (cycleLength - 1);
}

void timeTimer1Timer(benchmark::State& state, Phase phase)
{
    TForm1& form = benchWindow();
    form.state().HeatLossKW = 1.0L; // the blocks move only while the room loses heat
    int iteration = 0;
    const std::size_t before = allocationCount();
    for (auto _ : state) {
        form.animation().LossAnimStep = stepFor(phase, iteration++, 21);
        form.Timer1Timer();
    }
    reportAllocations(state, allocationCount() - before, true);
}
BENCHMARK_CAPTURE(timeTimer1Timer, moving, Phase::Moving)->Name("Timer1Timer/moving");
BENCHMARK_CAPTURE(timeTimer1Timer, cycleStart, Phase::CycleStart)
    ->Name("Timer1Timer/cycle_start")
    ->Unit(benchmark::kMillisecond);

void timeTimer4Timer(benchmark::State& state, long double heatingPower, Phase phase)
{
    TForm1& form = benchWindow();
    form.state().HeatingOn = true;
    form.state().HeatingPower = heatingPower;
    int iteration = 0;
    const std::size_t before = allocationCount();
    for (auto _ : state) {
        form.animation().ChimneyAnimStep = stepFor(phase, iteration++, 17);
        form.Timer4Timer();
    }
    reportAllocations(state, allocationCount() - before, true);
}
BENCHMARK_CAPTURE(timeTimer4Timer, firingMoving, 1800.0L, Phase::Moving)->Name("Timer4Timer/firing_moving");
BENCHMARK_CAPTURE(timeTimer4Timer, firingCycleStart, 1800.0L, Phase::CycleStart)
    ->Name("Timer4Timer/firing_cycle_start")
    ->Unit(benchmark::kMillisecond);
// Idle, the step counter stands still and nothing sleeps.
BENCHMARK_CAPTURE(timeTimer4Timer, idle, 0.0L, Phase::Moving)->Name("Timer4Timer/idle");

} // namespace

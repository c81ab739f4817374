// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/allocation_counter.h"
#include "bench/bench_window.h"

#include "core/model_step.h"

namespace {

// The thermal step alone, on a room of its own that heats and cools through the
// thermostat's band as it would in the program.
void timeModelStep(benchmark::State& state)
{
    RoomState room;
    room.ElapsedHours = 1.0L;
    const std::size_t before = allocationCount();
    for (auto _ : state) {
        ModelStep(room);
        benchmark::DoNotOptimize(room);
    }
    reportAllocations(state, allocationCount() - before, true);
}
BENCHMARK(timeModelStep)->Name("ModelStep");

} // namespace

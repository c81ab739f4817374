// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model_step.h"
#include "core/running_tick.h"
#include "run/run_output.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr long MinutesPerYear = 365L * 24 * 60; // 525,600

// The yardstick: the thermal step alone over the same minutes, with the clock the step
// divides by kept as the simulator keeps it.
void bareModelStepYear(benchmark::State& state)
{
    for (auto _ : state) {
        RoomState room;
        for (long minute = 1; minute <= MinutesPerYear; ++minute) {
            ModelStep(room);
            room.ElapsedHours = minute / 60.0L;
        }
        benchmark::DoNotOptimize(room);
    }
}
BENCHMARK(bareModelStepYear)->Name("Year/bare_ModelStep")->Unit(benchmark::kMillisecond);

// What every run needs before it writes anything: the step with the window's clock.
void runningTickYear(benchmark::State& state)
{
    for (auto _ : state) {
        RoomState room;
        for (long minute = 1; minute <= MinutesPerYear; ++minute)
            benchmark::DoNotOptimize(advanceRunningTick(room));
        benchmark::DoNotOptimize(room);
    }
}
BENCHMARK(runningTickYear)->Name("Year/running_tick")->Unit(benchmark::kMillisecond);

// The whole simulator path, written to /dev/null through stdio as to a file.
void simulateYear(benchmark::State& state, OutputFormat format)
{
    RoomRun year;
    year.minutes = MinutesPerYear;
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        Output output(sink);
        writeRun(year, format, 1, '.', output);
        output.flush();
        benchmark::DoNotOptimize(output.error());
    }
    std::fclose(sink);
}

void recordYear(benchmark::State& state)
{
    simulateYear(state, OutputFormat::Record);
}
BENCHMARK(recordYear)->Name("Year/calidometer-sim_record")->Unit(benchmark::kMillisecond);

void tableYearEveryMinute(benchmark::State& state)
{
    simulateYear(state, OutputFormat::Table);
}
BENCHMARK(tableYearEveryMinute)->Name("Year/calidometer-sim_table_every_minute")->Unit(benchmark::kMillisecond);

} // namespace

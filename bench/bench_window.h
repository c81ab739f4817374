// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/form1.h"

#include <benchmark/benchmark.h>

// The main window the benchmarks run on, built once in main() as the program builds it.
// The event loop never runs, so its own timers never fire between iterations.
TForm1& benchWindow();

// Publishes the heap allocations of a benchmark's loop as the counter allocs_per_tick.
// With mustBeZero, any allocation fails the benchmark and the whole run.
void reportAllocations(benchmark::State& state, std::size_t allocations, bool mustBeZero);

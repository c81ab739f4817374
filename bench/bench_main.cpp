// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_window.h"

#include "toolkit/application.h"

#include <cstdlib>
#include <string>

namespace {

// Runs the registered benchmarks on one offscreen window and turns a forbidden allocation into a
// failing exit code. main() sets this pointer before the run starts, and benchWindow()
// dereferences it unchecked, so only running benchmarks may call that.
TForm1* window = nullptr;
bool allocationCheckFailed = false;

} // namespace

TForm1& benchWindow()
{
    return *window;
}

void reportAllocations(benchmark::State& state, std::size_t allocations, bool mustBeZero)
{
    const auto iterations = static_cast<double>(state.iterations());
    const double perTick = iterations > 0 ? static_cast<double>(allocations) / iterations : 0.0;
    state.counters["allocs_per_tick"] = perTick;
    // Tests the total, not the average: one allocation in a million ticks still fails.
    if (mustBeZero && allocations != 0) {
        allocationCheckFailed = true;
        state.SkipWithError(("FAILED: " + std::to_string(perTick) + " heap allocations per tick, want 0").c_str());
    }
}

int main(int argc, char** argv)
{
    // Qt chooses its platform while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    registerForm1Layout();
    tk::Application application(argc, argv);
    const auto form = tk::createForm<TForm1>('.');
    form->show();
    form->repaintNow();
    window = form.get();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return allocationCheckFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}

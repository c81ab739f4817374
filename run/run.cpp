// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/run.h"

// Converts a Scenario into a RoomRun and back, with start settings applied one by one over the
// run's defaults.
RoomRun runOf(const Scenario& scenario)
{
    RoomRun run;
    for (const Setting& setting : scenario.start)
        applySetting(run.start, setting);
    run.changes = scenario.changes;
    run.daily = scenario.daily;
    // Without a given length the run keeps its default.
    if (scenario.minutes)
        run.minutes = *scenario.minutes;
    return run;
}

Scenario scenarioOf(const RoomRun& run)
{
    Scenario scenario;
    // Every input gets a setting, including those left at their default.
    for (const InputRule& rule : inputRules())
        scenario.start.push_back({rule.input, positionOf(run.start, rule.input)});
    scenario.changes = run.changes;
    scenario.daily = run.daily;
    // Zero or negative minutes leave the length unset.
    if (run.minutes > 0)
        scenario.minutes = run.minutes;
    return scenario;
}

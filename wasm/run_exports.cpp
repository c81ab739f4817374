// SPDX-License-Identifier: GPL-3.0-or-later
// A live run for JavaScript, one LiveRun per handle: made by calido_run_new, freed by
// calido_run_delete.
#include "core/file_formats.h"
#include "core/model_step.h"
#include "core/scenario.h"
#include "wasm/live_run.h"
#include "wasm/measured_json.h"
#include "wasm/reply.h"
#include "wasm/run_text.h"
#include "wasm/scenario_reply.h"

#include <emscripten/emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE LiveRun* calido_run_new(const char* text, long length)
{
    auto scenario = scenarioOrReply({text, static_cast<std::size_t>(length)});
    return scenario ? new LiveRun(std::move(*scenario)) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void calido_run_delete(LiveRun* run)
{
    delete run;
}

EMSCRIPTEN_KEEPALIVE long calido_run_minute(const LiveRun* run)
{
    return run->minute();
}

EMSCRIPTEN_KEEPALIVE int calido_run_finished(const LiveRun* run)
{
    return run->finished() ? 1 : 0;
}

// 0 none, 1 rising, 2 steady, 3 falling.
EMSCRIPTEN_KEEPALIVE int calido_run_trend(const LiveRun* run)
{
    return static_cast<int>(run->trend());
}

EMSCRIPTEN_KEEPALIVE int calido_run_frost(const LiveRun* run)
{
    return run->state().RoomTemp < FrostWarningBelow ? 1 : 0;
}

// The minutes stepped; their rows at calido_run_rows().
EMSCRIPTEN_KEEPALIVE long calido_run_advance(LiveRun* run, long minutes)
{
    run->advance(minutes);
    return static_cast<long>(run->rows().size() / LiveRun::RowWidth);
}

EMSCRIPTEN_KEEPALIVE const double* calido_run_rows(const LiveRun* run)
{
    return run->rows().data();
}

// `input` counts in the order of inputRules().
EMSCRIPTEN_KEEPALIVE int calido_run_position(const LiveRun* run, int input)
{
    return positionOf(run->state(), static_cast<Input>(input));
}

EMSCRIPTEN_KEEPALIVE void calido_run_set(LiveRun* run, int input, int position)
{
    run->setInput({static_cast<Input>(input), position});
}

// `reading` counts in the order of AllReadings.
EMSCRIPTEN_KEEPALIVE void calido_run_reading(const LiveRun* run, int reading, char separator)
{
    reply(readingText(run->state(), static_cast<Reading>(reading), separator));
}

EMSCRIPTEN_KEEPALIVE void calido_run_clock(const LiveRun* run)
{
    const RoomState& state = run->state();
    reply(clockText(static_cast<long>(state.SimHour * 60 + state.SimMinute)));
}

EMSCRIPTEN_KEEPALIVE void calido_run_reset_counters(LiveRun* run)
{
    run->resetCounters();
}

EMSCRIPTEN_KEEPALIVE void calido_run_reset_all(LiveRun* run)
{
    run->resetAll();
}

EMSCRIPTEN_KEEPALIVE void calido_run_scenario_text(const LiveRun* run)
{
    reply(scenarioText(scenarioOf(run->run())));
}

// As the lab saves its run: format 0 record, 1 table, 2 CSV.
EMSCRIPTEN_KEEPALIVE void calido_run_write(const LiveRun* run, int format, long every, char separator)
{
    reply(runText(run->run(), static_cast<OutputFormat>(format), every, separator));
}

// `plan`: measure lines of a scenario ("measure every 1:00", "measure columns room co2").
EMSCRIPTEN_KEEPALIVE int calido_run_measure(LiveRun* run, const char* plan, long length, char separator)
{
    const auto scenario = scenarioOrReply({plan, static_cast<std::size_t>(length)});
    if (!scenario)
        return 0;
    run->measure(scenario->measure, separator);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void calido_run_measured_rows(const LiveRun* run, long from)
{
    reply(measuredRowsJson(run->measuredRows(), static_cast<std::size_t>(from)));
}

} // extern "C"

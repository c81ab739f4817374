// SPDX-License-Identifier: GPL-3.0-or-later
// What the model offers JavaScript without a run: its inputs and readings, scenarios checked
// and written as the simulator writes them, and the charts' reader of files.
#include "core/inputs.h"
#include "core/model_step.h"
#include "core/number_format.h"
#include "core/readings.h"
#include "run/measurements.h"
#include "wasm/json_text.h"
#include "wasm/measured_json.h"
#include "wasm/reply.h"
#include "wasm/run_text.h"
#include "wasm/scenario_reply.h"

#include <emscripten/emscripten.h>

#include <string_view>

namespace {

// Gives JavaScript the model's rule tables and what a scenario's text leads to, all through the
// one reply text. The appendRule overloads and readingNames put the JSON together by hand. Every
// export but calido_info parses its text anew through scenarioOrReply: for a bad one it returns 0
// with the problem already in the reply, for a good one 1. No scenario or run outlives its call,
// so the caller passes the text each time.
void appendRule(std::string& json, const InputRule& rule)
{
    json += "{";
    for (const auto& [key, text] : {std::pair{"name", rule.name}, std::pair{"description", rule.description},
                                    std::pair{"unit", rule.unit}, std::pair{"shownUnit", rule.shownUnit}}) {
        appendKey(json, key);
        appendJson(json, text);
        json += ',';
    }
    for (const auto& [key, number] :
         {std::pair{"lowest", rule.lowest}, std::pair{"highest", rule.highest},
          std::pair{"positionsPerUnit", rule.positionsPerUnit}, std::pair{"startPosition", rule.startPosition}}) {
        appendKey(json, key);
        appendJson(json, long{number});
        json += ',';
    }
    // Each pass of the loops above ended in a comma, so a last key has to follow them before the
    // brace.
    appendKey(json, "isSwitch");
    json += rule.isSwitch ? "true}" : "false}";
}

void appendRule(std::string& json, const ReadingRule& rule)
{
    json += "{";
    for (const auto& [key, text] :
         {std::pair{"name", rule.name}, std::pair{"column", rule.column}, std::pair{"unit", rule.unit}}) {
        appendKey(json, key);
        appendJson(json, text);
        json += ',';
    }
    appendKey(json, "decimals");
    appendJson(json, long{rule.decimals});
    json += "}";
}

std::string readingNames(const std::vector<Reading>& readings)
{
    std::string json = "[";
    for (const Reading reading : readings) {
        // Anything longer than the opening bracket means a name is already in; an empty list stays
        // "[]".
        if (json.size() > 1)
            json += ',';
        appendJson(json, ruleOf(reading).name);
    }
    return json + "]";
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void calido_info()
{
    std::string json = "{\"inputs\":[";
    for (const InputRule& rule : inputRules()) {
        // Leaves out the comma before Setpoint alone, so that rule has to stand first in
        // inputRules(), or the JSON breaks.
        if (rule.input != Input::Setpoint)
            json += ',';
        appendRule(json, rule);
    }
    json += "],\"readings\":[";
    for (const Reading reading : AllReadings) {
        if (reading != AllReadings.front())
            json += ',';
        appendRule(json, ruleOf(reading));
    }
    json += "],";
    appendKey(json, "frostWarningBelow");
    // JSON knows only the point as decimal sign, whatever separator the user has.
    reply(json + formatGeneral(FrostWarningBelow, '.') + "}");
}

EMSCRIPTEN_KEEPALIVE int calido_check_scenario(const char* text, long length)
{
    // A good scenario writes no reply: after 1 the text of an earlier call still stands there.
    return scenarioOrReply({text, static_cast<std::size_t>(length)}) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int calido_measure_plan(const char* text, long length)
{
    const auto scenario = scenarioOrReply({text, static_cast<std::size_t>(length)});
    if (!scenario)
        return 0;
    const MeasurePlan& plan = scenario->measure;
    std::string json = "{";
    appendKey(json, "every");
    json += plan.every ? std::to_string(*plan.every) : "null";
    json += ",";
    appendKey(json, "at");
    json += "[";
    for (std::size_t i = 0; i < plan.at.size(); ++i)
        json += (i > 0 ? "," : "") + std::to_string(plan.at[i]);
    json += "],";
    appendKey(json, "columns");
    // An empty list here means the scenario names no columns; the default ones are not filled in,
    // unlike in calido_measurements.
    reply(json + readingNames(plan.columns) + "}");
    return 1;
}

// format: 0 record, 1 table, 2 CSV.
EMSCRIPTEN_KEEPALIVE int calido_write(const char* text, long length, int format, long every, char separator)
{
    const auto scenario = scenarioOrReply({text, static_cast<std::size_t>(length)});
    if (!scenario)
        return 0;
    reply(runText(runOf(*scenario), static_cast<OutputFormat>(format), every, separator));
    return 1;
}

// As the simulator's --format measurements: the scenario's plan, or a row every `every` minutes.
EMSCRIPTEN_KEEPALIVE int calido_measurements(const char* text, long length, long every, char separator)
{
    const auto scenario = scenarioOrReply({text, static_cast<std::size_t>(length)});
    if (!scenario)
        return 0;
    MeasurePlan plan = scenario->measure;
    // `every` counts only for a plan with neither an interval nor times: one with just the time 90
    // ignores an `every` of 60.
    if (!plan.every && plan.at.empty())
        plan.every = every;
    // Has to come before the header and the rows, which both follow plan.columns.
    if (plan.columns.empty())
        plan.columns = {Reading::Room, Reading::Energy, Reading::Co2};
    // The time heads the rows' "clock", which is apart from their "cells", so plan.columns[i] is
    // headed by header[i + 1].
    std::vector<std::string> header{"Time (h:mm)"};
    for (const Reading reading : plan.columns)
        header.emplace_back(ruleOf(reading).column);
    std::string json = "{";
    appendKey(json, "header");
    appendJson(json, header);
    json += ",";
    appendKey(json, "rows");
    json += measuredRowsJson(measureRun(runOf(*scenario), plan, plan.columns, separator), 0);
    reply(json + "}");
    return 1;
}

} // extern "C"

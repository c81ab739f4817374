// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/scenario_reply.h"

#include "wasm/json_text.h"
#include "wasm/reply.h"

// Moves the scenario out of readScenario's result or, if that holds an error, turns its line,
// column and message into the reply; a good scenario leaves the reply as it was.
std::optional<Scenario> scenarioOrReply(std::string_view text)
{
    auto read = readScenario(text);
    if (auto* scenario = std::get_if<Scenario>(&read))
        return std::move(*scenario);
    const auto& error = std::get<ScenarioError>(read);
    std::string json = "{";
    appendKey(json, "line");
    appendJson(json, error.line);
    json += ',';
    appendKey(json, "column");
    appendJson(json, error.column);
    json += ',';
    appendKey(json, "message");
    appendJson(json, error.message);
    reply(json + "}");
    return std::nullopt;
}

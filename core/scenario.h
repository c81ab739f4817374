// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/readings.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A lesson kept in a file: the settings at the start, changes at a clock time, changes
// repeated every day, and the run length. One entry a line, "#" starts a comment:
//
//   # night setback for a week
//   outside=-5
//   hours 168
//   at 2:00 sun=on
//   daily 22:00 setpoint=16
//   daily 6:00 setpoint=20
//   measure every 4:00
//   measure columns energy co2
//
// The measure lines set up the lab's measurement table: a row every H:MM from 0:00 on, or
// at the times listed ("measure at 24:00 48:00"), with the readings named.
//
// A worksheet's file names itself for the lab's menu, in English and in other languages,
// and says where it stands among the worksheets, as its sheet uses it:
//
//   title Worksheet 1: a better envelope on a cold day, the old envelope
//   title[de] Arbeitsblatt 1: eine bessere Hülle an einem kalten Tag, die alte Hülle
//   worksheet 1 run 1

// A setting made when the clock shows `minute` minutes since the start (or, for a daily
// change, since midnight).
struct Change {
    long minute;
    Setting setting;
};

struct MeasurePlan {
    std::optional<long> every;    // minutes
    std::vector<long> at;         // minutes since the start, in time order
    std::vector<Reading> columns; // none: the table's own choice
    bool operator==(const MeasurePlan&) const = default;
};

struct ScenarioTitle {
    std::string language; // "de", ...; empty for English
    std::string text;
    bool operator==(const ScenarioTitle&) const = default;
};

struct SheetPlace {
    long worksheet;
    long run; // the sheet's first run is 1
    auto operator<=>(const SheetPlace&) const = default;
};

struct Scenario {
    std::vector<Setting> start;
    std::vector<Change> changes; // in time order
    std::vector<Change> daily;   // in time order, minutes 0 to 1439
    std::optional<long> minutes;
    MeasurePlan measure;
    std::vector<ScenarioTitle> titles;
    std::optional<SheetPlace> place;
};

struct ScenarioError {
    long line;   // from 1
    long column; // from 1, where the wrong word starts
    std::string message;
};

inline constexpr long MaxRunHours = 1'000'000;
inline constexpr long MinutesPerDay = 24 * 60;

std::variant<Scenario, ScenarioError> readScenario(std::string_view text);
std::string scenarioText(const Scenario& scenario);

// The title in `language`, else the English one; empty when the scenario has none.
std::string titleIn(const Scenario& scenario, std::string_view language);

// A run length in hours ("24", "1.5") as minutes: more than 0, at most MaxRunHours, a whole
// number of minutes. Otherwise nothing, and `problem` says why.
std::optional<long> readRunLength(std::string_view text, std::string& problem);

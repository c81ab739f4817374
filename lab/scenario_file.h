// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/scenario.h"

#include <QString>

#include <variant>

// Why a scenario file could not be loaded: "PATH: reason" when it cannot be read,
// "PATH:LINE:COLUMN: message" when its text is wrong.
struct ScenarioFileError {
    QString message;
    bool unreadable; // the file, not its text
};

std::variant<Scenario, ScenarioFileError> readScenarioFile(const QString& path);
// Empty when written, otherwise "PATH: reason".
QString writeScenarioFile(const QString& path, const Scenario& scenario);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/scenario.h"

#include <optional>
#include <string_view>

// The scenario in `text`; for a bad one nothing, and the reply holds the problem as JSON:
// {"line":3,"column":5,"message":"..."}.
std::optional<Scenario> scenarioOrReply(std::string_view text);

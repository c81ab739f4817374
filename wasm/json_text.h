// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

// What the module hands JavaScript beside numbers goes out as JSON, which JSON.parse reads
// in one call: smaller and faster than a function for every field.

// `text` in double quotes, with what JSON escapes escaped; the bytes stay UTF-8.
void appendJson(std::string& json, std::string_view text);
// A JSON array of the texts.
void appendJson(std::string& json, std::span<const std::string> texts);
void appendJson(std::string& json, long number);

// "name": before a value.
void appendKey(std::string& json, std::string_view name);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/measured_json.h"

#include "wasm/json_text.h"

// Builds the array in one pass over the rows from index `from` on; the comma test is therefore
// against `from`, not 0, and a `from` at or past the end gives "[]".
std::string measuredRowsJson(const std::vector<MeasuredRow>& rows, std::size_t from)
{
    std::string json = "[";
    for (std::size_t i = from; i < rows.size(); ++i) {
        if (i > from)
            json += ',';
        json += '{';
        appendKey(json, "minute");
        appendJson(json, rows[i].minute);
        json += ',';
        appendKey(json, "clock");
        appendJson(json, rows[i].clock);
        json += ',';
        appendKey(json, "cells");
        appendJson(json, rows[i].cells);
        json += '}';
    }
    return json + "]";
}

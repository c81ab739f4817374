// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/json_text.h"

// Builds JSON by appending to the caller's string; commas between an object's members are left to
// the caller.
void appendJson(std::string& json, std::string_view text)
{
    constexpr char Hex[] = "0123456789abcdef";
    json += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += Hex[byte >> 4];
            json += Hex[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

void appendJson(std::string& json, std::span<const std::string> texts)
{
    json += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            json += ',';
        appendJson(json, texts[i]);
    }
    json += ']';
}

void appendJson(std::string& json, long number)
{
    json += std::to_string(number);
}

void appendKey(std::string& json, std::string_view name)
{
    appendJson(json, name);
    json += ':';
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wasm/reply.h"

#include <emscripten/emscripten.h>

namespace {

// Keeps one text for the whole module, made on first use, which reply() replaces and the two
// exports below show without copying it.
std::string& lastReply()
{
    static std::string text;
    return text;
}

} // namespace

void reply(std::string text)
{
    lastReply() = std::move(text);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* calido_reply_data()
{
    return lastReply().data();
}

EMSCRIPTEN_KEEPALIVE long calido_reply_length()
{
    return static_cast<long>(lastReply().size());
}

} // extern "C"

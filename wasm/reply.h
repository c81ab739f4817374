// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The text a call hands JavaScript. It reads calido_reply_length() bytes at
// calido_reply_data() before its next call into the module replaces them.
void reply(std::string text);

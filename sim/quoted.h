// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// 'text', as the messages name what the user typed or a file.
std::string quoted(std::string_view text);

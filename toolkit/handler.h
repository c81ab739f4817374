// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tk {

using Handler = std::function<void()>;

} // namespace tk

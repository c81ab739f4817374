#pragma once

#include <functional>

namespace tk {

using Handler = std::function<void()>;

} // namespace tk

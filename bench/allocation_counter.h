// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Heap allocations this process has made so far, through operator new and through malloc,
// calloc and realloc alike: Qt's containers and strings allocate with malloc, not new.
std::size_t allocationCount();

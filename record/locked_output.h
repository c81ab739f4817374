// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

// Like fopen "wb", but a regular file is emptied only once it holds the lock the window
// holds while recording, so a program's output never overwrites a record being made.
// Nothing when the file cannot be opened, locked or emptied; `problem` then says why.
std::FILE* openLockedForWriting(const std::string& path, std::string& problem);

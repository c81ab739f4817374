// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

// Like fopen "wb", but a regular file is emptied only once it holds the lock the window
// holds while recording, so a program's output never overwrites a record being made.
// Nothing when the file cannot be opened, locked or emptied; `problem` then says why.
// Scripts may write to a pipe or a device; a program whose user picks a file in a dialog
// asks for regular files only, so a FIFO cannot stall it and a file of /proc or /sys is
// never written.
enum class WriteTarget { AnyFile, RegularFileOnly };
std::FILE* openLockedForWriting(const std::string& path, std::string& problem,
                                WriteTarget target = WriteTarget::AnyFile);

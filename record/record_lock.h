// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The lock a program holds on a file while it records into it: the window on "tl.txt",
// the simulator on its output. Taken on an open descriptor of a regular file, without
// waiting, and held until the descriptor is closed. Nothing when taken; otherwise why not,
// in words ("being recorded by another Calidometer").
std::optional<std::string> lockForRecording(int fd);

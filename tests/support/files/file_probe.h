// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// The bytes of a file as they are on disk now; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);

// Whether this process holds a descriptor open on the file.
bool processHoldsOpen(const std::filesystem::path& path);

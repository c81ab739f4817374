// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/files/file_probe.h"

#include <fstream>
#include <iterator>

// Lets a test look at files independently of the code that writes them: one function reads the raw
// bytes, the other searches the process's own descriptors under Linux's /proc.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool processHoldsOpen(const std::filesystem::path& path)
{
    std::error_code error;
    // The links in /proc hold absolute, resolved paths, so a relative path would not match as
    // given.
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        if (std::filesystem::read_symlink(descriptor.path(), error) == file)
            return true;
    }
    return false;
}

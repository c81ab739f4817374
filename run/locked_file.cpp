// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/locked_file.h"

#include "record/locked_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

// Opens the file under its lock, lets the callback fill a buffered Output, and reports the first
// failure with the stage it belongs to.
std::optional<FileFailure> writeLockedFile(const std::string& path, const std::function<void(Output&)>& write,
                                           WriteTarget target)
{
    std::string refused;
    std::FILE* file = openLockedForWriting(path, refused, target);
    if (!file)
        return FileFailure{FileFailure::Stage::Opening, refused};
    // A year of rows is megabytes; stdio's own buffer would make that many small writes.
    std::vector<char> buffer(std::size_t{1} << 16);
    // Must come before any other use of the stream, and the buffer must live until fclose.
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    Output output(file);
    write(output);
    output.flush();
    int error = output.error();
    // Closing can still fail, but an earlier error is the cause and is kept.
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return FileFailure{FileFailure::Stage::Writing, std::strerror(error), error};
    return std::nullopt;
}

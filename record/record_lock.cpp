// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>

// Tries an exclusive flock without waiting; EWOULDBLOCK means another open of the file holds it
// and gets its own wording.
std::optional<std::string> lockForRecording(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return std::nullopt;
    return errno == EWOULDBLOCK ? "being recorded by another Calidometer" : std::strerror(errno);
}

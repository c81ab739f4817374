// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/locked_output.h"

#include "record/record_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* openLockedForWriting(const std::string& path, std::string& problem)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        problem = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    if (S_ISREG(status.st_mode)) {
        auto reason = lockForRecording(fd);
        if (!reason && ftruncate(fd, 0) != 0)
            reason = std::strerror(errno);
        if (reason) {
            problem = *reason;
            ::close(fd);
            return nullptr;
        }
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        problem = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

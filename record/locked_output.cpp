// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/locked_output.h"

#include "record/record_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Opens an output file without truncating it, then checks, locks and empties it through the
// descriptor before wrapping it in a stream. Each failure closes the descriptor and fills problem.
constexpr const char* NotRegular = "is not a regular file";

// The kernel's own files look regular, but writing one changes the system.
bool onSystemFileSystem(int fd)
{
    struct statfs system {};
    // A failed query counts as an ordinary file system.
    if (fstatfs(fd, &system) != 0)
        return false;
    switch (system.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

std::FILE* openLockedForWriting(const std::string& path, std::string& problem, WriteTarget target)
{
    const bool regularOnly = target == WriteTarget::RegularFileOnly;
    struct stat status {};
    // Looking first keeps the open itself from touching a FIFO or device. A failed stat passes, as
    // O_CREAT may still make the file.
    if (regularOnly && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        problem = NotRegular;
        return nullptr;
    }
    // Non-blocking, so a FIFO put in the file's place since cannot hold the open.
    const int fd
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0), 0666);
    if (fd < 0 || fstat(fd, &status) != 0) {
        // The text is taken before close, which could change errno.
        problem = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    // The name may have changed since stat, so the opened file itself is checked.
    if (regularOnly && (!S_ISREG(status.st_mode) || onSystemFileSystem(fd))) {
        problem = NotRegular;
        ::close(fd);
        return nullptr;
    }
    if (S_ISREG(status.st_mode)) {
        // Lock before emptying: the other order would wipe a file someone is recording into. Pipes
        // and devices skip both.
        auto reason = lockForRecording(fd);
        if (!reason && ftruncate(fd, 0) != 0)
            reason = std::strerror(errno);
        if (reason) {
            problem = *reason;
            ::close(fd);
            return nullptr;
        }
    }
    // On success the stream owns the descriptor, so fclose also ends the lock.
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        problem = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

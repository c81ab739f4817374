// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_file.h"

#include "core/file_formats.h"
#include "record/record_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* FileName = "tl.txt";

std::string absolutePath()
{
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    return error ? std::string(FileName) : (directory / FileName).string();
}

std::string systemText(int error)
{
    return std::strerror(error);
}

// Says why a file of this status is none to empty and record into. Someone else's file, or
// one with another name elsewhere (a hard link), may hold what its owner wants to keep.
std::optional<std::string> refusal(const struct stat& status)
{
    if (S_ISLNK(status.st_mode))
        return "is a symbolic link";
    if (!S_ISREG(status.st_mode))
        return "is not a regular file";
    if (status.st_uid != geteuid())
        return "belongs to another user";
    if (status.st_nlink > 1)
        return "has other names";
    return std::nullopt;
}

// Something may have taken the name between the look and the open.
std::string openFailureReason(int error)
{
    struct stat status {};
    if (lstat(FileName, &status) == 0) {
        if (auto reason = refusal(status))
            return *reason;
    }
    return systemText(error);
}

} // namespace

RecordFile::RecordFile(const RoomState& state, char decimalSeparator)
    : m_state(state)
    , m_decimalSeparator(decimalSeparator)
{
}

std::optional<RecordFailure> RecordFile::switchOn()
{
    if (m_file) {
        if (auto failure = switchOff())
            return failure;
    }
    m_path = absolutePath();
    if (auto failure = open())
        return failure;
    if (auto failure = append(recordHeaderLine() + recordRowLine(m_state, m_decimalSeparator)))
        return failure;
    return std::nullopt;
}

// The name is looked at before the open, so that a FIFO's reader or a device never sees
// it opened. Links are not followed, so a planted one cannot aim the rows at someone
// else's file; nothing blocks, so a FIFO put there meanwhile cannot freeze the window.
// The file is emptied only once the open one is known to be a regular file of the user's
// own, with no other name, that no other copy of the program is recording into.
std::optional<RecordFailure> RecordFile::open()
{
    struct stat named {};
    if (lstat(FileName, &named) == 0) {
        if (auto reason = refusal(named))
            return fail(*reason);
    } else if (errno != ENOENT) {
        return fail(systemText(errno));
    }
    UniqueFd file(::open(FileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file)
        return fail(openFailureReason(errno));
    struct stat status {};
    if (fstat(file.get(), &status) != 0)
        return fail(systemText(errno));
    if (auto reason = refusal(status))
        return fail(*reason);
    if (auto reason = lockForRecording(file.get()))
        return fail(*reason);
    if (ftruncate(file.get(), 0) != 0)
        return fail(systemText(errno));
    m_file = std::move(file);
    m_end = 0;
    return std::nullopt;
}

std::optional<RecordFailure> RecordFile::switchOff()
{
    if (!m_file)
        return std::nullopt;
    if (::close(m_file.release()) != 0)
        return fail(systemText(errno));
    return std::nullopt;
}

std::optional<RecordFailure> RecordFile::WriteRecordRow()
{
    if (!m_file)
        return std::nullopt;
    if (auto reason = outsideChange())
        return fail(*reason);
    return append(recordRowLine(m_state, m_decimalSeparator));
}

// Usually one write. Whatever part of the lines got in before a failure is cut off again,
// so the file always ends with a whole line.
std::optional<RecordFailure> RecordFile::append(std::string_view lines)
{
    std::size_t written = 0;
    while (written < lines.size()) {
        const ssize_t count
            = pwrite(m_file.get(), lines.data() + written, lines.size() - written, m_end + static_cast<off_t>(written));
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count == 0 || errno != EINTR) {
            const int error = count == 0 ? ENOSPC : errno;
            if (written > 0)
                static_cast<void>(ftruncate(m_file.get(), m_end));
            return fail(systemText(error));
        }
    }
    m_end += static_cast<off_t>(written);
    return std::nullopt;
}

// Rows into a file that nobody can find any more would be lost in silence; rows after a
// truncation would leave a hole of NUL bytes before them, and rows after another
// program's bytes would be glued into its text.
std::optional<std::string> RecordFile::outsideChange() const
{
    struct stat open {};
    if (fstat(m_file.get(), &open) != 0)
        return systemText(errno);
    struct stat named {};
    if (lstat(FileName, &named) != 0)
        return errno == ENOENT ? "was deleted or replaced" : systemText(errno);
    if (open.st_nlink == 0 || open.st_dev != named.st_dev || open.st_ino != named.st_ino)
        return "was deleted or replaced";
    if (open.st_size < m_end)
        return "was emptied by another program";
    if (open.st_size > m_end)
        return "was written to by another program";
    return std::nullopt;
}

// The file is given up after its first failure: the error is already known, so a second
// one from the close adds nothing.
RecordFailure RecordFile::fail(std::string reason)
{
    m_file.reset();
    return {m_path, std::move(reason)};
}

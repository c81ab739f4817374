// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/file_tail.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a file that may still be growing, feeding the parser just the bytes added since the last
// read. Each read opens the file afresh and checks by device, inode, size and remembered edge
// bytes that it still continues what was read; if not, startOver() drops the parser and begins at
// zero. m_offset, m_head and m_last describe the bytes already fed and must change together.
// readPlotFile() repeats such reads until a whole file is in.
constexpr std::size_t EdgeLength = 64;
constexpr std::size_t ChunkSize = 1 << 16;

// Closes the descriptor on every way out of readNew(). It cannot be copied, so it is closed once;
// a failed open's -1 is left alone.
class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Reads up to `length` bytes at `offset`, retrying after signals; -1 on an error.
ssize_t readAt(int descriptor, char* buffer, std::size_t length, std::uintmax_t offset)
{
    ssize_t count = 0;
    do
        count = ::pread(descriptor, buffer, length, static_cast<off_t>(offset));
    while (count < 0 && errno == EINTR);
    return count;
}

} // namespace

FileTail::FileTail(std::string path)
    : m_path(std::move(path))
{
}

FileTail::State FileTail::poll()
{
    // Does not finish the parser, as more may be appended later.
    return readNew(false);
}

FileTail::State FileTail::readAll()
{
    return readNew(true);
}

FileTail::State FileTail::fail(int error)
{
    m_error = std::strerror(error);
    // A missing file is remembered, so that one appearing later is read from its start.
    if (error != ENOENT)
        return State::Failed;
    m_wasMissing = true;
    return State::Missing;
}

FileTail::State FileTail::readNew(bool complete)
{
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor file(::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    // Asks the open descriptor, not the path, so identity and size belong to the very file being
    // read even if the path is replaced meanwhile.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        return fail(errno);
    // A directory can be opened for reading, so it has to be turned down here.
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(info.st_mode)) {
        m_error = "not a regular file";
        return State::Failed;
    }
    m_error.clear();
    bool restarted = false;
    if (std::exchange(m_wasMissing, false) || !continues(file.get(), info)) {
        // Counts as a restart only if something had been read; a file awaited from the beginning
        // simply grows.
        restarted = m_offset > 0 || !m_parser.rows().empty();
        startOver();
    }
    // Taken after startOver(), which replaces the parser and its count, so a difference later on
    // comes from the bytes fed below.
    const std::size_t restartsBefore = m_parser.restarts();
    m_identity = std::pair(info.st_dev, info.st_ino);
    const std::uintmax_t start = m_offset;
    m_size = static_cast<std::uintmax_t>(info.st_size);
    // Up to the size seen now, so a file that grows while it is read cannot keep this going.
    const std::uintmax_t end = std::min(m_size, m_offset + MaxBytesPerRead);
    std::array<char, ChunkSize> buffer; // NOLINT: filled by pread
    while (m_offset < end) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(buffer.size(), end - m_offset));
        const ssize_t count = readAt(file.get(), buffer.data(), wanted, m_offset);
        if (count < 0)
            return fail(errno);
        // The file ended before the size seen at the start; lowering m_size stops the read from
        // counting bytes that are gone.
        if (count == 0) {
            m_size = m_offset; // cut short while being read
            break;
        }
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
        rememberEdges(bytes);
        m_parser.feed(bytes);
        m_offset += bytes.size();
    }
    if (complete && !pending())
        m_parser.finish();
    else if (pending())
        m_parser.expect(m_offset, m_size - m_offset);
    // A restart is reported even when bytes were added too, since rows handed out before no longer
    // hold.
    if (restarted || m_parser.restarts() != restartsBefore)
        return State::Restarted;
    return m_offset > start ? State::Grew : State::Unchanged;
}

// The same file, not shorter, with the bytes at its start and where the last read ended
// unchanged.
bool FileTail::continues(int descriptor, const struct stat& info) const
{
    // Nothing has been read yet, so there is nothing to contradict.
    if (!m_identity)
        return true;
    if (*m_identity != std::pair(info.st_dev, info.st_ino) || static_cast<std::uintmax_t>(info.st_size) < m_offset)
        return false;
    // With 100 bytes read, this compares bytes 0 to 63 and 36 to 99. m_last is never longer than
    // m_offset, so the subtraction cannot wrap.
    return sameBytes(descriptor, 0, m_head) && sameBytes(descriptor, m_offset - m_last.size(), m_last);
}

bool FileTail::sameBytes(int descriptor, std::uintmax_t offset, const std::string& expected) const
{
    std::array<char, EdgeLength> bytes; // NOLINT: filled by pread
    // `expected` must not exceed EdgeLength, the size of the buffer; rememberEdges() sees to that.
    // A short read compares unequal.
    const ssize_t count = readAt(descriptor, bytes.data(), expected.size(), offset);
    return count >= 0 && std::string_view(bytes.data(), static_cast<std::size_t>(count)) == expected;
}

void FileTail::startOver()
{
    m_parser = PlotParser();
    m_offset = 0;
    m_head.clear();
    m_last.clear();
}

void FileTail::rememberEdges(std::string_view bytes)
{
    // Grows over the first reads until it is full, then stays as it is.
    if (m_head.size() < EdgeLength)
        m_head.append(bytes.substr(0, EdgeLength - m_head.size()));
    if (bytes.size() >= EdgeLength) {
        m_last.assign(bytes.substr(bytes.size() - EdgeLength));
        return;
    }
    // A short piece joins the bytes held: 60 and 10 make 70, of which the first 6 are dropped.
    m_last.append(bytes);
    if (m_last.size() > EdgeLength)
        m_last.erase(0, m_last.size() - EdgeLength);
}

FileRead readPlotFile(const std::string& path)
{
    FileTail tail(path);
    FileTail::State state = tail.readAll();
    // One call reads at most MaxBytesPerRead, so a large file takes several. A failure ends the
    // loop, and what was parsed until then is returned along with the error.
    while (tail.pending() && state != FileTail::State::Failed && state != FileTail::State::Missing)
        state = tail.readAll();
    std::optional<std::string> error;
    if (state == FileTail::State::Missing || state == FileTail::State::Failed)
        error = tail.error();
    return FileRead{std::move(tail).takeParser(), std::move(error)};
}

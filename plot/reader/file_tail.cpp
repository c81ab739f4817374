// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/file_tail.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr std::size_t PrefixLength = 64;
constexpr std::size_t ChunkSize = 1 << 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

FileTail::FileTail(std::string path)
    : m_path(std::move(path))
{
}

FileTail::State FileTail::poll()
{
    return readNew(false);
}

FileTail::State FileTail::readAll()
{
    return readNew(true);
}

FileTail::State FileTail::readNew(bool complete)
{
    FilePtr file(std::fopen(m_path.c_str(), "rb"));
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0) {
        const int error = errno;
        m_error = std::strerror(error);
        if (error != ENOENT)
            return State::Failed;
        m_wasMissing = true;
        return State::Missing;
    }
    if (S_ISDIR(info.st_mode)) {
        m_error = std::strerror(EISDIR);
        return State::Failed;
    }
    m_error.clear();
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    bool restarted = false;
    if (std::exchange(m_wasMissing, false) || startedAnew(file.get(), size)) {
        restarted = m_offset > 0 || !m_parser.rows().empty();
        m_parser = PlotParser();
        m_offset = 0;
        m_prefix.clear();
    }
    if (std::fseek(file.get(), static_cast<long>(m_offset), SEEK_SET) != 0) {
        m_error = std::strerror(errno);
        return State::Failed;
    }
    std::array<char, ChunkSize> buffer; // NOLINT: filled by fread
    std::size_t total = 0;
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
        const std::string_view bytes(buffer.data(), count);
        if (m_prefix.size() < PrefixLength)
            m_prefix.append(bytes.substr(0, PrefixLength - m_prefix.size()));
        m_parser.feed(bytes);
        total += count;
    }
    if (std::ferror(file.get())) {
        m_error = std::strerror(errno);
        return State::Failed;
    }
    m_offset += total;
    if (complete)
        m_parser.finish();
    if (restarted)
        return State::Restarted;
    return total > 0 ? State::Grew : State::Unchanged;
}

bool FileTail::startedAnew(std::FILE* file, std::uintmax_t size)
{
    if (size < m_offset)
        return true;
    if (m_prefix.empty())
        return false;
    std::array<char, PrefixLength> start;
    const std::size_t count = std::fread(start.data(), 1, m_prefix.size(), file);
    return std::string_view(start.data(), count) != m_prefix;
}

FileRead readPlotFile(const std::string& path)
{
    FileTail tail(path);
    const auto state = tail.readAll();
    std::optional<std::string> error;
    if (state == FileTail::State::Missing || state == FileTail::State::Failed)
        error = tail.error();
    return FileRead{std::move(tail).takeParser(), std::move(error)};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_file.h"

#include "record/record_format.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

constexpr const char* FileName = "tl.txt";

std::string absolutePath()
{
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    return error ? std::string(FileName) : (directory / FileName).string();
}

bool writeLine(std::FILE* file, std::string_view line)
{
    return std::fwrite(line.data(), 1, line.size(), file) == line.size();
}

} // namespace

RecordFile::RecordFile(RoomState& state, char decimalSeparator)
    : m_state(state)
    , m_decimalSeparator(decimalSeparator)
{
}

RecordFile::~RecordFile()
{
    if (m_file)
        std::fclose(m_file);
}

std::optional<RecordFailure> RecordFile::switchOn()
{
    if (m_file) {
        if (auto failure = switchOff())
            return failure;
    }
    m_path = absolutePath();

    // Written and closed at once, so the header and the first row are on disk before any
    // further row is collected in the buffer.
    std::FILE* file = std::fopen(FileName, "wb");
    if (!file)
        return fail(errno);
    if (!writeLine(file, recordHeaderLine()) || !writeLine(file, recordRowLine(m_state, m_decimalSeparator))) {
        const int error = errno;
        std::fclose(file);
        return fail(error);
    }
    if (std::fclose(file) != 0)
        return fail(errno);

    m_file = std::fopen(FileName, "ab");
    if (!m_file)
        return fail(errno);
    m_state.Recording = true;
    return std::nullopt;
}

std::optional<RecordFailure> RecordFile::switchOff()
{
    m_state.Recording = false;
    if (!m_file)
        return std::nullopt;
    std::FILE* file = std::exchange(m_file, nullptr);
    if (std::fclose(file) != 0)
        return fail(errno);
    return std::nullopt;
}

std::optional<RecordFailure> RecordFile::WriteRecordRow()
{
    if (!m_state.Recording || !m_file)
        return std::nullopt;
    if (!writeLine(m_file, recordRowLine(m_state, m_decimalSeparator)))
        return fail(errno);
    return std::nullopt;
}

// The file is given up after its first failure: the error is already known, so a second
// one from the close adds nothing.
RecordFailure RecordFile::fail(int error)
{
    if (m_file)
        std::fclose(std::exchange(m_file, nullptr));
    m_state.Recording = false;
    return {m_path, std::strerror(error)};
}

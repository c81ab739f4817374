// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

// Reads a stream line by line through one fixed buffer, so a file without line ends
// (/dev/zero) cannot take the memory.
class BoundedLines {
public:
    // Longer than any row a record can hold.
    static constexpr std::size_t MaxLine = 1024;
    enum class Status { Line, End, TooLong, Failed };

    explicit BoundedLines(std::FILE* file);

    // The next line with its line end, if it has one, in line().
    Status next();
    std::string_view line() const { return m_line; }
    long number() const { return m_number; }

private:
    std::FILE* m_file;
    char m_buffer[MaxLine + 1];
    std::string_view m_line;
    long m_number = 0;
};

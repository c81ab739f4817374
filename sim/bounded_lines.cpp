// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/bounded_lines.h"

// Reads a stream byte by byte into a fixed buffer and hands out each line as a view, which holds
// until the following next().
BoundedLines::BoundedLines(std::FILE* file)
    : m_file(file)
{
}

BoundedLines::Status BoundedLines::next()
{
    std::size_t length = 0;
    int c = 0;
    while (length < MaxLine && (c = std::getc(m_file)) != EOF) {
        m_buffer[length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    m_line = std::string_view(m_buffer, length);
    if (length == 0)
        return std::ferror(m_file) ? Status::Failed : Status::End;
    ++m_number;
    // A line end as byte 1024 still makes a whole line.
    if (length == MaxLine && m_buffer[length - 1] != '\n')
        return Status::TooLong;
    return std::ferror(m_file) ? Status::Failed : Status::Line;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

// Text going out through stdio's buffer. The first failure is kept with its error number and
// every later write is skipped: the text before it stays, and nothing follows a gap.
class Output {
public:
    explicit Output(std::FILE* file);

    bool write(std::string_view text);
    // Writes out what the buffer holds.
    bool flush();
    int error() const { return m_error; }

private:
    bool fail();

    std::FILE* m_file;
    int m_error = 0;
};

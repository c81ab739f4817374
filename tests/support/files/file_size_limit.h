// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>

// Lets no file of this process grow beyond the given size while it lives, the way a full
// disk would: a write that reaches the limit stops short and the next fails with EFBIG
// (SIGXFSZ is ignored meanwhile). Restore it before any test output, which may go to a file.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit() { restore(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void restore();

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_restored = false;
};

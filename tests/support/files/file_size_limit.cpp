// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/files/file_size_limit.h"

#include <csignal>
#include <cstdlib>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // A test that cannot set the limit would pass for the wrong reason.
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        std::abort();
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::abort();
}

void FileSizeLimit::restore()
{
    if (m_restored)
        return;
    m_restored = true;
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}

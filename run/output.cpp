// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output.h"

#include <cerrno>

// Wraps a borrowed stdio stream and latches the first error, after which write and flush return
// false without touching it.
Output::Output(std::FILE* file)
    : m_file(file)
{
}

bool Output::write(std::string_view text)
{
    if (m_error)
        return false;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        return fail();
    return true;
}

bool Output::flush()
{
    if (m_error)
        return false;
    if (std::fflush(m_file) != 0)
        return fail();
    return true;
}

bool Output::fail()
{
    // A zero m_error means no failure, so EIO replaces an unset errno.
    m_error = errno != 0 ? errno : EIO;
    return false;
}

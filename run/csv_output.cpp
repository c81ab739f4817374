// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/csv_output.h"

#include "core/file_formats.h"

// Sends a start row and then the due rows to a borrowed Output, passing its success or failure
// back.
CsvOutput::CsvOutput(Output& output, long every)
    : m_output(output)
    , m_every(every)
{
}

bool CsvOutput::start(const RoomState& state)
{
    return m_output.write(csvHeaderLine()) && m_output.write(csvRowLine(state, 0));
}

bool CsvOutput::tick(const RoomState& state, long minute, bool)
{
    // The step must not be 0. With 15, minute 30 is written and minute 31 just returns true.
    return minute % m_every != 0 || m_output.write(csvRowLine(state, minute));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/table_output.h"

#include "core/file_formats.h"

// Writes the table while the run goes on, with one row for the start and then one whenever the
// minute divides evenly by `m_every`.
TableOutput::TableOutput(Output& output, char decimalSeparator, long every)
    : m_output(output)
    , m_decimalSeparator(decimalSeparator)
    , m_every(every)
{
}

bool TableOutput::start(const RoomState& state)
{
    return m_output.write(tableHeaderLines()) && m_output.write(tableRowLine(state, 0, m_decimalSeparator));
}

bool TableOutput::tick(const RoomState& state, long minute, bool)
{
    // With 15, minutes 15 and 30 get a row; `m_every` must not be zero.
    if (minute % m_every != 0)
        return true;
    m_row.clear();
    appendTableRow(m_row, state, minute, m_decimalSeparator);
    return m_output.write(m_row);
}

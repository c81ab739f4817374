// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/record_output.h"

#include "core/file_formats.h"

// Writes the header and start row, then a row whenever the caller marks one as due, through a
// borrowed Output.
RecordOutput::RecordOutput(Output& output, char decimalSeparator)
    : m_output(output)
    , m_decimalSeparator(decimalSeparator)
{
}

bool RecordOutput::start(const RoomState& state)
{
    return m_output.write(recordHeaderLine()) && m_output.write(recordRowLine(state, m_decimalSeparator));
}

bool RecordOutput::tick(const RoomState& state, long, bool recordRowDue)
{
    if (!recordRowDue)
        return true;
    // appendRecordRow adds to the string; without clearing, earlier rows would be written again.
    m_row.clear();
    appendRecordRow(m_row, state, m_decimalSeparator);
    return m_output.write(m_row);
}
